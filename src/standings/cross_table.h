// The cross table: two rows per player (colours and opponents, then rating,
// USCF id, team, running scores and total), in rank, alphabetical or
// standings order, on the screen or printed.
#pragma once

#include <string>
#include <vector>

#include "ui/app.h"
#include "reports/format.h"
#include "reports/listing.h"

namespace brevanto {

// The ranks in the order of the rows, [1..player_count] (element 0 unused).
// Sorts the table by rating first when AutoResort asks for it and no stored
// rank refers to a player yet; for the standings order it runs SortStandings
// with the tie-break values held now.
std::vector<int> BuildCrossTableOrder(Tournament& t);

// The cells of round r of player p, 6 characters each, written at `at`,
// which has room for kLongestCrossTableCell characters (a number too wide
// for its field widens the cell); they return the end.
inline constexpr int kLongestCrossTableCell = kLongestHalves + 3;
char* PutOpponentCell(char* at, const Tournament& t, int p, int r);
char* PutScoreCell(char* at, const Tournament& t, int p, int r);
// The 24 characters that open the second row (rating, USCF id, team code),
// written at `at`, which has room for kLongestNumber + 20 characters.
char* PutCrossTablePrefix(char* at, const Tournament& t, int p);
// Player p's rating in 4 columns ("unr." without one) and his total, the
// score after the last complete round in 4 columns; `at` has room for
// kLongestNumber and kLongestHalves characters.
char* PutCrossTableRating(char* at, const Tournament& t, int p);
char* PutCrossTableTotal(char* at, const Tournament& t, int p);

// The screen version; "No players registered." without players.
void ShowCrossTable(App& app);
// The printed version on the open output, closed at the end.
void DumpCrossTable(App& app, Listing& out);

}  // namespace brevanto
