// Small helpers for the player tests: tournaments "after round N" built
// directly, and snapshot rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tournament.h"
#include "support/invariants.h"
#include "support/test_support.h"

namespace brevanto::testing {

// One board of a round: white's result 'W', 'D' or 'L'; a bye has black =
// kByeMarker and result 'B', 'H' or 'U'.
struct Game {
    int white;
    int black;
    char result;
};

// Plays round current_round + 1 with `games` as the pairing engine and the
// results screen would leave it: both players' round entries, scores, the
// pairing table, bye list and counters, the round complete. Players on no
// board (withdrawn) get "U" and keep their score.
inline void PlayRound(Tournament& t, const std::vector<Game>& games) {
    const int round = t.current_round + 1;
    auto enter = [&](int rank, int opponent, int color, int points, char code) {
        PlayerRecord& p = t.P(rank);
        RoundEntry& e = p.rounds[round];
        e.opponent = static_cast<std::int16_t>(opponent);
        e.opponent_rating = opponent > 0 ? t.P(opponent).rating : 0;
        e.color = static_cast<std::int16_t>(color);
        e.points = static_cast<std::int16_t>(points);
        e.result_code = code;
        p.result_in = 1;
        p.round_mark = points == 2 ? '1' : points == 1 ? kHalfSign : '0';
    };
    for (int r = 1; r <= t.player_count; ++r) {
        t.P(r).rounds[round] = RoundEntry{};
        t.P(r).rounds[round].result_code = 'U';
    }
    t.pairing.fill({});
    t.bye_list.fill(0);
    t.bye_count = 0;
    t.results_entered = 0;
    int board = 0;
    for (const Game& g : games) {
        ++board;
        if (g.black == kByeMarker) {
            int points = g.result == 'B' ? 2 : g.result == 'H' ? 1 : 0;
            enter(g.white, 0, 0, points, g.result);
            t.P(g.white).had_bye = 1;
            t.pairing[board] = {static_cast<std::int16_t>(g.white), kByeMarker, 0};
            t.bye_list[++t.bye_count] = static_cast<std::int16_t>(g.white);
        } else {
            int w = g.result == 'W' ? 2 : g.result == 'D' ? 1 : 0;
            enter(g.white, g.black, +1, w, g.result == 'W' ? 'W' : g.result == 'D' ? 'D' : 'L');
            enter(g.black, g.white, -1, 2 - w, g.result == 'W' ? 'L' : g.result == 'D' ? 'D' : 'W');
            t.pairing[board] = {static_cast<std::int16_t>(g.white), static_cast<std::int16_t>(g.black),
                                static_cast<std::int16_t>(board)};
            ++t.results_entered;
        }
    }
    for (int r = 1; r <= t.player_count; ++r) {
        PlayerRecord& p = t.P(r);
        p.score = static_cast<std::int16_t>(p.score + p.rounds[round].points);
        p.score_after_round[round] = p.score;
    }
    t.board_count = static_cast<std::int16_t>(board);
    t.next_board = static_cast<std::int16_t>(board + 1);
    t.next_bye_slot = static_cast<std::int16_t>(t.bye_count + 1);
    t.reentry_count = static_cast<std::int16_t>(t.reentry_count + t.new_reentry_count);
    t.new_reentry_count = 0;
    t.late_entry_count = 0;
    t.current_round = static_cast<std::int16_t>(round);
    t.rounds_complete = static_cast<std::int16_t>(round);
    t.round_complete = 1;
    t.pairing_open = 0;
}

// Row (1..25) of a snapshot.
// Text padded with blanks to `width` characters (ASCII only).
inline std::string Pad(const std::string& s, std::size_t width) {
    std::string out = s;
    out.resize(width, ' ');
    return out;
}

}  // namespace brevanto::testing
