// The line of one board as the pairings list, the results screen and the
// printed pairings show it: the white player's part, three blanks, the black
// player's part and, when board numbers are in use, the board number.
//
// One side is a team field, a blank, the rank in 3 columns, " [", the
// player's RoundMark, "] " and the name padded to 20: 31 characters, 34 in a
// team tournament. A bye shows "bye" in place of the black player.
#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"
#include "reports/listing.h"

namespace brevanto {

inline constexpr int kWhiteSide = 1;
inline constexpr int kBlackSide = 2;

// The rank on `side` of board `board` (kByeMarker for the black side of a bye).
int SidePlayer(const Tournament& t, int board, int side);

// "(" + team code + ")" padded on the left to 5 in a team tournament, two
// blanks otherwise.
std::string FormatTeamField(const Tournament& t, const PlayerRecord& p);

// The text of one side of one board (the bye text for the bye marker).
std::string FormatBoardSide(const Tournament& t, int board, int side);

// Both sides with three blanks between them, then the board number
// right-aligned in 5 columns when BoardNumbers is set and the board has one.
std::string FormatBoardLine(const Tournament& t, int board);

// The column of the side's RoundMark within the line (9 and 43; 12 and 49
// in a team tournament).
int MarkColumn(const Tournament& t, int side);

// One board of the pairings, as every destination shows it. Texts are CP437.
struct PairingRow {
    int board = 0;         // index in the pairing table
    int board_number = 0;  // shown when BoardNumbers is set; 0 = none
    int white = 0;         // ranks; black is kByeMarker for a bye
    int black = 0;
    std::string line;      // FormatBoardLine
};

// The current round's boards in table order.
std::vector<PairingRow> BuildPairingRows(const Tournament& t);

// The printed or dumped pairings of the current round on an open listing:
// headings, then each board after 2 empty lines (board 1), 3 (boards 6, 11,
// 16, ...) or 1 (the others). Ends the listing ("Finished dumping.") or
// leaves the frame's abort or failure message.
void PrintPairings(App& app, Listing& out);

}  // namespace brevanto
