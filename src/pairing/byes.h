// The odd player's bye. GiveBye, which records every bye, is declared in
// engine.h.
#pragma once

#include "model/tournament.h"
#include "pairing/trace.h"

namespace brevanto {

// Rated for the bye rule: a rating above 0 that is not an estimate.
bool RatedForBye(const PlayerRecord& p);

// Picks the odd player's bye from the score groups by t.options.bye_strictness,
// sets his HadBye and removes him from his group. Returns his rank, or 0
// when nobody is left to pair. `why`, when given, receives which rule chose
// him.
int ChooseByePlayer(Tournament& t, ByeReason* why = nullptr);

}  // namespace brevanto
