// Table operations over the tournament state.
#include <gtest/gtest.h>

#include "core/tournament.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// The record belongs to no tournament until it is handed to InsertByRating. The rating is stored
// in 16 bits, so it must fit them.
std::unique_ptr<PlayerRecord> Record(const std::string& name, int rating) {
    auto p = NewPlayerRecord();
    p->name = name;
    p->rating = static_cast<std::int16_t>(rating);
    return p;
}

// Ranks are used as references all over the state, so an insertion must shift every stored rank at
// or after the new one. The setup puts rank 4, the one that moves, in round entries, boards and
// the bye list.
TEST(Tournament, InsertByRatingPutsEqualsLastAndRenumbers) {
    auto t = NewTournament();
    AddPlayer(*t, "A", 1800);
    AddPlayer(*t, "B", 1600);
    AddPlayer(*t, "C", 1600);
    AddPlayer(*t, "D", 1400);
    // Round 1 paired: A-D, B-C; an adjourned game B-C; a bye list entry.
    t->current_round = 1;
    t->rounds_complete = 1;
    t->P(1).rounds[1].opponent = 4;
    t->P(4).rounds[1].opponent = 1;
    t->P(2).rounds[1].opponent = 3;
    t->P(3).rounds[1].opponent = 2;
    t->board_count = 3;
    t->pairing[1] = {1, 4, 1};
    t->pairing[2] = {2, 3, 2};
    // The marker stands in a player's place but is no rank, so renumbering must leave it alone
    // while moving the 4 beside it.
    t->pairing[3] = {4, kByeMarker, 0};
    t->adjourned_count = 1;
    t->adjourned[1] = {2, 3, 1};
    t->bye_list[1] = 4;

    // E has the same rating as B and C and goes after them, to rank 4. D moves from 4 to 5, so
    // each reference to 4 becomes 5, while those to 1, 2 and 3 stay.
    int rank = InsertByRating(*t, Record("E", 1600));
    EXPECT_EQ(rank, 4);
    EXPECT_EQ(t->player_count, 5);
    EXPECT_EQ(t->P(4).name.Str(), "E");
    EXPECT_EQ(t->P(5).name.Str(), "D");
    EXPECT_EQ(t->P(1).rounds[1].opponent, 5);
    EXPECT_EQ(t->P(5).rounds[1].opponent, 1);
    EXPECT_EQ(t->P(2).rounds[1].opponent, 3);
    EXPECT_EQ(t->pairing[1].black, 5);
    EXPECT_EQ(t->pairing[2].white, 2);
    EXPECT_EQ(t->pairing[3].white, 5);
    EXPECT_EQ(t->pairing[3].black, kByeMarker);
    EXPECT_EQ(t->adjourned[1].black, 3);
    EXPECT_EQ(t->bye_list[1], 5);
    std::string why;
    EXPECT_TRUE(CheckInvariants(*t, &why)) << why;

    // The two ends of the table: F goes above everyone, making six players, and G with rating 0
    // then goes last, to rank 7.
    EXPECT_EQ(InsertByRating(*t, Record("F", 2000)), 1);
    EXPECT_EQ(InsertByRating(*t, Record("G", 0)), 7);
}

// A renumbering pass that stopped at the old player count, 3, would miss C's own entries at rank
// 4.
TEST(Tournament, InsertionRenumbersThePlayerMovedToTheLastRank) {
    auto t = NewTournament();
    AddPlayer(*t, "A", 1800);
    AddPlayer(*t, "B", 1600);
    AddPlayer(*t, "C", 1500);
    t->current_round = 1;
    t->P(2).rounds[1].opponent = 3;
    t->P(3).rounds[1].opponent = 2;
    EXPECT_EQ(InsertByRating(*t, Record("N", 1700)), 2);
    // C is now rank 4, the new last rank, and still meets B (now rank 3).
    EXPECT_EQ(t->P(4).name.Str(), "C");
    EXPECT_EQ(t->P(4).rounds[1].opponent, 3);
    EXPECT_EQ(t->P(3).rounds[1].opponent, 4);
}

