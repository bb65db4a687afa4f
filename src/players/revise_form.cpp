// Revise player data (Shift-F5): the rank question over the roster, then the
// full-screen form of one player. Nothing reaches the record until Ctrl-End;
// Escape throws every change away.
#include <algorithm>
#include <string>

#include "ui/toolkit.h"
#include "players/activities.h"
#include "players/revise.h"
#include "players/roster.h"

namespace brevanto {

namespace {

constexpr int kLabelColumn = 12;
constexpr int kValueColumn = 28;
// Seven cells of five columns take 35 columns from column 28, so the grid ends at column 62,
// inside the frame's right edge at 64.
constexpr int kRoundsPerPage = 7;
constexpr int kCellWidth = 5;
constexpr int kRefusalRow = 21;

// Form row 1 lands on screen row 7 and row 12 on screen row 18, which keeps all twelve between the
// frame lines drawn at 6 and 19.
int ScreenRow(int row) { return 6 + row; }

// Writes at a full-screen position, leaving the rest of the row as it is.
void Put(App& app, std::string_view text, int col, int row) {
    app.scr().GotoXY(col, row);
    app.scr().Write(text);
}
// A field one character wide is edited differently: a typed character replaces the whole text,
// there is no insert mode, and Right leaves the field at once.
bool OneCharRow(int row) { return kReviseLayout[row].width == 1; }

// Holds the working copy of the texts and the cursor's place in it. Run reads the first key in a
// field and either turns it into a Move or hands it to EditField, which changes texts_ directly
// and returns a Move; Carry then applies that Move. The class only reads the tournament, so
// cancelling needs no undo.
class ReviseForm {
public:
    ReviseForm(App& app, int rank) : app_(app), rank_(rank), texts_(FillReviseTexts(app.t, rank)) {}
    // True when the director accepted the form; texts() then passed
    // CheckRevision and are not stored yet.
    bool Run();
    const ReviseTexts& texts() const { return texts_; }

private:
    enum class Move { kNone, kNext, kPrevious, kDown, kUp, kAccept, kCancel };

    void DrawForm();
    void DrawIndicator();
    void DrawGrid();
    void DrawValue(int row, int round, bool current);
    int ValueColumn(int row, int round) const;
    int Width() const { return kReviseLayout[row_].width; }
    Move EditField(int first_key);
    void Carry(Move m);
    void SetColumn(int round);
    void ShowRefusal(const std::string& text);

