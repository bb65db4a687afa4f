#include "standings/tie_breaks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/result_codes.h"

namespace brevanto {

namespace {

// A game for the performance rating.
bool IsGame(char code) { return MeaningOf(code).kind == ResultKind::kPlayed; }

// What one round adds to a performance sum, for an opponent of strength s.
std::int32_t PerformanceTerm(bool double_blitz, char code, std::int32_t s) {
    const ResultCodeMeaning& m = MeaningOf(code);
    const std::optional<std::int16_t>& term = double_blitz ? m.blitz_performance : m.performance;
    return term ? s + *term : 0;
}

std::int16_t ToInt16(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

// The median family: the sum of the opponents' scores less the k lowest and
// the k highest. Lows and highs are collected separately, so one value can be
// cut as both; a missing low counts 64 and a missing high 0 (every real score
// is below 64).
template <class Score>
std::int32_t MedianValue(const Tournament& t, int p, int k, Score score) {
    std::array<std::int32_t, 3> low{64, 64, 64};
    std::array<std::int32_t, 3> high{0, 0, 0};
    std::int32_t sum = 0;
    const PlayerRecord& pr = t.P(p);
    for (int r = 1; r <= t.rounds_complete; ++r) {
        int opp = pr.rounds[r].opponent;
        if (opp <= 0) continue;
        std::int32_t o = score(t, opp);
        sum += o;
        // Keep low[0..k-1] as the k smallest seen (ascending) and high[0..k-1]
        // as the k largest (descending).
        if (o < low[k - 1]) {
            int i = k - 1;
            while (i > 0 && low[i - 1] > o) {
                low[i] = low[i - 1];
                --i;
            }
            low[i] = o;
        }
        if (o > high[k - 1]) {
            int i = k - 1;
            while (i > 0 && high[i - 1] < o) {
                high[i] = high[i - 1];
                --i;
            }
            high[i] = o;
        }
    }
    for (int i = 0; i < k; ++i) sum -= low[i] + high[i];
    return sum;
}

// How many of each end Harkness cuts after R complete rounds.
int HarknessCut(int rounds) {
    if (rounds >= 13) return 3;
    if (rounds >= 9) return 2;
    return 1;
}

std::int32_t AverageOpposition(const Tournament& t, int p, const PerformanceTable& performance) {
    std::int32_t sum = 0;
    std::int32_t games = 0;
    const PlayerRecord& pr = t.P(p);
    for (int r = 1; r <= t.rounds_complete; ++r) {
        const RoundEntry& e = pr.rounds[r];
        if (!MeaningOf(e.result_code).win_draw_loss) continue;
        ++games;
        if (e.opponent > 0) sum += performance[e.opponent];
    }
    return games == 0 ? 0 : (2 * sum) / games;
}

}  // namespace

bool IsTieBreakMethod(char method) {
    return method != '\0' && kTieBreakMethods.find(method) != std::string_view::npos;
}

int AdjustedScore(const Tournament& t, int q) {
    const PlayerRecord& pr = t.P(q);
    int sum = 0;
    for (int r = 1; r <= t.rounds_complete; ++r) {
        const RoundEntry& e = pr.rounds[r];
        sum += MeaningOf(e.result_code).adjusted_by_points ? e.points : 1;
    }
    return sum;
}

int RawScore(const Tournament& t, int q) {
    const PlayerRecord& pr = t.P(q);
    int sum = 0;
    for (int r = 1; r <= t.rounds_complete; ++r) sum += pr.rounds[r].points;
    return sum;
}

std::int32_t CumulativeScore(const Tournament& t, int q) {
    const PlayerRecord& pr = t.P(q);
    std::int32_t sum = 0;
    for (int r = 1; r <= t.rounds_complete; ++r) {
        sum += pr.score_after_round[r];
        if (MeaningOf(pr.rounds[r].result_code).unplayed_win) sum -= 2;
    }
    return sum;
}

// The sum of `score` over the opponents `p` met in the complete rounds
// (Solkoff: their adjusted scores; opposition cumulative: their cumulative
// scores).
template <typename Score>
std::int32_t SumOverOpponents(const Tournament& t, int p, Score score) {
    std::int32_t sum = 0;
    for (int r = 1; r <= t.rounds_complete; ++r) {
        int opp = t.P(p).rounds[r].opponent;
        if (opp > 0) sum += score(t, opp);
    }
    return sum;
}

std::int16_t UnratedPerformance(const Tournament& t, int q) {
    if (q == 0) return 0;
    const PlayerRecord& pr = t.P(q);
    std::int32_t sum = 0;
    std::int32_t games = 0;
    for (int r = 1; r <= t.rounds_complete; ++r) {
        const RoundEntry& e = pr.rounds[r];
        sum += PerformanceTerm(t.double_blitz != 0, e.result_code, e.opponent_rating);
        if (IsGame(e.result_code)) ++games;
    }
    return games == 0 ? 0 : ToInt16(sum / games);
}

void ComputePerformanceRatings(const Tournament& t, bool keep_rating, PerformanceTable& out) {
    for (int p = 1; p <= t.player_count; ++p) {
        const PlayerRecord& pr = t.P(p);
        if (keep_rating && pr.rating > 1) {
            out[p] = pr.rating;
            continue;
        }
        std::int32_t sum = 0;
        std::int32_t games = 0;
        for (int r = 1; r <= t.rounds_complete; ++r) {
            const RoundEntry& e = pr.rounds[r];
            std::int32_t s = 0;
            if (e.opponent > 0) {
                s = e.opponent_rating > 1 && !t.P(e.opponent).EstimatedRating()
                        ? e.opponent_rating
                        : UnratedPerformance(t, e.opponent);
            }
            sum += PerformanceTerm(t.double_blitz != 0, e.result_code, s);
            if (IsGame(e.result_code)) ++games;
        }
        out[p] = games == 0 ? 0 : ToInt16(sum / games);
    }
}

std::int32_t TieBreakValue(const Tournament& t, char method, int p,
                           const PerformanceTable& performance) {
    switch (method) {
        case kHarkness: return MedianValue(t, p, HarknessCut(t.rounds_complete), AdjustedScore);
        case kModifiedMedian: return MedianValue(t, p, 1, RawScore);
        case kSolkoff: return SumOverOpponents(t, p, AdjustedScore);
        case kCumulative: return CumulativeScore(t, p);
        case kAverageOpposition:
        case kOppositionPerformance: return AverageOpposition(t, p, performance);
        case kOppositionCumulative: return SumOverOpponents(t, p, CumulativeScore);
        default: return 2 * static_cast<std::int32_t>(t.P(p).rating);
    }
}

namespace {

void ComputeTieBreakColumn(const Tournament& t, char method, TieBreakColumn& out) {
    PerformanceTable performance{};
    if (RatingTieBreak(method))
        ComputePerformanceRatings(t, method == kAverageOpposition, performance);
    for (int p = 1; p <= t.player_count; ++p) {
        std::int32_t v = TieBreakValue(t, method, p, performance);
        out[p] = static_cast<std::int16_t>(std::clamp<std::int32_t>(v, 0, INT16_MAX));
    }
}

// The ranks by score after round R, then each column in turn, then rank.
// Each player's score and first two column values are packed into one
// number whose order is theirs, so most comparisons read one number and no
// player record; later columns and the rank decide the rest. The rank makes
// the order total, so any correct sort gives it.
RankArray SortByScoreThen(const Tournament& t, const std::vector<const TieBreakColumn*>& columns) {
    const int n = t.player_count;
    const int R = t.rounds_complete;
    struct Entry {
        std::uint64_t key;  // score, first column, second column, 16 bits each
        std::int16_t rank;
    };
    // A 16-bit value as an unsigned field that keeps its order.
    auto field = [](int value) { return static_cast<std::uint64_t>(value + 32768) & 0xFFFF; };
    std::vector<Entry> entries(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        std::uint64_t key = field(R > 0 ? t.P(i).score_after_round[R] : 0);
        for (std::size_t c = 0; c < 2; ++c) key = key << 16 | field(c < columns.size() ? (*columns[c])[i] : 0);
        entries[static_cast<std::size_t>(i - 1)] = {key, static_cast<std::int16_t>(i)};
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.key != b.key) return a.key > b.key;
        for (std::size_t c = 2; c < columns.size(); ++c) {
            const int va = (*columns[c])[a.rank], vb = (*columns[c])[b.rank];
            if (va != vb) return va > vb;
        }
        return a.rank < b.rank;
    });
    RankArray order{};
    for (int i = 1; i <= n; ++i) order[i] = entries[static_cast<std::size_t>(i - 1)].rank;
    return order;
}

}  // namespace

