// The tournament as a Tournament Report File in the 2016 layout, the format
// rating offices and other pairing programs read. Plain code over the
// tournament: no screen, no files.
//
// Header lines 012 (title, else the file's base name), 062 (players), 072
// (rated players), 092 (type) and 122 (time controls, when set); then one 001
// line per player in rank order with fixed columns:
//
//   1-3 "001"   5-8 rank   15-47 name   49-52 rating (rated players only)
//   81-84 points after round R as "99.9"   86-89 place (standings without
//   tie breaks), then for each complete round r, starting at column
//   92 + 10 (r - 1): opponent's rank (4 columns, 0000 for none), a blank,
//   colour w, b or -, a blank, the result letter.
//
// Columns count bytes; names are written in UTF-8 and cut to the 33 bytes of
// their field at a character boundary. Lines end with LF.
//
// Result letters: W D L give 1 = 0, X F give + -, B gives F (full-point
// bye), H gives H, U gives Z (zero-point bye), a pending result a blank.
// Z (a draw marked as forfeited, the game not played) gives D, the format's
// unrated draw: both keep the draw's points and nothing is rated. A
// double-blitz round is one match of two games: the player who took more of
// its points has the win (& and $ give 1), 1 of 2 (W) is a drawn match (=),
// less (D, L) a loss (0); the points column keeps the real total.
#pragma once

#include <string>

#include "model/tournament.h"

namespace brevanto {

// The result letter of one round entry of tournament t.
char TrfResult(const Tournament& t, char result_code);

// The whole file. Sorts t.standings_order (standings without tie breaks)
// for the place column.
std::string ExportTrf(Tournament& t);

}  // namespace brevanto
