/*
 * Runs two keyboard dialogues: the board list of the current round, and the list of games
 * adjourned earlier. A loop places the cursor, reads one key, hands it to a handler and repeats
 * until Esc; the handlers change the tournament through the result_entry.h and adjourned.h
 * functions and then redraw the rows concerned from the tournament itself. The cursor is kept as a
 * first visible board plus a screen row, and a pending exchange selection blocks results, forfeits
 * and adjournments. Drawing helpers switch the current window and colour, so code that writes
 * afterwards sets both again.
 */
#include "results/results_screen.h"

#include <cctype>
#include <cstdio>

#include "ui/toolkit.h"
#include "results/adjourned.h"
#include "results/board_line.h"
#include "results/result_entry.h"

namespace brevanto {

namespace {

// One entry of a key legend on the prompt row: the key in the warning
// colour, what it does in the header colour.
void WriteKeyItem(App& app, std::string_view name, std::string_view rest) {
    SetColorRole(app, kWarning);
    app.scr().Write(name);
    SetColorRole(app, kHeader);
    app.scr().Write(rest);
}

// The paging arithmetic and the cursor's row limit both rest on this count.
constexpr int kListRows = 20;
const std::string kHalf(1, kHalfSign);

// Only plain codes below 128 are folded to upper case; extended keys such as the arrows pass
// unchanged, so they still match their Ext() cases.
int UpperKey(App& app) {
    int k = app.con.ReadKey();
    if (!IsExtended(k) && k < 128) k = std::toupper(k);
    return k;
}

// Pads to two places so that the heading keeps its columns: round 7 takes as much room as round
// 12.
std::string TwoColumns(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d", n);
    return buf;
}

class ResultsScreen {
public:
    explicit ResultsScreen(App& app) : app_(app), t_(app.t) {}
    void Run();

private:
    // Rows count from 1, hence the -1: with top_ 21 and row_ 3 the cursor is on board 23.
    int CursorBoard() const { return top_ + row_ - 1; }
    bool Selected(int board, int side) const { return sel_board_ == board && sel_side_ == side; }
    bool SelectionPending() const { return sel_board_ != 0; }

    void DrawAll();
    void DrawHeading();
    void DrawKeyHelp();
    void DrawList();
    void DrawBoardRow(int row, bool highlight = false);
    void PlaceCursor(int side);

    void LineDown();
    void LineUp();
    void PageDown();
    void PageUp();

    void OnResultKey(ResultKey key);
    void OnForfeit();
    void OnExchange();
    void OnAdjourn();
    void AdjournPair(int white, int black);
    void OnUpdate();

