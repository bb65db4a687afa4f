// The questions asked before a standings listing: the standings kind of a
// team tournament (complete standings sorted by score or by team, or team
// totals), the tie-break menu and the "Calculating...." notice.
#pragma once

#include <string_view>

#include "standings/standings_choice.h"
#include "ui/app.h"

namespace brevanto {

// The method's name as the menu shows it ("Solkoff"); empty for a letter
// that is not a method.
std::string_view TieBreakMethodName(char method);
// The tie-break menu. Sets the method and show_tie_breaks; true when it was
// left with Esc (the choice is then unchanged).
bool PickTieBreakMethod(App& app, StandingsChoice& choice);
// "Calculating...." on the prompt line.
void ShowCalculating(App& app);
// The tie-break menu, the calculation and the order (team by team when
// chosen); true when the menu was cancelled.
bool PrepareStandings(App& app, StandingsChoice& choice);
// The team tournament's question: complete standings (then the sort) or team
// totals (then the players per team), in `choice`. True when cancelled
// ("Cancelled.").
bool PickStandingsKind(App& app, StandingsChoice& choice);

}  // namespace brevanto
