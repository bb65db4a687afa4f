// The registration form (F2): seven fields at the bottom of the screen, the
// alphabetical roster above them, one player registered per completed form.
#include <algorithm>
#include <string>

#include "ui/toolkit.h"
#include "players/activities.h"
#include "players/club_list.h"
#include "players/late_entry.h"
#include "players/registration.h"
#include "players/roster.h"

namespace brevanto {

namespace {

constexpr int kFieldColumn = 32;  // first character of every field
constexpr int kLabelColumn = 20;

int FieldRow(int field) { return 15 + field; }

void ClearRow(App& app, int row) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    app.scr().GotoXY(1, row);
    app.scr().ClearEol();
}

// Row 24 message, then a key, then a blank row 24.
void MessageAndWait(App& app, std::string_view text) {
    ShowMessageRow(app, text);
    WaitAnyKey(app);
    ClearRow(app, 24);
}

class RegistrationDialogue {
public:
    explicit RegistrationDialogue(App& app) : app_(app) {}
    void Run();

private:
    enum class FormEnd { kRegistered, kLeft };

    void DrawForm();
    void DrawLegend();
    FormEnd RunForm();
    void EditField();
    void WriteField(int field);
    void PageRoster(int delta);
    void FinishNewPlayer(std::unique_ptr<PlayerRecord> record);
    // Ctrl-F1 and Ctrl-F2: the club list and the pre-registration import,
    // reached from the form.
    void LoadClubList();
    void ImportPreregistration();
    // After either: the field being edited is left and a new blank form
    // comes back over the roster's first page.
    void NewBlankForm();
    // The table is full after the club list or an import: the form ends.
    void EndAtFullTable();

    App& app_;
    FormTexts form_;
    int field_ = 1;
    bool insert_ = false;
    bool registered_ = false;
    bool form_done_ = false;
    bool leave_field_ = false;
    // The form is on screen; the club-list and import keys work only then.
    bool registration_active_ = false;
    bool show_roster_ = true;
    int roster_page_ = 1;
    // The club list or an import ended registration (table full or out of
    // memory).
    bool registration_over_ = false;
};

void RegistrationDialogue::NewBlankForm() {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    app_.scr().ClearWindow();
    RebuildAlphaOrder(app_.t);
    show_roster_ = true;
    DrawForm();
    for (auto& text : form_) text.clear();
    field_ = 1;
    leave_field_ = true;
}

void RegistrationDialogue::LoadClubList() {
    if (app_.t.current_round > 0) {
        MessageAndWait(app_, "Sorry.  No late registration from club list.  Press any key.");
        return;
    }
    ClubListEnd end = RunClubList(app_);
    if (end == ClubListEnd::kOutOfMemory) {
        registration_over_ = true;
        form_done_ = leave_field_ = true;
        registered_ = false;
        return;
    }
    NewBlankForm();
    if (end == ClubListEnd::kTableFull) EndAtFullTable();
}

void RegistrationDialogue::EndAtFullTable() {
    // As when the form itself fills the table: registration ends with the
    // table-full message, and no key after this is taken as a player.
    registration_over_ = true;
    form_done_ = leave_field_ = true;
    registered_ = false;
}

void RegistrationDialogue::ImportPreregistration() {
    Tournament& t = app_.t;
    if (!RunPreregistrationImport(app_)) return;
    // A tournament the import did not replace may already be under way:
    // its ranks are referenced and only an import's fresh table is sorted.
    if (t.options.auto_resort && !RanksReferenced(t)) SortByRating(t);
    NewBlankForm();
    if (t.player_count >= kMaxPlayers) EndAtFullTable();
}

void RegistrationDialogue::DrawLegend() {
    Screen& s = app_.scr();
    SetWindow(app_, kFullScreen);
    s.GotoXY(1, 1);
    static const char* const kLegend[3][2] = {
        {"     CNTL-F1 ", "= Club list"},
        {"     CNTL-F2 ", "= Pre-registration"},
        {"     ESC ", "= Main Menu"},
    };
    for (const auto& pair : kLegend) {
        SetColorRole(app_, kWarning);
        s.Write(pair[0]);
        SetColorRole(app_, kHeader);
        s.Write(pair[1]);
    }
    s.ClearEol();
    SetColorRole(app_, kNormal);
}

void RegistrationDialogue::DrawForm() {
    Tournament& t = app_.t;
    Screen& s = app_.scr();
    registration_active_ = true;
    t.data_saved = 0;
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kLighted);
    DrawFrame(s, 19, 15, 61, 23, kDoubleFrame);
    for (int f = 1; f <= kFormFields; ++f) {
        s.GotoXY(kLabelColumn, FieldRow(f));
        s.Write(kFormLayout[f].label);
    }
    PromptLine(app_, Centered("Press CNTL-END to register this player."));
    SetColorRole(app_, kNormal);
    if (show_roster_) {
        ShowRosterTitle(app_);
        roster_page_ = ShowRoster(app_, 1);
        show_roster_ = false;
    }
    DrawLegend();
}

void RegistrationDialogue::WriteField(int field) {
    // The whole width of the field, so the closing bracket is never touched.
    std::string shown = form_[field];
    shown.resize(static_cast<std::size_t>(kFormLayout[field].width), ' ');
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    app_.scr().GotoXY(kFieldColumn, FieldRow(field));
    app_.scr().Write(shown);
}

void RegistrationDialogue::PageRoster(int delta) {
    roster_page_ = ShowRoster(app_, roster_page_ + delta);
}