    App& app_;
    Tournament& t_;
    int top_ = 1;  // board on the list's first row
    int row_ = 1;  // cursor row, 1..20
    int side_ = kWhiteSide;
    // Holds a board index, not a screen row, so the selection stays with its player while the list
    // scrolls.
    int sel_board_ = 0, sel_side_ = 0;  // the exchange selection; 0 = none
    bool hint_shown_ = false;           // row 25 holds a hint instead of the key help
};

void ResultsScreen::DrawHeading() {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kHeader);
    std::string n = TwoColumns(t_.current_round);
    std::string text;
    if (t_.double_blitz)
        text = "          Player A           round " + n + "       Player B" + "                 Board";
    else if (t_.team_tournament)
        text = "                White           round " + n + "             Black" + "                Board";
    else
        text = "             White           round " + n + "          Black" + "                 Board";
    WriteAt(app_, text, 1, 1);
    SetColorRole(app_, kNormal);
}

void ResultsScreen::DrawKeyHelp() {
    SetWindow(app_, kFullScreen);
    Screen& s = app_.scr();
    s.GotoXY(1, 25);
    auto item = [&](std::string_view name, std::string_view rest) { WriteKeyItem(app_, name, rest); };
    SetColorRole(app_, kHeader);
    if (t_.double_blitz) {
        s.Write("   ");
        item("Ctl-W", "=2   ");
        item("Ctl-D", "=1" + kHalf + " (\"&\")    ");
        item("W", "=1    ");
        item("D", "=" + kHalf + "    ");
        item("L", "=0    ");
        item("S", "=Switch    ");
    } else {
        s.Write(" ");
        item("W", "=Win  ");
        item("D", "=Draw  ");
        item("L", "=Loss  ");
        item("F", "=Forfeit  ");
        item("S", "=Switch  ");
        item("A", "=Adjourn  ");
        item("U", "=Update  ");
    }
    item("ESC", "=Main Menu");
    s.ClearEol();
    SetColorRole(app_, kNormal);
}

void ResultsScreen::DrawBoardRow(int row, bool highlight) {
    int board = top_ + row - 1;
    // Rows past the last board are left as they are. They occur only when there are fewer than 20
    // boards, because scrolling always leaves a full list, and DrawAll has already blanked them.
    if (board < 1 || board > t_.board_count) return;
    SetWindow(app_, kResultsArea);
    Screen& s = app_.scr();
    s.GotoXY(1, row);
    // Each player's side selects its colour role, and what follows it (the
    // three blanks, a bye, the board number or the cleared rest of the row)
    // is written in that role: a highlighted line is one bar, and a selected
    // bye player's "bye" is highlighted with him.
    for (int side : {kWhiteSide, kBlackSide}) {
        if (side == kBlackSide) s.Write("   ");
        if (SidePlayer(t_, board, side) != kByeMarker)
            SetColorRole(app_, highlight || Selected(board, side) ? kHeader : kNormal);
        s.Write(FormatBoardSide(t_, board, side));
    }
    if (t_.board_numbers && t_.pairing[board].board_number > 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%5d", t_.pairing[board].board_number);
        s.Write(buf);
    } else {
        s.ClearEol();
    }
    SetColorRole(app_, kNormal);
}

void ResultsScreen::DrawList() {
    for (int row = 1; row <= kListRows; ++row) DrawBoardRow(row);
}

void ResultsScreen::DrawAll() {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kNormal);
    app_.scr().ClearWindow();
    DrawFrame(app_.scr(), 1, 2, 80, 24, kDoubleFrame);
    DrawHeading();
    DrawKeyHelp();
    SetWindow(app_, kResultsArea);
    app_.scr().ClearWindow();
    DrawList();
}

// Must select the results area first: row_ counts within that window, and the prompt and heading
// code leaves the full screen selected.
void ResultsScreen::PlaceCursor(int side) {
    SetWindow(app_, kResultsArea);
    app_.scr().GotoXY(MarkColumn(t_, side), row_);
}

// Within the list only the cursor moves and nothing is redrawn; from row 20 the list scrolls under
// a cursor that stays put.
void ResultsScreen::LineDown() {
    if (CursorBoard() >= t_.board_count) return;
    if (row_ < kListRows) {
        ++row_;
        return;
    }
    ++top_;
    DrawList();  // the list moves up one row; the new board is on row 20
}

void ResultsScreen::LineUp() {
    if (CursorBoard() <= 1) return;
    if (row_ > 1) {
        --row_;
        return;
    }
    --top_;
    DrawList();
}

void ResultsScreen::PageDown() {
    if (top_ + kListRows - 1 >= t_.board_count) return;  // nothing follows
    // With fewer than two full pages left, the list stops at the end instead of showing blank
    // rows. With 50 boards top_ goes 1, 21, 31: at 21 only 30 boards remain, so the last page is
    // 31 to 50. row_ is kept, so the cursor moves along with the page.
    if (t_.board_count - top_ + 1 < 2 * kListRows)
        top_ = t_.board_count - kListRows + 1;  // the last 20 boards
    else
        top_ += kListRows;
    DrawList();
}

void ResultsScreen::PageUp() {
    if (top_ <= 1) return;
    // row_ cancels out of this test, which really asks whether top_ is above 21. From 30 the list
    // goes back to 10; from 15 a full page would pass the start, so it goes to 1.
    if (CursorBoard() > row_ + kListRows)
        top_ -= kListRows;
    else
        top_ = 1;
    DrawList();
}