TEST(Tournament, SortByRatingAndAlphaOrder) {
    auto t = NewTournament();
    AddPlayer(*t, "zed", 1200);
    AddPlayer(*t, "Amy", 1900);
    AddPlayer(*t, "Bo", 1500);
    AddPlayer(*t, "Al", 1900);
    SortByRating(*t);
    EXPECT_EQ(t->rating_order, 1);
    // Amy and Al are both rated 1900; the check allows equals, so it does not settle which of them
    // comes first.
    for (int r = 1; r < t->player_count; ++r) EXPECT_GE(t->P(r).rating, t->P(r + 1).rating);
    // The alphabetical order holds ranks, not names, so it has to be rebuilt after a sort has
    // moved the players.
    RebuildAlphaOrder(*t);
    std::vector<std::string> names;
    for (int i = 1; i <= t->player_count; ++i) names.push_back(t->P(t->alpha_order[i]).name.Str());
    EXPECT_EQ(names, (std::vector<std::string>{"Al", "Amy", "Bo", "zed"}));
}

TEST(Tournament, ResultsCompleteCountsTheGamesOfTheRound) {
    auto t = NewTournament();
    EXPECT_TRUE(ResultsComplete(*t));  // before the first round
    for (int i = 0; i < 5; ++i) AddPlayer(*t, "P" + std::to_string(i), 1500 - i);
    // Round 1 of 5 players: two games and a bye.
    t->current_round = 1;
    t->board_count = 3;
    t->pairing[1] = {1, 3, 1};
    t->pairing[2] = {2, 4, 2};
    t->pairing[3] = {5, kByeMarker, 0};
    t->bye_count = 1;
    t->results_entered = 1;
    t->P(2).result_in = t->P(4).result_in = 0;  // board 2 has no result yet
    EXPECT_FALSE(ResultsComplete(*t));
    // Two results complete a round of three boards, since the bye's board owes none.
    t->results_entered = 2;
    t->P(2).result_in = t->P(4).result_in = 1;
    EXPECT_TRUE(ResultsComplete(*t));
}

TEST(Tournament, PlayersWithdrawnDuringTheRoundStillOweTheirResults) {
    auto t = NewTournament();
    for (int i = 0; i < 10; ++i) AddPlayer(*t, "P" + std::to_string(i), 1500 - i);
    t->current_round = 1;
    t->board_count = 5;
    // Board b seats players b and b + 5: 1 meets 6, 2 meets 7, and so on to 5 and 10.
    for (int b = 1; b <= 5; ++b)
        t->pairing[b] = {static_cast<std::int16_t>(b), static_cast<std::int16_t>(b + 5),
                         static_cast<std::int16_t>(b)};
    // Two players leave while round 1 is played; they keep their boards.
    t->P(1).withdrawn = t->P(2).withdrawn = 1;
    t->withdraw_count = 2;
    // Four is also half of the eight players still in. A check that left out withdrawn players
    // would take the round for complete, although board 1 has no result.
    t->results_entered = 4;
    t->P(1).result_in = t->P(6).result_in = 0;
    EXPECT_FALSE(ResultsComplete(*t));  // one game still has no result
    t->P(1).result_in = t->P(6).result_in = 1;
    t->results_entered = 5;
    EXPECT_TRUE(ResultsComplete(*t));
    // The board's own result decides, not the count of results entered
    // (which entering a result again never raises).
    t->results_entered = 0;
    EXPECT_TRUE(ResultsComplete(*t));
}

