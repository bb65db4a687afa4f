// The standings list: on the screen with paging and the switch between
// rounds 1-7 and 8-14, and printed or dumped through the listing frame.
// Both read the order and tie-break values as CalculateStandings computed
// them for the choice.
#pragma once

#include <string>
#include <vector>

#include "ui/app.h"
#include "reports/listing.h"
#include "standings/standings_menu.h"

namespace brevanto {

// The number shown for the player at `position` of `order` (his place, or
// his rank with pair numbering), and for an opponent (his place in the list,
// 0 when absent, or his rank); `positions` is StandingsPositions of the list.
int StandingsNumber(const Tournament& t, const RankArray& order, int position);
int OpponentNumber(const Tournament& t, const std::vector<std::int16_t>& positions, int opponent);

// Columns 1-29 of a standings line: number, name, team code or rating.
std::string StandingsLinePrefix(const Tournament& t, const RankArray& order, int position);
// One round cell of player p (6 characters), as the screen tests the code
// (W D L $ & show the opponent) or as the printed list does (B F H U X Z
// show "---").
std::string ScreenRoundCell(const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r);
std::string PrintedRoundCell(const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r);
// A value of `method` in its display unit, right-aligned in `width`.
std::string TieBreakText(char method, int value, int width);
// The line under a chain's heading that names its methods as the tie-break
// menu does ("Tie breaks: Modified median, Solkoff"); empty unless the
// choice holds a chain.
std::string TieBreakChainLine(const StandingsChoice& choice);

// One line of the printed list as the page shows it, each field in a cell
// of its own. Texts are CP437. The listing writes the same fields, made by
// the same functions, in its fixed columns, a line at a time.
struct StandingsRow {
    int number = 0;            // place, or rank with pair numbering
    int rank = 0;              // the player
    std::string name;
    std::string rating;        // "2100", "unr.", or the team code in a team event
    std::vector<std::string> cells;  // PrintedRoundCell of rounds 1..R
    std::string total;         // the score after round R (4 wide), empty while R is 0
    // TieBreakText (4 wide) of each method shown (ShownTieBreaks), in order;
    // empty while R is 0.
    std::vector<std::string> tie_breaks;
};

// The page's rows in standings order, from choice.order and
// t.tie_break_values (or the chain's values) as CalculateStandings left them.
std::vector<StandingsRow> BuildStandingsRows(const Tournament& t, const StandingsChoice& choice);

// The screen list; Esc returns to the main menu.
void ShowStandings(App& app, const StandingsChoice& choice);
// The printed list on the open output; the output is closed at the end.
void DumpStandings(App& app, Listing& out, const StandingsChoice& choice);

}  // namespace brevanto
