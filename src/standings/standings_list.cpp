#include "standings/standings_list.h"

#include <algorithm>
#include <cctype>

#include "model/result_codes.h"
#include "ui/toolkit.h"
#include "reports/format.h"
#include "standings/paged_list.h"

namespace brevanto {

namespace {

constexpr int kPlayersPerPage = 22;
constexpr Rect kListWindow{1, 2, 80, 24};

// The screen shows the opponent of a game played; the listing shows him
// for every round but a bye or a forfeit.
bool ShowsOpponentOnScreen(char code) { return MeaningOf(code).kind == ResultKind::kPlayed; }
bool ShowsOpponentInPrint(char code) {
    const ResultKind kind = MeaningOf(code).kind;
    return kind != ResultKind::kBye && kind != ResultKind::kForfeit;
}

// A round cell: the result code, the opponent's number in 3 columns or
// "---", two blanks.
char* PutRoundCell(char* at, const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r,
                   bool shows_opponent) {
    const RoundEntry& e = t.P(p).rounds[r];
    *at++ = e.result_code;
    at = shows_opponent ? PutRightAligned(at, OpponentNumber(t, positions, e.opponent), 3) : std::copy_n("---", 3, at);
    *at++ = ' ';
    *at++ = ' ';
    return at;
}

// The pieces of a printed line written into a character array, each
// returning the end: a line is made without a string per cell.
constexpr std::size_t kLongestStandingsPrefix = 2 * kLongestNumber + 22;

// The room a printed line of the choice takes at most: the prefix, every
// round's cell, the total and each tie break shown with its blank.
std::size_t LongestStandingsLine(const StandingsChoice& choice) {
    return kLongestStandingsPrefix + kMaxRounds * kLongestRoundCell +
           (1 + std::max<std::size_t>(choice.chain.methods.size(), 1)) * (1 + kLongestHalves);
}

// Columns 1-29 of the line of the player at `position`.
char* PutStandingsLinePrefix(char* at, const Tournament& t, const RankArray& order, int position) {
    const PlayerRecord& pr = t.P(order[position]);
    at = PutRightAligned(at, StandingsNumber(t, order, position), 3);
    *at++ = ' ';
    at = PutDottedName(at, pr.name.View());
    if (t.team_tournament)
        at = PutRightAligned(at, pr.TeamCodeText(), 4);
    else if (pr.HasRating())
        at = PutRightAligned(at, pr.rating, 4);
    else
        at = std::copy_n("unr.", 4, at);
    *at++ = ' ';
    return at;
}

char* PutScreenRoundCell(char* at, const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r) {
    return PutRoundCell(at, t, positions, p, r, ShowsOpponentOnScreen(t.P(p).rounds[r].result_code));
}

// The printed line of the player at `position` of choice.order, written at
// `at` (room for LongestStandingsLine): the prefix, the round cells, the
// total and a blank and the value of each tie break shown. Returns the end.
char* PutStandingsLine(char* at, const Tournament& t, const StandingsChoice& choice,
                       const std::vector<std::int16_t>& positions, int position) {
    const int R = t.rounds_complete;
    const int p = choice.order[position];
    char* end = PutStandingsLinePrefix(at, t, choice.order, position);
    for (int r = 1; r <= R; ++r) end = PutPrintedRoundCell(end, t, positions, p, r);
    if (R > 0) {
        end = PutHalves(end, t.P(p).score_after_round[R], 4, 1);
        ForEachShownTieBreak(t, choice, p, [&](char method, int value) {
            *end++ = ' ';
            end = PutTieBreakText(end, method, value, 4);
        });
    }
    return end;
}

// The rounds a rounds page shows: 1..min(R, 7), or 8..R.
void PageRounds(const Tournament& t, int rounds_page, int& first, int& last) {
    const int R = t.rounds_complete;
    first = rounds_page == 0 ? 1 : 8;
    last = rounds_page == 0 ? std::min(R, 7) : R;
}

void DrawHeaderRows(App& app, const StandingsChoice& choice, int rounds_page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kHeader);
    std::string head = "    Name                ";
    head += t.team_tournament ? "team " : "rtng ";
    head += rounds_page == 0 ? "rd1   rd2   rd3   rd4   rd5   rd6   rd7 "
                             : "rd8   rd9   rd10  rd11  rd12  rd13  rd14";
    head += choice.show_tie_breaks ? "  TOT  Brks" : "  TOT      ";
    s.GotoXY(1, 1);
    s.Write(head);
    std::string foot = t.current_round > 7 ? "Pgup/Pgdn    Tab - Toggle Rounds    ESC - Main menu     "
                                           : "Pgup/Pgdn     ESC - Main menu      ";
    if (t.double_blitz) foot += std::string("$ = 2, & = 1") + kHalfSign;
    PromptLine(app, Centered(foot));
    SetColorRole(app, kNormal);
}

// One screen line of the player at `position`, at the cursor.
void DrawLine(App& app, const StandingsChoice& choice, const std::vector<std::int16_t>& positions, int position,
              int rounds_page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    const int p = choice.order[position];
    const int R = t.rounds_complete;
    int first = 0, last = 0;
    PageRounds(t, rounds_page, first, last);
    s.Write(StandingsLinePrefix(t, choice.order, position));
    for (int r = first; r <= last; ++r) s.Write(ScreenRoundCell(t, positions, p, r));
    // Back over the last cell's second blank.
    s.GotoXY(s.WhereX() - 1, s.WhereY());
    if (R == 0) {
        s.Write("\r\n");
        return;
    }
    for (int g = (14 - last) % 7; g > 0; --g) s.Write("      ");
    s.Write(FormatHalves(t.P(p).score_after_round[R], 4, 1));
    if (choice.show_tie_breaks)
        s.Write(TieBreakText(choice.tie_break_method, t.tie_break_values[p], 6));  // ends at column 80
    else
        s.Write("\r\n");
}

void DrawPage(App& app, const StandingsChoice& choice, const std::vector<std::int16_t>& positions, int& position,
              int rounds_page) {
    for (int n = 0; n < kPlayersPerPage && position <= app.t.player_count; ++n, ++position)
        DrawLine(app, choice, positions, position, rounds_page);
}

// Tab: the round cells of the current page again, on the other rounds page.
void RedrawRoundCells(App& app, const StandingsChoice& choice, const std::vector<std::int16_t>& positions, int page,
                      int rounds_page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    DrawHeaderRows(app, choice, rounds_page);
    SetWindow(app, Rect{30, 2, 70, 24});
    s.ClearWindow();
    SetWindow(app, Rect{30, 2, 71, 24});
    int first = 0, last = 0;
    PageRounds(t, rounds_page, first, last);
    int position = kPlayersPerPage * page + 1;
    for (int n = 0; n < kPlayersPerPage && position <= t.player_count; ++n, ++position) {
        const int p = choice.order[position];
        for (int r = first; r <= last; ++r) {
            std::string cell = ScreenRoundCell(t, positions, p, r);
            if (r == 7 || r == 14) cell.pop_back();
            s.Write(cell);
        }
        s.Write("\r\n");
    }
    SetWindow(app, kListWindow);
}

}  // namespace

