#include "pairing/score_groups.h"

#include <algorithm>
#include <vector>

#include "pairing/engine.h"

namespace brevanto {

void ClearGroups(Tournament& t) { t.score_groups->count.fill(0); }

void AppendMember(Tournament& t, int g, int rank) {
    auto& n = t.score_groups->count[g - 1];
    if (n >= kMaxPlayers) return;
    ++n;
    t.score_groups->member[g - 1][n] = static_cast<std::int16_t>(rank);
}

void RemoveMember(Tournament& t, int g, int pos) {
    auto& n = t.score_groups->count[g - 1];
    if (pos < 1 || pos > n) return;
    auto& m = t.score_groups->member[g - 1];
    for (int k = pos; k < n; ++k) m[k] = m[k + 1];
    m[n] = 0;
    --n;
}

int FindMember(const Tournament& t, int g, int rank) {
    int n = GroupSize(t, g);
    for (int k = 1; k <= n; ++k)
        if (Member(t, g, k) == rank) return k;
    return 0;
}

void MoveIntoSlot(Tournament& t, int g, int slot, int position, int d) {
    auto& m = t.score_groups->member[g - 1];
    if (d == 0) {
        std::int16_t c = m[position];
        for (int k = position; k > slot; --k) m[k] = m[k - 1];
        m[slot] = c;
        return;
    }
    auto& low = t.score_groups->member[g - d - 1];
    int n = t.score_groups->count[g - 1];
    std::int16_t c = low[position];
    std::int16_t last = m[n];
    for (int k = n; k > slot; --k) m[k] = m[k - 1];
    m[slot] = c;
    for (int k = position; k > 1; --k) low[k] = low[k - 1];
    low[1] = last;
}

void SwapMembers(Tournament& t, int g, int slot, int position) {
    auto& m = t.score_groups->member[g - 1];
    std::swap(m[slot], m[position]);
}

bool GroupHasPair(const Tournament& t, int g) {
    int n = GroupSize(t, g);
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (MayPair(t, Member(t, g, i), Member(t, g, j))) return true;
    return false;
}

bool RemovalBreaksGroup(const Tournament& t, int g, int pos) {
    int n = GroupSize(t, g);
    if (n <= 2) return false;
    // A pair among the others means the group survives the removal.
    for (int i = 1; i < n; ++i) {
        if (i == pos) continue;
        for (int j = i + 1; j <= n; ++j)
            if (j != pos && MayPair(t, Member(t, g, i), Member(t, g, j))) return false;
    }
    // No pair is left without him: the removal breaks the group only when
    // it had a pair, which must then include him.
    int x = Member(t, g, pos);
    for (int j = 1; j <= n; ++j)
        if (j != pos && MayPair(t, x, Member(t, g, j))) return true;
    return false;
}

RankArray BuildPairingOrder(const Tournament& t) {
    int n = t.player_count;
    int r = t.rounds_complete;
    // Score after the last complete round, then rating, both highest first,
    // then rank: one number per player that sorts that way, so the sort
    // compares numbers rather than reading two player records each time.
    auto descending = [](std::int16_t v) { return static_cast<std::uint64_t>(32767 - v); };  // 0 .. 65535
    std::vector<std::uint64_t> keys(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const PlayerRecord& p = t.P(k);
        const std::int16_t score = r >= 1 && r <= kMaxRounds ? p.score_after_round[r] : 0;
        keys[static_cast<std::size_t>(k - 1)] = descending(score) << 32 | descending(p.rating) << 16 |
                                                static_cast<std::uint64_t>(k);
    }
    std::sort(keys.begin(), keys.end());
    RankArray order{};
    for (int i = 1; i <= n; ++i) order[i] = static_cast<std::int16_t>(keys[static_cast<std::size_t>(i - 1)] & 0xFFFF);
    return order;
}

void NoteRatingsAsTieBreaks(Tournament& t) {
    for (int k = 1; k <= t.player_count; ++k) {
        int twice = 2 * t.P(k).rating;
        t.tie_break_values[k] = static_cast<std::int16_t>(std::clamp(twice, -32768, 32767));
    }
}

void BuildScoreGroups(Tournament& t, const RankArray& order) {
    int n = t.player_count;
    std::array<std::uint8_t, kMaxPlayers + 1> on_bye{};
    for (int i = 1; i <= kByeListSize; ++i) {
        int b = t.bye_list[i];
        if (b >= 1 && b <= n) on_bye[b] = 1;
    }
    bool raise = t.accelerated_pairing && t.rounds_complete < 2;

    ClearGroups(t);
    for (int k = 1; k <= n; ++k) {
        int rank = order[k];
        const PlayerRecord& p = t.P(rank);
        if (p.withdrawn || on_bye[rank] || p.director_paired) continue;
        // His score + 1, plus 2 for the upper half of the field in the first
        // two rounds of accelerated pairings. Every reachable score has its
        // own group; a score no round could give (a damaged file) is kept
        // inside the work area.
        int g = p.score + 1 + ((raise && k <= n / 2) ? 2 : 0);
        AppendMember(t, std::clamp(g, 1, kScoreGroupCount), rank);
    }
}

}  // namespace brevanto
