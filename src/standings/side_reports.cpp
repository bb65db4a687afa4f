/*
 * Turns the completed rounds into upset and performance listings. Each report stops early without
 * players or completed rounds, asks for a destination, fills a table indexed by rank, and hands it
 * to a screen or a listing writer. Upsets are also sorted into an order array, and both upset
 * writers cut it with ListedUpsets, so screen and paper show the same players; performance ratings
 * stay in rank order.
 */
#include "standings/side_reports.h"

#include <algorithm>
#include <limits>
#include <string>

#include "model/result_codes.h"
#include "ui/toolkit.h"
#include "reports/format.h"
#include "reports/list_reports.h"

namespace brevanto {

namespace {

// The start of a list line: number, dotted name and one more dot, then the
// rating in 4 columns followed by `blanks` blanks, or "unr." and as many.
std::string RatedNameField(const PlayerRecord& pr, int number, int blanks) {
    // Rating and "unr." both take four columns, so the figures that follow line up. `blanks` must
    // not be negative: the cast to size_t would turn it into a huge length.
    std::string line = RightAligned(number, 3) + " " + DottedName(pr.name.View()) + ".";
    line += pr.HasRating() ? RightAligned(pr.rating, 4) : std::string("unr.");
    return line + std::string(static_cast<std::size_t>(blanks), ' ');
}

const char* UpsetTitle(bool individual) {
    return individual ? "Best Individual Upsets" : "Best Cumulative Upsets";
}

// The short upset list never breaks a page.
constexpr int kNoPageBreak = std::numeric_limits<int>::max();

}  // namespace

// The tests run in a needed order: the round range before rounds[r] is read, and a positive
// opponent before t.P looks him up. The difference uses the opponent's rating stored with the
// round, while the estimate test reads his current record. With PlayedPoints at 2, a 1500 player
// against a stored 1700 earns 2 * 200 = 400 half points.
std::int32_t RoundUpsetValue(const Tournament& t, int p, int r) {
    const PlayerRecord& pr = t.P(p);
    if (!pr.HasRating() || r < 1 || r > t.rounds_complete) return 0;
    const RoundEntry& e = pr.rounds[r];
    if (e.opponent <= 0 || e.opponent_rating <= pr.rating || t.P(e.opponent).EstimatedRating()) return 0;
    return PlayedPoints(e.result_code) * static_cast<std::int32_t>(e.opponent_rating - pr.rating);
}

void ComputeCumulativeUpsets(const Tournament& t, UpsetTable& upsets) {
    upsets.fill(0);
    for (int p = 1; p <= t.player_count; ++p)
        for (int r = 1; r <= t.rounds_complete; ++r) upsets[p] += RoundUpsetValue(t, p, r);
}

void ComputeBestUpsets(const Tournament& t, UpsetTable& upsets) {
    upsets.fill(0);
    for (int p = 1; p <= t.player_count; ++p)
        for (int r = 1; r <= t.rounds_complete; ++r) upsets[p] = std::max(upsets[p], RoundUpsetValue(t, p, r));
}

RankArray SortUpsets(const Tournament& t, const UpsetTable& upsets) {
    RankArray order{};
    const int n = t.player_count;
    for (int i = 1; i <= n; ++i) order[i] = static_cast<std::int16_t>(i);
    if (t.rounds_complete == 0) return order;
    // The predicate holds when a has the smaller value and so belongs after b, which gives the
    // descending order ListedUpsets relies on.
    ShellSort(order.data(), n, [&](std::int16_t a, std::int16_t b) { return upsets[a] < upsets[b]; });
    return order;
}

// Counting stops at the first value that is not positive, so `order` must already be descending:
// values 300, 120, 0 give 2. The player count is tested before order[n + 1] is read.
int ListedUpsets(const Tournament& t, const UpsetTable& upsets, const RankArray& order) {
    int n = 0;
    while (n < 10 && n < t.player_count && upsets[order[n + 1]] > 0) ++n;
    return n;
}

void UpsetReport(App& app, bool individual) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.player_count == 0 || t.rounds_complete == 0) return;
    OutputDestination dest = PickDestination(app);
    if (dest == OutputDestination::kCancelled) return;
    UpsetTable upsets{};
    if (individual)
        ComputeBestUpsets(t, upsets);
    else
        ComputeCumulativeUpsets(t, upsets);
    const RankArray order = SortUpsets(t, upsets);
    // Both lambdas hold references to the local table and order, so they have to run before this
    // function returns.
    ShowOrWrite(
        app, dest, [&] { ShowUpsets(app, upsets, order, individual); },
        [&](Listing& out) { DumpUpsets(app, out, upsets, order, individual); });
}

