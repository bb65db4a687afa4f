// Plays a tournament on from wherever it stands, as the director would with
// the activities' own logic: every adjourned game finished, a result on
// every board of the current round, the round left, the next round paired
// and its results entered. Shared by the tests and the data-file fuzz
// target, which checks that whatever the reader accepts can be played on.
#pragma once

#include <memory>

#include "model/tournament.h"
#include "pairing/round.h"
#include "results/adjourned.h"
#include "results/board_line.h"
#include "results/result_entry.h"

namespace brevanto::testing {

// Finishes the adjourned games and enters a result on every board of the
// current round that takes one (wins and draws by turns), then leaves the
// results screen. Returns whether the round now counts as complete.
inline bool CompleteCurrentRound(Tournament& t) {
    while (t.adjourned_count > 0) RecordAdjournedResult(t, t.adjourned_count, 2);
    if (t.current_round >= 1) {
        for (int b = 1; b <= t.board_count; ++b)
            RecordResult(t, b, kWhiteSide, b % 3 == 0 ? ResultKey::kDraw : ResultKey::kWin);
    }
    LeaveResults(t);
    return ResultsComplete(t);
}

// Pairs the next round as the automatic dialogue does. Returns the refusal
// (kNone when a round was paired).
inline PairingRefusal PairNextRound(Tournament& t) {
    PairingRefusal why = CheckAndPrepareRound(t);
    if (why != PairingRefusal::kNone) return why;
    auto s = std::make_unique<PairingDialogueState>();  // too large for the stack
    BeginDialogue(t, *s);
    t.automatic_pairing = 1;
    t.board_numbers = 1;
    CompletePairing(t, *s);
    return PairingRefusal::kNone;
}

}  // namespace brevanto::testing
