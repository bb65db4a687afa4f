// The cross table: two rows per player (colours and opponents, then rating,
// USCF id, team, running scores and total), in rank, alphabetical or
// standings order, on the screen or printed.
#pragma once

#include <string>
#include <vector>

#include "core/app.h"
#include "reports/listing.h"

namespace brevanto {

// The ranks in the order of the rows, [1..player_count] (element 0 unused).
// Sorts the table by rating first when AutoResort asks for it and no stored
// rank refers to a player yet; for the standings order it runs SortStandings
// with the tie-break values held now.
std::vector<int> BuildCrossTableOrder(Tournament& t);

// Cells of round r of player p, 6 characters each.
std::string OpponentCell(const Tournament& t, int p, int r);
std::string ScoreCell(const Tournament& t, int p, int r);
// The 24 characters that open the second row: rating, USCF id, team code.
std::string CrossTablePrefix(const Tournament& t, int p);

// The screen version; "No players registered." without players.
void ShowCrossTable(App& app);
// The printed version on the open output, closed at the end.
void DumpCrossTable(App& app, Listing& out);

}  // namespace brevanto