void ResultsScreen::OnResultKey(ResultKey key) {
    // RecordResult does not know about the selection, so the check has to be here: a selected
    // player given a result could no longer be exchanged.
    if (SelectionPending()) return;
    if (RecordResult(t_, CursorBoard(), side_, key)) DrawBoardRow(row_);
}

void ResultsScreen::OnForfeit() {
    int board = CursorBoard();
    if (SelectionPending()) return;
    // Asked before MayForfeit, which also refuses a board without a result but would do so without
    // telling the user why.
    if (ForfeitWantsResult(t_, board)) {
        // Shown until the next key, which brings the key help back and then
        // does what it always does.
        SetWindow(app_, kFullScreen);
        SetColorRole(app_, kHeader);
        PromptLine(app_, Centered("Enter the result first, then F."));
        SetColorRole(app_, kNormal);
        hint_shown_ = true;
        return;
    }
    if (!MayForfeit(t_, board)) return;
    // The highlight shows which board the question is about; the redraw at the end removes it
    // whatever the answer, and shows the new codes after a yes.
    DrawBoardRow(row_, true);
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kHeader);
    PromptLine(app_, Centered("Forfeit results as shown? [y]"));
    SetColorRole(app_, kNormal);
    bool yes = false, escaped = false;
    AskYesNoDefault(app_, yes, escaped, true, true);
    DrawKeyHelp();
    if (yes && !escaped) ForfeitBoard(t_, board);
    DrawBoardRow(row_);
}

// S works in two steps: the first press selects an eligible player, the second exchanges him with
// the player under the cursor. A second press on an ineligible player just drops the selection,
// which is the way to cancel.
void ResultsScreen::OnExchange() {
    int board = CursorBoard();
    bool eligible = EligibleForExchange(t_, board, side_);
    if (!SelectionPending()) {
        if (!eligible) return;
        sel_board_ = board;
        sel_side_ = side_;
        DrawBoardRow(row_);
        return;
    }
    if (eligible) ExchangePlayers(t_, sel_board_, sel_side_, board, side_);
    // Cleared before the redraw, since DrawBoardRow highlights whatever is still selected. The
    // whole list is redrawn because the two players may be on different rows.
    sel_board_ = sel_side_ = 0;
    DrawList();
}

void ResultsScreen::OnAdjourn() {
    int board = CursorBoard();
    int white = t_.pairing[board].white, black = t_.pairing[board].black;
    // An adjournment books a result, so like the result keys it waits for a
    // pending exchange (whose players must stay without a result).
    if (SelectionPending() || IsAdjourned(t_, white, t_.current_round) || black == kByeMarker ||
        InByeList(t_, white) || t_.double_blitz)
        return;
    if (AdjournedListFull(t_)) {
        SetWindow(app_, kFullScreen);
        SetColorRole(app_, kHeader);
        PromptLine(app_, Centered("Cannot hold any more adjournments.  Press any key."));
        SetColorRole(app_, kNormal);
        WaitAnyKey(app_);
    } else {
        AdjournPair(white, black);
    }
    // Both branches above overwrite the prompt row, so the key help is put back here; the early
    // return never touched it.
    DrawKeyHelp();
}