    App& app_;
    int rank_;
    ReviseTexts texts_;
    // Carry keeps row_ off the round header, since kReviseRoundHeader has no text behind it.
    // round_ keeps its value while the cursor is in rows 1 to 7, so returning to the grid lands on
    // the same round.
    int row_ = 1;
    int round_ = 1;
    int page_ = 0;  // 0: rounds 1..7, 1: rounds 8..14
    bool insert_ = false;
    bool finished_ = false;
    bool accepted_ = false;
    bool refusal_shown_ = false;
};

// The round counts from the start of its page: round 9 has offset 8 % 7 = 1, so its opponent
// starts at column 33 and its one-character entries stand at 35. These offsets must agree with the
// cell strings DrawGrid builds.
int ReviseForm::ValueColumn(int row, int round) const {
    if (!IsRoundRow(row)) return kValueColumn;
    int col = kValueColumn + kCellWidth * ((round - 1) % kRoundsPerPage);
    return row == kReviseOpponents ? col : col + 2;
}

void ReviseForm::DrawIndicator() {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    // Both words fill nine columns, so either one fully covers the other.
    Put(app_, insert_ ? "Insert   " : "Overwrite", 4, 2);
}

void ReviseForm::DrawForm() {
    Screen& s = app_.scr();
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    s.ClearWindow();
    SetColorRole(app_, kHeader);
    s.GotoXY(1, 1);
    s.ClearEol();
    WriteAt(app_, "  Tab=Next field    Shift-Tab=Previous field    ESC=Cancel   Cntl-End=Done", 2, 1);
    DrawIndicator();
    Put(app_, "Pair number: " + std::to_string(rank_), 20, 2);
    SetColorRole(app_, kLighted);
    DrawFrame(s, 10, 6, 64, 19, kDoubleFrame);
    // The two joints meet the vertical bar that ends each label: a label starts at column 12 and
    // has 14 characters, which puts the bar at column 26.
    Put(app_, "\xD1", 26, 6);
    Put(app_, "\xCF", 26, 19);
    for (int row = 1; row <= kReviseRows; ++row) {
        SetColorRole(app_, kLighted);
        Put(app_, std::string(kReviseLayout[row].label) + "\xB3 ", kLabelColumn, ScreenRow(row));
        if (row <= kReviseCompFlag) DrawValue(row, 0, false);
    }
    DrawGrid();
}

// The round header and the four rows of the page shown. Opponent and colour
// cells of rounds not yet paired, and result and forfeit cells of rounds
// without their results, are blank until the cursor visits them.
void ReviseForm::DrawGrid() {
    const Tournament& t = app_.t;
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kHeader);
    Put(app_, page_ == 0 ? "rd1  rd2  rd3  rd4  rd5  rd6  rd7 " : "rd8  rd9  rd10 rd11 rd12 rd13 rd14", kValueColumn,
            ScreenRow(kReviseRoundHeader));
    SetColorRole(app_, kNormal);
    for (int row = kReviseOpponents; row <= kReviseForfeited; ++row) {
        std::string line;
        for (int i = 1; i <= kRoundsPerPage; ++i) {
            int r = page_ * kRoundsPerPage + i;
            // With round 4 paired and three rounds complete, round 4 shows its opponent and colour
            // but a blank result and forfeit flag.
            int last = row <= kReviseColors ? t.current_round : t.rounds_complete;
            // Bound before the range test, so the array must reach round 14 even when far fewer
            // rounds have been played.
            const std::string& v = texts_.Round(row, r);
            if (r > last)
                line += std::string(kCellWidth, ' ');
            else if (row == kReviseOpponents)
                line += (v + "   ").substr(0, 3) + "  ";
            else
                line += "  " + (v + " ").substr(0, 1) + "  ";
        }
        Put(app_, line, kValueColumn, ScreenRow(row));
    }
}

void ReviseForm::DrawValue(int row, int round, bool current) {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, current ? kHeader : kNormal);
    std::string v = IsRoundRow(row) ? texts_.Round(row, round) : texts_.fields[row];
    // Padding a local copy wipes what a longer text left on screen without adding blanks to the
    // stored text.
    v.resize(static_cast<std::size_t>(kReviseLayout[row].width), ' ');
    Put(app_, v, ValueColumn(row, round), ScreenRow(row));
    if (IsRoundRow(row) && !current) {
        SetColorRole(app_, kNormal);
        app_.scr().Write("  ");
    }
}

void ReviseForm::ShowRefusal(const std::string& text) {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kWarning);
    app_.scr().GotoXY(1, kRefusalRow);
    app_.scr().ClearEol();
    WriteAt(app_, Centered(text), 1, kRefusalRow);
    SetColorRole(app_, kNormal);
    refusal_shown_ = true;
}

// The one place that changes round_, so page_ stays in step with it. Rounds beyond the current one
// cannot be reached: with current_round 9, asking for 10 stays on 9. Before any pairing the limit
// is still 1, so the cursor has a column. Going from 7 to 8 gives page 7 / 7 = 1 and redraws the
// grid.
void ReviseForm::SetColumn(int round) {
    int last = std::max<int>(1, std::min<int>(app_.t.current_round, kMaxRounds));
    round = std::clamp(round, 1, last);
    int page = (round - 1) / kRoundsPerPage;
    round_ = round;
    if (page != page_) {
        page_ = page;
        DrawGrid();
    }
}

// Carries out a move of row or column; every move leaves insert mode.
void ReviseForm::Carry(Move m) {
    switch (m) {
        case Move::kNone: return;
        case Move::kAccept: finished_ = accepted_ = true; return;
        case Move::kCancel: finished_ = true; return;
        case Move::kDown:
            // The rows wrap from 12 to 1 and back. Down from 7 reaches 8, the round header, and
            // goes on to 9; Up from 9 likewise ends on 7.
            row_ = row_ == kReviseRows ? 1 : row_ + 1;
            if (row_ == kReviseRoundHeader) ++row_;
            break;
        case Move::kUp:
            row_ = row_ == 1 ? kReviseRows : row_ - 1;
            if (row_ == kReviseRoundHeader) --row_;
            break;
        case Move::kNext:
            if (IsRoundRow(row_)) SetColumn(round_ + 1);
            break;
        case Move::kPrevious:
            if (IsRoundRow(row_)) SetColumn(round_ - 1);
            break;
    }
    insert_ = false;
    DrawIndicator();
}

