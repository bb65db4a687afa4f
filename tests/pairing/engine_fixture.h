// Small events built directly in code for the engine tests: players added
// in rank order, rounds opened and results written as the dialogue and the
// results screen would.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/tournament.h"
#include "pairing/engine.h"
#include "pairing/engine_events.h"

namespace brevanto::testing {

class Event {
public:
    explicit Event(int coin_toss = 1) : t_(std::make_unique<Tournament>()) {
        ResetTournament(*t_, coin_toss);
        SetOptionDefaults(t_->options, false);
    }

    Tournament& t() { return *t_; }
    PlayerRecord& P(int rank) { return t_->P(rank); }

    int Add(const std::string& name, int rating, const std::string& club = "",
            const std::string& team = "", int kind = 0) {
        auto rec = NewPlayerRecord();
        rec->name = name;
        rec->rating = static_cast<std::int16_t>(rating);
        rec->club = club;
        rec->team_code = team;
        rec->kind_code = static_cast<std::uint8_t>(kind);
        rec->result_in = 1;
        return AppendPlayer(*t_, std::move(rec));
    }
    // n players "P1".."Pn" rated 2000, 1990, ... (rank order = rating order).
    void AddField(int n, int top = 2000, int step = 10) {
        for (int i = 1; i <= n; ++i) Add("P" + std::to_string(i), top - step * (i - 1));
    }

    // Writes a finished game of `round` as the results screen would; code
    // is the white player's result: 'W', 'L' or 'D'.
    void Game(int round, int white, int black, char code) {
        int pw = code == 'W' ? 2 : code == 'D' ? 1 : 0;
        Entry(round, white, black, +1, pw, code);
        Entry(round, black, white, -1, 2 - pw, code == 'W' ? 'L' : code == 'L' ? 'W' : 'D');
    }
    // A round without a game (bye, or unplayed) worth `points`.
    void NoGame(int round, int player, int points, char code = 'U', int color = 0) {
        Entry(round, player, 0, color, points, code);
    }
    // Records that x met y in `round` without colour or points (a bar and
    // nothing else).
    void Met(int round, int x, int y) {
        P(x).rounds[round].opponent = static_cast<std::int16_t>(y);
        P(y).rounds[round].opponent = static_cast<std::int16_t>(x);
    }
    // Marks rounds 1..r as played: current round and rounds complete.
    void Played(int r) {
        t_->current_round = static_cast<std::int16_t>(r);
        t_->rounds_complete = static_cast<std::int16_t>(r);
    }

    // Opens round R + 1 as the dialogue does (R = current round).
    void Open() { OpenNextRound(*t_); }
    // Opens and pairs the next round; the table is left as the engine made it.
    void Pair() {
        Open();
        PairRound(*t_);
    }

    // The engine's entries in table order: {white, black}, black -2 for a bye.
    std::vector<std::pair<int, int>> Boards() const {
        std::vector<std::pair<int, int>> out;
        for (int e = 1; e < t_->next_board; ++e) out.emplace_back(t_->pairing[e].white, t_->pairing[e].black);
        return out;
    }
    // The games as unordered pairs {lower rank, higher rank}, in table order.
    std::vector<std::pair<int, int>> Games() const {
        std::vector<std::pair<int, int>> out;
        for (auto [w, b] : Boards())
            if (b > 0) out.emplace_back(std::min(w, b), std::max(w, b));
        return out;
    }
    std::set<std::pair<int, int>> GameSet() const {
        auto g = Games();
        return {g.begin(), g.end()};
    }

private:
    void Entry(int round, int player, int opponent, int color, int points, char code) {
        PlayerRecord& p = P(player);
        RoundEntry& e = p.rounds[round];
        e.opponent = static_cast<std::int16_t>(opponent);
        e.opponent_rating = opponent ? P(opponent).rating : 0;
        e.color = static_cast<std::int16_t>(color);
        e.points = static_cast<std::int16_t>(points);
        e.result_code = code;
        p.score = static_cast<std::int16_t>(p.score + points);
        p.score_after_round[round] = p.score;
    }

    std::unique_ptr<Tournament> t_;
};

}  // namespace brevanto::testing