// Asks how each side plays on (W for a win, D for a draw, Esc cancels) and
// books the adjournment. A result already on the board is taken back only
// when both sides have answered, so a cancel leaves the board as it was.
void ResultsScreen::AdjournPair(int white, int black) {
    SetWindow(app_, kFullScreen);
    SetColorRole(app_, kHeader);
    PromptLine(app_, "  Adjourn this pair:  W = Play for Win   D = Play for Draw   ESC = Cancel.");
    DrawBoardRow(row_, true);
    // Half points by side: 2 for a win, 1 for a draw, 0 while unanswered. The side constants index
    // it directly, so they must stay below 3.
    int value[3] = {0, 0, 0};
    bool cancelled = false;
    for (int side : {kWhiteSide, kBlackSide}) {
        PlaceCursor(side);
        for (;;) {
            int k = UpperKey(app_);
            if (k == 'W' || k == 'D') {
                value[side] = k == 'W' ? 2 : 1;
                break;
            }
            // Esc at Black's question also discards White's answer.
            if (k == key::kEscape) {
                cancelled = true;
                break;
            }
        }
        // The break above left only the key loop; this one leaves the loop over the sides.
        if (cancelled) break;
        PlaceCursor(side);
        SetColorRole(app_, kHeader);
        // This mark is only on the screen. Nothing is booked until AdjournGame below, and after a
        // cancel the final DrawBoardRow replaces it with the board's stored state.
        app_.scr().Write(value[side] == 2 ? "1" : kHalf);
    }
    if (!cancelled) AdjournGame(t_, white, black, value[kWhiteSide], value[kBlackSide]);
    SetColorRole(app_, kNormal);
    DrawBoardRow(row_);
}

void ResultsScreen::OnUpdate() {
    if (t_.adjourned_count < 1) return;
    UpdateAdjourned(app_);
    // The adjourned-games screen has cleared everything, frame and heading included, so redrawing
    // the list alone would not do.
    DrawAll();
}

void ResultsScreen::Run() {
    DrawAll();
    for (;;) {
        PlaceCursor(side_);
        int k = UpperKey(app_);
        // The hint goes before the key is handled, so that a handler can put its own prompt on the
        // row; a second F on the same board shows the hint anew.
        if (hint_shown_) {
            DrawKeyHelp();
            hint_shown_ = false;
        }
        switch (k) {
            case 'A': case 'D': case 'F': case 'L': case 'S': case 'U': case 'W':
            case key::kCtrlW: case key::kCtrlD:
                // Cleared for each key that may change data, before it is known whether the
                // handler will accept it, so a refused key also clears it.
                t_.data_saved = 0;
                break;
            default: break;
        }
        switch (k) {
            case Ext(key::kUp): LineUp(); break;
            case Ext(key::kDown): LineDown(); break;
            case Ext(key::kPgUp): PageUp(); break;
            case Ext(key::kPgDn): PageDown(); break;
            // Only the side changes here; the cursor moves when the loop comes round to
            // PlaceCursor.
            case Ext(key::kLeft): side_ = kWhiteSide; break;
            case Ext(key::kRight): side_ = kBlackSide; break;
            case 'W': OnResultKey(ResultKey::kWin); break;
            case 'D': OnResultKey(ResultKey::kDraw); break;
            case 'L': OnResultKey(ResultKey::kLoss); break;
            case key::kCtrlW: OnResultKey(ResultKey::kDoubleWin); break;
            case key::kCtrlD: OnResultKey(ResultKey::kWinDraw); break;
            case 'F': OnForfeit(); break;
            case 'S': OnExchange(); break;
            case 'A': OnAdjourn(); break;
            case 'U': OnUpdate(); break;
            case key::kEscape:
                LeaveResults(t_);
                SetWindow(app_, kFullScreen);
                SetColorRole(app_, kNormal);
                app_.scr().ClearWindow();
                t_.message_line.clear();
                return;
            default: break;
        }
    }
}

// One line of the adjourned-games list.
std::string AdjournedLine(const Tournament& t, const AdjournedGame& g) {
    // Each part is eight columns wide: three for the number, then a blank, the brackets around one
    // blank, and another blank.
    auto part = [&](int rank) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%3d", rank);
        return std::string(buf) + " [ ] ";
    };
    std::string name = t.P(g.white).name.Str();
    // Cuts or pads White's name to 20 columns so that Black's brackets line up on every row.
    name.resize(20, ' ');
    return part(g.white) + name + "   " + part(g.black) + t.P(g.black).name.Str();
}

// These columns follow from AdjournedLine and must change with it. White's mark is at 3 + 1 + 1 +
// 1 = 6; Black's part starts after 8 + 20 + 3 = 31 columns, so his mark is at 31 + 6 = 37.
constexpr int kWhiteBrackets = 6;
constexpr int kBlackBrackets = 37;

}  // namespace