// Edits the current field, starting with `first_key`; returns the move that
// ended it (kNone never).
ReviseForm::Move ReviseForm::EditField(int first_key) {
    const ReviseRowLayout& layout = kReviseLayout[row_];
    const std::string_view accepted = layout.accepted;
    const bool one_char = OneCharRow(row_);
    // A reference into texts_, so each keystroke changes the form's copy at once and leaving the
    // field needs no store step. It stays valid because row_ and round_ do not change inside the
    // loop.
    std::string& text = texts_.Text(row_, round_);
    Screen& s = app_.scr();
    int p = 1;
    bool typed = false;
    int k = first_key;
    for (;;) {
        // Ctrl-D and Ctrl-W type the double-blitz results, in the Result row
        // only.
        if (row_ == kReviseResult && k == key::kCtrlD) k = '&';
        if (row_ == kReviseResult && k == key::kCtrlW) k = '$';
        int len = static_cast<int>(text.size());
        Move end = Move::kNone;
        if (k == key::kEscape) {
            end = Move::kCancel;
        } else if (k == key::kEnter) {
            end = Move::kDown;
        } else if (k == key::kTab) {
            end = Move::kNext;
        } else if (k == key::kBackspace) {
            if (!one_char && p > 1 && len > 0) {
                // p counts from 1, so the character before the cursor has index p - 2: with the
                // cursor at 3 in "ABC", B goes and the cursor moves to 2.
                text.erase(static_cast<std::size_t>(p - 2), 1);
                --p;
            }
        } else if (!IsExtended(k)) {
            bool take = (layout.free_text ? IsTextFieldChar(k) : IsPrintable(k)) &&
                        (accepted.empty() || accepted.find(static_cast<char>(k)) != std::string_view::npos);
            if (take && one_char) {
                text.assign(1, static_cast<char>(k));
                typed = true;
            } else if (take && p <= len + 1 && p <= layout.width && !(insert_ && len >= layout.width)) {
                // When the field is full, insert mode refuses the key, while overwriting goes on.
                // In a field of width 3 holding "12", a key at position 3 fills it and p becomes
                // 4, which the clamp below brings back to 3.
                PutTypedChar(text, p, static_cast<char>(k), insert_);
                ++p;
            }
        } else {
            // The low byte is compared with the same key constants that Run wraps in Ext.
            switch (k & 0xFF) {
                case key::kShiftTab: end = Move::kPrevious; break;
                case key::kDown: end = Move::kDown; break;
                case key::kUp: end = Move::kUp; break;
                case key::kCtrlEnd: end = Move::kAccept; break;
                case key::kHome: p = 1; break;
                case key::kEnd: p = len + 1; break;
                case key::kLeft:
                    if (p <= 1) end = Move::kPrevious;
                    else --p;
                    break;
                case key::kRight:
                    // Right leaves the field at its last column, not at the end of the text: with
                    // five characters in a field of width 20 it stops at position 6.
                    if (p >= layout.width) end = Move::kNext;
                    else if (p <= len) ++p;
                    break;
                case key::kIns:
                    if (!one_char) {
                        insert_ = !insert_;
                        DrawIndicator();
                    }
                    break;
                case key::kDel:
                    if (one_char) {
                        // Del empties a one-character field only after a character was typed
                        // during this visit; a value that was already there stays.
                        if (typed) text.clear();
                    } else if (p <= len) {
                        text.erase(static_cast<std::size_t>(p - 1), 1);
                    }
                    break;
                default: break;
            }
        }
        if (end != Move::kNone) {
            // Done on every way out, so a text that came in longer than its field is cut to the
            // width once the field has been edited.
            if (static_cast<int>(text.size()) > layout.width) text.resize(static_cast<std::size_t>(layout.width));
            return end;
        }
        DrawValue(row_, round_, true);
        if (one_char) p = 1;
        // Erasing can leave p past the end of the text. The limit is one place after the last
        // character, but no further than the field's last column, and 1 for an empty text.
        p = std::clamp(p, 1, std::max(1, std::min(static_cast<int>(text.size()) + 1, layout.width)));
        SetWindow(app_, kFullScreen);
        s.GotoXY(ValueColumn(row_, round_) + p - 1, ScreenRow(row_));
        k = app_.con.ReadKey();
    }
}

