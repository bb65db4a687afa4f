// Round states built directly for the results tests: a round opened for
// results with boards seated and byes given as the pairing dialogue leaves
// them, without running the pairing engine.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include "model/tournament.h"
#include "results/activities.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {

// Opens the next round: CurrentRound up, the previous round complete, the
// table, bye list and every player's marks and flags of the round cleared.
inline void OpenTestRound(Tournament& t) {
    t.rounds_complete = t.current_round;
    ++t.current_round;
    t.pairing_open = 1;
    t.round_complete = 0;
    ClearByeList(t);
    t.board_count = 0;
    t.results_entered = 0;
    t.late_entry_count = 0;
    for (int r = 1; r <= t.player_count; ++r) {
        PlayerRecord& p = t.P(r);
        p.result_in = 0;
        p.round_mark = ' ';
        p.rounds[t.current_round] = RoundEntry{};
        p.score_after_round[t.current_round] = 0;
    }
}

// Seats white - black on the next board of the table; returns the board.
inline int Seat(Tournament& t, int white, int black, int number = 0) {
    const int n = t.current_round;
    int b = ++t.board_count;
    t.pairing[b] = {static_cast<std::int16_t>(white), static_cast<std::int16_t>(black),
                    static_cast<std::int16_t>(number)};
    t.next_board = static_cast<std::int16_t>(b + 1);
    RoundEntry& w = t.P(white).rounds[n];
    RoundEntry& k = t.P(black).rounds[n];
    w.opponent = static_cast<std::int16_t>(black), w.color = 1, w.opponent_rating = t.P(black).rating;
    k.opponent = static_cast<std::int16_t>(white), k.color = -1, k.opponent_rating = t.P(white).rating;
    return b;
}

// Gives `player` a bye of `value` half points as the bye rules book it.
inline int Bye(Tournament& t, int player, int value) {
    const int n = t.current_round;
    t.bye_list[t.next_bye_slot++] = static_cast<std::int16_t>(player);
    int b = ++t.board_count;
    t.pairing[b] = {static_cast<std::int16_t>(player), kByeMarker, 0};
    t.next_board = static_cast<std::int16_t>(b + 1);
    PlayerRecord& p = t.P(player);
    p.score = static_cast<std::int16_t>(p.score + value);
    p.had_bye = 1;
    p.result_in = 1;
    p.round_mark = value == 2 ? '1' : value == 1 ? kHalfSign : '0';
    p.rounds[n].result_code = value == 2 ? 'B' : value == 1 ? 'H' : 'U';
    p.rounds[n].color = 0;
    p.rounds[n].points = static_cast<std::int16_t>(value);
    p.score_after_round[n] = p.score;
    ++t.bye_count;
    return b;
}

// Players named "Player 01", "Player 02", ... rated 2000 down by 10.
inline void AddPlayers(Tournament& t, int count) {
    for (int i = 1; i <= count; ++i) {
        std::string name = "Player " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        AddPlayer(t, name, 2000 - 10 * i);
    }
}

// Round 1 of seven players: 1-4, 2-5 and 3-6 on boards 1 to 3 and a
// full-point bye for 7, with the results screen run from key scripts.
struct SevenPlayerRound {
    SevenPlayerRound() {
        AddPlayers(t, 7);
        OpenTestRound(t);
        Seat(t, 1, 4, 1);
        Seat(t, 2, 5, 2);
        Seat(t, 3, 6, 3);
        Bye(t, 7, 2);
    }
    // Runs the results screen with `keys`, then leaves it with Esc.
    void Results(const std::string& keys) {
        h.SetKeys(keys + "<Esc>");
        ASSERT_TRUE(h.Run(RunPairingsAndResults)) << keys;
        std::string why;
        EXPECT_TRUE(CheckInvariants(t, &why)) << why;
    }
    const PlayerRecord& P(int rank) const { return t.P(rank); }
    const RoundEntry& E(int rank) const { return t.P(rank).rounds[t.current_round]; }
    Harness h;
    Tournament& t = *h.tournament;
};

}  // namespace brevanto::testing
