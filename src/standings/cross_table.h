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

// One player of the table as the HTML page shows it. Texts are CP437; the
// cells are 6 characters each, as the printed table has them.
struct CrossTableRow {
    int rank = 0;
    std::string name;
    std::string rating;   // "2100" or "unr."
    std::string uscf_id;  // as stored, trailing blanks dropped
    std::string team;     // the team code, blanks dropped
    std::vector<std::string> opponents;  // PutOpponentCell of rounds 1..C
    std::vector<std::string> scores;     // PutScoreCell of rounds 1..R
    std::string total;    // the score after round R, 4 wide ("0.0" while R is 0)
};

// The rows in the order BuildCrossTableOrder gives (which it runs).
std::vector<CrossTableRow> BuildCrossTableRows(Tournament& t);

// The screen version; "No players registered." without players.
void ShowCrossTable(App& app);
// The printed version on the open output, closed at the end.
void DumpCrossTable(App& app, Listing& out);

}  // namespace brevanto
