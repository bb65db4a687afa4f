// The standings as computed for one listing: the director's choices (kind,
// tie-break method or chain, team order) and the calculation they ask for,
// plain code over the tournament with no screen.
#pragma once

#include <string>
#include <string_view>

#include "model/tournament.h"
#include "standings/tie_breaks.h"

namespace brevanto {

// The players-per-team answer that means the whole team.
inline constexpr int kWholeTeam = 600;

// The director's choices for one standings entry.
struct StandingsChoice {
    bool team_totals = false;      // team totals rather than complete standings
    char tie_break_method = kNoTieBreaks;
    bool show_tie_breaks = false;  // a method other than N was chosen
    bool sort_by_team = false;     // complete standings ordered team by team
    int players_per_team = kWholeTeam;
    // Two or more methods applied in order (the command line's --tiebreak
    // list, the live pages), complete standings by score; its values are
    // filled by CalculateStandings. Empty while tie_break_method stands
    // alone, as the menu gives it.
    TieBreakChain chain;
    // The standings order CalculateStandings computed for these choices:
    // the ranks in order of place, [1..player_count].
    RankArray order{};
};

// The methods a standings listing shows, in order: the chain's, the chosen
// method alone, or none.
std::string ShownTieBreaks(const StandingsChoice& choice);

// The tie-break values of the chosen method and the order (team by team
// when chosen) into choice.order: what every standings listing reads. With
// a chain, its values go into choice.chain and the order follows the chain.
void CalculateStandings(Tournament& t, StandingsChoice& choice);
// Complete standings by score under `methods` (letters as
// ParseTieBreakChain gives them; one letter is that method alone, as the
// menu gives it), calculated: what the command line and the live pages
// show. Pass the result to DumpStandings or the standings page.
StandingsChoice CalculateChainStandings(Tournament& t, std::string_view methods);

}  // namespace brevanto
