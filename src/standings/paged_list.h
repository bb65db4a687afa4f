// The key loop of the standings and cross-table screens: PgDn and PgUp page
// through the players (both wrap around), Tab switches between the rounds
// 1-7 and 8-14 cells when the second page of rounds exists, Esc leaves.
#pragma once

#include <functional>

#include "ui/app.h"

namespace brevanto {

struct PagedList {
    int per_page;             // players a page
    bool tab_switches_rounds; // more than seven rounds to show
    // Draws the players from `position` on (a page at most) in the current
    // window and leaves `position` after the last one drawn.
    std::function<void(int& position, int rounds_page)> draw_page;
    // Rewrites the round cells of page `page` (from 0) for `rounds_page`.
    std::function<void(int page, int rounds_page)> redraw_cells;
};

// Clears the current window, draws the first page and runs the keys until
// Esc, which selects the full screen and blanks MessageLine.
void PageThroughList(App& app, const PagedList& list);

}  // namespace brevanto
