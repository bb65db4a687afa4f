/*
 * Turns the entries of player text files into tournament records, either one at a time from a
 * three-column screen or a whole file in one pass. Both routes fill the record with
 * FillRecordFromEntry; the screen then places it with PlaceNewPlayer, while the import appends
 * every record first and sorts once at the end. The screen works directly on the tournament's
 * club_list, so the loaded entries, their taken marks and the changed flag outlive the screen
 * object. Loading must succeed before the screen draws or registers anything.
 */
#include "players/club_list.h"

#include <cstdlib>

#include "ui/toolkit.h"
#include "platform/files.h"
#include "players/registration.h"

namespace brevanto {

// The first kind_code line assigns and the later ones add, so it has to stay first. A rating of
// -1500 with letter C is stored as 1500 with kEstimatedRating + kIsComputer. The letter is
// compared in upper case only, which is how the file readers deliver it.
void FillRecordFromEntry(const ClubEntry& e, PlayerRecord& record) {
    record.name = e.name;
    record.kind_code = e.rating < 0 ? kEstimatedRating : 0;
    record.rating = static_cast<std::int16_t>(std::abs(e.rating));
    record.uscf_id = PadUscfId(e.uscf_id);
    record.fees_memo = e.fees_memo;
    record.club = e.club;
    record.team_code = NormalizeTeamCode(e.team_code);
    if (e.comp_letter == 'C') record.kind_code = static_cast<std::uint8_t>(record.kind_code + kIsComputer);
    if (e.comp_letter == 'N') record.kind_code = static_cast<std::uint8_t>(record.kind_code + kNoComputers);
}

bool LoadClubEntries(ClubList& list, std::string_view bytes, const std::string& file_name, int& bad_entry) {
    PlayerTextRead read = ReadPlayerText(bytes, PlayerTextKind::kClubFile, kClubCapacity);
    if (read.error != PlayerTextRead::kNone) {
        bad_entry = read.error_at;
        return false;
    }
    // From here on nothing is refused. The entries were parsed into `read`, apart from the list,
    // so the early return above leaves the list held before as it was.
    for (ClubEntry& e : read.entries) {
        if (e.club.empty()) e.club = file_name.substr(0, 20);
        e.taken = false;
    }
    list.entries = std::move(read.entries);
    list.file_name = file_name;
    list.utf8 = read.utf8;
    list.loaded = true;
    list.changed = false;
    return true;
}

bool RepeatsPlayer(const PlayerRecord& p, const ClubEntry& e) {
    // Padded the same way as FillRecordFromEntry pads the stored id, so both sides compare in one
    // form. An id of blanks only counts as no id.
    const std::string id = PadUscfId(e.uscf_id);
    const bool no_id = id.find_first_not_of(' ') == std::string::npos;
    const bool player_no_id = p.uscf_id.Str().find_first_not_of(' ') == std::string::npos;
    if (!no_id && !player_no_id) return p.uscf_id == id;
    return p.name == e.name;
}

ImportOutcome ImportEntries(Tournament& t, const std::vector<ClubEntry>& entries) {
    ImportOutcome out;
    for (const ClubEntry& e : entries) {
        if (t.player_count >= kMaxPlayers) break;
        bool repeat = false;
        // The table grows during the import, so this also finds repeats within the file itself.
        for (int r = 1; r <= t.player_count && !repeat; ++r) repeat = RepeatsPlayer(t.P(r), e);
        if (repeat) {
            ++out.duplicates;
            continue;
        }
        auto record = NewPlayerRecord();
        if (!record) {
            // Returns with the table half filled, unsorted and without its alphabetical order
            // rebuilt; the caller has to discard it, as RunPreregistrationImport does with a
            // reset.
            out.out_of_memory = true;
            return out;
        }
        FillRecordFromEntry(e, *record);
        if (NameExists(t, e.name)) {
            std::string name;
            // The empty name forces the first pass. The name is shortened to leave room for the
            // suffix: of 20 letters, 18 stay before " 2", and 17 before " 10". Blanks left at the
            // cut are dropped so that only one stands before the number.
            for (int n = 2; name.empty() || NameExists(t, name); ++n) {
                const std::string suffix = " " + std::to_string(n);
                name = e.name.substr(0, 20 - suffix.size());
                while (!name.empty() && name.back() == ' ') name.pop_back();
                name += suffix;
            }
            record->name = name;
            ++out.renamed;
        }
        AppendPlayer(t, std::move(record));
        ++out.imported;
    }
    // Done once, after the last append. The sort comes first so that the alphabetical order is
    // built on the final table order.
    if (t.options.auto_resort) SortByRating(t);
    RebuildAlphaOrder(t);
    return out;
}

namespace {

// The screen has room for 20 x 3 = 60 entries. DrawEntry uses the column number as an index into
// kColumnStart, so a list longer than that would read past the array.
constexpr int kListRows = 20;
constexpr int kListColumns = 3;
// Columns count from 1, so element 0 is only a filler. The starts lie 23 apart, which holds a
// 20-character name, the two-character taken mark and one blank.
constexpr int kColumnStart[kListColumns + 1] = {0, 6, 29, 52};
// 16 MiB, the size limit handed to ReadFileBytes for club and pre-registration files alike.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// Row 24 in Lighted, then a key, then a blank row 24.
void Row24AndWait(App& app, std::string_view text) {
    ShowMessageRow(app, text);
    WaitAnyKey(app);
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    app.scr().GotoXY(1, 24);
    app.scr().ClearEol();
}

// The prompt line, centred in `role`.
void PromptCentered(App& app, std::string_view text, int role) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, role);
    PromptLine(app, Centered(text));
    SetColorRole(app, kNormal);
}

