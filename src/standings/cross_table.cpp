/*
 * Builds the cross table in one player order and sends it either to the screen, page by page, or
 * to a listing. A player takes two rows, opponents above and running scores below, and both
 * outputs put them together in a Row with the same cell writers. Those writers take a position in
 * a character array and return the position after their last character, so calls chain through
 * Row::end. The order comes first, because building it may re-sort the tournament that the rows
 * are then read from.
 */
#include "standings/cross_table.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "ui/toolkit.h"
#include "reports/format.h"
#include "standings/paged_list.h"
#include "standings/tie_breaks.h"

namespace brevanto {

namespace {

// Two rows each make 22, and the window below has 23, so the line break after the last player
// still lands inside it.
constexpr int kPlayersPerPage = 11;
constexpr Rect kTableWindow{1, 2, 80, 24};
constexpr char kVertical = static_cast<char>(179);
constexpr char kHorizontal = static_cast<char>(196);

// The rounds a rounds page covers: opponents 1..min(C, 7) and scores
// 1..min(R, 7), or 8..C and 8..R.
struct PageRounds {
    // Opponents and scores end separately because a round can be paired before it is complete.
    // With 8 rounds current and 7 complete the second page runs opponents 8..8 and scores 8..7,
    // which is an empty loop.
    int first, last_opponent, last_score;
};
PageRounds RoundsOf(const Tournament& t, int rounds_page) {
    if (rounds_page == 0)
        return {1, std::min<int>(t.current_round, 7), std::min<int>(t.rounds_complete, 7)};
    return {8, t.current_round, t.rounds_complete};
}

void DrawHeaderRows(App& app, int rounds_page) {
    Screen& s = app.scr();
    // The row position below counts from the window's corner, so the full screen must be set
    // first. Callers have to set their own window again afterwards.
    SetWindow(app, kFullScreen);
    SetColorRole(app, kHeader);
    s.GotoXY(1, 1);
    s.Write(rounds_page == 0
                ? "  Name/Rating/ID/Team   rd1   rd2   rd3   rd4   rd5   rd6   rd7 "
                : "  Name/Rating/ID/Team   rd8   rd9   rd10  rd11  rd12  rd13  rd14");
    s.Write("     total");
    s.ClearEol();
    // The Tab hint appears under the same condition that gives the list a second rounds page in
    // ShowCrossTable.
    PromptLine(app, Centered(app.t.current_round > 7 ? "Pgup/Pgdn   Tab - Toggle Rounds   ESC - Main menu"
                                                     : "Pgup/Pgdn      ESC - Main menu      "));
    SetColorRole(app, kNormal);
}

// Room for the longest row, each number at its longest: a frame character
// either side, the rank and name (or the rating, ID and team), every
// round's cell, the blanks up to the total (seven empty cells and four on
// the screen) and the total.
constexpr std::size_t kRowRoom =
    2 + (kLongestNumber + 21) + kMaxRounds * kLongestCrossTableCell + 6 * 7 + 4 + kLongestHalves;

// One row put together in a character array, so no row and no cell needs a
// string of its own.
struct Row {
    // Left unset until written, and no writer checks for room: a wider cell or an added column
    // needs a larger kRowRoom.
    std::array<char, kRowRoom> chars;
    char* end = chars.data();

    Row() = default;
    Row(const Row&) = delete;  // `end` points into this row's own array
    Row& operator=(const Row&) = delete;

