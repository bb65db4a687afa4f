// Who may meet whom in the round being made: clubs and families in the first
// round, teams, computers, rematches and strong colour clashes. MayPair
// itself is declared in engine.h.
#pragma once

#include <string_view>

#include "model/tournament.h"
#include "pairing/trace.h"

namespace brevanto {

// The first word of a name: leading blanks and tabs passed over, up to the
// next blank, tab or comma.
std::string_view FamilyName(std::string_view name);

// One of "NM", "GM", "IM", "FM", "WNM", "WGM", exactly.
bool IsTitle(std::string_view word);

// The first rule that keeps x and y apart in round R + 1, kNone when they
// may meet: MayPair is exactly Barred(...) == kNone.
Restriction Barred(const Tournament& t, int x, int y);

}  // namespace brevanto