bool ReviseForm::Run() {
    DrawForm();
    int prev_row = row_, prev_round = round_;
    while (!finished_) {
        // A field of the page no longer shown has no cell to redraw: the
        // same column of the other page belongs to another round.
        if (!IsRoundRow(prev_row) || (prev_round - 1) / kRoundsPerPage == page_) DrawValue(prev_row, prev_round, false);
        // Drawn after the previous field, so when both are the same field the highlight wins.
        DrawValue(row_, round_, true);
        SetColorRole(app_, kHeader);
        PromptLine(app_, Centered(kReviseLayout[row_].help));
        SetColorRole(app_, kNormal);
        app_.scr().GotoXY(ValueColumn(row_, round_), ScreenRow(row_));
        prev_row = row_, prev_round = round_;

        int k = app_.con.ReadKey();
        // The refusal stays readable until the next key arrives; that key clears the row and is
        // then handled as usual.
        if (refusal_shown_) {
            SetWindow(app_, kFullScreen);
            SetColorRole(app_, kNormal);
            app_.scr().GotoXY(1, kRefusalRow);
            app_.scr().ClearEol();
            refusal_shown_ = false;
        }
        Move m = Move::kNone;
        const bool one_char = OneCharRow(row_);
        if (k == key::kEscape) m = Move::kCancel;
        else if (k == Ext(key::kCtrlEnd)) m = Move::kAccept;
        else if (k == key::kEnter || k == Ext(key::kDown)) m = Move::kDown;
        else if (k == Ext(key::kUp)) m = Move::kUp;
        else if (k == key::kTab || (one_char && k == Ext(key::kRight))) m = Move::kNext;
        else if (k == Ext(key::kShiftTab) || k == Ext(key::kLeft)) m = Move::kPrevious;
        else m = EditField(k);

        if (m == Move::kAccept) {
            // All texts are checked together, whichever field the cursor is in. A refusal moves
            // the cursor to the field at fault and skips Carry, so finished_ stays false and the
            // form goes on with every text kept.
            ReviseRefusal why = CheckRevision(app_.t, rank_, texts_);
            if (!why.message.empty()) {
                ShowRefusal(why.message);
                row_ = why.row;
                // Round 0 marks a field of rows 1 to 7, where round_ is left alone. Otherwise this
                // may turn the page, which is why the loop tests the page before redrawing the
                // previous field.
                if (why.round > 0) SetColumn(why.round);
                insert_ = false;
                DrawIndicator();
                continue;
            }
        }
        Carry(m);
    }
    return accepted_;
}

// Stores accepted texts. When the revision leaves opponents' entries that
// no longer mirror it, asks once whether to make them match (Escape or no
// keeps the change one-sided). Returns the message line, which names the
// entries of rounds whose opponent was changed that now disagree.
std::string StoreRevision(App& app, int rank, const ReviseTexts& texts) {
    Tournament& t = app.t;
    // Must come before anything is written: it compares the new texts with the record as it still
    // stands, and its ranks are those of the unrevised table.
    const OpponentEntries entries = CheckOpponentEntries(t, rank, texts);
    bool mirror = false;
    if (!entries.to_mirror.empty()) {
        bool yes = true;
        mirror = AskYesNoQuestion(app, " Make the opponents' entries match (y/n)? [y]", true, yes) && yes;
    }
    // Written before ApplyRevision, whose renumbering then carries them.
    if (mirror) MirrorIntoOpponents(t, rank, texts, entries.to_mirror);
    const int now = ApplyRevision(t, rank, texts);
    std::vector<EntryRef> disagreeing = entries.disagreeing;
    // The entries carry ranks from before the revision, but the message is read against the new
    // order. If the player moves from 10 to 4, the opponent who was 6 is now 7.
    for (EntryRef& e : disagreeing) e.rank = RankAfterMove(e.rank, rank, now);
    return RevisionMessage(disagreeing);
}

}  // namespace

// Every way out sets message_line, so the caller's screen can report the outcome.
void RunRevisePlayerData(App& app) {
    Tournament& t = app.t;
    SetWindow(app, kListArea);
    SetColorRole(app, kNormal);
    app.scr().ClearWindow();
    int roster_page = ShowRoster(app, 1);
    RankAnswer answer = AskRank(app, " Enter rank of player to revise (ESC = cancel): ", " 1234567890", roster_page);
    if (answer.kind == RankAnswer::kCancelled) {
        t.message_line = "Cancelled.";
        return;
    }
    // Tested before the range, because this answer carries rank 0 and would otherwise be reported
    // as an invalid pick.
    if (answer.kind == RankAnswer::kNotNumber) {
        t.message_line = "Error in numeric format.";
        return;
    }
    // AskRank leaves the range to its caller. The form uses the rank to look up the record, so it
    // must be valid before the form is built; with no players every number is refused here.
    if (answer.rank < 1 || answer.rank > t.player_count) {
        t.message_line = "Invalid pick.";
        return;
    }
    ReviseForm form(app, answer.rank);
    t.message_line = form.Run() ? StoreRevision(app, answer.rank, form.texts()) : "Revisions cancelled.";
}

}  // namespace brevanto