char* PutPrintedRoundCell(char* at, const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r) {
    return PutRoundCell(at, t, positions, p, r, ShowsOpponentInPrint(t.P(p).rounds[r].result_code));
}

char* PutTieBreakText(char* at, char method, int value, int width) {
    return PutHalves(at, value, width, RatingTieBreak(method) ? 0 : 1);
}

int StandingsNumber(const Tournament& t, const RankArray& order, int position) {
    return t.options.numbering_mode ? order[position] : position;
}

int OpponentNumber(const Tournament& t, const std::vector<std::int16_t>& positions, int opponent) {
    if (t.options.numbering_mode) return opponent;
    return opponent >= 1 && opponent < static_cast<int>(positions.size()) ? positions[opponent] : 0;
}

std::string StandingsLinePrefix(const Tournament& t, const RankArray& order, int position) {
    char prefix[kLongestStandingsPrefix];
    return std::string(prefix, PutStandingsLinePrefix(prefix, t, order, position));
}

std::string ScreenRoundCell(const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r) {
    char cell[kLongestRoundCell];
    return std::string(cell, PutScreenRoundCell(cell, t, positions, p, r));
}

std::string PrintedRoundCell(const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r) {
    char cell[kLongestRoundCell];
    return std::string(cell, PutPrintedRoundCell(cell, t, positions, p, r));
}

