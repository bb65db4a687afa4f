#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "pairing/byes.h"
#include "pairing/score_groups.h"

namespace brevanto::testing {
namespace {

struct Entrant {
    int rating;
    int score;
    bool had_bye = false;
    int kind = 0;
};

// Builds the groups for round R + 1 and asks for the odd player's bye.
int Choose(Event& ev, const std::vector<Entrant>& field, int r, int strictness) {
    for (const Entrant& e : field) {
        int rank = ev.Add("P" + std::to_string(ev.t().player_count + 1), e.rating, "", "", e.kind);
        ev.P(rank).score = static_cast<std::int16_t>(e.score);
        if (r >= 1) ev.P(rank).score_after_round[r] = static_cast<std::int16_t>(e.score);
        ev.P(rank).had_bye = e.had_bye;
    }
    ev.Played(r);
    ev.Open();
    ev.t().options.bye_strictness = static_cast<std::int16_t>(strictness);
    BuildScoreGroups(ev.t(), BuildPairingOrder(ev.t()));
    return ChooseByePlayer(ev.t());
}

TEST(ChooseByePlayer, RelaxedTakesTheLowestPlayerWithoutABye) {
    Event ev;
    // Lowest group {3, 4} in order 3, 4; 4 had a bye, so 3.
    EXPECT_EQ(Choose(ev, {{2000, 2}, {1900, 2}, {0, 0}, {0, 0, true}, {1500, 2}}, 1, 0), 3);
    EXPECT_TRUE(ev.P(3).had_bye);
    EXPECT_EQ(FindMember(ev.t(), 1, 3), 0);  // removed from his group
}

TEST(ChooseByePlayer, MediumPrefersARatedPlayerOfTheLowestGroup) {
    Event ev;
    // Round 3: lowest group {3 (1800), 5 (1500), 4 (unrated)}: 5 gets it.
    EXPECT_EQ(Choose(ev, {{2000, 4}, {1900, 4}, {1800, 0}, {0, 0}, {1500, 0}}, 2, 1), 5);
}

TEST(ChooseByePlayer, MediumGivesItToAnUnratedPlayerOfTheGroupBeforeRound5) {
    for (int kind : {0, int{kEstimatedRating}}) {
        Event ev;
        // Lowest group all unrated (or estimated): its last member gets it,
        // though 1 and 2 above are rated and had none.
        int rating = kind ? 1200 : 0;
        EXPECT_EQ(Choose(ev, {{2000, 2}, {1900, 2}, {rating, 0, false, kind}, {rating, 0, false, kind},
                              {rating, 0, false, kind}},
                         3, 1),
                  5)
            << kind;
    }
}

TEST(ChooseByePlayer, MediumFromRound5LooksUpTheGroupsForARatedPlayer) {
    Event ev;
    EXPECT_EQ(Choose(ev, {{2000, 2}, {1900, 2}, {0, 0}, {0, 0}, {0, 0}}, 4, 1), 2);
}

TEST(ChooseByePlayer, MediumFromRound5WithoutRatedCandidatesStartsTheByesAgain) {
    Event ev;
    // 1 and 2 had byes, 3..5 unrated: nobody qualifies, every HadBye is
    // cleared and the largest rank gets it.
    EXPECT_EQ(Choose(ev, {{2000, 2, true}, {1900, 2, true}, {0, 0}, {0, 0}, {0, 0}}, 4, 1), 5);
    EXPECT_FALSE(ev.P(1).had_bye);
    EXPECT_TRUE(ev.P(5).had_bye);
}

TEST(ChooseByePlayer, StrictOnlyEverGivesItToARatedPlayerIfThereIsOne) {
    Event ev;
    EXPECT_EQ(Choose(ev, {{2000, 2}, {1900, 2, true}, {0, 0}, {0, 0}, {1000, 0, true}}, 5, 2), 1);
}

TEST(ChooseByePlayer, StrictWithOnlyUnratedPlayersTakesTheLastOfTheLowestGroup) {
    Event ev;
    EXPECT_EQ(Choose(ev, {{0, 2}, {0, 2}, {0, 0, true}, {0, 0}, {0, 0, true}}, 2, 2), 5);
    EXPECT_TRUE(ev.P(5).had_bye);
}

TEST(ChooseByePlayer, FallbackNeverPicksAPlayerPairedOrGivenAByeByHand) {
    Event ev;
    ev.AddField(7);
    for (int r = 1; r <= 7; ++r) ev.P(r).had_bye = 1;
    ev.Open();
    ev.t().options.bye_strictness = 0;
    MakeBoard(ev.t(), 7, 5);
    ev.P(7).director_paired = ev.P(5).director_paired = 1;
    GiveBye(ev.t(), 6, 2);
    // Everybody has had a bye, so the round of byes starts again; 7, 6 and
    // 5 have the largest ranks but are placed by hand already. 1..4 are in
    // the groups and 4 is the largest of them.
    BuildScoreGroups(ev.t(), BuildPairingOrder(ev.t()));
    EXPECT_EQ(ChooseByePlayer(ev.t()), 4);
    EXPECT_EQ(GroupSize(ev.t(), 1), 3);
}

TEST(ChooseByePlayer, FallbackThroughTheEngine) {
    Event ev;
    ev.AddField(8);
    for (int r = 1; r <= 8; ++r) {
        ev.NoGame(1, r, 0);
        ev.P(r).had_bye = 1;
    }
    ev.Played(1);
    ev.t().options.bye_strictness = 0;
    ev.Open();
    MakeBoard(ev.t(), 8, 7);
    ev.P(8).director_paired = ev.P(7).director_paired = 1;
    GiveBye(ev.t(), 6, 0);
    PairRound(ev.t());
    // Seven left for the engine after the hand bye: 1..5 are paired or get
    // the bye; the odd player's bye goes to 5, the largest rank still open.
    EXPECT_EQ(ev.t().bye_list[2], 5);
    EXPECT_EQ(ev.t().bye_count, 2);
    EXPECT_EQ(ev.Games().size(), 3u);
}

TEST(GiveBye, RecordsTheByeEverywhere) {
    struct Case {
        int value;
        char code, mark;
    };
    for (const Case& c : {Case{2, 'B', '1'}, Case{1, 'H', kHalfSign}, Case{0, 'U', '0'}}) {
        Event ev;
        ev.AddField(3);
        ev.NoGame(1, 3, 2);
        ev.P(3).round_mark = '1';
        ev.Played(1);
        ev.Open();
        // The tentative pairing of his score group left an opponent in the
        // entry: a bye has none.
        ev.P(3).rounds[2].opponent = 2;
        ev.P(3).rounds[2].opponent_rating = 1500;
        GiveBye(ev.t(), 3, c.value);
        const PlayerRecord& p = ev.P(3);
        EXPECT_EQ(ev.t().bye_list[1], 3);
        EXPECT_EQ(ev.t().next_bye_slot, 2);
        EXPECT_EQ(ev.t().pairing[1].white, 3);
        EXPECT_EQ(ev.t().pairing[1].black, kByeMarker);
        EXPECT_EQ(ev.t().next_board, 2);
        EXPECT_EQ(p.score, 2 + c.value);
        EXPECT_EQ(p.score_after_round[2], 2 + c.value);
        EXPECT_EQ(p.rounds[2].result_code, c.code);
        EXPECT_EQ(p.rounds[2].points, c.value);
        EXPECT_EQ(p.rounds[2].color, 0);
        EXPECT_EQ(p.rounds[2].opponent, 0);
        EXPECT_EQ(p.rounds[2].opponent_rating, 0);
        EXPECT_EQ(p.round_mark, c.mark);
        EXPECT_TRUE(p.had_bye && p.result_in);
        EXPECT_EQ(ev.t().bye_count, 1);
    }
}

TEST(GiveBye, OddPlayerGetsTheByeValueAndAZeroPointByeCountsAsABye) {
    Event ev;
    ev.AddField(5);
    ev.t().options.bye_value = 1;
    for (int r = 1; r <= 5; ++r) ev.NoGame(1, r, 0);
    ev.P(5).had_bye = 1;  // a zero-point bye in round 1
    ev.P(5).rounds[1].result_code = 'U';
    ev.Played(1);
    ev.t().options.bye_strictness = 0;
    ev.Pair();
    EXPECT_EQ(ev.t().bye_list[1], 4);
    EXPECT_EQ(ev.P(4).score, 1);
    EXPECT_EQ(ev.P(4).round_mark, kHalfSign);
    EXPECT_EQ(ev.t().board_count, 3);
    EXPECT_EQ(ev.Games().size(), 2u);
}

}  // namespace
}  // namespace brevanto::testing
