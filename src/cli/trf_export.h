// The tournament as a Tournament Report File in the 2016 layout, the format
// rating offices and other pairing programs read. Plain code over the
// tournament: no screen, no files.
//
// Header lines 012 (title, else the file's base name), 062 (players), 072
// (rated players), 092 (type), 122 (time controls, when set) and XXR (the
// number of rounds, which a peer engine needs before it pairs); then one 001
// line per player in rank order with fixed columns:
//
//   1-3 "001"   5-8 rank   15-47 name   49-52 rating (rated players only)
//   81-84 points after round R as "99.9"   86-89 place (standings without
//   tie breaks), then for each complete round r, starting at column
//   92 + 10 (r - 1): opponent's rank (4 columns, 0000 for none), a blank,
//   colour w, b or -, a blank, the result letter.
//
// Columns count characters, as a reader that decodes UTF-8 counts them: a
// name with accents takes 33 columns like any other. The file is UTF-8 and
// lines end with LF. A withdrawn player has "0000 - Z" (a zero-point bye, a
// known absence) in the round after the last complete one, so a peer engine
// pairing that round leaves him out.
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

// The XXR number when none is given: the rounds paired so far plus one
// (the round a peer engine would pair), at most kMaxRounds.
int DefaultTrfRounds(const Tournament& t);

// The whole file with `rounds` in its XXR line. Calculates the standings
// without tie breaks for the place column, which leaves that method's
// values in t.tie_break_values as the standings menu would.
std::string ExportTrf(Tournament& t, int rounds);

}  // namespace brevanto
