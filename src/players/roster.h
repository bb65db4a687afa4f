// The alphabetical roster shown in the list area above every dialogue that
// asks for a rank.
#pragma once

#include "core/app.h"

namespace brevanto {

// Draws one roster page (pages from 1; kept in range) and returns the page
// actually shown.
int ShowRoster(App& app, int page);
// The roster's title row above the list area.
void ShowRosterTitle(App& app);

}  // namespace brevanto
