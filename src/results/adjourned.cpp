#include "results/adjourned.h"

#include <algorithm>

#include "results/result_entry.h"

namespace brevanto {

bool IsAdjourned(const Tournament& t, int rank, int round) {
    for (int i = 1; i <= t.adjourned_count; ++i)
        if (t.adjourned[i].white == rank && t.adjourned[i].round == round) return true;
    return false;
}

bool AdjournGame(Tournament& t, int white, int black, int white_value, int black_value) {
    if (AdjournedListFull(t)) return false;
    const int n = t.current_round;
    if (t.P(white).result_in) ClearResult(t, white, black);
    for (auto [rank, v] : {std::pair{white, white_value}, std::pair{black, black_value}}) {
        PlayerRecord& p = t.P(rank);
        p.score = static_cast<std::int16_t>(p.score + v);
        p.rounds[n].points = static_cast<std::int16_t>(v);
        p.result_in = 1;
        p.score_after_round[n] = p.score;
        p.rounds[n].result_code = v == 2 ? 'W' : 'D';
        p.round_mark = v == 2 ? '1' : kHalfSign;
        CarryScoreForward(p, n);
    }
    ++t.adjourned_count;
    t.adjourned[t.adjourned_count] = {static_cast<std::int16_t>(white), static_cast<std::int16_t>(black),
                                      static_cast<std::int16_t>(n)};
    CountResult(t, +1);
    return true;
}

void RecordAdjournedResult(Tournament& t, int index, int white_points) {
    if (index < 1 || index > t.adjourned_count) return;
    const AdjournedGame game = t.adjourned[index];
    const int r = game.round;
    // Running scores are corrected up to the round after the last complete
    // one, but never past the current round: later rounds hold no score yet.
    const int last = std::min({t.rounds_complete + 1, static_cast<int>(t.current_round), kMaxRounds});
    for (auto [rank, final_points] : {std::pair{static_cast<int>(game.white), white_points},
                                      std::pair{static_cast<int>(game.black), 2 - white_points}}) {
        PlayerRecord& p = t.P(rank);
        const int d = p.rounds[r].points - final_points;
        for (int i = r; i <= last; ++i) {
            // The current round's slot holds a score once his result is in,
            // or when his score was carried into it (withdrawn, unpaired);
            // a result entered later starts from the corrected Score.
            if (i == t.current_round && i != r && !p.result_in && !ScoreCarried(p.rounds[i])) continue;
            p.score_after_round[i] = static_cast<std::int16_t>(p.score_after_round[i] - d);
        }
        p.rounds[r].result_code = final_points == 0 ? 'L' : final_points == 1 ? 'D' : 'W';
        p.rounds[r].points = static_cast<std::int16_t>(final_points);
        p.score = static_cast<std::int16_t>(p.score - d);
        CarryScoreForward(p, last);
        if (r == t.current_round) p.round_mark = final_points == 0 ? '0' : final_points == 1 ? kHalfSign : '1';
    }
    for (int i = index; i < t.adjourned_count; ++i) t.adjourned[i] = t.adjourned[i + 1];
    t.adjourned[t.adjourned_count] = {};
    --t.adjourned_count;
}

}  // namespace brevanto