TEST(Tournament, ResetKeepsOptionsAndRecentFiles) {
    auto t = NewTournament();
    AddPlayer(*t, "A", 1500);
    t->options.rating_limit = 250;
    t->recent_files[1] = "x.reg";
    t->recent_count = 1;
    t->current_round = 3;
    t->tournament_title = "Open";
    // The second argument comes back as coin_toss below; the reset must succeed before the rest is
    // worth checking.
    ASSERT_TRUE(ResetTournament(*t, 1));
    EXPECT_EQ(t->player_count, 0);
    // The slot itself must be empty, not just outside the player count.
    EXPECT_FALSE(t->players[1]);
    EXPECT_EQ(t->current_round, 0);
    EXPECT_TRUE(t->tournament_title.Empty());
    EXPECT_EQ(t->options.rating_limit, 250);
    EXPECT_EQ(t->recent_count, 1);
    EXPECT_EQ(t->coin_toss, 1);
    EXPECT_EQ(t->next_board, 1);
    // With no round begun nothing is outstanding, so the state starts as complete and the first
    // board to come is 1.
    EXPECT_EQ(t->round_complete, 1);
}

TEST(Tournament, InvariantCheckNamesTheBrokenRule) {
    auto t = NewTournament();
    AddPlayer(*t, "A", 1500);
    t->current_round = 1;
    // The only player has rank 1, so 7 names nobody. The message is compared whole, player, round
    // and rule included.
    t->P(1).rounds[1].opponent = 7;
    std::string why;
    EXPECT_FALSE(CheckInvariants(*t, &why));
    EXPECT_EQ(why, "player 1 round 1 opponent out of range");
}

TEST(Tournament, PairingAgreementComparesTheBoardsWithTheRoundEntries) {
    auto t = NewTournament();
    for (int i = 0; i < 4; ++i) AddPlayer(*t, "P" + std::to_string(i), 1500 - i);
    t->current_round = 1;
    t->board_count = 2;
    t->pairing[1] = {1, 3, 1};
    t->pairing[2] = {2, 4, 2};
    // Writes the round entries of both players and leaves the board table alone, so the two can be
    // made to disagree on purpose.
    auto seat = [&](int round, int a, int b) {
        t->P(a).rounds[round].opponent = static_cast<std::int16_t>(b);
        t->P(b).rounds[round].opponent = static_cast<std::int16_t>(a);
    };
    seat(1, 1, 3);
    seat(1, 2, 4);
    std::string why;
    EXPECT_TRUE(CheckPairingAgreement(*t, &why)) << why;
    // Player 1 now names 4, while board 1 still seats 1 and 3. Board 2 disagrees as well, because
    // player 4 names 1, but the first board is the one reported.
    seat(1, 1, 4);
    EXPECT_FALSE(CheckPairingAgreement(*t, &why));
    EXPECT_EQ(why, "board 1 and its players' round entries disagree");
    // A revision by hand may leave the sides disagreeing: still valid.
    EXPECT_TRUE(CheckInvariants(*t, &why)) << why;

    // While round 2 is being made the table holds round 2.
    seat(1, 1, 3);
    // current_round stays 1; one completed round and an open pairing are what turn the check to
    // round 2, whose entries are still empty.
    t->rounds_complete = 1;
    t->pairing_open = 1;
    EXPECT_FALSE(CheckPairingAgreement(*t, &why));
    // Player 4's entry for round 1 still names player 1, so the agreement found next can come only
    // from the entries of round 2.
    seat(2, 1, 3);
    seat(2, 2, 4);
    EXPECT_TRUE(CheckPairingAgreement(*t, &why)) << why;
}

TEST(Tournament, MonochromeDefaults) {
    Options o;
    SetOptionDefaults(o, true);
    EXPECT_EQ(o.normal_text, 7);
    EXPECT_EQ(o.header_back, 15);
    // The same Options is filled again, so the colour defaults must overwrite what the monochrome
    // call left.
    SetOptionDefaults(o, false);
    EXPECT_EQ(o.lighted_text, 14);
    EXPECT_EQ(o.lighted_back, 1);
}

}  // namespace
}  // namespace brevanto::testing