// A file name typed on row 24 after `prompt`, the row cleared afterwards;
// empty when none was given.
std::string AskFileName(App& app, std::string_view prompt, bool clear_on_first_key) {
    SetWindow(app, kFullScreen);
    SetColorRole(app, kLighted);
    WriteAt(app, prompt, 1, 24);
    app.scr().GotoXY(static_cast<int>(prompt.size()) + 1, 24);
    SetColorRole(app, kNormal);
    std::string name;
    bool cancelled = false;
    LineEditor(app, name, cancelled, clear_on_first_key, 64, "", kFileNameForbidden);
    // A cancelled entry comes back as an empty name, so callers need a single test for both.
    if (cancelled) name.clear();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    app.scr().GotoXY(1, 24);
    app.scr().ClearEol();
    return name;
}

// Parentheses mark a rating below zero, the same sign that FillRecordFromEntry turns into
// kEstimatedRating.
std::string RatingShown(int rating) {
    if (rating == 0) return "-unrated";
    std::string r = RightAligned(rating, 4);
    return rating < 0 ? "(" + r + ")" : r;
}

// The club list screen. The cursor is kept as column and row, both from 1, and converted to an
// entry number from 1; the vector index is one less. The object lives for one visit and only
// refers to the list, which belongs to the tournament.
class ClubListScreen {
public:
    explicit ClubListScreen(App& app) : app_(app), list_(app.t.club_list) {}
    ClubListEnd Run();

private:
    // Entries run down each column in turn: column 2, row 3 is 20 + 3 = 23. The result can exceed
    // Count() when the cursor rests on an empty cell, so check it before indexing.
    int Entry() const { return (col_ - 1) * kListRows + row_; }
    int Count() const { return static_cast<int>(list_.entries.size()); }
    void DrawHeader();
    void DrawList();
    void DrawEntry(int entry, bool highlighted);
    bool ReadClubFile(const std::string& name);
    bool NewClubFile();
    void AskSave();
    ClubListEnd Register(int entry);

    App& app_;
    ClubList& list_;
    int col_ = 1, row_ = 1;
};

