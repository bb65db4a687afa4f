// The questions asked before a standings listing: the standings kind of a
// team tournament (complete standings sorted by score or by team, or team
// totals), the tie-break menu and the "Calculating...." notice.
#pragma once

#include <string_view>

#include "ui/app.h"
#include "standings/tie_breaks.h"

namespace brevanto {

// The players-per-team answer that means the whole team.
inline constexpr int kWholeTeam = 600;

// The director's choices for one standings entry. The choice of team totals
// itself lives in t.options.team_totals.
struct StandingsChoice {
    char tie_break_method = kNoTieBreaks;
    bool show_tie_breaks = false;  // a method other than N was chosen
    bool sort_by_team = false;     // complete standings ordered team by team
    int players_per_team = kWholeTeam;
    // Two or more methods applied in order (the command line's --tiebreak
    // list, the live pages), complete standings by score; its values are
    // filled by CalculateStandings. Empty while tie_break_method stands
    // alone, as the menu gives it.
    TieBreakChain chain;
};

// The methods a standings listing shows, in order: the chain's, the chosen
// method alone, or none.
std::string ShownTieBreaks(const StandingsChoice& choice);

// The method's name as the menu shows it ("Solkoff"); empty for a letter
// that is not a method.
std::string_view TieBreakMethodName(char method);
// The tie-break menu. Sets the method and show_tie_breaks; true when it was
// left with Esc (the choice is then unchanged).
bool PickTieBreakMethod(App& app, StandingsChoice& choice);
// "Calculating...." on the prompt line.
void ShowCalculating(App& app);
// The tie-break values of the chosen method and the order (team by team
// when chosen): what every standings listing reads. With a chain, its
// values go into choice.chain and the order follows the chain.
void CalculateStandings(Tournament& t, StandingsChoice& choice);
// Complete standings by score under `methods` (letters as
// ParseTieBreakChain gives them; one letter is that method alone, as the
// menu gives it), calculated: what the command line and the live pages
// show. Pass the result to BuildStandingsRows.
StandingsChoice CalculateChainStandings(Tournament& t, std::string_view methods);
// The tie-break menu, the calculation and the order (team by team when
// chosen); true when the menu was cancelled.
bool PrepareStandings(App& app, StandingsChoice& choice);
// The team tournament's question: complete standings (then the sort) or team
// totals (then the players per team). True when cancelled ("Cancelled.").
bool PickStandingsKind(App& app, StandingsChoice& choice);

}  // namespace brevanto
