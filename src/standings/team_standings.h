// Team standings: each team's total is the sum of the scores of its best
// players (as many as the director asked for, or the whole team), listed on
// the screen or printed.
#pragma once

#include <string>
#include <vector>

#include "ui/app.h"
#include "reports/listing.h"
#include "standings/standings_menu.h"

namespace brevanto {

struct TeamEntry {
    std::string code;  // the team's TeamCode as stored
    int score = 0;     // half points
};

// The team table in listing order, entries [1..count] (element 0 unused).
// Sorts the players team by team first (SortStandingsByTeam, with the
// tie-break values held now). Totals are kept in a plain int, so a total
// above 255 half points is shown as it is.
std::vector<TeamEntry> BuildTeamTable(const Tournament& t, int players_per_team);

// One line of the table: place, team code, total.
std::string TeamLine(const TeamEntry& team, int place);

void ShowTeamStandings(App& app, int players_per_team);
// The printed version on the open output; it never starts with a form feed.
void DumpTeamStandings(App& app, Listing& out, int players_per_team);

}  // namespace brevanto
