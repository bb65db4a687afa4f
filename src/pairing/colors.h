// Colour values and who has white. A player's ColorPreference is positive
// when he is due black, negative when due white; the larger, the stronger.
#pragma once

#include "model/tournament.h"
#include "pairing/trace.h"

namespace brevanto {

// The colour value of one player from his colours of rounds 1..r.
int ColorValue(const PlayerRecord& p, int r);

// Sets every registered player's ColorPreference from rounds 1..R.
void ComputeColorValues(Tournament& t);

// True when x and y do not both want the same colour.
bool ColorsCompatible(const Tournament& t, int x, int y);

// Decides who of x (the upper player) and y has white and makes the board
// at t.next_board; with a recorder, notes the board and the rule that gave
// white.
void SeatPair(Tournament& t, int x, int y, PairingTrace* trace = nullptr);

// SeatPair with the recording decided when the engine is compiled: the
// engine's run without a recorder uses SeatPairAs<false>, which has no
// recording code in it.
template <bool kRecord>
void SeatPairAs(Tournament& t, int x, int y, PairingTrace* trace);

// The same, written into the existing table entry `entry` (a board swap);
// t.next_board is left as it was.
void SeatPairInto(Tournament& t, int entry, int x, int y, PairingTrace* trace = nullptr);

}  // namespace brevanto