    void Clear() { end = chars.data(); }
    void Put(char c) { *end++ = c; }
    void Blanks(int n) { end = std::fill_n(end, std::max(n, 0), ' '); }
    // Views the row's own array, so the text must be used before the row is cleared or refilled.
    std::string_view Text() const { return {chars.data(), static_cast<std::size_t>(end - chars.data())}; }
};

void PutOpponentCells(Row& row, const Tournament& t, int p, int first, int last) {
    for (int r = first; r <= last; ++r) row.end = PutOpponentCell(row.end, t, p, r);
}

void PutScoreCells(Row& row, const Tournament& t, int p, int first, int last) {
    for (int r = first; r <= last; ++r) row.end = PutScoreCell(row.end, t, p, r);
}

// The 24 characters that open the first row: rank and dotted name.
void PutRankAndName(Row& row, const Tournament& t, int p) {
    // Prints the player's own number, not the position in the chosen order, so that the opponent
    // cells of other rows can be looked up here.
    row.end = PutRightAligned(row.end, p, 3);
    row.Put(' ');
    row.end = PutDottedName(row.end, t.P(p).name.View());
}

// The two screen rows of player x.
void DrawPlayer(App& app, int x, int rounds_page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    const PlayerRecord& pr = t.P(x);
    const PageRounds page = RoundsOf(t, rounds_page);
    const int R = t.rounds_complete;
    Row row;
    PutRankAndName(row, t, x);
    PutOpponentCells(row, t, x, page.first, page.last_opponent);
    s.Write(row.Text());
    s.Write("\r\n");
    row.Clear();
    row.end = PutCrossTablePrefix(row.end, t, x);
    PutScoreCells(row, t, x, page.first, page.last_score);
    if (R > 0) {
        // Blanks up to the total's column; the second page of R = 7, C = 8
        // has no score cell at all.
        const int groups = (R == 7 && t.current_round == 8 && rounds_page == 1) ? 7 : (14 - page.last_score) % 7;
        // Six blanks per missing cell, plus four. After round 5 that is (14 - 5) % 7 = 2 cells, or
        // 16 blanks; after round 10 the second page holds three cells and lacks 4.
        row.Blanks(6 * groups + 4);
        // The total covers the completed rounds whichever rounds page is shown, which is why Tab
        // can leave it on the screen.
        row.end = PutHalves(row.end, pr.score_after_round[R], 3, 1);
    }
    s.Write(row.Text());
    s.Write("\r\n");
}

// Advances the caller's position past the players drawn, so the next call carries on from there;
// the last page may be short.
void DrawPage(App& app, const std::vector<int>& order, int& position, int rounds_page) {
    for (int n = 0; n < kPlayersPerPage && position <= app.t.player_count; ++n, ++position)
        DrawPlayer(app, order[position], rounds_page);
}

// Tab: the cells of the current page again, on the other rounds page.
void RedrawCells(App& app, const std::vector<int>& order, int page, int rounds_page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    DrawHeaderRows(app, rounds_page);
    // Only columns 25 to 67 are cleared and rewritten: seven cells of six characters and one spare
    // column. Names and totals on either side stay as they are.
    SetWindow(app, Rect{25, 2, 67, 24});
    s.ClearWindow();
    const PageRounds pr = RoundsOf(t, rounds_page);
    // Pages count from 0 and positions from 1, so page 2 starts at position 23.
    int position = kPlayersPerPage * page + 1;
    for (int n = 0; n < kPlayersPerPage && position <= t.player_count; ++n, ++position) {
        const int x = order[position];
        Row row;
        PutOpponentCells(row, t, x, pr.first, pr.last_opponent);
        s.Write(row.Text());
        s.Write("\r\n");
        row.Clear();
        PutScoreCells(row, t, x, pr.first, pr.last_score);
        s.Write(row.Text());
        s.Write("\r\n");
    }
    // Later pages write whole rows, so the full table window has to be back before returning.
    SetWindow(app, kTableWindow);
}

// The width includes both corner characters.
std::string Rule(char left, char right, int width) {
    return left + std::string(static_cast<std::size_t>(std::max(width - 2, 0)), kHorizontal) + right;
}

}  // namespace

// Returns player numbers by position, counted from 1; entry 0 is unused. It may reorder the
// tournament itself, so call it before reading players for output.
std::vector<int> BuildCrossTableOrder(Tournament& t) {
    // Sorting by rating renumbers nothing, so it is safe only while no
    // stored rank refers to a player.
    if (t.options.auto_resort && !t.rating_order && !RanksReferenced(t)) {
        SortByRating(t);
        // The alphabetical order holds player numbers, and the sort can change whom a number
        // stands for.
        RebuildAlphaOrder(t);
    }
    std::vector<int> order(static_cast<std::size_t>(t.player_count) + 1, 0);
    RankArray by_standings{};
    if (t.options.cross_table_sort == 2) by_standings = SortStandings(t);
    for (int i = 1; i <= t.player_count; ++i) {
        switch (t.options.cross_table_sort) {
            case 1: order[i] = t.alpha_order[i]; break;
            case 2: order[i] = by_standings[i]; break;
            default: order[i] = i; break;
        }
    }
    return order;
}

// Writes six characters for opponent numbers of up to three digits: White against player 12 gives
// "W 12  ". Bye codes are tested first, so they show as a bye whatever the opponent field holds.
char* PutOpponentCell(char* at, const Tournament& t, int p, int r) {
    const RoundEntry& e = t.P(p).rounds[r];
    if (e.result_code == 'B' || e.result_code == 'H') return std::copy_n("bye   ", 6, at);
    if (e.opponent == 0) return std::copy_n("----  ", 6, at);
    *at++ = t.double_blitz ? ' ' : e.color > 0 ? 'W' : e.color < 0 ? 'B' : '-';
    at = PutRightAligned(at, e.opponent, 3);
    return std::fill_n(at, 2, ' ');
}

char* PutScoreCell(char* at, const Tournament& t, int p, int r) {
    const PlayerRecord& pr = t.P(p);
    const char code = pr.rounds[r].result_code;
    // The running score in half points after round r, not the result of that round alone.
    const int s = pr.score_after_round[r];
    if (code == 'F' || code == 'X' || code == 'Z') {
        // The forfeit's letter takes the place of the score's first column.
        *at++ = code;
        at = PutHalves(at, s, 3, 1);
        // From 20 half points the score reads 10.0 and takes four columns instead of three, so one
        // blank fewer keeps the cell at six.
        return std::fill_n(at, s < 20 ? 2 : 1, ' ');
    }
    at = PutHalves(at, s, 4, 1);
    return std::fill_n(at, 2, ' ');
}

char* PutCrossTablePrefix(char* at, const Tournament& t, int p) {
    const PlayerRecord& pr = t.P(p);
    at = std::fill_n(at, 4, ' ');
    at = PutCrossTableRating(at, t, p);
    at = std::fill_n(at, 3, ' ');
    const std::string_view id = pr.uscf_id.View().substr(0, 8);
    // The ID was cut to eight characters above, so this fill pads a shorter one and never runs
    // backwards.
    std::fill(std::copy(id.begin(), id.end(), at), at + 8, ' ');
    at += 8;
    *at++ = ' ';
    at = PutTeamField(at, pr.team_code.View());
    *at++ = ' ';
    return at;
}

char* PutCrossTableRating(char* at, const Tournament& t, int p) {
    const PlayerRecord& pr = t.P(p);
    // Both forms are four wide for ratings of up to four digits, which keeps the ID column in
    // place.
    return pr.HasRating() ? PutRightAligned(at, pr.rating, 4) : std::copy_n("unr.", 4, at);
}

// Gives a zero total before the first completed round, where the screen rows leave the total out.
char* PutCrossTableTotal(char* at, const Tournament& t, int p) {
    const int R = t.rounds_complete;
    return PutHalves(at, R > 0 ? t.P(p).score_after_round[R] : 0, 4, 1);
}

void ShowCrossTable(App& app) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.player_count == 0) {
        t.message_line = "No players registered.";
        return;
    }
    const std::vector<int> order = BuildCrossTableOrder(t);
    DrawHeaderRows(app, 0);
    SetWindow(app, kTableWindow);
    // The callbacks hold the order by reference, so paging and Tab work on the same sequence, and
    // it must outlive PageThroughList.
    PagedList list{kPlayersPerPage, t.current_round > 7,
                   [&](int& position, int rounds) { DrawPage(app, order, position, rounds); },
                   [&](int page, int rounds) { RedrawCells(app, order, page, rounds); }};
    PageThroughList(app, list);
}

