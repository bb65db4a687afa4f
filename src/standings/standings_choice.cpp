/*
 * Fills a StandingsChoice in two steps, tie-break values first and then the order that depends on
 * them, by chain or by single method.
 */
#include "standings/standings_choice.h"

namespace brevanto {

std::string ShownTieBreaks(const StandingsChoice& choice) {
    if (!choice.chain.methods.empty()) return choice.chain.methods;
    return choice.show_tie_breaks ? std::string(1, choice.tie_break_method) : std::string();
}

void CalculateStandings(Tournament& t, StandingsChoice& choice) {
    // A chain takes precedence: this branch returns before tie_break_method or sort_by_team is
    // looked at.
    if (!choice.chain.methods.empty()) {
        choice.chain = ComputeTieBreakChain(t, choice.chain.methods);
        choice.order = SortStandingsByChain(t, choice.chain);
        return;
    }
    ComputeTieBreaks(t, choice.tie_break_method);
    choice.order = choice.sort_by_team ? SortStandingsByTeam(t) : SortStandings(t);
}

StandingsChoice CalculateChainStandings(Tournament& t, std::string_view methods) {
    StandingsChoice choice;
    choice.tie_break_method = methods.empty() ? kNoTieBreaks : methods[0];
    choice.show_tie_breaks = choice.tie_break_method != kNoTieBreaks;
    // Only two or more letters make a chain: "XY" sets method X and chain "XY", while "X" leaves
    // the chain empty.
    if (methods.size() > 1) choice.chain.methods = std::string(methods);
    CalculateStandings(t, choice);
    return choice;
}

}  // namespace brevanto