void ComputeTieBreaks(Tournament& t, char method) { ComputeTieBreakColumn(t, method, t.tie_break_values); }

RankArray SortStandings(const Tournament& t) { return SortByScoreThen(t, {&t.tie_break_values}); }

std::optional<std::string> ParseTieBreakChain(std::string_view text) {
    std::string methods;
    std::size_t at = 0;
    while (true) {
        std::size_t comma = text.find(',', at);
        std::string_view item = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        if (item.size() != 1) return std::nullopt;
        char method = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
        if (!IsTieBreakMethod(method) || methods.find(method) != std::string::npos) return std::nullopt;
        methods += method;
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (methods.size() > 1 && methods.find(kNoTieBreaks) != std::string::npos) return std::nullopt;
    return methods;
}

TieBreakChain ComputeTieBreakChain(const Tournament& t, std::string_view methods) {
    TieBreakChain chain{std::string(methods), std::vector<TieBreakColumn>(methods.size())};
    for (std::size_t i = 0; i < methods.size(); ++i) ComputeTieBreakColumn(t, methods[i], chain.values[i]);
    return chain;
}

RankArray SortStandingsByChain(Tournament& t, const TieBreakChain& chain) {
    if (!chain.values.empty()) t.tie_break_values = chain.values[0];
    std::vector<const TieBreakColumn*> columns;
    for (const TieBreakColumn& column : chain.values) columns.push_back(&column);
    return SortByScoreThen(t, columns);
}

RankArray SortStandingsByTeam(const Tournament& t) {
    RankArray order{};
    const int n = t.player_count;
    for (int i = 1; i <= n; ++i) order[i] = static_cast<std::int16_t>(i);
    const int R = t.rounds_complete;
    if (R == 0) return order;
    auto after = [&](std::int16_t a, std::int16_t b) {
        std::string_view ta = t.P(a).team_code.View(), tb = t.P(b).team_code.View();
        if (ta != tb) return ta > tb;
        int sa = t.P(a).score_after_round[R], sb = t.P(b).score_after_round[R];
        if (sa != sb) return sa < sb;
        return t.tie_break_values[a] < t.tie_break_values[b];
    };
    ShellSort(order.data(), n, after);
    return order;
}

}  // namespace brevanto
