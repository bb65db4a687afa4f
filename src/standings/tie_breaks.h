// Scores after the last complete round, the eight tie-break methods, the
// performance ratings they rest on, and the standings orders. Plain code over
// the tournament: no screen, no keyboard.
//
// Everything here reads rounds 1..R only, R = t.rounds_complete: results
// already entered for a round in progress count nowhere. Scores are half
// points.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"

namespace brevanto {

// One signed 16-bit performance rating per rank, [1..player_count].
using PerformanceTable = std::array<std::int16_t, kMaxPlayers + 1>;

// The tie-break methods by their menu letters.
inline constexpr char kNoTieBreaks = 'N';
// The letters of the eight methods, in the menu's order.
inline constexpr std::string_view kTieBreakMethods = "NHMSCAPO";
inline constexpr char kHarkness = 'H';
inline constexpr char kModifiedMedian = 'M';
inline constexpr char kSolkoff = 'S';
inline constexpr char kCumulative = 'C';
inline constexpr char kAverageOpposition = 'A';
inline constexpr char kOppositionPerformance = 'P';
inline constexpr char kOppositionCumulative = 'O';

// True for a letter of the menu.
bool IsTieBreakMethod(char method);
// Methods whose values are ratings (twice the average) and are shown as whole
// numbers; the others are half points shown with one decimal.
inline bool RatingTieBreak(char method) {
    return method == kAverageOpposition || method == kOppositionPerformance;
}

// q's points over rounds 1..R, where every round other than a W or an L
// counts a half point (unplayed rounds of an opponent count as draws).
int AdjustedScore(const Tournament& t, int q);
// q's points over rounds 1..R.
int RawScore(const Tournament& t, int q);
// The sum of q's running scores after rounds 1..R, less a point for every
// round he won by a full-point bye or a forfeit.
std::int32_t CumulativeScore(const Tournament& t, int q);

// q's performance from his own stored opponent ratings, taken as they stand;
// 0 for q = 0 and for a player without games.
std::int16_t UnratedPerformance(const Tournament& t, int q);
// Every player's performance rating. With `keep_rating` a player rated above
// 1 keeps his rating. An opponent's strength is the rating stored with the
// game when it is above 1 and the opponent's rating is not an estimate,
// otherwise the opponent's UnratedPerformance.
void ComputePerformanceRatings(const Tournament& t, bool keep_rating, PerformanceTable& out);

// The value of `method` for player p (before it is stored), in the method's
// units: half points for H, M, S, C, O; twice the rating for N; twice the
// average rating for A and P, which read `performance`.
std::int32_t TieBreakValue(const Tournament& t, char method, int p,
                           const PerformanceTable& performance);
// Fills t.tie_break_values[1..player_count] with `method`, each value kept
// within 0..32767.
void ComputeTieBreaks(Tournament& t, char method);

// One method's stored values, [1..player_count], each within 0..32767.
using TieBreakColumn = std::array<std::int16_t, kMaxPlayers + 1>;

// Several tie breaks applied in order: the standings are sorted by score,
// then the first method's value, then the second's, and so on, then rank.
// `methods` holds menu letters other than N, none twice; values[i] is the
// column of methods[i], each computed as ComputeTieBreaks does.
struct TieBreakChain {
    std::string methods;
    std::vector<TieBreakColumn> values;
};

// The chain US events commonly print, the live pages' default.
inline constexpr std::string_view kUsualTieBreakChain = "MSCO";

// The chain a director writes, letters separated by commas ("M,S,C,O", any
// case), as its letters ("MSCO"). A single letter, N included, is that
// method alone; nothing for an empty text, an unknown or repeated letter,
// or N among others.
std::optional<std::string> ParseTieBreakChain(std::string_view text);
// The values of every method of `methods` (letters as ParseTieBreakChain
// gives them) over rounds 1..R.
TieBreakChain ComputeTieBreakChain(const Tournament& t, std::string_view methods);
// Each sort below returns the standings order: the ranks in order of
// place, [1..player_count].

// The standings order by the chain: by score after round R (ignored while
// R is 0), then each column in turn, then rank. It also leaves the first
// column in t.tie_break_values, where the sorts below look. The live pages
// and the command line call this with the event's state; a one-letter
// chain gives the order SortStandings gives.
RankArray SortStandingsByChain(Tournament& t, const TieBreakChain& chain);

// By score after round R (ignored while R is 0), then t.tie_break_values,
// then rank.
RankArray SortStandings(const Tournament& t);
// Team by team: by team code, then score after round R, then
// t.tie_break_values, equals left where the sort puts them. Rank order
// while R is 0.
RankArray SortStandingsByTeam(const Tournament& t);

// The one Shell sort every ordering of players and teams uses: gaps n div 2,
// n div 4, ... 1; two entries one gap apart are exchanged, stepping back by
// the gap, only while the earlier must come after the later. Entries are
// a[1..n].
template <class T, class OutOfOrder>
void ShellSort(T* a, int n, OutOfOrder out_of_order) {
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            for (int j = i - gap; j > 0 && out_of_order(a[j], a[j + gap]); j -= gap) {
                T x = a[j];
                a[j] = a[j + gap];
                a[j + gap] = x;
            }
        }
    }
}

}  // namespace brevanto
