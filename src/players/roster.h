// The alphabetical roster shown in the list area above every dialogue that
// asks for a rank.
#pragma once

#include <string_view>

#include "ui/app.h"

namespace brevanto {

// Players on one roster page: three columns of eleven.
inline constexpr int kRosterPageSize = 33;

// Draws one roster page (pages from 1; kept in range) and returns the page
// actually shown. Leaves the full-screen window selected in colour role
// Normal; a caller editing elsewhere puts its own cursor back.
int ShowRoster(App& app, int page);
// The roster's title row above the list area.
void ShowRosterTitle(App& app);
// The page ShowRoster would show for `page`: at least 1, and not past the
// last page holding a player.
int RosterPageInRange(int player_count, int page);

// The answer to a rank question.
struct RankAnswer {
    enum Kind { kCancelled, kNotNumber, kNumber } kind = kCancelled;
    int rank = 0;  // for kNumber
};
// Asks `question` on the dialogue line and reads a rank of at most four
// characters from `allowed`. Before the first key PgUp and PgDn page the
// roster (its page kept in `roster_page`) and other extended keys are
// ignored; Escape or Enter as the first key cancels.
RankAnswer AskRank(App& app, std::string_view question, std::string_view allowed, int& roster_page);

}  // namespace brevanto
