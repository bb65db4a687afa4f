// The printed or dumped pairings of the current round, written into an open
// Listing from the board lines of results/board_line.h.
#pragma once

#include "reports/listing.h"
#include "ui/app.h"

namespace brevanto {

// Headings, then each board after 2 empty lines (board 1), 3 (boards 6, 11,
// 16, ...) or 1 (the others). Ends the listing ("Finished dumping.") or
// leaves the frame's abort or failure message.
void PrintPairings(App& app, Listing& out);

}  // namespace brevanto
