// The two small lists of the report options: the alphabetical pairings
// list (every player's colour, board and opponent in the current round, for
// the wall) and the fees and memos list. Each has a paged screen version and
// a writer into an open listing; the line of a player is built once and
// shared by both.
#pragma once

#include <functional>
#include <string>

#include "core/app.h"
#include "reports/listing.h"

namespace brevanto {

// The paged screen list: rows line(1)..line(count) written one per row in
// the current window (a framed window of 21 rows), paged by ScreenPager
// until Esc; then the full screen is selected.
void PageLines(App& app, int count, const std::function<std::string(int)>& line);

// The alphabetical list's line of the player at `rank` for the current round.
std::string AlphaPairingLine(const Tournament& t, int rank);
// Report options A: nothing while no round is paired or no player is in.
void AlphabeticalPairingsList(App& app);
void ShowAlphabeticalPairings(App& app);
// Writes the whole list into the open listing and closes it.
void WriteAlphabeticalPairings(App& app, Listing& out);

// Report options M.
void FeesAndMemos(App& app);
void ShowFeesAndMemos(App& app);
void WriteFeesAndMemos(App& app, Listing& out);

}  // namespace brevanto