void ShowUpsets(App& app, const UpsetTable& upsets, const RankArray& order, bool individual) {
    Tournament& t = app.t;
    Screen& s = app.scr();
    SetWindow(app, kFullScreen);
    s.ClearWindow();
    SetColorRole(app, kHeader);
    WriteAt(app, Centered(UpsetTitle(individual)), 1, 1);
    // The heading starts one column left of the text window and has one more leading blank than
    // the printed heading, which puts "Name" in column 25, above the names.
    s.GotoXY(20, 7);
    s.Write("     Name                 rtng  upset pnts\r\n");
    SetColorRole(app, kNormal);
    DrawFrame(s, 20, 8, 61, 19, kSingleFrame);
    // Eleven rows for at most ten lines: every line ends with a line break, and the one after the
    // tenth still has a row to land on.
    SetWindow(app, Rect{21, 9, 60, 19});
    const int listed = ListedUpsets(t, upsets, order);
    for (int i = 1; i <= listed; ++i) {
        const int p = order[i];
        // The number shown is the place i in the upset order, not the player's rank p.
        s.Write(RatedNameField(t.P(p), i, 3) + FormatHalves(upsets[p], 7, 1) + "\r\n");
    }
    SetWindow(app, kFullScreen);
    SetColorRole(app, kHeader);
    PromptLine(app, Centered("ESC - Main menu"));
    HideCursor(app);
    while (app.con.ReadKey() != key::kEscape) {
    }
    SetColorRole(app, kNormal);
    t.message_line.clear();
}

void DumpUpsets(App& app, Listing& out, const UpsetTable& upsets, const RankArray& order, bool individual) {
    Tournament& t = app.t;
    t.message_line.clear();
    out.BeginListing();
    out.Line();
    out.Line();
    out.Line(Centered(t.tournament_title.Str() + " " + UpsetTitle(individual)));
    out.Line();
    out.Line();
    out.Line("    Name                 rtng  upset pnts.");
    out.Line();
    // Must match the heading lines written above: two blank, the title, two blank, the column
    // heads and one blank make seven.
    out.SetHeadingLines(7);
    const int listed = ListedUpsets(t, upsets, order);
    for (int i = 1; i <= listed; ++i) {
        // A false result ends the writer at once, without reaching EndListing.
        if (!out.BeforeItem(kNoPageBreak)) return;
        const int p = order[i];
        // Four blanks and a width of 6 fill the same ten columns as the screen's three blanks and
        // width of 7.
        out.Line(RatedNameField(t.P(p), i, 4) + FormatHalves(upsets[p], 6, 1));
        out.ItemSpacing();
    }
    out.EndListing();
}

void PerformanceReport(App& app) {
    Tournament& t = app.t;
    t.message_line.clear();
    if (t.player_count == 0 || t.rounds_complete == 0) return;
    OutputDestination dest = PickDestination(app);
    if (dest == OutputDestination::kCancelled) return;
    // Every player, rated or not, gets the performance of his own games.
    PerformanceTable performance{};
    ComputePerformanceRatings(t, false, performance);
    ShowOrWrite(
        app, dest, [&] { ShowPerformanceRatings(app, performance); },
        [&](Listing& out) { DumpPerformanceRatings(app, out, performance); });
}

void ShowPerformanceRatings(App& app, const PerformanceTable& performance) {
    Tournament& t = app.t;
    DrawListFrame(app, 20, "     Name                 rtng  perf rtng", 20, 60);
    // Here i is both the rank and the number shown, as nothing is sorted. The rating is written
    // without padding, unlike the printed column, which is right-aligned in 4.
    PageLines(app, t.player_count,
              [&](int i) { return RatedNameField(t.P(i), i, 3) + std::to_string(performance[i]); });
    t.message_line.clear();
}

void DumpPerformanceRatings(App& app, Listing& out, const PerformanceTable& performance) {
    Tournament& t = app.t;
    t.message_line.clear();
    out.BeginListing();
    out.Line();
    out.Line();
    out.Line(Centered(t.tournament_title.Str() + " Performance Ratings"));
    out.Line();
    out.Line();
    out.Line("    Name                 rtng  perf rtng");
    out.Line();
    out.SetHeadingLines(7);
    for (int i = 1; i <= t.player_count; ++i) {
        // Uses the default page limit, unlike the upset list, because this one runs through all
        // players and can outgrow a page.
        if (!out.BeforeItem()) return;
        out.Line(RatedNameField(t.P(i), i, 3) + RightAligned(performance[i], 4));
        out.ItemSpacing();
    }
    out.EndListing();
}

}  // namespace brevanto
