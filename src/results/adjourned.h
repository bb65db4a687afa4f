// Adjourned games as plain code over the tournament. An adjourned game is
// booked provisionally (each side independently as playing for a win, 2, or
// for a draw, 1) so the round counts as complete; when it is finished, even
// rounds later, the real result replaces the provisional points in both
// players' records and in every running score from the adjourned round on.
#pragma once

#include "model/tournament.h"

namespace brevanto {

// An entry with this White and this Round exists.
bool IsAdjourned(const Tournament& t, int rank, int round);

// The adjourned-games list holds kMaxAdjourned games.
inline bool AdjournedListFull(const Tournament& t) { return t.adjourned_count >= kMaxAdjourned; }

// Adjourns the current round's game white - black with the provisional
// values (2 play for a win, 1 play for a draw): a result already entered on
// the board is taken back first, then each side's value is booked as its
// Points, ResultCode (W / D), RoundMark, Score and ScoreAfterRound, the game
// is appended to the list and the board counts as having a result. False,
// changing nothing, when the list is full.
bool AdjournGame(Tournament& t, int white, int black, int white_value, int black_value);

// Records the final result of entry `index` (1..AdjournedCount) with White's
// points (2, 1 or 0; Black has the rest of 2) and removes the entry. Each
// player's difference from the provisional points is taken off Score and
// off ScoreAfterRound of every round from the adjourned round to the round
// after the last complete one (not beyond the current round, and the current
// round's only for a player whose result of it is in); the marks are set
// when the game is of the current round.
void RecordAdjournedResult(Tournament& t, int index, int white_points);

}  // namespace brevanto
