#include "pairing/colors.h"

#include "pairing/engine.h"

namespace brevanto {

int ColorValue(const PlayerRecord& p, int r) {
    if (r <= 0) return 0;
    if (r > kMaxRounds) r = kMaxRounds;
    int sum = 0;
    for (int k = 1; k <= r; ++k) sum += p.rounds[k].color;
    int s = 3 * sum;
    if (s >= 6 || s <= -6) return 10 * s;
    if (r == 1) return s;
    const auto& c = p.rounds;
    // Last colour: this round's, or the one before when this round had none.
    int last = c[r].color != 0 ? c[r].color : c[r - 1].color;
    // Previous colour: the one before the last game played.
    int prev;
    if (r >= 3)
        prev = (c[r].color == 0 || c[r - 1].color == 0) ? c[r - 2].color : c[r - 1].color;
    else
        prev = c[1].color;
    return last == prev ? 40 * last : s + last;
}

void ComputeColorValues(Tournament& t) {
    for (int k = 1; k <= t.player_count; ++k)
        t.P(k).color_preference = static_cast<std::int16_t>(ColorValue(t.P(k), t.rounds_complete));
}

bool ColorsCompatible(const Tournament& t, int x, int y) {
    return static_cast<long>(t.P(x).color_preference) * t.P(y).color_preference <= 0;
}

template <bool kRecord>
void SeatPairAs(Tournament& t, int x, int y, PairingTrace* trace) {
    bool x_white;
    [[maybe_unused]] ColourRule rule;
    [[maybe_unused]] bool bye_rule = false;
    if (t.rounds_complete == 0) {
        // White alternates game by game from the coin toss; byes do not
        // count. A k below 1 gives a remainder of 0 or -1, and -1 never
        // matches.
        int k = t.next_board - t.bye_count;
        int rk = k % 2;
        x_white = rk >= 0 && rk == t.coin_toss % 2;
        rule = ColourRule::kCoinToss;
    } else {
        PlayerRecord& px = t.P(x);
        PlayerRecord& py = t.P(y);
        // In round 2 a player who had a bye takes the colour his opponent
        // is not due.
        if (t.rounds_complete == 1 && px.had_bye) {
            px.color_preference = static_cast<std::int16_t>(-py.color_preference);
            if constexpr (kRecord) bye_rule = true;
        }
        int vx = px.color_preference, vy = py.color_preference;
        if (vx == 0) {
            x_white = vy >= 0;
            rule = ColourRule::kUpperNeutral;
        } else if (vy == 0) {
            x_white = vx < 0;
            rule = ColourRule::kLowerNeutral;
        } else if ((vx < 0) != (vy < 0)) {
            x_white = vx < 0;
            rule = ColourRule::kOpposite;
        } else if (vx == vy && vx < 0) {
            // Both due white: the higher score gets it.
            x_white = px.score != py.score ? px.score > py.score : px.rating >= py.rating;
            rule = ColourRule::kBothWhite;
        } else if (vx == vy) {
            // Both due black: the higher score gets it.
            bool x_black = px.score != py.score ? px.score > py.score : px.rating >= py.rating;
            x_white = !x_black;
            rule = ColourRule::kBothBlack;
        } else {
            x_white = vx < vy;
            rule = ColourRule::kWeakerClaim;
        }
    }
    if constexpr (kRecord) {
        const int white = x_white ? x : y;
        const int black = x_white ? y : x;
        trace->Seat(white, black, t.next_board, rule, t.P(white).color_preference, t.P(black).color_preference,
                    x_white, bye_rule);
    }
    if (x_white)
        MakeBoard(t, x, y);
    else
        MakeBoard(t, y, x);
}

template void SeatPairAs<false>(Tournament&, int, int, PairingTrace*);
template void SeatPairAs<true>(Tournament&, int, int, PairingTrace*);

void SeatPair(Tournament& t, int x, int y, PairingTrace* trace) {
    if (trace)
        SeatPairAs<true>(t, x, y, trace);
    else
        SeatPairAs<false>(t, x, y, nullptr);
}

void SeatPairInto(Tournament& t, int entry, int x, int y, PairingTrace* trace) {
    std::int16_t saved = t.next_board;
    t.next_board = static_cast<std::int16_t>(entry);
    SeatPair(t, x, y, trace);
    t.next_board = saved;
}

}  // namespace brevanto
