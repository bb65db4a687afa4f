/*
 * Adds up team totals from the players' scores, ranks the teams and lists them on a paged screen
 * or through a Listing. BuildTeamTable does the counting for both outputs and TeamLine formats the
 * rows, so screen and print show the same lines. An entry's index is its place, so teams with
 * equal totals still get different places.
 */
#include "standings/team_standings.h"

#include "ui/toolkit.h"
#include "reports/format.h"
#include "standings/tie_breaks.h"

namespace brevanto {

namespace {

constexpr int kTeamsPerPage = 20;

}  // namespace

std::vector<TeamEntry> BuildTeamTable(const Tournament& t, int players_per_team) {
    const RankArray order = SortStandingsByTeam(t);
    std::vector<TeamEntry> teams(1);
    const int n = t.player_count;
    int p = 1;
    while (p <= n) {
        TeamEntry team;
        team.code = t.P(order[p]).team_code.Str();
        int taken = 0;
        // Once a round is complete the order puts a team's higher scores first, so the first
        // players taken are its best: 8, 6 and 5 with two players counted give 14 half points.
        while (taken < players_per_team && p <= n && t.P(order[p]).team_code == team.code) {
            team.score += t.P(order[p]).score;
            ++taken;
            ++p;
        }
        // The quota is full, so the team's remaining players are passed over; otherwise the next
        // turn would open a second entry for the same code.
        if (taken == players_per_team)
            while (p <= n && t.P(order[p]).team_code == team.code) ++p;
        teams.push_back(std::move(team));
    }
    if (t.rounds_complete > 0) {
        ShellSort(teams.data(), static_cast<int>(teams.size()) - 1, [](const TeamEntry& a, const TeamEntry& b) {
            // True when a belongs after b: the lower total, or at equal totals the greater code.
            return a.score < b.score || (a.score == b.score && a.code > b.code);
        });
    }
    return teams;
}

std::string TeamLine(const TeamEntry& team, int place) {
    return RightAligned(place, 3) + "       " + TeamField(team.code) + "    " + FormatHalves(team.score, 5, 1);
}

void ShowTeamStandings(App& app, int players_per_team) {
    Tournament& t = app.t;
    Screen& s = app.scr();
    t.message_line.clear();
    if (t.player_count == 0) return;
    const std::vector<TeamEntry> teams = BuildTeamTable(t, players_per_team);
    const int count = static_cast<int>(teams.size()) - 1;

    SetWindow(app, kFullScreen);
    s.ClearWindow();
    SetColorRole(app, kHeader);
    s.GotoXY(26, 1);
    s.Write(" Place    Team    Score  ");
    PromptLine(app, Centered("Page up/Page down      ESC - Main menu."));
    SetColorRole(app, kNormal);
    DrawFrame(s, 26, 2, 50, 24, kSingleFrame);
    SetWindow(app, Rect{27, 3, 49, 23});
    s.ClearWindow();

    int page = 0;
    // The next team to draw, moved on by draw(); past `count` there is no further page. With 45
    // teams the pages start at 1, 21 and 41.
    int team = 1;
    auto draw = [&] {
        for (int n = 0; n < kTeamsPerPage && team <= count; ++n, ++team)
            s.Write(TeamLine(teams[team], team) + "\r\n");
    };
    draw();
    for (;;) {
        HideCursor(app);
        int k = app.con.ReadKey();
        if (k == key::kEscape) {
            SetWindow(app, kFullScreen);
            t.message_line.clear();
            return;
        }
        if (k == Ext(key::kPgUp) && page > 0) {
            s.ClearWindow();
            team = kTeamsPerPage * (page - 1) + 1;
            --page;
            draw();
        } else if (k == Ext(key::kPgDn) && team <= count) {
            s.ClearWindow();
            ++page;
            draw();
        }
    }
}

void DumpTeamStandings(App& app, Listing& out, int players_per_team) {
    Tournament& t = app.t;
    if (t.player_count == 0) {
        out.Abandon();
        return;
    }
    const std::vector<TeamEntry> teams = BuildTeamTable(t, players_per_team);
    t.message_line.clear();
    // This listing never starts with a form feed, whatever PageEject says.
    out.BeginListing(false);

    out.Line();
    out.Line();
    out.Line(Centered(t.tournament_title.View()));
    out.Line();
    out.Line("      Team Standings : " + t.file_base_name.Str());
    out.Line();
    out.Line();
    out.Line("Place    Team    Score");
    // Matches the eight Line calls above; a heading line added or removed changes it too.
    out.SetHeadingLines(8);
    for (int i = 1; i < static_cast<int>(teams.size()); ++i) {
        if (!out.BeforeItem()) return;
        out.Line(TeamLine(teams[i], i));
    }
    out.EndListing();
}

}  // namespace brevanto