void ClubListScreen::DrawHeader() {
    Screen& s = app_.scr();
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    s.ClearWindow();
    s.GotoXY(1, 1);
    static const struct {
        int role;
        const char* text;
    } kParts[] = {{kHeader, "          Club players.      "}, {kWarning, "ESC "}, {kHeader, "= exit      "},
                  {kWarning, "END "}, {kHeader, "= New club list."}};
    for (const auto& part : kParts) {
        SetColorRole(app_, part.role);
        s.Write(part.text);
    }
    SetColorRole(app_, kNormal);
    s.ClearEol();
    // The frame's inner rows are 3 to 22, exactly the 20 list rows, which is why DrawEntry adds 2
    // to the row.
    DrawFrame(s, 5, 2, 76, 23, kSingleFrame);
}

// Reverses Entry(): entry 23 gives column 22 / 20 + 1 = 2 and row 22 % 20 + 1 = 3, drawn at screen
// column 29, row 5.
void ClubListScreen::DrawEntry(int entry, bool highlighted) {
    Screen& s = app_.scr();
    SetWindow(app_, kFullScreen);
    int col = (entry - 1) / kListRows + 1, row = (entry - 1) % kListRows + 1;
    s.GotoXY(kColumnStart[col], row + 2);
    SetColorRole(app_, highlighted ? kHeader : kNormal);
    // An empty cell gets ten blanks, so the cursor still shows there as a bar and is wiped again
    // when it moves on.
    if (entry > Count()) {
        s.Write(std::string(10, ' '));
    } else {
        const ClubEntry& e = list_.entries[static_cast<std::size_t>(entry - 1)];
        s.Write(e.name);
        SetColorRole(app_, kNormal);
        if (e.taken) s.Write(" \x0F");
    }
    SetColorRole(app_, kNormal);
}

void ClubListScreen::DrawList() {
    DrawHeader();
    for (int entry = 1; entry <= Count(); ++entry) DrawEntry(entry, false);
}

bool ClubListScreen::ReadClubFile(const std::string& name) {
    std::string bytes;
    if (!ReadFileBytes(LocalPath(name), kMaxFileBytes, bytes)) {
        Row24AndWait(app_, "Cannot read " + name + ".  Press any key.");
        return false;
    }
    int bad = 0;
    // A rating is the only thing ReadPlayerText rejects, so the message below can name it
    // outright.
    if (LoadClubEntries(list_, bytes, name, bad)) return true;
    SetWindow(app_, kFullScreen);
    DrawDialogueBox(app_);
    SetWindow(app_, kDialogueLine);
    SetColorRole(app_, kWarning);
    app_.scr().ClearWindow();
    app_.scr().Write("  Error reading file. Bad rating at entry " + std::to_string(bad) + ".  Press any key.");
    SetColorRole(app_, kNormal);
    WaitAnyKey(app_);
    SetWindow(app_, kFullScreen);
    return false;
}

void ClubListScreen::AskSave() {
    if (!list_.changed) return;
    PromptCentered(app_, "Club data changed. Save (y/n)?", kWarning);
    if (AskYesNo(app_)) {
        std::vector<ClubEntry> entries = list_.entries;
        // Written back under the file's own name and in the encoding it was read in.
        if (AtomicSave(LocalPath(list_.file_name), WritePlayerText(entries, list_.file_name, list_.utf8)) !=
            SaveResult::kSaved)
            Row24AndWait(app_, "Cannot write " + list_.file_name + ".  Press any key.");
    }
    // Cleared after a No as well, so the same edits are not asked about again.
    list_.changed = false;
    SetWindow(app_, kFullScreen);
    ClearPromptLine(app_);
}

// Asks for another club file and loads it; false when no list was loaded
// (the list held before, if any, stays).
bool ClubListScreen::NewClubFile() {
    std::string name = AskFileName(app_, "           Enter name of club file: ", false);
    if (name.empty()) return false;
    if (!FileExists(LocalPath(name))) {
        Row24AndWait(app_, "Cannot find " + name + ".  Press any key.");
        return false;
    }
    // Has to come before the load, which replaces the entries, the file name and the changed flag.
    // It comes after the existence check, so a mistyped name does not raise the save question.
    AskSave();
    if (!ReadClubFile(name)) {
        // The list held before stays; the error box covered its last rows.
        if (list_.loaded) DrawList();
        return false;
    }
    // The new list may be shorter, so the old cursor position need not hold an entry.
    col_ = row_ = 1;
    DrawList();
    return true;
}