void ShowPairingsEnterResults(App& app) {
    Tournament& t = app.t;
    if (t.current_round == 0 || t.player_count == 0) {
        t.message_line = "No data to show.";
        return;
    }
    ResultsScreen(app).Run();
}

void UpdateAdjourned(App& app) {
    Tournament& t = app.t;
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
    s.ClearWindow();
    SetColorRole(app, kHeader);
    WriteAt(app, Centered("Previously-adjourned games."), 1, 1);
    SetColorRole(app, kWarning);
    ClearPromptLine(app);
    s.GotoXY(15, 25);
    auto item = [&](std::string_view name, std::string_view rest) { WriteKeyItem(app, name, rest); };
    item("W", " = Win     ");
    item("D", " = Draw     ");
    item("L", " = Loss    ");
    item("   ESC ", "= quit");
    SetColorRole(app, kNormal);
    DrawPanelFrame(app);
    SetWindow(app, kPanelArea);
    s.ClearWindow();

    auto draw_from = [&](int first) {
        SetWindow(app, kPanelArea);
        for (int i = first; i <= t.adjourned_count; ++i) {
            s.GotoXY(1, i);
            s.Write(AdjournedLine(t, t.adjourned[i]));
            s.ClearEol();
        }
        // Blanks the row below the list, where the former last game would otherwise remain after
        // the list has become shorter.
        s.GotoXY(1, t.adjourned_count + 1);
        s.ClearEol();
    };
    draw_from(1);

    int entry = 1, col = kWhiteBrackets;
    auto marks = [&](std::string_view white_mark, std::string_view black_mark) {
        SetWindow(app, kPanelArea);
        s.GotoXY(kWhiteBrackets, entry);
        s.Write(white_mark);
        s.GotoXY(kBlackBrackets, entry);
        s.Write(black_mark);
    };
    // Ends by itself once the last listed game has its result, and is not entered when the list is
    // empty.
    while (t.adjourned_count > 0) {
        SetWindow(app, kPanelArea);
        s.GotoXY(col, entry);
        int k = UpperKey(app);
        if (k == key::kEscape) break;
        if (k == Ext(key::kLeft)) col = kWhiteBrackets;
        else if (k == Ext(key::kRight)) col = kBlackBrackets;
        else if (k == Ext(key::kDown)) { if (entry < t.adjourned_count) ++entry; }
        else if (k == Ext(key::kUp)) { if (entry > 1) --entry; }
        else if (k == 'W' || k == 'D' || k == 'L') {
            // The key speaks for the player under the cursor, the value is White's in half points.
            // W on White or L on Black gives 2, L on White or W on Black gives 0, and D gives 1 on
            // either side. Black receives the rest of 2.
            int white_points = k == 'D' ? 1 : ((k == 'W') == (col == kWhiteBrackets) ? 2 : 0);
            static const std::string kMark[3] = {"0", kHalf, "1"};
            marks(kMark[white_points], kMark[2 - white_points]);
            SetWindow(app, kFullScreen);
            SetColorRole(app, kLighted);
            WriteAt(app, Centered("Record results as shown? [y]"), 1, 23);
            SetColorRole(app, kNormal);
            bool yes = false, escaped = false;
            AskYesNoDefault(app, yes, escaped, true, true);
            s.GotoXY(1, 23);
            s.ClearEol();
            if (yes && !escaped) {
                RecordAdjournedResult(t, entry, white_points);
                draw_from(entry);
                // After the last line of the list is recorded the cursor steps up: entry 3 of 3
                // becomes 2. If the list is now empty entry becomes 0, but the loop ends before it
                // is used.
                if (entry > t.adjourned_count) entry = t.adjourned_count;
            } else {
                // Not confirmed: the marks were only a preview, so blanking the brackets is
                // enough.
                marks(" ", " ");
            }
        }
    }
    SetWindow(app, kFullScreen);
    SetColorRole(app, kNormal);
}

}  // namespace brevanto
