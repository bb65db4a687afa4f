// The line of one board as the pairings list, the results screen and the
// printed pairings show it (plain text over the tournament, no screen): the white player's part, three blanks, the black
// player's part and, when board numbers are in use, the board number.
//
// One side is a team field, a blank, the rank in 3 columns, " [", the
// player's RoundMark, "] " and the name padded to 20: 31 characters, 34 in a
// team tournament. A bye shows "bye" in place of the black player.
#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"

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

// One game (or a round without an opponent) of a round whose results are
// in, from the players' own entries for that round. `black` is 0 for a
// player who had no opponent (a bye, a round not played).
struct RoundResultRow {
    int white = 0;  // ranks (in a double-blitz round, the lower rank)
    int black = 0;
    char white_code = ' ';  // result codes as stored (W D L & $ B H U X F Z)
    char black_code = ' ';
    int white_points = 0;   // half points
    int black_points = 0;
};

// Every game of round `round` once, in the order of the better rank in it,
// then each player without an opponent, by rank.
std::vector<RoundResultRow> BuildRoundResultRows(const Tournament& t, int round);

}  // namespace brevanto
