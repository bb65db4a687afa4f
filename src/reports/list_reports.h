// The two small lists of the report options: the alphabetical pairings
// list (every player's colour, board and opponent in the current round, for
// the wall) and the fees and memos list. Each has a paged screen version and
// a writer into an open listing; the line of a player is built once and
// shared by both.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/app.h"
#include "reports/listing.h"

namespace brevanto {

// The paged screen list: rows line(1)..line(count) written one per row in
// the current window (a framed window of 21 rows), paged by ScreenPager
// until Esc; then the full screen is selected.
void PageLines(App& app, int count, const std::function<std::string(int)>& line);
// The frame of a paged screen list: the header row from `head_column`, the
// footer, a single-line box from (left, 2) to (right, 24) and the window
// inside it.
void DrawListFrame(App& app, int head_column, std::string_view head, int left, int right);

// One player of the alphabetical list in the current round, as every
// destination shows it. Texts are CP437.
struct AlphaPairingRow {
    int rank = 0;
    std::string name;
    char colour = '-';     // 'W', 'B' or '-' (no game)
    int board = 0;         // 0: no board, or board numbers are off
    std::string opponent;  // the opponent's name, "bye" or "---"
};

// The row of the player at `rank`, and every player's in alphabetical order.
AlphaPairingRow BuildAlphaPairingRow(const Tournament& t, int rank);
std::vector<AlphaPairingRow> BuildAlphaPairingRows(const Tournament& t);
// The list's line of a row.
std::string AlphaPairingLine(const AlphaPairingRow& row);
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
