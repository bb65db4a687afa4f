// The standings list: on the screen with paging and the switch between
// rounds 1-7 and 8-14, and printed or dumped through the listing frame.
// Both read the order and tie-break values as CalculateStandings computed
// them for the choice.
#pragma once

#include <string>
#include <vector>

#include "model/text.h"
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
// The printed round cell and the tie-break value written at `at`, which has
// room for kLongestRoundCell (kLongestHalves) characters; they return the
// end. The listing's lines and the page's cells are made of them.
inline constexpr std::size_t kLongestRoundCell = kLongestNumber + 3;
char* PutPrintedRoundCell(char* at, const Tournament& t, const std::vector<std::int16_t>& positions, int p, int r);
char* PutTieBreakText(char* at, char method, int value, int width);
// The tie-break columns of the printed list for player p, in order: each
// method shown (the chain's, or the one chosen) and his value of it.
template <class Column>
void ForEachShownTieBreak(const Tournament& t, const StandingsChoice& choice, int p, Column column) {
    if (!choice.chain.methods.empty()) {
        for (std::size_t i = 0; i < choice.chain.methods.size(); ++i)
            column(choice.chain.methods[i], choice.chain.values[i][p]);
    } else if (choice.show_tie_breaks) {
        column(choice.tie_break_method, t.tie_break_values[p]);
    }
}
// The line under a chain's heading that names its methods as the tie-break
// menu does ("Tie breaks: Modified median, Solkoff"); empty unless the
// choice holds a chain.
std::string TieBreakChainLine(const StandingsChoice& choice);

// The screen list; Esc returns to the main menu.
void ShowStandings(App& app, const StandingsChoice& choice);
// The printed list on the open output; the output is closed at the end.
void DumpStandings(App& app, Listing& out, const StandingsChoice& choice);

}  // namespace brevanto
