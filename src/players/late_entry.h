// A player who joins after one or more rounds have been paired: the rounds
// he missed are marked unplayed, and the director chooses what he is
// credited for the last round paired before he joined.
#pragma once

#include "ui/app.h"

namespace brevanto {

enum class LateEntryCredit {
    kFullPointBye,  // F: 2 half points, "B"
    kHalfPointBye,  // H: 1 half point, "H"
    kZero,          // Z: nothing
};

// Marks rounds 1..current_round of the player at `rank` unplayed ("U", no
// points, no colour, opponent rating -1, score 0 after each) and counts him
// in late_entry_count. Nothing happens before the first round is paired.
void MarkMissedRounds(Tournament& t, int rank);

// Records the credit for round current_round and sets had_bye, so that the
// late entrant is passed over for the automatic bye until everybody has had
// one. The credit does not depend on the bye-value option.
void CreditLateEntry(Tournament& t, int rank, LateEntryCredit credit);

// The choice on screen: the three choices in the registration form's area,
// "Late entry.  Pick one." on row 24, and F, H or Z (either case).
LateEntryCredit AskLateEntryCredit(App& app);

}  // namespace brevanto
