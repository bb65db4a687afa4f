// Withdrawing, deleting and re-entering players: the table changes behind
// the F10 dialogue, as plain operations over the tournament.
#pragma once

#include "model/tournament.h"

namespace brevanto {

enum class RosterChange { kWithdraw, kDelete, kReenter };

// Whether `rank` may take the change: in range, and for a withdrawal not
// withdrawn, for a re-entry withdrawn, for a deletion never paired against
// anybody in rounds 1..current_round and named by no stored rank (another
// player's round entry, a board, the bye list, an adjourned game would
// otherwise keep his rank).
bool ValidPick(const Tournament& t, RosterChange change, int rank);

// The player keeps his games and score but is no longer paired: every round
// after the current one reads "U" with his score carried forward.
void WithdrawPlayer(Tournament& t, int rank);

// A withdrawn player takes part again from the next pairing on.
void ReenterPlayer(Tournament& t, int rank);

// Removes a player for whom ValidPick(kDelete) holds: later players move up
// one rank and every stored rank is renumbered; the counters that counted
// him (withdrawals, late entries of the current round) follow.
void DeletePlayer(Tournament& t, int rank);

}  // namespace brevanto
