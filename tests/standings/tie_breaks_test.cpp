// The tie-break arithmetic and the standings orders on small hand-built
// events.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "reports/format.h"
#include "support/event_builder.h"
#include "standings/tie_breaks.h"

namespace brevanto::testing {
namespace {

struct Event {
    std::unique_ptr<Tournament> t = NewTournament();
    EventBuilder b{*t};
    PerformanceTable perf{};
    std::int32_t Value(char method, int p) {
        if (RatingTieBreak(method)) ComputePerformanceRatings(*t, method == kAverageOpposition, perf);
        return TieBreakValue(*t, method, p, perf);
    }
    int Stored(char method, int p) {
        ComputeTieBreaks(*t, method);
        return t->tie_break_values[p];
    }
};

// Player 1 meets player r + 1 in round r (a draw); that opponent wins r - 1
// of his other rounds, so the opponents' adjusted scores are 1, 3, 5, ...,
// 2R - 1 and Harkness leaves R * (R - 2k) once k are cut from each end.
struct HarknessCase {
    int rounds;
    bool next_round_in_progress;
    int expected;  // half points
};

class HarknessCut : public ::testing::TestWithParam<HarknessCase> {};

TEST_P(HarknessCut, CutsByCompleteRounds) {
    const HarknessCase c = GetParam();
    Event e;
    const int rounds = c.rounds + (c.next_round_in_progress ? 1 : 0);
    e.b.Player("Target", 1500);
    for (int j = 1; j <= rounds; ++j) e.b.Player("Opp" + std::to_string(j), 1500);
    const int dummy = e.b.Player("Dummy", 1500);
    for (int r = 1; r <= rounds; ++r) {
        e.b.RawGame(r, 1, r + 1, 'D', 'D');
        int wins = r - 1;
        for (int rr = 1; rr <= rounds; ++rr) {
            if (rr == r) continue;
            e.b.RawEntry(rr, r + 1, dummy, wins-- > 0 ? 'W' : 'L');
        }
    }
    // With the next round in progress its results are in but count nowhere.
    e.b.RawFinish(c.rounds, rounds);
    EXPECT_EQ(e.Stored(kHarkness, 1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rounds, HarknessCut,
                         ::testing::Values(HarknessCase{1, false, 0},     // 1 cut as low and as high
                                           HarknessCase{3, false, 3},     // 1 3 5 -> 3
                                           HarknessCase{8, false, 48},    // one from each end
                                           HarknessCase{8, true, 48},     // round 9 in progress: still one
                                           HarknessCase{9, false, 45},    // two from each end
                                           HarknessCase{12, false, 96},
                                           HarknessCase{13, false, 91},   // three from each end
                                           HarknessCase{14, false, 112}));

TEST(TieBreaks, SingleOpponentIsCutAsLowAndHigh) {
    Event e;
    e.b.Player("A", 1500);
    e.b.Player("B", 1500);
    e.b.Player("C", 1500);
    e.b.RawGame(1, 1, 2, 'W', 'L');
    e.b.RawBye(1, 3, 'B');
    e.b.RawBye(2, 1, 'B');
    e.b.RawGame(2, 2, 3, 'W', 'L');
    e.b.RawBye(3, 1, 'H');
    e.b.RawGame(3, 3, 2, 'W', 'L');
    e.b.RawFinish(3, 3);
    // Player 1 met only player 2 (adjusted score 2): 2 - 2 - 2 < 0.
    EXPECT_EQ(e.Value(kHarkness, 1), -2);
    EXPECT_EQ(e.Stored(kHarkness, 1), 0);
    EXPECT_EQ(e.Stored(kModifiedMedian, 1), 0);
    // Solkoff keeps the one term.
    EXPECT_EQ(e.Stored(kSolkoff, 1), 2);
}

TEST(TieBreaks, NoOpponentAtAllGivesZero) {
    Event e;
    e.b.Player("A", 1500);
    e.b.RawBye(1, 1, 'B');
    e.b.RawBye(2, 1, 'U');
    e.b.RawFinish(2, 2);
    for (char m : std::string("HMSO")) EXPECT_EQ(e.Stored(m, 1), 0) << m;
    EXPECT_EQ(e.Stored(kCumulative, 1), 2 + 2 - 2);
}

// Player 1 draws with 2, 3, 4 and 5 in rounds 1 to 4. Their other rounds:
// 2 a forfeit win, 3 a full-point bye, 4 a round missed, 5 a real win.
struct OpponentsEvent : Event {
    OpponentsEvent() {
        for (const char* n : {"P", "Forfeiter", "Byer", "Misser", "Winner", "Dummy"}) b.Player(n, 1500);
        const int dummy = 6;
        for (int r = 1; r <= 4; ++r) b.RawGame(r, 1, r + 1, 'D', 'D');
        b.RawEntry(2, 2, dummy, 'X');
        b.RawEntry(3, 2, dummy, 'L');
        b.RawEntry(4, 2, dummy, 'L');
        b.RawBye(1, 3, 'B');
        b.RawEntry(3, 3, dummy, 'L');
        b.RawEntry(4, 3, dummy, 'L');
        b.RawBye(1, 4, 'U');
        b.RawEntry(2, 4, dummy, 'L');
        b.RawEntry(4, 4, dummy, 'L');
        b.RawEntry(1, 5, dummy, 'W');
        b.RawEntry(2, 5, dummy, 'L');
        b.RawEntry(3, 5, dummy, 'L');
        b.RawFinish(4, 4);
    }
};

TEST(TieBreaks, UnplayedRoundsCountHalfInHarknessAndSolkoffButRealPointsInMedian) {
    OpponentsEvent e;
    const Tournament& t = *e.t;
    struct Row {
        int q, adjusted, raw;
    };
    for (Row row : {Row{2, 2, 3}, Row{3, 2, 3}, Row{4, 2, 1}, Row{5, 3, 3}}) {
        EXPECT_EQ(AdjustedScore(t, row.q), row.adjusted) << row.q;
        EXPECT_EQ(RawScore(t, row.q), row.raw) << row.q;
    }
    EXPECT_EQ(e.Stored(kSolkoff, 1), 2 + 2 + 2 + 3);
    EXPECT_EQ(e.Stored(kHarkness, 1), 9 - 2 - 3);
    EXPECT_EQ(e.Stored(kModifiedMedian, 1), 10 - 1 - 3);
}

TEST(TieBreaks, DoubleBlitzDollarAmpersandAndDrawCountHalfInAdjustedScore) {
    Event e;
    e.t->double_blitz = 1;
    e.b.Player("A", 1500);
    e.b.Player("B", 1500);
    e.b.Player("C", 1500);
    e.b.RawGame(1, 1, 2, '$', 'L');
    e.b.RawGame(2, 1, 3, '&', 'D');
    e.b.RawGame(3, 1, 2, 'D', '&');
    e.b.RawFinish(3, 3);
    EXPECT_EQ(AdjustedScore(*e.t, 1), 3);
    EXPECT_EQ(RawScore(*e.t, 1), 4 + 3 + 1);
}

TEST(TieBreaks, CumulativeSubtractsAPointPerByeOrForfeitWin) {
    Event e;
    e.b.Player("Bye then losses", 1500);
    e.b.Player("Forfeit", 1500);
    e.b.Player("Dummy", 1500);
    e.b.RawBye(1, 1, 'B');
    for (int r = 2; r <= 4; ++r) e.b.RawEntry(r, 1, 3, 'L');
    e.b.RawEntry(1, 2, 3, 'X');
    e.b.RawEntry(2, 2, 3, 'W');
    e.b.RawEntry(3, 2, 3, 'D');
    e.b.RawEntry(4, 2, 3, 'H', 0, 1);
    e.b.RawFinish(4, 4);
    // Running scores 1, 1, 1, 1: 4 points less 1.
    EXPECT_EQ(CumulativeScore(*e.t, 1), 6);
    EXPECT_EQ(e.Stored(kCumulative, 1), 6);
    // Running scores 1, 2, 2.5, 3: 8.5 less 1.
    EXPECT_EQ(e.Stored(kCumulative, 2), 2 + 4 + 5 + 6 - 2);
}

TEST(TieBreaks, OppositionCumulativeCountsAnOpponentMetTwiceTwice) {
    Event e;
    e.b.Player("A", 1500);
    e.b.Player("B", 1500);
    e.b.RawGame(1, 1, 2, 'W', 'L');
    e.b.RawGame(2, 2, 1, 'W', 'L');
    e.b.RawFinish(2, 2);
    // B's running scores 0, 1: cumulative 1 point, counted twice.
    EXPECT_EQ(e.Stored(kOppositionCumulative, 1), 4);
}

TEST(Performance, Examples) {
    {
        Event e;
        e.b.Player("A", 1800);
        e.b.Player("B", 1500);
        e.b.RawGame(1, 1, 2, 'W', 'L');
        e.b.RawFinish(1, 1);
        ComputePerformanceRatings(*e.t, false, e.perf);
        EXPECT_EQ(e.perf[1], 1900);
        EXPECT_EQ(e.perf[2], 1400);
    }
    {
        Event e;
        e.b.Player("A", 0);
        e.b.Player("B", 1500);
        e.b.Player("C", 1700);
        e.b.RawGame(1, 1, 2, 'W', 'L');
        e.b.RawGame(2, 3, 1, 'W', 'L');
        e.b.RawFinish(2, 2);
        ComputePerformanceRatings(*e.t, false, e.perf);
        EXPECT_EQ(e.perf[1], 1600);
        EXPECT_EQ(UnratedPerformance(*e.t, 1), 1600);
        EXPECT_EQ(UnratedPerformance(*e.t, 0), 0);
    }
    {
        Event e;
        e.t->double_blitz = 1;
        e.b.Player("A", 1700);
        e.b.Player("B", 1600);
        e.b.RawGame(1, 1, 2, 'W', 'W');
        e.b.RawFinish(1, 1);
        ComputePerformanceRatings(*e.t, false, e.perf);
        EXPECT_EQ(e.perf[1], 1600);
    }
}

TEST(Performance, EstimatedOrUnratedOpponentEntersWithHisOwnPerformance) {
    Event e;
    e.b.Player("A", 1500);
    e.b.Player("Estimated", 1700, "   ", kEstimatedRating);
    e.b.Player("Unrated", 0);
    e.b.RawGame(1, 1, 2, 'W', 'L');  // 2's stored opponent: 1500, lost: 1100
    e.b.RawGame(2, 3, 1, 'D', 'D');  // 3's stored opponent: 1500, drew: 1500
    e.b.RawBye(1, 3, 'U');
    e.b.RawBye(2, 2, 'B');
    e.b.RawFinish(2, 2);
    ComputePerformanceRatings(*e.t, false, e.perf);
    EXPECT_EQ(e.perf[1], (1100 + 400 + 1500) / 2);
    // Kept ratings: the estimate is kept because it is above 1.
    ComputePerformanceRatings(*e.t, true, e.perf);
    EXPECT_EQ(e.perf[2], 1700);
    EXPECT_EQ(e.perf[3], 1500);
}

TEST(TieBreaks, AverageOppositionCountsOnlyWinsDrawsAndLosses) {
    Event e;
    e.b.Player("A", 1800);
    e.b.Player("B", 1500);
    e.b.Player("C", 1900);
    e.b.Player("D", 1601);
    e.b.RawGame(1, 1, 2, 'W', 'L');
    e.b.RawGame(2, 1, 3, 'X', 'F');
    e.b.RawGame(3, 4, 1, 'D', 'D');
    e.b.RawFinish(3, 3);
    // A: (1500 + 1601) over two games, twice: 3101, shown 1551.
    EXPECT_EQ(e.Stored(kAverageOpposition, 1), 3101);
    EXPECT_EQ(FormatHalves(3101, 4, 0), "1551");
    // P: the opponents' performances, 1800 - 400 and 1800.
    EXPECT_EQ(e.Stored(kOppositionPerformance, 1), 2 * (1400 + 1800) / 2);
}

TEST(TieBreaks, DoubleBlitzSweepsGiveNoAverageOpposition) {
    Event e;
    e.t->double_blitz = 1;
    e.b.Player("A", 1800);
    e.b.Player("B", 1500);
    e.b.RawGame(1, 1, 2, '$', 'L');
    e.b.RawGame(2, 2, 1, 'D', '&');
    e.b.RawFinish(2, 2);
    EXPECT_EQ(e.Stored(kAverageOpposition, 1), 0);
    EXPECT_EQ(e.Stored(kOppositionPerformance, 1), 0);
    EXPECT_EQ(e.Stored(kAverageOpposition, 2), 2 * 1800);
}

TEST(TieBreaks, NoneIsTwiceTheRating) {
    Event e;
    e.b.Player("A", 1234);
    e.b.RawFinish(0, 0);
    EXPECT_EQ(e.Stored(kNoTieBreaks, 1), 2468);
}

TEST(Format, HalvesAndRounding) {
    struct Row {
        long halves;
        int width, decimals;
        const char* shown;
    };
    for (Row r : {Row{5, 4, 1, " 2.5"}, Row{0, 4, 1, " 0.0"}, Row{21, 3, 1, "10.5"}, Row{3101, 6, 0, "  1551"},
                  Row{3100, 4, 0, "1550"}, Row{255, 5, 1, "127.5"}, Row{-3, 4, 1, "-1.5"}})
        EXPECT_EQ(FormatHalves(r.halves, r.width, r.decimals), r.shown) << r.halves;
}

// The appending and in-place forms give the same field and write nothing
// after it, whatever the width: wider than the text, narrower (the field
// widens), negative, or wider than the longest number.
TEST(Format, HalvesNamesAndTeamsInEveryForm) {
    // Each put writes after a '#' that must stay and returns the end, where
    // the next '#' must still be.
    auto put = [](auto write) {
        std::array<char, 64> buffer;
        buffer.fill('#');
        char* end = write(buffer.data() + 1);
        EXPECT_EQ(*end, '#');
        return std::string(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    };
    constexpr long kMin = std::numeric_limits<long>::min();
    struct Halves {
        long halves;
        int width, decimals;
        std::string shown;
    };
    for (const Halves& h :
         {Halves{3, 4, 1, " 1.5"}, Halves{-1, 6, 1, "  -0.5"}, Halves{-3, 5, 1, " -1.5"}, Halves{-3, 3, 0, " -1"},
          Halves{-4, 0, 0, "-2"}, Halves{5, 25, 1, std::string(22, ' ') + "2.5"},
          Halves{kMin, 0, 1, "-4611686018427387904.0"}, Halves{kMin, 0, 0, "-4611686018427387904"}}) {
        EXPECT_EQ(FormatHalves(h.halves, h.width, h.decimals), h.shown) << h.halves;
        EXPECT_EQ(put([&](char* at) { return PutHalves(at, h.halves, h.width, h.decimals); }), "#" + h.shown)
            << h.halves;
        std::string line = "x|";
        AppendHalves(line, h.halves, h.width, h.decimals);
        EXPECT_EQ(line, "x|" + h.shown) << h.halves;
    }

    struct Field {
        std::string_view text, dotted, team;
    };
    for (const Field& f : {Field{"", "....................", "   "}, Field{"  AB", "  AB................", "AB "},
                           Field{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST", "ABC"}}) {
        EXPECT_EQ(DottedName(f.text), f.dotted);
        EXPECT_EQ(put([&](char* at) { return PutDottedName(at, f.text); }), "#" + std::string(f.dotted));
        EXPECT_EQ(TeamField(f.text), f.team);
        EXPECT_EQ(put([&](char* at) { return PutTeamField(at, f.text); }), "#" + std::string(f.team));
    }
}

// --- Orders ---------------------------------------------------------------

std::vector<int> Order(const Tournament& t, const RankArray& order) {
    std::vector<int> v;
    for (int i = 1; i <= t.player_count; ++i) v.push_back(order[i]);
    return v;
}

TEST(Orders, EqualScoreAndTieBreakStandInRankOrder) {
    Event e;
    for (int i = 0; i < 4; ++i) e.b.Player("P" + std::to_string(i + 1), 1500);
    e.b.RawGame(1, 1, 4, 'L', 'W');
    e.b.RawGame(1, 2, 3, 'D', 'D');
    e.b.RawFinish(1, 1);
    e.t->tie_break_values.fill(0);
    const RankArray order = SortStandings(*e.t);
    // Scores 0, 1, 1, 2: a sort without the rank rule puts 3 before 2.
    EXPECT_EQ(Order(*e.t, order), (std::vector<int>{4, 2, 3, 1}));
}

TEST(Orders, BeforeAnyCompleteRoundStandingsFollowRatingWithMethodNone) {
    Event e;
    e.b.Player("A", 1400);
    e.b.Player("B", 1800);
    e.b.Player("C", 1600);
    e.b.Player("D", 1800);
    e.b.RawGame(1, 1, 2, 'W', 'L');  // round 1 in progress: its results count nowhere
    e.b.RawFinish(0, 1);
    ComputeTieBreaks(*e.t, kNoTieBreaks);
    const RankArray order = SortStandings(*e.t);
    EXPECT_EQ(Order(*e.t, order), (std::vector<int>{2, 4, 3, 1}));
}

TEST(Orders, ScoreThenTieBreakThenRank) {
    Event e;
    for (int i = 0; i < 6; ++i) e.b.Player("P" + std::to_string(i + 1), 1500);
    e.b.RawGame(1, 1, 2, 'W', 'L');
    e.b.RawGame(1, 3, 4, 'W', 'L');
    e.b.RawGame(1, 5, 6, 'D', 'D');
    e.b.RawFinish(1, 1);
    e.t->tie_break_values = {};
    e.t->tie_break_values[1] = 10;
    e.t->tie_break_values[3] = 20;
    e.t->tie_break_values[6] = 5;
    const RankArray order = SortStandings(*e.t);
    EXPECT_EQ(Order(*e.t, order), (std::vector<int>{3, 1, 6, 5, 2, 4}));
}

TEST(Orders, TeamOrderBeforeAnyCompleteRoundIsRankOrder) {
    Event e;
    e.b.Player("A", 1500, "ZZZ");
    e.b.Player("B", 1900, "AAA");
    e.b.Player("C", 1700, "ZZZ");
    e.b.RawFinish(0, 0);
    ComputeTieBreaks(*e.t, kNoTieBreaks);
    const RankArray order = SortStandingsByTeam(*e.t);
    EXPECT_EQ(Order(*e.t, order), (std::vector<int>{1, 2, 3}));
}

TEST(Orders, TeamOrderLeavesEqualsWhereTheShellSortPutsThem) {
    Event e;
    e.b.Player("A", 1500, "B");
    e.b.Player("B", 1500, "A");
    e.b.Player("C", 1500, "A");
    e.b.Player("D", 1500, "C");
    for (int p = 1; p <= 4; ++p) e.b.RawBye(1, p, 'B');
    e.b.RawFinish(1, 1);
    e.t->tie_break_values = {};
    const RankArray order = SortStandingsByTeam(*e.t);
    // Gap 2 exchanges ranks 1 and 3, jumping over rank 2; nothing compares
    // ranks, so 3 stays before 2.
    EXPECT_EQ(Order(*e.t, order), (std::vector<int>{3, 2, 1, 4}));
}

TEST(Orders, TeamOrderByCodeThenScoreThenTieBreak) {
    Event e;
    e.b.Player("A", 1500, "BB");
    e.b.Player("B", 1500, "B");
    e.b.Player("C", 1500, "BB");
    e.b.Player("D", 1500, "B");
    e.b.RawGame(1, 1, 3, 'L', 'W');
    e.b.RawGame(1, 2, 4, 'D', 'D');
    e.b.RawFinish(1, 1);
    e.t->tie_break_values = {};
    e.t->tie_break_values[4] = 7;
    const RankArray order = SortStandingsByTeam(*e.t);
    // "B" before "BB" (shorter first); in "B" the tie-break decides.
    EXPECT_EQ(Order(*e.t, order), (std::vector<int>{4, 2, 3, 1}));
}

// --- Chains of tie breaks --------------------------------------------------

TEST(TieBreakChains, ParsedFromLettersSeparatedByCommas) {
    struct Case {
        const char* text;
        std::optional<std::string> methods;
    } cases[] = {
        {"M,S,C,O", "MSCO"}, {"m,s,c,o", "MSCO"}, {"S", "S"}, {"n", "N"}, {"H,A,P", "HAP"},
        {"", std::nullopt},        {"MS", std::nullopt},    {"M,,S", std::nullopt}, {"M,S,", std::nullopt},
        {",M", std::nullopt},      {"M, S", std::nullopt},  {"M,S,M", std::nullopt}, {"N,S", std::nullopt},
        {"S,N", std::nullopt},     {"Q", std::nullopt},     {"M;S", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTieBreakChain(c.text), c.methods) << c.text;
}

// Eight players after two rounds, with opponents chosen so that
// the methods disagree: each column is the method's own value, and the order
// takes the next method only where the earlier ones are equal.
struct ChainEvent : Event {
    ChainEvent() {
        for (int i = 0; i < 8; ++i) b.Player("P" + std::to_string(i + 1), 2000 - 50 * i);
        b.RawGame(1, 1, 5, 'W', 'L');
        b.RawGame(1, 2, 6, 'W', 'L');
        b.RawGame(1, 3, 7, 'L', 'W');
        b.RawGame(1, 4, 8, 'D', 'D');
        b.RawGame(2, 1, 7, 'L', 'W');
        b.RawGame(2, 2, 4, 'L', 'W');
        b.RawGame(2, 3, 6, 'W', 'L');
        b.RawGame(2, 5, 8, 'W', 'L');
        b.RawFinish(2, 2);
    }
};

TEST(TieBreakChains, EachColumnIsTheMethodAlone) {
    ChainEvent e;
    const TieBreakChain chain = ComputeTieBreakChain(*e.t, "HMSCAPON");
    ASSERT_EQ(chain.values.size(), 8u);
    for (std::size_t i = 0; i < chain.methods.size(); ++i)
        for (int p = 1; p <= e.t->player_count; ++p)
            EXPECT_EQ(chain.values[i][p], e.Stored(chain.methods[i], p)) << chain.methods[i] << " player " << p;
}

TEST(TieBreakChains, LaterMethodsDecideOnlyWhereEarlierOnesAreEqual) {
    Event e;
    for (int i = 0; i < 5; ++i) e.b.Player("P" + std::to_string(i + 1), 1500);
    for (int p = 1; p <= 5; ++p) e.b.RawBye(1, p, 'H');
    e.b.RawFinish(1, 1);
    // Everyone on a half point; first column 3 3 3 5 3, second 1 2 1 0 1.
    TieBreakChain chain{"MS", std::vector<TieBreakColumn>(2)};
    const int first[] = {3, 3, 3, 5, 3}, second[] = {1, 2, 1, 0, 1};
    for (int p = 1; p <= 5; ++p) {
        chain.values[0][p] = static_cast<std::int16_t>(first[p - 1]);
        chain.values[1][p] = static_cast<std::int16_t>(second[p - 1]);
    }
    const RankArray order = SortStandingsByChain(*e.t, chain);
    EXPECT_EQ(Order(*e.t, order), (std::vector<int>{4, 2, 1, 3, 5}));
    // The first column is where the single-method readers look.
    EXPECT_EQ(e.t->tie_break_values, chain.values[0]);
}

TEST(TieBreakChains, ThirdAndLaterMethodsDecideWhereTheFirstTwoAreEqual) {
    Event e;
    for (int i = 0; i < 6; ++i) e.b.Player("P" + std::to_string(i + 1), 1500);
    for (int p = 1; p <= 6; ++p) e.b.RawBye(1, p, 'H');
    e.b.RawFinish(1, 1);
    // Everyone on a half point. Player 6 leads on the first column, 5 trails
    // on the second, the third puts 2 ahead of the rest, the fourth 3 ahead
    // of 1 and 4, which stay in rank order.
    const int columns[4][6] = {{2, 2, 2, 2, 2, 9}, {1, 1, 1, 1, 0, 1}, {4, 7, 4, 4, 4, 4}, {0, 0, 5, 0, 0, 0}};
    TieBreakChain chain{"MSCO", std::vector<TieBreakColumn>(4)};
    for (std::size_t c = 0; c < 4; ++c)
        for (int p = 1; p <= 6; ++p) chain.values[c][p] = static_cast<std::int16_t>(columns[c][p - 1]);
    EXPECT_EQ(Order(*e.t, SortStandingsByChain(*e.t, chain)), (std::vector<int>{6, 2, 3, 1, 4, 5}));
}

TEST(TieBreakChains, OneMethodGivesTheSingleMethodOrder) {
    for (char method : kTieBreakMethods) {
        ChainEvent single, chained;
        ComputeTieBreaks(*single.t, method);
        const RankArray single_order = SortStandings(*single.t);
        const RankArray chained_order =
            SortStandingsByChain(*chained.t, ComputeTieBreakChain(*chained.t, std::string(1, method)));
        EXPECT_EQ(Order(*chained.t, chained_order), Order(*single.t, single_order)) << method;
        EXPECT_EQ(chained.t->tie_break_values, single.t->tie_break_values) << method;
    }
}

}  // namespace
}  // namespace brevanto::testing
