// Pairing the next round of an event read from a file, in memory, the way
// the make-pairings dialogue would: the fully automatic path when nothing is
// given by hand, else the pairings and byes given by hand in the order the
// dialogue takes them (pairings first, then byes), then the engine. Used by
// `brevanto explain` and `brevanto check`; nothing is asked and nothing is
// saved.
#pragma once

#include <utility>
#include <vector>

#include "model/tournament.h"
#include "pairing/round.h"
#include "pairing/trace.h"

namespace brevanto {

// What the director gave by hand, in ranks of the tournament being paired.
struct HandRound {
    std::vector<std::pair<int, int>> boards;  // white, black
    std::vector<std::pair<int, int>> byes;    // player, half points (2, 1 or 0)
};

// Pairs round R + 1 of `t`, which CheckAndPrepareRound has passed: the hand
// decisions (one that the dialogue would refuse is left out), then, for the
// first round, the coin toss answer `coin_toss` ('H' or 'L'; any other
// value leaves CoinToss as it is), then the engine with `trace`, the board
// numbers from 1 and the byes behind the games. False when no dialogue
// state could be allocated.
bool PairPreparedRound(Tournament& t, const HandRound& hand, char coin_toss, PairingTrace* trace);

}  // namespace brevanto
