#include "players/roster_changes.h"

#include <utility>

namespace brevanto {

namespace {

// A player registered after the current round was paired: he has no place
// in it, and its entry is the one late entry left (unplayed with opponent
// rating -1, or the full- or half-point credit of the late-entry choice).
// Byes given by the pairing always hold a place in the pairing table and
// the bye list, so a bye entry without one can only be that credit.
bool LateEntrantOfCurrentRound(const Tournament& t, int rank) {
    if (t.current_round <= 0 || t.late_entry_count <= 0 || RankStored(t, rank)) return false;
    const RoundEntry& e = t.P(rank).rounds[t.current_round];
    if (e.opponent != 0) return false;
    return (e.result_code == 'U' && e.opponent_rating == -1) ||
           ((e.result_code == 'B' || e.result_code == 'H') && e.opponent_rating == 0);
}

}  // namespace

bool ValidPick(const Tournament& t, RosterChange change, int rank) {
    if (rank < 1 || rank > t.player_count) return false;
    const PlayerRecord& p = t.P(rank);
    switch (change) {
        case RosterChange::kWithdraw: return !p.withdrawn;
        case RosterChange::kReenter: return p.withdrawn != 0;
        case RosterChange::kDelete:
            for (int r = 1; r <= t.current_round && r <= kMaxRounds; ++r)
                if (p.rounds[r].opponent >= 1) return false;
            // Nobody else's entry may name him either: a round revised by
            // hand can name a player who never played, and his deletion
            // would leave that entry naming a rank that moved or is gone.
            return !RankStored(t, rank);
    }
    return false;
}

void WithdrawPlayer(Tournament& t, int rank) {
    PlayerRecord& p = t.P(rank);
    p.withdrawn = 1;
    ++t.withdraw_count;
    for (int r = t.current_round + 1; r <= kMaxRounds; ++r) {
        p.rounds[r].result_code = 'U';
        p.score_after_round[r] = p.score;
    }
    t.data_saved = 0;
}

void ReenterPlayer(Tournament& t, int rank) {
    PlayerRecord& p = t.P(rank);
    if (p.withdrawn) ++t.new_reentry_count;
    p.withdrawn = 0;
    t.data_saved = 0;
}

void DeletePlayer(Tournament& t, int rank) {
    if (t.P(rank).withdrawn) --t.withdraw_count;
    if (LateEntrantOfCurrentRound(t, rank)) --t.late_entry_count;
    for (int r = rank; r < t.player_count; ++r) t.players[r] = std::move(t.players[r + 1]);
    t.players[t.player_count].reset();
    --t.player_count;
    // Nothing refers to the deleted rank itself, so every rank above it
    // moves down by one: opponents, boards, the bye list, adjourned games.
    ShiftRanks(t, rank + 1, -1);
    RebuildAlphaOrder(t);
    t.data_saved = 0;
}

}  // namespace brevanto
