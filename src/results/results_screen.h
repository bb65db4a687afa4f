// The results screen of the current round and the previously-adjourned
// games screen: thin dialogues over result_entry.h and adjourned.h.
#pragma once

#include "ui/app.h"

namespace brevanto {

// "Show pairings/Enter results": the board list with its cursor, the result
// keys, forfeits, exchanges, adjournments; leaving it with every result in
// completes the round. Leaves MessageLine blank, or "No data to show.".
void ShowPairingsEnterResults(App& app);

// The previously-adjourned games screen: marks the final result of listed
// games. The caller redraws its own screen afterwards.
void UpdateAdjourned(App& app);

}  // namespace brevanto
