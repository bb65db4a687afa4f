// The alphabetical roster shown in the list area above every dialogue that
// asks for a rank.
#pragma once

#include "core/app.h"

namespace brevanto {

// Players on one roster page: three columns of eleven.
inline constexpr int kRosterPageSize = 33;

// Draws one roster page (pages from 1; kept in range) and returns the page
// actually shown. Leaves the full-screen window selected in colour role
// Normal; a caller editing elsewhere puts its own cursor back.
int ShowRoster(App& app, int page);
// The roster's title row above the list area.
void ShowRosterTitle(App& app);
// The page ShowRoster would show for `page`: at least 1, and not past the
// last page holding a player.
int RosterPageInRange(int player_count, int page);

}  // namespace brevanto