void DumpCrossTable(App& app, Listing& out) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.player_count == 0) {
        t.message_line = "No players registered.";
        // The output is already open when this is called, so it is given up rather than left with
        // an empty table.
        out.Abandon();
        return;
    }
    const std::vector<int> order = BuildCrossTableOrder(t);
    const int C = t.current_round;
    const int R = t.rounds_complete;
    const bool lines = t.options.cross_table_lines != 0;
    const bool spacing = t.options.extra_spacing != 0;
    // Frame, 24 opening characters, six per round, frame: 56 columns for 5 rounds. The total
    // stands outside the right edge.
    const int width = 6 * C + 26;

    out.BeginListing();
    out.Line();
    out.Line();
    out.Line(Centered(t.tournament_title.View()));
    out.Line();
    out.Line(Centered("Cross Table : " + t.file_base_name.Str()));
    out.Line();
    std::string head = lines ? " " : "";
    head += "    Name/Rating/ID/Team ";
    // Each heading is six characters wide, like the cells; from round 10 the extra digit costs one
    // blank.
    for (int r = 1; r <= C; ++r) head += "rd" + std::to_string(r) + (r < 10 ? "   " : "  ");
    head += lines ? "  tot" : " tot";
    out.Line(head);
    out.Line();
    // Counts the eight lines written since BeginListing; change it together with them.
    out.SetHeadingLines(8);
    if (lines) out.Line(Rule(static_cast<char>(218), static_cast<char>(191), width));
    const std::string between = lines ? Rule(static_cast<char>(195), static_cast<char>(180), width) : std::string();

    Row row;
    for (int position = 1; position <= t.player_count; ++position) {
        // Both rows of a player stay on one page: the break comes once the
        // count has reached BodyLines.
        if (!out.BeforeItem(t.options.body_lines - 1)) return;
        const int x = order[static_cast<std::size_t>(position)];
        row.Clear();
        if (lines) row.Put(kVertical);
        PutRankAndName(row, t, x);
        PutOpponentCells(row, t, x, 1, C);
        if (lines) row.Put(kVertical);
        out.Line(row.Text());

        row.Clear();
        if (lines) row.Put(kVertical);
        row.end = PutCrossTablePrefix(row.end, t, x);
        PutScoreCells(row, t, x, 1, R);
        // A round under way has an opponent cell but no score yet; one blank cell keeps the right
        // edge in line.
        if (C > R) row.Blanks(6);
        if (lines) row.Put(kVertical);
        row.end = PutCrossTableTotal(row.end, t, x);
        out.Line(row.Text());

        const bool last = position == t.player_count;
        if (lines) {
            if (last) {
                out.Line(Rule(static_cast<char>(192), static_cast<char>(217), width));
            } else {
                out.Line(between);
                // In a framed table extra spacing is a second rule, not an empty line, so the
                // frame stays unbroken.
                if (spacing) out.Line(between);
            }
        } else if (spacing) {
            out.Line();
        }
    }
    out.EndListing();
}

}  // namespace brevanto
