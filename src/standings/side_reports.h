// The rating-based reports of the report options: the best single upset of
// each player, his upsets summed over the event, and every player's
// performance rating. The arithmetic is plain code over the tournament; the
// screen and listing writers only format what it computed.
#pragma once

#include <array>
#include <cstdint>

#include "ui/app.h"
#include "reports/listing.h"
#include "standings/tie_breaks.h"

namespace brevanto {

// Upset points per rank, [1..player_count], in half points (0 or more).
using UpsetTable = std::array<std::int32_t, kMaxPlayers + 1>;

// What player p earned in round r as an upset, in half points: the points
// of a W, D, & or $ times the rating difference, when p is rated (above 0,
// not an estimate), the rating stored for the opponent is higher than p's,
// and the opponent's rating is not an estimate. 0 otherwise (forfeits, byes,
// lower or equal opponents, no opponent).
std::int32_t RoundUpsetValue(const Tournament& t, int p, int r);
// Each player's sum of round values over rounds 1..R.
void ComputeCumulativeUpsets(const Tournament& t, UpsetTable& upsets);
// Each player's largest round value over rounds 1..R (0 when none).
void ComputeBestUpsets(const Tournament& t, UpsetTable& upsets);
// The ranks by descending upset value (the one Shell sort; equal values
// stay where it leaves them), [1..player_count]. Rank order while R is 0.
RankArray SortUpsets(const Tournament& t, const UpsetTable& upsets);
// How many leading positions of `order` have a value above 0, at most 10.
int ListedUpsets(const Tournament& t, const UpsetTable& upsets, const RankArray& order);

// The U (individual) and C (cumulative) reports: destination, computation,
// then the screen or the open listing.
void UpsetReport(App& app, bool individual);
// The P report.
void PerformanceReport(App& app);

// The writers, on the order and values computed above.
void ShowUpsets(App& app, const UpsetTable& upsets, const RankArray& order, bool individual);
void DumpUpsets(App& app, Listing& out, const UpsetTable& upsets, const RankArray& order, bool individual);
void ShowPerformanceRatings(App& app, const PerformanceTable& performance);
void DumpPerformanceRatings(App& app, Listing& out, const PerformanceTable& performance);

}  // namespace brevanto