// Registers one entry, with a chance to correct its rating first. Run takes kBackToForm to mean
// that the list stays open; the other two results close it.
ClubListEnd ClubListScreen::Register(int entry) {
    Tournament& t = app_.t;
    // The table may have filled before the list was opened (an import).
    if (t.player_count >= kMaxPlayers) return ClubListEnd::kTableFull;
    ClubEntry& e = list_.entries[static_cast<std::size_t>(entry - 1)];
    if (NameExists(t, e.name)) {
        PromptCentered(app_, e.name + " already registered.  Press any key.", kLighted);
        WaitAnyKey(app_);
        ClearPromptLine(app_);
        return ClubListEnd::kBackToForm;
    }
    PromptCentered(app_, "Is " + e.name + " rated " + RatingShown(e.rating) + "? [y]", kLighted);
    bool yes = true, escaped = false;
    AskYesNoDefault(app_, yes, escaped, true, true);
    if (escaped) {
        ClearPromptLine(app_);
        return ClubListEnd::kBackToForm;
    }
    if (!yes) {
        // The corrected rating goes into the list entry itself, so AskSave later offers to write
        // it to the club file.
        list_.changed = true;
        // Asked again until the rating is one registration takes.
        for (;;) {
            const std::string question = " Enter new rating: ";
            PromptCentered(app_, question, kLighted);
            app_.scr().GotoXY(static_cast<int>(Centered(question).size()) + 1, 25);
            std::string text;
            bool cancelled = false;
            LineEditor(app_, text, cancelled, false, 5, "1234567890-  unr.", "");
            // A cancelled edit falls back to the old rating, which then passes through the same
            // conversion as typed text.
            if (cancelled) text = std::to_string(e.rating);
            const TypedRating typed = ConvertRating(text);
            if (typed.valid) {
                // Signed() keeps an estimated rating negative, the form in which club entries hold
                // it.
                e.rating = typed.Signed();
                break;
            }
        }
    }
    ClearPromptLine(app_);
    auto record = NewPlayerRecord();
    if (!record) {
        PromptCentered(app_, "Out of memory.  Press any key.", kLighted);
        WaitAnyKey(app_);
        t.out_of_memory = 1;
        return ClubListEnd::kOutOfMemory;
    }
    // Filled only now, so that the record takes the corrected rating.
    FillRecordFromEntry(e, *record);
    if (PlaceNewPlayer(t, std::move(record)) == 0) return ClubListEnd::kTableFull;
    // Marked only once the player has a place in the table. The redraw then shows the mark at
    // once, with the cursor still on the entry.
    e.taken = true;
    DrawEntry(entry, true);
    // Taking the last free place already reports a full table, so the list closes without waiting
    // for another attempt.
    return t.player_count >= kMaxPlayers ? ClubListEnd::kTableFull : ClubListEnd::kBackToForm;
}