// The form's own field editor. Enter and Down go to the next field, Up to
// the previous (both wrapping), Ctrl-End registers, Escape leaves the form.
// Insert mode is the form's and carries over from field to field. The cursor
// never goes past the field's last column.
void RegistrationDialogue::EditField() {
    const int f = field_;
    const FormField& layout = kFormLayout[f];
    const std::string_view accepted = layout.accepted;
    std::string& text = form_[f];
    Screen& s = app_.scr();
    WriteField(f);
    int p = 1;  // position under the cursor, 1 = the field's first column
    while (!leave_field_) {
        int len = static_cast<int>(text.size());
        p = std::clamp(p, 1, std::min(len + 1, layout.width));
        SetWindow(app_, kFullScreen);
        SetColorRole(app_, kNormal);
        s.GotoXY(kFieldColumn + p - 1, FieldRow(f));

        int k = app_.con.ReadKey();
        if (k == key::kEnter) k = Ext(key::kDown);
        if (k == key::kEscape) {
            registered_ = false;
            form_done_ = true;
            leave_field_ = true;
        } else if (k == key::kBackspace) {
            if (len > 0 && p > 1) {
                text.erase(static_cast<std::size_t>(p - 2), 1);
                WriteField(f);
                --p;
            }
        } else if (!IsExtended(k)) {
            bool take = (layout.free_text ? IsTextFieldChar(k) : IsPrintable(k)) && p - 1 < layout.width &&
                        !(insert_ && len >= layout.width) &&
                        (accepted.empty() || accepted.find(static_cast<char>(k)) != std::string_view::npos);
            if (take) {
                PutTypedChar(text, p, static_cast<char>(k), insert_);
                WriteField(f);
                ++p;
            }
        } else {
            switch (k & 0xFF) {
                case key::kHome: p = 1; break;
                case key::kLeft: --p; break;
                case key::kRight:
                    if (p <= len) ++p;
                    break;
                case key::kEnd: p = len + 1; break;
                case key::kIns: insert_ = !insert_; break;
                case key::kDel:
                    if (p <= len) {
                        text.erase(static_cast<std::size_t>(p - 1), 1);
                        WriteField(f);
                    }
                    break;
                case key::kDown:
                    field_ = f == kFormFields ? 1 : f + 1;
                    leave_field_ = true;
                    break;
                case key::kUp:
                    field_ = f == 1 ? kFormFields : f - 1;
                    leave_field_ = true;
                    break;
                case key::kCtrlEnd:
                    registered_ = true;
                    form_done_ = true;
                    leave_field_ = true;
                    break;
                case key::kPgUp: PageRoster(-1); break;
                case key::kPgDn: PageRoster(+1); break;
                case key::kCtrlF1:
                    if (registration_active_) LoadClubList();
                    break;
                case key::kCtrlF2:
                    if (registration_active_) ImportPreregistration();
                    break;
                default: break;
            }
        }
    }
}

RegistrationDialogue::FormEnd RegistrationDialogue::RunForm() {
    for (auto& text : form_) text.clear();
    field_ = 1;
    insert_ = false;
    registered_ = false;
    form_done_ = false;
    while (!form_done_) {
        leave_field_ = false;
        EditField();
    }
    return registered_ && !form_[1].empty() ? FormEnd::kRegistered : FormEnd::kLeft;
}

void RegistrationDialogue::FinishNewPlayer(std::unique_ptr<PlayerRecord> record) {
    Tournament& t = app_.t;
    int rank = PlaceNewPlayer(t, std::move(record));
    if (rank == 0) return;  // the table is full: the registration loop ends
    if (t.current_round > 0) {
        CreditLateEntry(t, rank, AskLateEntryCredit(app_));
        // The choices were written over the form's area: clear it so the
        // form comes back with nothing of them beside its labels.
        SetWindow(app_, Rect{kLabelColumn, FieldRow(1), 60, FieldRow(kFormFields)});
        SetColorRole(app_, kNormal);
        app_.scr().ClearWindow();
    }
    DrawForm();
}

void RegistrationDialogue::Run() {
    Tournament& t = app_.t;
    t.message_line.clear();
    show_roster_ = true;
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    app_.scr().ClearWindow();
    while (t.player_count < kMaxPlayers) {
        DrawForm();
        auto record = NewPlayerRecord();
        if (!record) {
            t.out_of_memory = 1;
            MessageAndWait(app_, "Out of memory.  Press any key.");
            registration_active_ = false;
            return;
        }
        if (RunForm() == FormEnd::kLeft) {
            registration_active_ = false;
            if (registration_over_ && t.player_count >= kMaxPlayers) t.message_line = TableFullMessage();
            return;
        }
        switch (FillRecordFromForm(t, form_, *record)) {
            case FormVerdict::kAccepted:
                FinishNewPlayer(std::move(record));
                roster_page_ = ShowRoster(app_, 1);
                break;
            case FormVerdict::kDuplicateName: MessageAndWait(app_, "Duplicate name. Press any key."); break;
            case FormVerdict::kInvalidRating: MessageAndWait(app_, "Invalid rating. Press any key."); break;
            case FormVerdict::kEmptyName: break;  // RunForm has already ended registration
        }
    }
    // Every player registered so far stays; the director hears why the form
    // did not come back.
    registration_active_ = false;
    t.message_line = TableFullMessage();
}

}  // namespace

void RunRegistration(App& app) { RegistrationDialogue(app).Run(); }

}  // namespace brevanto
