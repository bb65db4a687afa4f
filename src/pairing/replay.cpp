#include "pairing/replay.h"

#include <memory>
#include <new>

namespace brevanto {

bool PairPreparedRound(Tournament& t, const HandRound& hand, char coin_toss, PairingTrace* trace) {
    // The undo record holds an entry per player: kept off the stack.
    std::unique_ptr<PairingDialogueState> state(new (std::nothrow) PairingDialogueState());
    if (!state) return false;
    PairingDialogueState& s = *state;
    BeginDialogue(t, s);
    // Board numbers from 1, as both the automatic path and the dialogue's
    // defaults give them.
    t.board_numbers = 1;
    s.next_board_number = 1;
    // The pairings by hand count from 1, and the coin toss's answer is read
    // against that count, as the dialogue's questions leave it.
    t.forced_pair_number = 1;
    if (hand.boards.empty() && hand.byes.empty()) {
        t.automatic_pairing = 1;
    } else {
        for (auto [white, black] : hand.boards) GiveHandPairing(t, s, white, black);
        for (auto [player, value] : hand.byes) GiveHandBye(t, s, player, value);
    }
    if (t.rounds_complete == 0 && (coin_toss == 'H' || coin_toss == 'L')) SetCoinToss(t, coin_toss, 0);
    CompletePairing(t, s, trace);
    return true;
}

}  // namespace brevanto
