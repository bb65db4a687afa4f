#include "standings/cross_table.h"

#include <algorithm>
#include <cctype>

#include "ui/toolkit.h"
#include "reports/format.h"
#include "standings/paged_list.h"
#include "standings/tie_breaks.h"

namespace brevanto {

namespace {

constexpr int kPlayersPerPage = 11;
constexpr Rect kTableWindow{1, 2, 80, 24};
constexpr char kVertical = static_cast<char>(179);
constexpr char kHorizontal = static_cast<char>(196);

// The rounds a rounds page covers: opponents 1..min(C, 7) and scores
// 1..min(R, 7), or 8..C and 8..R.
struct PageRounds {
    int first, last_opponent, last_score;
};
PageRounds RoundsOf(const Tournament& t, int rounds_page) {
    if (rounds_page == 0)
        return {1, std::min<int>(t.current_round, 7), std::min<int>(t.rounds_complete, 7)};
    return {8, t.current_round, t.rounds_complete};
}

void DrawHeaderRows(App& app, int rounds_page) {
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    SetColorRole(app, kHeader);
    s.GotoXY(1, 1);
    s.Write(rounds_page == 0
                ? "  Name/Rating/ID/Team   rd1   rd2   rd3   rd4   rd5   rd6   rd7 "
                : "  Name/Rating/ID/Team   rd8   rd9   rd10  rd11  rd12  rd13  rd14");
    s.Write("     total");
    s.ClearEol();
    PromptLine(app, Centered(app.t.current_round > 7 ? "Pgup/Pgdn   Tab - Toggle Rounds   ESC - Main menu"
                                                     : "Pgup/Pgdn      ESC - Main menu      "));
    SetColorRole(app, kNormal);
}

std::string OpponentCells(const Tournament& t, int p, int first, int last) {
    std::string cells;
    for (int r = first; r <= last; ++r) cells += OpponentCell(t, p, r);
    return cells;
}

std::string ScoreCells(const Tournament& t, int p, int first, int last) {
    std::string cells;
    for (int r = first; r <= last; ++r) cells += ScoreCell(t, p, r);
    return cells;
}

// The two screen rows of player x.
void DrawPlayer(App& app, int x, int rounds_page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    const PlayerRecord& pr = t.P(x);
    const PageRounds page = RoundsOf(t, rounds_page);
    const int R = t.rounds_complete;
    s.Write(RightAligned(x, 3) + " " + DottedName(pr.name.View()));
    s.Write(OpponentCells(t, x, page.first, page.last_opponent));
    s.Write("\r\n");
    s.Write(CrossTablePrefix(t, x));
    s.Write(ScoreCells(t, x, page.first, page.last_score));
    if (R > 0) {
        // Blanks up to the total's column; the second page of R = 7, C = 8
        // has no score cell at all.
        int groups = (R == 7 && t.current_round == 8 && rounds_page == 1) ? 7 : (14 - page.last_score) % 7;
        for (; groups > 0; --groups) s.Write("      ");
        s.Write("    " + FormatHalves(pr.score_after_round[R], 3, 1));
    }
    s.Write("\r\n");
}

void DrawPage(App& app, const std::vector<int>& order, int& position, int rounds_page) {
    for (int n = 0; n < kPlayersPerPage && position <= app.t.player_count; ++n, ++position)
        DrawPlayer(app, order[position], rounds_page);
}

// Tab: the cells of the current page again, on the other rounds page.
void RedrawCells(App& app, const std::vector<int>& order, int page, int rounds_page) {
    const Tournament& t = app.t;
    Screen& s = app.scr();
    DrawHeaderRows(app, rounds_page);
    SetWindow(app, Rect{25, 2, 67, 24});
    s.ClearWindow();
    const PageRounds pr = RoundsOf(t, rounds_page);
    int position = kPlayersPerPage * page + 1;
    for (int n = 0; n < kPlayersPerPage && position <= t.player_count; ++n, ++position) {
        int x = order[position];
        s.Write(OpponentCells(t, x, pr.first, pr.last_opponent) + "\r\n");
        s.Write(ScoreCells(t, x, pr.first, pr.last_score) + "\r\n");
    }
    SetWindow(app, kTableWindow);
}

std::string Rule(char left, char right, int width) {
    return left + std::string(static_cast<std::size_t>(std::max(width - 2, 0)), kHorizontal) + right;
}

}  // namespace

std::vector<int> BuildCrossTableOrder(Tournament& t) {
    // Sorting by rating renumbers nothing, so it is safe only while no
    // stored rank refers to a player.
    if (t.options.auto_resort && !t.rating_order && !RanksReferenced(t)) {
        SortByRating(t);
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

std::string OpponentCell(const Tournament& t, int p, int r) {
    const RoundEntry& e = t.P(p).rounds[r];
    if (e.result_code == 'B' || e.result_code == 'H') return "bye   ";
    if (e.opponent == 0) return "----  ";
    char colour = t.double_blitz ? ' ' : e.color > 0 ? 'W' : e.color < 0 ? 'B' : '-';
    return colour + RightAligned(e.opponent, 3) + "  ";
}

std::string ScoreCell(const Tournament& t, int p, int r) {
    const PlayerRecord& pr = t.P(p);
    const char code = pr.rounds[r].result_code;
    const int s = pr.score_after_round[r];
    if (code == 'F' || code == 'X' || code == 'Z')
        return code + FormatHalves(s, 3, 1) + (s < 20 ? "  " : " ");
    return FormatHalves(s, 4, 1) + "  ";
}

std::string CrossTablePrefix(const Tournament& t, int p) {
    const PlayerRecord& pr = t.P(p);
    std::string s = pr.rating > 0 && !pr.EstimatedRating() ? "    " + RightAligned(pr.rating, 4) + "   "
                                                            : "    unr.   ";
    std::string id = pr.uscf_id.Str();
    id.resize(8, ' ');
    return s + id + " " + TeamField(pr.team_code.View()) + " ";
}

std::vector<CrossTableRow> BuildCrossTableRows(Tournament& t) {
    const std::vector<int> order = BuildCrossTableOrder(t);
    const int C = t.current_round;
    const int R = t.rounds_complete;
    auto trimmed = [](std::string s) {
        s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    std::vector<CrossTableRow> rows;
    rows.reserve(static_cast<std::size_t>(t.player_count));
    for (int position = 1; position <= t.player_count; ++position) {
        const int x = order[position];
        const PlayerRecord& pr = t.P(x);
        CrossTableRow row;
        row.rank = x;
        row.name = pr.name.Str();
        row.rating = pr.rating > 0 && !pr.EstimatedRating() ? std::to_string(pr.rating) : "unr.";
        row.uscf_id = trimmed(pr.uscf_id.Str());
        row.team = trimmed(pr.team_code.Str());
        row.prefix = CrossTablePrefix(t, x);
        for (int r = 1; r <= C; ++r) row.opponents.push_back(OpponentCell(t, x, r));
        for (int r = 1; r <= R; ++r) row.scores.push_back(ScoreCell(t, x, r));
        row.total = FormatHalves(R > 0 ? pr.score_after_round[R] : 0, 4, 1);
        rows.push_back(std::move(row));
    }
    return rows;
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
        out.Abandon();
        return;
    }
    const std::vector<CrossTableRow> rows = BuildCrossTableRows(t);
    const int C = t.current_round;
    const int R = t.rounds_complete;
    const bool lines = t.options.cross_table_lines != 0;
    const bool spacing = t.options.extra_spacing != 0;
    const std::string sep = lines ? std::string(1, kVertical) : std::string();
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
    for (int r = 1; r <= C; ++r) head += "rd" + std::to_string(r) + (r < 10 ? "   " : "  ");
    head += lines ? "  tot" : " tot";
    out.Line(head);
    out.Line();
    out.SetHeadingLines(8);
    if (lines) out.Line(Rule(static_cast<char>(218), static_cast<char>(191), width));

    for (int position = 1; position <= t.player_count; ++position) {
        // Both rows of a player stay on one page: the break comes once the
        // count has reached BodyLines.
        if (!out.BeforeItem(t.options.body_lines - 1)) return;
        const CrossTableRow& row = rows[static_cast<std::size_t>(position - 1)];
        std::string first = sep + RightAligned(row.rank, 3) + " " + DottedName(row.name);
        for (const std::string& cell : row.opponents) first += cell;
        out.Line(first + sep);
        std::string second = sep + row.prefix;
        for (const std::string& cell : row.scores) second += cell;
        out.Line(second + (C > R ? "      " : "") + sep + row.total);
        const bool last = position == t.player_count;
        if (lines) {
            if (last) {
                out.Line(Rule(static_cast<char>(192), static_cast<char>(217), width));
            } else {
                out.Line(Rule(static_cast<char>(195), static_cast<char>(180), width));
                if (spacing) out.Line(Rule(static_cast<char>(195), static_cast<char>(180), width));
            }
        } else if (spacing) {
            out.Line();
        }
    }
    out.EndListing();
}

}  // namespace brevanto