std::string TieBreakText(char method, int value, int width) {
    return FormatHalves(value, width, RatingTieBreak(method) ? 0 : 1);
}

std::string TieBreakChainLine(const StandingsChoice& choice) {
    if (choice.chain.methods.empty()) return {};
    std::string line = "Tie breaks: ";
    for (std::size_t i = 0; i < choice.chain.methods.size(); ++i)
        line += (i == 0 ? "" : ", ") + std::string(TieBreakMethodName(choice.chain.methods[i]));
    return line;
}

void ShowStandings(App& app, const StandingsChoice& choice) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.player_count == 0) {
        t.message_line = "No players registered.";
        return;
    }
    DrawHeaderRows(app, choice, 0);
    SetWindow(app, kListWindow);
    const std::vector<std::int16_t> positions = StandingsPositions(t, choice.order);
    PagedList list{kPlayersPerPage, t.rounds_complete > 7,
                   [&](int& position, int rounds) { DrawPage(app, choice, positions, position, rounds); },
                   [&](int page, int rounds) { RedrawRoundCells(app, choice, positions, page, rounds); }};
    PageThroughList(app, list);
}

void DumpStandings(App& app, Listing& out, const StandingsChoice& choice) {
    Tournament& t = app.t;
    if (t.player_count == 0) {
        t.message_line = "No players registered.";
        out.Abandon();
        return;
    }
    t.message_line.clear();
    out.BeginListing();
    const int R = t.rounds_complete;
    std::string base = t.file_base_name.Str();
    out.UncountedLine();
    out.UncountedLine();
    out.UncountedLine(Centered(t.tournament_title.View()));
    out.UncountedLine();
    out.UncountedLine(Centered((choice.sort_by_team ? "Listings by Team : " : "Standings : ") + base));
    // A chain is named under the heading, and each of its columns is headed
    // by its letter; a single method keeps the one "Brks" column.
    const std::string chain_line = TieBreakChainLine(choice);
    // A line too long to centre is written whole (four or more long names).
    if (!chain_line.empty()) out.UncountedLine(chain_line.size() < 80 ? Centered(chain_line) : chain_line);
    out.UncountedLine();
    out.UncountedLine();
    std::string head = "    Name                ";
    head += t.team_tournament ? "team " : "rtng ";
    for (int r = 1; r <= R; ++r) head += "rd" + RightAligned(r, 2) + "  ";
    head += " TOT";
    if (!chain_line.empty()) {
        for (char method : choice.chain.methods) head += " " + RightAligned(std::string(1, method), 4);
    } else if (choice.show_tie_breaks) {
        head += " Brks";
    }
    out.UncountedLine(head);
    out.UncountedLine();
    out.SetHeadingLines(chain_line.empty() ? 9 : 10);

    const std::vector<std::int16_t> positions = StandingsPositions(t, choice.order);
    std::string line(LongestStandingsLine(choice), ' ');  // each line made in the same buffer
    for (int position = 1; position <= t.player_count; ++position) {
        // This listing breaks the page once the count reaches BodyLines.
        if (!out.BeforeItem(t.options.body_lines - 1)) return;
        const char* end = PutStandingsLine(line.data(), t, choice, positions, position);
        out.Line(std::string_view(line.data(), static_cast<std::size_t>(end - line.data())));
        out.ItemSpacing();
    }
    out.EndListing();
}

}  // namespace brevanto
