#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "pairing/colors.h"
#include "pairing/round.h"
#include "pairing/score_groups.h"

namespace brevanto::testing {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

TEST(EngineFirstRound, EightPlayersTopHalfAgainstBottomHalfColoursFromCoinToss) {
    for (int coin : {0, 1, 2}) {
        Event ev(coin);
        ev.AddField(8);
        ev.Pair();
        // The upper player has white in games 1 and 3 when the toss is odd.
        Pairs expected = coin % 2 == 1 ? Pairs{{1, 5}, {6, 2}, {3, 7}, {8, 4}}
                                       : Pairs{{5, 1}, {2, 6}, {7, 3}, {4, 8}};
        EXPECT_EQ(ev.Boards(), expected) << "coin toss " << coin;
        EXPECT_EQ(ev.t().board_count, 4);
        EXPECT_TRUE(ev.t().pairing_note.empty());
        EXPECT_EQ(ev.P(1).rounds[1].color, coin % 2 == 1 ? 1 : -1);
        EXPECT_EQ(ev.P(5).rounds[1].opponent, 1);
        EXPECT_EQ(ev.P(5).rounds[1].opponent_rating, 2000);
    }
}

TEST(EngineFirstRound, PairingOrderIsRatingThenRank) {
    Event ev;
    ev.Add("A", 1500);
    ev.Add("B", 1800);
    ev.Add("C", 1500);
    ev.Add("D", 0);
    ev.Pair();
    // Order: B (1800), A (1500, rank 1), C (1500, rank 3), D: games B-C, A-D.
    EXPECT_EQ(ev.GameSet(), (std::set<std::pair<int, int>>{{2, 3}, {1, 4}}));
    const RankArray pairing_order = BuildPairingOrder(ev.t());
    std::vector<int> order(pairing_order.begin() + 1, pairing_order.begin() + 5);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(ev.t().tie_break_values[2], 3600);
    EXPECT_EQ(ev.t().tie_break_values[4], 0);
}

TEST(EngineFirstRound, AcceleratedRaisesTheUpperHalfOfTheField) {
    Event ev;
    ev.AddField(8);
    ev.t().accelerated_pairing = 1;
    ev.Pair();
    EXPECT_EQ(ev.Games(), (Pairs{{1, 3}, {2, 4}, {5, 7}, {6, 8}}));
}

TEST(EngineFirstRound, HandPairingsAndByesStayOutAndCountInTheColourAlternation) {
    Event ev(1);
    ev.AddField(7);
    ev.Open();
    MakeBoard(ev.t(), 7, 6);  // by hand: game 1
    ev.P(7).director_paired = ev.P(6).director_paired = 1;
    GiveBye(ev.t(), 5, 1);  // by hand
    PairRound(ev.t());
    // Four left: 1-3, 2-4; they are games 2 and 3, so the upper player has
    // black in game 2 and white in game 3.
    EXPECT_EQ(ev.Boards(), (Pairs{{7, 6}, {5, -2}, {3, 1}, {2, 4}}));
    EXPECT_EQ(ev.t().board_count, 4);  // 7 div 2 + (1 + 1) div 2
}

// Two players who drew each other in round 1 have nobody else to meet.
void DrawnPair(Event& ev) {
    ev.Add("A", 2000);
    ev.Add("B", 1900);
    ev.Game(1, 1, 2, 'D');
    ev.Played(1);
}

TEST(EngineLastResort, DrawnPairMeetsAgainWithNote) {
    Event ev;
    DrawnPair(ev);
    ev.Pair();
    EXPECT_EQ(ev.GameSet(), (std::set<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(ev.t().pairing_note, " Unable to maintain Swiss system rules.");
    FinishRound(ev.t());
    EXPECT_EQ(ev.t().message_line, "Pairs set. Unable to maintain Swiss system rules.");
}

TEST(EngineLastResort, TeamTroubleWithTwoBlanksWhenNoBoardWasMadeYet) {
    Event ev;
    DrawnPair(ev);
    ev.t().team_pairing = 1;
    ev.Pair();
    EXPECT_EQ(ev.GameSet(), (std::set<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(ev.t().pairing_note, " Team trouble.  Suggest re-pairing as a normal tournament.");
}

// P and Q (who refuse computers) had byes and meet on board 1; the computers
// A and B drew each other. No board can be taken apart for A.
void BoardsThatCannotBeSwapped(Event& ev) {
    ev.Add("P", 2100, "", "", kNoComputers);
    ev.Add("Q", 2000, "", "", kNoComputers);
    ev.Add("A", 1900, "", "", kIsComputer);
    ev.Add("B", 1800, "", "", kIsComputer);
    ev.NoGame(1, 1, 2, 'B');
    ev.NoGame(1, 2, 2, 'B');
    ev.Game(1, 3, 4, 'D');
    ev.Played(1);
}

TEST(EngineLastResort, TeamTroubleWithOneBlankWhenNoEarlierBoardCanBeSwapped) {
    for (bool team : {false, true}) {
        Event ev;
        BoardsThatCannotBeSwapped(ev);
        ev.t().team_pairing = team;
        ev.Pair();
        EXPECT_EQ(ev.GameSet(), (std::set<std::pair<int, int>>{{1, 2}, {3, 4}}));
        EXPECT_EQ(ev.t().pairing_note, team ? " Team trouble. Suggest re-pairing as a normal tournament."
                                            : " Unable to maintain Swiss system rules.");
    }
}

TEST(EngineLastResort, TakesApartAnEarlierBoardInsteadOfBreakingARule) {
    // As above, but Q will play computers: the board P-Q is made again as
    // Q against A (lower-placed player first), and B meets P.
    Event ev;
    BoardsThatCannotBeSwapped(ev);
    ev.P(2).kind_code = kPlaysComputers;
    ev.P(1).kind_code = kPlaysComputers;
    ev.Pair();
    EXPECT_EQ(ev.GameSet(), (std::set<std::pair<int, int>>{{2, 3}, {1, 4}}));
    EXPECT_TRUE(ev.t().pairing_note.empty());
    EXPECT_EQ(ev.t().next_board, 3);
}

TEST(EngineLastResort, TakesApartAHandPairingWhenNothingElseQualifies) {
    Event ev;
    BoardsThatCannotBeSwapped(ev);
    ev.P(1).kind_code = kPlaysComputers;
    ev.P(4).kind_code = kPlaysComputers;
    ev.Open();
    MakeBoard(ev.t(), 1, 2);
    ev.P(1).director_paired = ev.P(2).director_paired = 1;
    PairRound(ev.t());
    // B now plays computers instead of being one. The hand board P-Q: its
    // lower-placed player Q refuses computers, so the second pass takes P:
    // P against A, B against Q.
    EXPECT_EQ(ev.GameSet(), (std::set<std::pair<int, int>>{{1, 3}, {2, 4}}));
    EXPECT_TRUE(ev.t().pairing_note.empty());
}

// Remedies inside one group of six (ranks 1..6 in pairing order, slots
// 1-4, 2-5, 3-6) with a lower group {7, 8}. The bars are meetings without
// colour, so only the remedies decide.
struct RemedyCase {
    const char* name;
    friend void PrintTo(const RemedyCase& c, std::ostream* os) { *os << c.name; }
    std::vector<std::pair<int, int>> bars;
    Pairs expected;  // games in table order, {lower rank, higher rank}
};

class EngineRemedies : public ::testing::TestWithParam<RemedyCase> {};

TEST_P(EngineRemedies, FixedOrder) {
    const RemedyCase& c = GetParam();
    Event ev;
    ev.AddField(8);
    // One bar per round; 1..6 won round 1, 7 and 8 lost it.
    int rounds = std::max<int>(1, static_cast<int>(c.bars.size()));
    for (int round = 1; round <= rounds; ++round)
        for (int r = 1; r <= 8; ++r) ev.NoGame(round, r, round == 1 && r <= 6 ? 2 : 0);
    for (int k = 0; k < static_cast<int>(c.bars.size()); ++k) ev.Met(k + 1, c.bars[k].first, c.bars[k].second);
    ev.Played(rounds);
    ev.Pair();
    EXPECT_EQ(ev.Games(), c.expected);
    EXPECT_TRUE(ev.t().pairing_note.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineRemedies,
    ::testing::Values(
        RemedyCase{"natural", {}, {{1, 4}, {2, 5}, {3, 6}, {7, 8}}},
        // 1-4 barred: the next lower-half member comes into the slot, 4 moves down.
        RemedyCase{"lower_half_first", {{1, 4}}, {{1, 5}, {2, 4}, {3, 6}, {7, 8}}},
        // The whole lower half barred: the upper half from its end (3).
        RemedyCase{"then_upper_half", {{1, 4}, {1, 5}, {1, 6}}, {{1, 3}, {2, 5}, {4, 6}, {7, 8}}},
        // 2 barred from 5, 6 and 3: board 1-4 is made again as 4-2, and 5-1 added.
        RemedyCase{"then_board_swap", {{2, 5}, {2, 6}, {2, 3}}, {{2, 4}, {1, 5}, {3, 6}, {7, 8}}},
        // 2 barred from everybody in the group: 7 floats up into the slot,
        // 6 drops into the lower group.
        RemedyCase{"then_float_up",
                   {{2, 1}, {2, 3}, {2, 4}, {2, 5}, {2, 6}},
                   {{1, 4}, {2, 7}, {3, 5}, {6, 8}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(EngineFloats, OneMemberGroupFloatsAndHisOpponentLeavesTheLowerGroup) {
    Event ev;
    ev.AddField(6);
    ev.NoGame(1, 3, 2, 'B');  // the only player on 1 point
    for (int r : {1, 2, 4, 5, 6}) ev.NoGame(1, r, 0);
    ev.Played(1);
    ev.Pair();
    // 3 floats to the head of the lower group (1); the rest pair 2-5, 4-6.
    EXPECT_EQ(ev.Games(), (Pairs{{1, 3}, {2, 5}, {4, 6}}));
}

TEST(EngineFloats, OddMemberOfAGroupOfThreeFloatsDown) {
    Event ev;
    ev.AddField(6);
    for (int r = 1; r <= 6; ++r) ev.NoGame(1, r, r <= 3 ? 2 : 0);
    ev.Played(1);
    ev.Pair();
    // Group {1, 2, 3}: 1-2, and 3 floats to 4; then 5-6.
    EXPECT_EQ(ev.Games(), (Pairs{{1, 2}, {3, 4}, {5, 6}}));
}

TEST(EngineFloats, FloatSkipsACandidateWhoseRemovalBreaksHisGroup) {
    // Top: 1 alone. Lower group {2, 3, 4} where only 2-3 may meet (4 met 2
    // in round 1 and 3 in round 2): taking 2 or 3 would leave no pair, so 1
    // takes 4.
    Event ev;
    ev.AddField(4);
    for (int round = 1; round <= 2; ++round)
        for (int r = 1; r <= 4; ++r) ev.NoGame(round, r, r == 1 ? 2 : 0);
    ev.Met(1, 4, 2);
    ev.Met(2, 4, 3);
    ev.Played(2);
    ev.Pair();
    EXPECT_EQ(ev.Games(), (Pairs{{1, 4}, {2, 3}}));
}

TEST(EngineFloats, AFloatSettlesForAClashingCandidateOnceTheNextIsTooFarInRating) {
    // 1 (2 points, had white) floats into {2..6}. 2 had white as well and is
    // stored; 3 had black: 1 takes him only while his rating is within the
    // limit of 2's, otherwise he settles for 2 and the colour clash.
    for (int rating3 : {1850, 1750}) {
        Event ev;
        int ratings[] = {2000, 1900, rating3, 1700, 1600, 1500};
        int colors[] = {+1, +1, -1, -1, +1, -1};
        for (int i = 0; i < 6; ++i) {
            ev.Add("P" + std::to_string(i + 1), ratings[i]);
            ev.NoGame(1, i + 1, i == 0 ? 2 : 0, 'U', colors[i]);
        }
        ev.Played(1);
        ev.Pair();
        EXPECT_EQ(ev.P(1).rounds[2].opponent, rating3 == 1850 ? 3 : 2) << rating3;
        EXPECT_EQ(ev.P(1).tentative_opponent_rating, 1900) << "the stored candidate's rating";
    }
}

// Colour transposition: 1 and 5 both had white. In the lower half 6 had
// white too and 7 had black; whether 7 replaces 5 depends on how far his
// rating is from 1's natural opponent (5).
TEST(EngineColours, TranspositionTakesTheFirstCompatibleMemberOnlyWithinTheLimit) {
    struct Case {
        int rating7;
        int limit;
        Pairs expected;
    };
    for (const Case& c : {Case{1801, 100, {{1, 7}, {2, 5}, {3, 6}, {4, 8}}},
                          Case{1800, 100, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
                          Case{1800, 101, {{1, 7}, {2, 5}, {3, 6}, {4, 8}}}}) {
        Event ev;
        int ratings[] = {2400, 2390, 2380, 2370, 1900, 1850, c.rating7, 1700};
        for (int i = 0; i < 8; ++i) ev.Add("P" + std::to_string(i + 1), ratings[i]);
        int colors[] = {+1, -1, -1, -1, +1, +1, -1, +1};
        for (int i = 0; i < 8; ++i) ev.NoGame(1, i + 1, 0, 'U', colors[i]);
        ev.Played(1);
        ev.t().options.rating_limit = static_cast<std::int16_t>(c.limit);
        ev.Pair();
        EXPECT_EQ(ev.Games(), c.expected) << "rating " << c.rating7 << " limit " << c.limit;
    }
}

TEST(EngineColours, StopsAtTheFirstCompatibleMemberEvenIfALaterOneIsCloser) {
    // The group is ordered by the score after round 1, which for 1..7 is a
    // half point above the score they are grouped by (as after a corrected
    // result), so 8 (1890) stands behind 7 (1700). Slot 1 is 1 against 5
    // (1900), both due black; 7 is the first compatible member and is 200
    // away, so 8, though only 10 away, is not tried.
    Event ev;
    int ratings[] = {2400, 2390, 2380, 2370, 1900, 1850, 1700, 1890};
    int colors[] = {+1, -1, -1, -1, +1, +1, -1, -1};
    for (int i = 0; i < 8; ++i) {
        ev.Add("P" + std::to_string(i + 1), ratings[i]);
        ev.NoGame(1, i + 1, 0, 'U', colors[i]);
        if (i < 7) ev.P(i + 1).score_after_round[1] = 1;
    }
    ev.Played(1);
    ev.Pair();
    EXPECT_EQ(ev.Games(), (Pairs{{1, 5}, {2, 6}, {3, 7}, {4, 8}}));
}

TEST(EngineColours, DoubleBlitzNeverMovesAPairForColour) {
    Event ev;
    ev.AddField(4);
    // 1 and 3 both had white twice: barred for colour in a normal event.
    ev.Game(1, 1, 2, 'D');
    ev.Game(1, 3, 4, 'D');
    ev.Game(2, 1, 4, 'D');
    ev.Game(2, 3, 2, 'D');
    ev.Played(2);
    ev.t().double_blitz = 1;
    ev.Pair();
    // Order 1..4 in one group; natural 1-3 and 2-4 stand.
    EXPECT_EQ(ev.Games(), (Pairs{{1, 3}, {2, 4}}));
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(ev.P(r).color_preference, 0);
}

TEST(EngineGroups, ScoresAbove27HalfPointsHaveTheirOwnGroups) {
    // Double blitz after round 8: scores 32, 30, 30, 28, 20, 20 half points.
    Event ev;
    ev.AddField(6);
    int scores[] = {32, 30, 30, 28, 20, 20};
    for (int r = 1; r <= 6; ++r) {
        ev.P(r).score = static_cast<std::int16_t>(scores[r - 1]);
        ev.P(r).score_after_round[8] = ev.P(r).score;
    }
    ev.Played(8);
    ev.t().double_blitz = 1;
    ev.Open();
    BuildScoreGroups(ev.t(), BuildPairingOrder(ev.t()));
    // Every score in group score + 1, as for lower scores.
    EXPECT_EQ(GroupSize(ev.t(), 33), 1);
    EXPECT_EQ(GroupSize(ev.t(), 31), 2);
    EXPECT_EQ(GroupSize(ev.t(), 29), 1);
    EXPECT_EQ(GroupSize(ev.t(), 21), 2);
    EXPECT_EQ(Member(ev.t(), 31, 1), 2);
    ev.Pair();
    // 1 alone floats to 2; 3 then floats to 4; 5-6.
    EXPECT_EQ(ev.Games(), (Pairs{{1, 2}, {3, 4}, {5, 6}}));
}

TEST(EngineGroups, MoreThan28DistinctScoresKeepEveryGroupApart) {
    // Double blitz after round 12: 32 players, scores 31 down to 0 half
    // points, all distinct. The lowest scores are not merged into one group:
    // each player floats into the next, down to the 1-point and 0-point
    // players, who meet each other.
    Event ev;
    ev.AddField(32);
    for (int r = 1; r <= 32; ++r) {
        ev.P(r).score = static_cast<std::int16_t>(32 - r);
        ev.P(r).score_after_round[12] = ev.P(r).score;
    }
    ev.Played(12);
    ev.t().double_blitz = 1;
    ev.Open();
    BuildScoreGroups(ev.t(), BuildPairingOrder(ev.t()));
    for (int r = 1; r <= 32; ++r) {
        ASSERT_EQ(GroupSize(ev.t(), 33 - r), 1) << r;
        EXPECT_EQ(Member(ev.t(), 33 - r, 1), r) << r;
    }
    ev.Pair();
    Pairs expected;
    for (int r = 1; r < 32; r += 2) expected.push_back({r, r + 1});
    EXPECT_EQ(ev.Games(), expected);
}

TEST(EngineTable, NothingIsWrittenPastThePairingTableOrTheByeList) {
    Event ev;
    ev.AddField(4);
    ev.Open();
    ev.t().next_board = kPairingCapacity + 1;
    MakeBoard(ev.t(), 1, 2);
    EXPECT_EQ(ev.t().next_board, kPairingCapacity + 1);
    EXPECT_TRUE(ev.P(1).paired_this_round);
    ev.t().next_bye_slot = kByeListSize + 1;
    ev.t().next_board = 2;
    GiveBye(ev.t(), 3, 2);
    EXPECT_EQ(ev.t().next_bye_slot, kByeListSize + 1);
    EXPECT_EQ(ev.t().pairing[2].white, 3);
    EXPECT_EQ(ev.P(3).score, 2);
    EXPECT_EQ(ev.t().bye_count, 1);
}

TEST(EngineTable, CountersThatDisagreeStillPlaceEveryPlayerOnce) {
    // Three players, but the counters claim a fourth (a damaged file): no
    // odd player is seen, the last one finds nobody and gets the bye, and
    // BoardCount describes the entries actually made.
    Event ev;
    ev.AddField(3);
    ev.t().reentry_count = 1;
    ev.Pair();
    EXPECT_EQ(ev.Boards(), (Pairs{{1, 2}, {3, -2}}));
    EXPECT_EQ(ev.t().board_count, 2);
    EXPECT_EQ(ev.t().bye_list[1], 3);
}

TEST(EngineTable, RoundBeyondTheLastIsNotPaired) {
    Event ev;
    ev.AddField(2);
    ev.Played(kMaxRounds);
    ev.Pair();
    EXPECT_EQ(ev.t().next_board, 1);
}

}  // namespace
}  // namespace brevanto::testing
