#include "pairing/round.h"

#include <algorithm>
#include <vector>

#include "pairing/engine.h"

namespace brevanto {

namespace {

// Round R + 1 has a place in every player's round entries.
bool RoundLeft(const Tournament& t) { return t.rounds_complete < kMaxRounds && t.rounds_complete >= 0; }

// Players the engine pairs this round: it gives the odd one a bye.
int PlayersToPair(const Tournament& t) {
    return t.player_count - t.bye_count - t.withdraw_count + t.reentry_count;
}

}  // namespace

std::string RefusalMessage(PairingRefusal why) {
    switch (why) {
        case PairingRefusal::kNone: return "";
        case PairingRefusal::kNoPlayers: return "No players to pair.";
        case PairingRefusal::kResultsMissing: return "Not all entries from previous rounds are in yet.";
        case PairingRefusal::kNoRoundLeft:
            return "All " + std::to_string(kMaxRounds) + " rounds have been paired.  No more rounds can be made.";
    }
    return "";
}

PairingRefusal CheckAndPrepareRound(Tournament& t) {
    if (t.player_count - t.withdraw_count + t.reentry_count + t.new_reentry_count <= 0)
        return PairingRefusal::kNoPlayers;
    t.round_complete = ResultsComplete(t) ? 1 : 0;
    if (!t.round_complete) return PairingRefusal::kResultsMissing;
    // Every result of the current round is in: it counts as complete from
    // now on. PairingOpen is cleared with it, as leaving the results screen
    // would, so that leaving it later cannot count the round a second time.
    t.rounds_complete = t.current_round;
    t.pairing_open = 0;
    if (t.current_round >= kMaxRounds) return PairingRefusal::kNoRoundLeft;
    // The rating sort renumbers nothing, so it only runs while no stored
    // rank refers to a player.
    if (t.options.auto_resort && !t.rating_order && !RanksReferenced(t)) {
        SortByRating(t);
        RebuildAlphaOrder(t);
    }
    return PairingRefusal::kNone;
}

void BeginDialogue(Tournament& t, PairingDialogueState& s) {
    s.board_assignment_count = 0;
    s.next_board_number = 1;
    s.roster_shown = false;
    s.roster_page = 1;
    s.hand_byes = 0;
    s.round_opened = false;
    s.noted_board_numbers = t.board_numbers;
    s.noted_automatic_pairing = t.automatic_pairing;
    s.noted_forced_pair_number = t.forced_pair_number;
    t.automatic_pairing = 0;
}

void OpenRound(Tournament& t, PairingDialogueState& s) {
    if (s.round_opened || !RoundLeft(t)) return;
    s.round_opened = true;
    const int next = t.rounds_complete + 1;

    // Everything the opening and the hand steps change, for an exact cancel.
    RoundUndo& u = s.undo;
    for (int r = 1; r <= t.player_count; ++r) {
        const PlayerRecord& p = t.P(r);
        PlayerUndo& pu = u.players[r];
        pu.next_round = p.rounds[next];
        pu.score = p.score;
        pu.score_after_next = p.score_after_round[next];
        pu.round_mark = p.round_mark;
        pu.had_bye = p.had_bye;
        pu.result_in = p.result_in;
        pu.paired_this_round = p.paired_this_round;
        pu.director_paired = p.director_paired;
    }
    u.pairing = t.pairing;
    u.bye_list = t.bye_list;
    u.next_bye_slot = t.next_bye_slot;
    u.next_board = t.next_board;
    u.bye_count = t.bye_count;
    u.results_entered = t.results_entered;
    u.reentry_count = t.reentry_count;
    u.new_reentry_count = t.new_reentry_count;
    u.pairing_note = t.pairing_note;

    t.prev_reentry_count = t.reentry_count;
    t.reentry_count = static_cast<std::int16_t>(t.reentry_count + t.new_reentry_count);
    t.new_reentry_count = 0;
    t.pairing.fill({});
    t.bye_list.fill(0);
    t.next_bye_slot = 1;
    t.bye_count = 0;
    t.next_board = 1;
    t.results_entered = 0;
    t.pairing_note.clear();

    t.round_complete = 1;
    t.pairing_open = 1;
    t.data_saved = 0;

    for (int r = 1; r <= t.player_count; ++r) {
        PlayerRecord& p = t.P(r);
        p.director_paired = 0;
        p.result_in = 0;
        p.paired_this_round = 0;
        // The new round's whole entry starts empty: whatever an earlier
        // withdrawal or a retrieved file left there (an unplayed mark, a
        // forfeit code, points) would otherwise lock its board or count in
        // its score. A withdrawn player keeps his unplayed mark and his
        // score carried forward.
        p.rounds[next] = RoundEntry{};
        if (p.withdrawn) p.rounds[next].result_code = 'U';
        p.score_after_round[next] = p.score;
        p.round_mark = ' ';
    }
}

void CancelPairings(Tournament& t, PairingDialogueState& s) {
    if (s.round_opened) {
        const int next = t.rounds_complete + 1;
        t.pairing_open = 0;
        const RoundUndo& u = s.undo;
        t.pairing = u.pairing;
        t.bye_list = u.bye_list;
        t.next_bye_slot = u.next_bye_slot;
        t.next_board = u.next_board;
        t.results_entered = u.results_entered;
        t.bye_count = u.bye_count;
        t.reentry_count = u.reentry_count;
        t.new_reentry_count = u.new_reentry_count;
        t.pairing_note = u.pairing_note;
        for (int r = 1; r <= t.player_count; ++r) {
            PlayerRecord& p = t.P(r);
            const PlayerUndo& pu = u.players[r];
            // The round entry, and with it a hand bye's points and result.
            p.rounds[next] = pu.next_round;
            p.score = pu.score;
            p.score_after_round[next] = pu.score_after_next;
            p.round_mark = pu.round_mark;
            p.had_bye = pu.had_bye;
            p.result_in = pu.result_in;
            p.paired_this_round = pu.paired_this_round;
            p.director_paired = pu.director_paired;
        }
        s.round_opened = false;
        s.hand_byes = 0;
    }
    t.board_numbers = s.noted_board_numbers;
    t.automatic_pairing = s.noted_automatic_pairing;
    t.forced_pair_number = s.noted_forced_pair_number;
    t.message_line = "Pairings cancelled.";
}

bool AddBoardAssignment(PairingDialogueState& s, int rank, int board) {
    if (s.board_assignment_count >= kMaxBoards) return false;
    ++s.board_assignment_count;
    s.board_assignments[s.board_assignment_count] = {static_cast<std::int16_t>(rank),
                                                     static_cast<std::int16_t>(board)};
    return true;
}

bool MayBeForcePaired(const Tournament& t, int player) {
    if (player < 1 || player > t.player_count) return false;
    const PlayerRecord& p = t.P(player);
    return !p.director_paired && !p.withdrawn && !InByeList(t, player);
}

bool MayGetHandBye(const Tournament& t, int player) {
    if (player < 1 || player > t.player_count) return false;
    const PlayerRecord& p = t.P(player);
    return !p.paired_this_round && !p.withdrawn && !InByeList(t, player);
}

bool HandByeAllowed(const Tournament& t, const PairingDialogueState& s) {
    if (!s.round_opened) return true;  // nothing given yet: the list is empty
    if (s.hand_byes >= kByeListSize) return false;
    int free_slots = kByeListSize - (t.next_bye_slot - 1);
    if (free_slots >= 2) return true;
    if (free_slots <= 0) return false;
    // The last place: only when the players left after this bye are even in
    // number, so that the engine needs no place for an odd player's bye.
    return (PlayersToPair(t) - 1) % 2 == 0;
}

bool GiveHandBye(Tournament& t, PairingDialogueState& s, int player, int value) {
    if (!RoundLeft(t) || player < 1 || player > t.player_count) return false;
    if (value < 0 || value > 2) return false;
    if (!HandByeAllowed(t, s)) return false;
    OpenRound(t, s);
    if (!MayGetHandBye(t, player) || t.next_board > kPairingCapacity) return false;
    GiveBye(t, player, value);
    ++s.hand_byes;
    return true;
}

bool GiveHandPairing(Tournament& t, PairingDialogueState& s, int white, int black) {
    if (!RoundLeft(t)) return false;
    OpenRound(t, s);
    if (white == black || !MayBeForcePaired(t, white) || !MayBeForcePaired(t, black)) return false;
    if (t.next_board > kPairingCapacity) return false;
    MakeBoard(t, white, black);
    t.P(white).director_paired = 1;
    t.P(black).director_paired = 1;
    ++t.forced_pair_number;
    return true;
}

void SetCoinToss(Tournament& t, char answer, int random_bit) {
    if (answer == 'H')
        t.coin_toss = t.forced_pair_number;
    else if (answer == 'L')
        t.coin_toss = static_cast<std::int16_t>(t.forced_pair_number + 1);
    else
        t.coin_toss = static_cast<std::int16_t>(random_bit & 1);
}

void NumberBoards(Tournament& t, PairingDialogueState& s) {
    const int last = std::min<int>(t.next_board - 1, kPairingCapacity);
    // The bye list as a flag per rank, read once instead of for every board.
    std::vector<bool> on_bye_list(static_cast<std::size_t>(kMaxPlayers) + 1, false);
    for (int i = 1; i <= kByeListSize; ++i)
        if (t.bye_list[i] >= 0 && t.bye_list[i] <= kMaxPlayers) on_bye_list[t.bye_list[i]] = true;
    auto in_bye_list = [&](int rank) {
        return rank >= 0 && rank <= kMaxPlayers ? on_bye_list[rank] : InByeList(t, rank);
    };
    for (int b = 1; b <= last; ++b) {
        BoardPairing& bp = t.pairing[b];
        if (bp.black == kByeMarker || in_bye_list(bp.white)) continue;
        int number = -1;
        for (int i = 1; i <= s.board_assignment_count; ++i) {
            const BoardAssignment& a = s.board_assignments[i];
            if (a.rank == bp.white || a.rank == bp.black) {
                number = a.board;
                break;
            }
        }
        if (number < 0) {
            // Pass over the numbers the assignments reserve; a pass that
            // moves nothing ends it (runs of reserved numbers need several).
            for (bool moved = true; moved;) {
                moved = false;
                for (int i = 1; i <= s.board_assignment_count; ++i) {
                    if (s.board_assignments[i].board == s.next_board_number) {
                        ++s.next_board_number;
                        moved = true;
                    }
                }
            }
            number = s.next_board_number++;
        }
        bp.board_number = static_cast<std::int16_t>(number);
    }
}

void MoveByesToEnd(Tournament& t) {
    // Only the entries the round really holds take part.
    const int n = std::clamp<int>(std::min<int>(t.board_count, t.next_board - 1), 0, kPairingCapacity);
    for (int rotations = 0; rotations < n && t.pairing[1].black <= 0; ++rotations) {
        BoardPairing first = t.pairing[1];
        for (int b = 1; b < n; ++b) t.pairing[b] = t.pairing[b + 1];
        t.pairing[n] = first;
    }
}

void FinishRound(Tournament& t) {
    ++t.current_round;
    t.late_entry_count = 0;
    // The new round has no results yet (unless it is all byes).
    t.round_complete = ResultsComplete(t) ? 1 : 0;
    if (t.double_blitz && t.current_round <= kMaxRounds) {
        for (int r = 1; r <= t.player_count; ++r) t.P(r).rounds[t.current_round].color = 0;
    }
    t.message_line = "Pairs set." + t.pairing_note;
}

void CompletePairing(Tournament& t, PairingDialogueState& s, PairingTrace* trace) {
    if (!RoundLeft(t)) return;
    OpenRound(t, s);
    PairRound(t, trace);
    NumberBoards(t, s);
    MoveByesToEnd(t);
    FinishRound(t);
}

}  // namespace brevanto