// Loads a list if none is held, then runs the key loop until Escape, a full table or lack of
// memory. An existing club.txt is taken without asking; a file name is asked for only when it is
// absent.
ClubListEnd ClubListScreen::Run() {
    DrawHeader();
    if (!list_.loaded) {
        bool read = FileExists(LocalPath("club.txt")) ? ReadClubFile("club.txt") : NewClubFile();
        if (!read) {
            SetWindow(app_, kFullScreen);
            SetColorRole(app_, kNormal);
            app_.scr().ClearWindow();
            return ClubListEnd::kBackToForm;
        }
    }
    DrawList();
    ClubListEnd end = ClubListEnd::kBackToForm;
    // The entry now highlighted, 0 for none. Comparing it with Entry() limits a cursor move to
    // redrawing two cells.
    int shown = 0;
    for (;;) {
        if (shown != Entry()) {
            if (shown > 0) DrawEntry(shown, false);
            DrawEntry(Entry(), true);
            shown = Entry();
        }
        HideCursor(app_);
        int k = app_.con.ReadKey();
        if (k == key::kEscape) break;
        bool moved = true;
        switch (k) {
            case Ext(key::kUp): row_ = row_ == 1 ? kListRows : row_ - 1; break;
            case Ext(key::kDown): row_ = row_ == kListRows ? 1 : row_ + 1; break;
            case Ext(key::kLeft): col_ = col_ == 1 ? kListColumns : col_ - 1; break;
            case Ext(key::kRight): col_ = col_ == kListColumns ? 1 : col_ + 1; break;
            default: moved = false; break;
        }
        if (moved) {
            // With 5 entries, Down from row 5 gives 6, which goes back to 1. The row is tested
            // rather than Entry(), so the cursor can still stand on an empty cell in columns 2 and
            // 3, where Enter does nothing.
            if (row_ > Count()) row_ = 1;
            continue;
        }
        if (k == Ext(key::kEnd)) {
            NewClubFile();
            shown = 0;  // the list may have been drawn anew
        } else if (k == key::kEnter && Entry() <= Count()) {
            end = Register(Entry());
            if (end != ClubListEnd::kBackToForm) break;
        }
    }
    // Saving copies the entries and builds the whole file text, so it is skipped once memory has
    // run out.
    if (end != ClubListEnd::kOutOfMemory) AskSave();
    return end;
}

}  // namespace

ClubListEnd RunClubList(App& app) { return ClubListScreen(app).Run(); }

// Returns false only when the director declines the warning.
bool RunPreregistrationImport(App& app) {
    Tournament& t = app.t;
    SetWindow(app, kFullScreen);
    SetColorRole(app, kWarning);
    app.scr().GotoXY(12, 24);
    app.scr().Write("  Warning:  This will reset all data.  Proceed (y/n)?  ");
    SetColorRole(app, kNormal);
    const bool proceed = AskYesNo(app);
    app.scr().GotoXY(1, 24);
    app.scr().ClearEol();
    if (!proceed) return false;

    std::string name = AskFileName(app, "        Enter name of pre-registration file: ", true);
    if (name.empty()) return true;
    const std::string path = LocalPath(name);
    if (!FileExists(path)) {
        Row24AndWait(app, "Cannot find " + name + ".  Press any key.");
        return true;
    }
    // Read before the reset: a file that cannot be read loses nothing.
    std::string bytes;
    if (!ReadFileBytes(path, kMaxFileBytes, bytes)) {
        Row24AndWait(app, "Cannot read " + name + ".  Press any key.");
        return true;
    }
    // Kept aside so that each reset below gets the value from before the first one.
    const int coin_toss = t.coin_toss;
    ResetTournament(t, coin_toss);
    PlayerTextRead read = IsCsvName(name) ? ReadPlayerCsv(bytes, kMaxPlayers)
                                          : ReadPlayerText(bytes, PlayerTextKind::kPreregistration, kMaxPlayers);
    if (read.error != PlayerTextRead::kNone) {
        const bool csv = IsCsvName(name);
        const std::string what = read.error == PlayerTextRead::kBadRating ? "rating" : "row";
        std::string where = (csv ? " at line " : " at entry ") + std::to_string(read.error_at);
        if (read.error_column > 0) where += ", column " + std::to_string(read.error_column);
        Row24AndWait(app, "Error reading file.  Bad " + what + where + ".  Press any key.");
        ResetTournament(t, coin_toss);
        return true;
    }
    ImportOutcome outcome = ImportEntries(t, read.entries);
    if (outcome.out_of_memory) {
        Row24AndWait(app, "Not enough memory.  Press any key.");
        // Drops the players added before memory ran out, leaving an empty tournament rather than
        // part of the file.
        ResetTournament(t, coin_toss);
        return true;
    }
    std::string report = std::to_string(outcome.imported) + " players read in";
    if (outcome.duplicates > 0) report += ", " + std::to_string(outcome.duplicates) + " repeats skipped";
    if (outcome.renamed > 0) report += ", " + std::to_string(outcome.renamed) + " renamed";
    Row24AndWait(app, report + ".  Press any key.");
    return true;
}

}  // namespace brevanto
