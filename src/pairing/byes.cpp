#include "pairing/byes.h"

#include "pairing/engine.h"
#include "pairing/score_groups.h"

namespace brevanto {

void GiveBye(Tournament& t, int player, int value) {
    if (player < 1 || player > t.player_count) return;
    int round = t.rounds_complete + 1;
    // The bye list and the table have fixed room; a bye that finds no room
    // in the list is still credited and still takes a table entry.
    if (t.next_bye_slot >= 1 && t.next_bye_slot <= kByeListSize) {
        t.bye_list[t.next_bye_slot] = static_cast<std::int16_t>(player);
        ++t.next_bye_slot;
    }
    if (t.next_board >= 1 && t.next_board <= kPairingCapacity) {
        t.pairing[t.next_board].white = static_cast<std::int16_t>(player);
        t.pairing[t.next_board].black = kByeMarker;
        t.pairing[t.next_board].board_number = 0;
        ++t.next_board;
    }
    PlayerRecord& p = t.P(player);
    p.score = static_cast<std::int16_t>(p.score + value);
    p.had_bye = 1;
    p.result_in = 1;
    p.round_mark = value >= 2 ? '1' : value == 1 ? kHalfSign : '0';
    if (round >= 1 && round <= kMaxRounds) {
        RoundEntry& e = p.rounds[round];
        e.result_code = value >= 2 ? 'B' : value == 1 ? 'H' : 'U';
        e.color = 0;
        // A bye has no opponent, whatever the pairing tried for him before
        // (the tentative pairing of his score group writes its opponents
        // into the round entries).
        e.opponent = 0;
        e.opponent_rating = 0;
        e.points = static_cast<std::int16_t>(value);
        p.score_after_round[round] = p.score;
    }
    ++t.bye_count;
}

namespace {

int Take(Tournament& t, int g, int pos, ByeReason reason, ByeReason* why) {
    if (why) *why = reason;
    int rank = Member(t, g, pos);
    t.P(rank).had_bye = 1;
    RemoveMember(t, g, pos);
    return rank;
}

}  // namespace

int ChooseByePlayer(Tournament& t, ByeReason* why) {
    int strictness = t.options.bye_strictness;
    int noted_g = 0, noted_pos = 0;
    for (int g = 1; g <= kScoreGroupCount; ++g) {
        int n = GroupSize(t, g);
        if (n == 0) continue;
        if (strictness == 2) {
            for (int pos = n; pos >= 1; --pos) {
                const PlayerRecord& p = t.P(Member(t, g, pos));
                if (p.HasRating() && !p.had_bye) return Take(t, g, pos, ByeReason::kStrictRated, why);
                if (noted_g == 0) noted_g = g, noted_pos = pos;
            }
        } else if (strictness == 1) {
            int group_noted = 0;
            for (int pos = n; pos >= 1; --pos) {
                const PlayerRecord& p = t.P(Member(t, g, pos));
                if (p.had_bye) continue;
                if (p.HasRating()) return Take(t, g, pos, ByeReason::kMediumRated, why);
                if (group_noted == 0 && t.rounds_complete < 4) group_noted = pos;
            }
            if (group_noted != 0) return Take(t, g, group_noted, ByeReason::kMediumUnrated, why);
        } else {
            for (int pos = n; pos >= 1; --pos)
                if (!t.P(Member(t, g, pos)).had_bye) return Take(t, g, pos, ByeReason::kRelaxed, why);
        }
    }
    if (noted_g != 0) return Take(t, noted_g, noted_pos, ByeReason::kStrictFallback, why);

    // Everybody has had a bye: start the round of byes again. The bye goes
    // to the largest rank still to be paired; a player seated or given a bye
    // by hand in this round is in no group and is not considered.
    int best_g = 0, best_pos = 0, best = 0;
    for (int g = 1; g <= kScoreGroupCount; ++g) {
        int n = GroupSize(t, g);
        for (int pos = 1; pos <= n; ++pos) {
            int rank = Member(t, g, pos);
            if (rank > best && !t.P(rank).withdrawn) best = rank, best_g = g, best_pos = pos;
        }
    }
    if (best == 0) return 0;
    for (int k = 1; k <= t.player_count; ++k) t.P(k).had_bye = 0;
    return Take(t, best_g, best_pos, ByeReason::kAllHadByes, why);
}

}  // namespace brevanto
