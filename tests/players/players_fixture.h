// Small helpers for the player tests: tournaments "after round N" played
// through the shared builder, and padded texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tournament.h"
#include "support/event_builder.h"
#include "support/invariants.h"
#include "support/test_support.h"

namespace brevanto::testing {

using Game = EventBuilder::Game;

// EventBuilder(t).PlayRound(games); a round the program refuses to play as
// given fails the test.
inline void PlayRound(Tournament& t, const std::vector<Game>& games) {
    if (!EventBuilder(t).PlayRound(games)) ADD_FAILURE() << "round " << t.current_round << " not played as given";
}

// Text padded with blanks to `width` characters (ASCII only).
inline std::string Pad(const std::string& s, std::size_t width) {
    std::string out = s;
    out.resize(width, ' ');
    return out;
}

}  // namespace brevanto::testing
