// Small hand-built events for the standings tests: players, round entries
// with opponents, colours, points and result codes, the running scores and
// the round counters, written straight into the tournament state.
#pragma once

#include <string>

#include "model/tournament.h"
#include "support/test_support.h"

namespace brevanto::testing {

class EventBuilder {
public:
    explicit EventBuilder(Tournament& t) : t_(t) {}

    int Player(const std::string& name, int rating, const std::string& team = "   ", int kind = 0) {
        int p = AddPlayer(t_, name, rating, team);
        t_.P(p).kind_code = static_cast<std::uint8_t>(kind);
        return p;
    }

    // One side of a round: player p met `opponent` (0 for none) with code and
    // colour; points from the code (as in a normal event) unless given.
    void Entry(int r, int p, int opponent, char code, int color = 0, int points = -1) {
        RoundEntry& e = t_.P(p).rounds[r];
        e.opponent = static_cast<std::int16_t>(opponent);
        e.opponent_rating = opponent > 0 ? t_.P(opponent).rating : 0;
        e.color = static_cast<std::int16_t>(color);
        e.result_code = code;
        e.points = static_cast<std::int16_t>(points >= 0 ? points : PointsOf(code, false));
    }
    // A game: white's code and black's code (W/L, D/D, X/F, double blitz &/D,
    // $/L, W/W; blank for a result not yet in).
    void Game(int r, int white, int black, char white_code, char black_code) {
        Entry(r, white, black, white_code, +1);
        Entry(r, black, white, black_code, -1);
    }
    // A bye or a missed round: B, H or U.
    void Bye(int r, int p, char code) { Entry(r, p, 0, code); }

    // Sets the round counters and every player's running scores through
    // `current_round` (Score includes the round in progress).
    void Finish(int rounds_complete, int current_round) {
        t_.rounds_complete = static_cast<std::int16_t>(rounds_complete);
        t_.current_round = static_cast<std::int16_t>(current_round);
        t_.round_complete = rounds_complete == current_round;
        t_.pairing_open = rounds_complete != current_round;
        for (int p = 1; p <= t_.player_count; ++p) {
            PlayerRecord& pr = t_.P(p);
            int sum = 0;
            for (int r = 1; r <= current_round; ++r) {
                sum += pr.rounds[r].points;
                pr.score_after_round[r] = static_cast<std::int16_t>(sum);
            }
            pr.score = static_cast<std::int16_t>(sum);
        }
    }

private:
    Tournament& t_;
};

}  // namespace brevanto::testing
