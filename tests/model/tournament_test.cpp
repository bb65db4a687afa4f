// Table operations over the tournament state.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/text.h"
#include "model/tournament.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

std::unique_ptr<PlayerRecord> Record(const std::string& name, int rating) {
    auto p = NewPlayerRecord();
    p->name = name;
    p->rating = static_cast<std::int16_t>(rating);
    return p;
}

// Right alignment in its three forms gives the same field: blanks before a
// shorter text, a longer one whole, the sign counted as a character.
TEST(Text, RightAlignedInEveryForm) {
    const struct {
        long value;
        int width;
        const char* field;
    } cases[] = {
        {0, 3, "  0"},          {7, 1, "7"},           {42, 0, "42"},
        {-5, 4, "  -5"},        {-123, 3, "-123"},     {12345, 3, "12345"},
        {998, -2, "998"},       {-9223372036854775807L - 1, 20, "-9223372036854775808"},
        {15, 24, "                      15"},  // wider than any number
        // Numbers below 1000 in three or four columns, the listings' usual field.
        {5, 3, "  5"},          {10, 3, " 10"},        {999, 3, "999"},
        {7, 4, "   7"},         {100, 4, " 100"},      {1000, 3, "1000"},
        {1000, 4, "1000"},      {-1, 3, " -1"},        {-999, 4, "-999"},
        // And in fewer columns than the number has, or exactly as many.
        {5, 2, " 5"},           {42, 2, "42"},         {123, 2, "123"},
        {99, 1, "99"},          {0, 0, "0"},           {640, -1, "640"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RightAligned(c.value, c.width), c.field) << c.value << " in " << c.width;
        const std::string text = std::to_string(c.value);
        EXPECT_EQ(RightAligned(text, c.width), c.field) << text << " in " << c.width;
        std::string line = "x|";
        AppendRightAligned(line, c.value, c.width);
        AppendRightAligned(line, text, c.width);
        EXPECT_EQ(line, std::string("x|") + c.field + c.field);
        char field[32];
        char* end = PutRightAligned(field, c.value, c.width);
        EXPECT_EQ(std::string(field, static_cast<std::size_t>(end - field)), c.field);
        end = PutRightAligned(field, text, c.width);
        EXPECT_EQ(std::string(field, static_cast<std::size_t>(end - field)), c.field);
    }
}

TEST(Tournament, AFullTableTakesNobodyMore) {
    auto t = NewTournament();
    for (int i = 1; i <= kMaxPlayers; ++i) ASSERT_EQ(AppendPlayer(*t, Record("P" + std::to_string(i), 1000)), i);
    EXPECT_EQ(AppendPlayer(*t, Record("Late", 900)), 0);
    EXPECT_EQ(InsertByRating(*t, Record("Top", 2900)), 0);
    EXPECT_EQ(t->player_count, kMaxPlayers);
    EXPECT_EQ(t->P(1).name.Str(), "P1");
    std::string why;
    EXPECT_TRUE(CheckInvariants(*t, &why)) << why;
}

TEST(Tournament, InsertByRatingPutsEqualsLastAndRenumbers) {
    auto t = NewTournament();
    AddPlayer(*t, "A", 1800);
    AddPlayer(*t, "B", 1600);
    AddPlayer(*t, "C", 1600);
    AddPlayer(*t, "D", 1400);
    AddPlayer(*t, "Dx", 1300);
    // Round 1 paired: A-D, B-C, a bye for Dx; an adjourned game B-C.
    t->current_round = 1;
    t->rounds_complete = 1;
    t->P(1).rounds[1].opponent = 4;
    t->P(4).rounds[1].opponent = 1;
    t->P(2).rounds[1].opponent = 3;
    t->P(3).rounds[1].opponent = 2;
    t->board_count = 3;
    t->pairing[1] = {1, 4, 1};
    t->pairing[2] = {2, 3, 2};
    t->pairing[3] = {5, kByeMarker, 0};
    t->adjourned_count = 1;
    t->adjourned[1] = {2, 3, 1};
    t->bye_list[1] = 5;

    int rank = InsertByRating(*t, Record("E", 1600));
    EXPECT_EQ(rank, 4);
    EXPECT_EQ(t->player_count, 6);
    EXPECT_EQ(t->P(4).name.Str(), "E");
    EXPECT_EQ(t->P(5).name.Str(), "D");
    EXPECT_EQ(t->P(1).rounds[1].opponent, 5);
    EXPECT_EQ(t->P(5).rounds[1].opponent, 1);
    EXPECT_EQ(t->P(2).rounds[1].opponent, 3);
    EXPECT_EQ(t->pairing[1].black, 5);
    EXPECT_EQ(t->pairing[2].white, 2);
    EXPECT_EQ(t->pairing[3].white, 6);
    EXPECT_EQ(t->pairing[3].black, kByeMarker);
    EXPECT_EQ(t->adjourned[1].black, 3);
    EXPECT_EQ(t->bye_list[1], 6);
    std::string why;
    EXPECT_TRUE(CheckInvariants(*t, &why)) << why;

    EXPECT_EQ(InsertByRating(*t, Record("F", 2000)), 1);
    EXPECT_EQ(InsertByRating(*t, Record("G", 0)), 8);
}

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
    for (int r = 1; r < t->player_count; ++r) EXPECT_GE(t->P(r).rating, t->P(r + 1).rating);
    RebuildAlphaOrder(*t);
    std::vector<std::string> names;
    for (int i = 1; i <= t->player_count; ++i) names.push_back(t->P(t->alpha_order[i]).name.Str());
    EXPECT_EQ(names, (std::vector<std::string>{"Al", "Amy", "Bo", "zed"}));
}

// The alphabetical order is the one Shell sort's (gaps n/2 .. 1), also in
// the order it leaves equal names in (a file may hold a name twice).
TEST(Tournament, AlphaOrderIsTheShellSortsOrderEqualNamesIncluded) {
    auto shell_sorted = [](const Tournament& t) {
        std::vector<int> order(static_cast<std::size_t>(t.player_count) + 1);
        for (int i = 1; i <= t.player_count; ++i) order[static_cast<std::size_t>(i)] = i;
        auto less = [&](int a, int b) {
            std::string_view x = t.P(a).name.View(), y = t.P(b).name.View();
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char c, char d) {
                return static_cast<unsigned char>(c) < static_cast<unsigned char>(d);
            });
        };
        for (int gap = t.player_count / 2; gap > 0; gap /= 2)
            for (int i = gap + 1; i <= t.player_count; ++i)
                for (int j = i; j - gap >= 1 && less(order[j], order[j - gap]); j -= gap)
                    std::swap(order[j], order[j - gap]);
        return order;
    };
    std::uint32_t seed = 7;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    // Names that differ only past a long common start as well (15 and 16
    // bytes, about where a sort may stop looking at the start alone).
    for (std::string start : {"", "Smith-Jones, An", "Smith-Jones, Ann"}) {
        for (int n : {0, 1, 2, 7, 40, 333}) {
            for (bool duplicates : {false, true}) {
                auto t = NewTournament();
                for (int i = 0; i < n; ++i) {
                    // Few letters, so that prefixes and (when allowed) equal names occur.
                    std::string name(1 + next() % 3, 'a');
                    for (char& c : name) c = static_cast<char>("abZ\x82"[next() % 4]);
                    if (!duplicates) name += std::to_string(i);
                    AddPlayer(*t, (next() % 2 ? start : "") + name, 1500);
                }
                RebuildAlphaOrder(*t);
                std::vector<int> want = shell_sorted(*t);
                for (int i = 1; i <= n; ++i)
                    EXPECT_EQ(t->alpha_order[i], want[static_cast<std::size_t>(i)])
                        << start << " " << n << " " << duplicates << " " << i;
            }
        }
    }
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
    t->results_entered = 2;
    t->P(2).result_in = t->P(4).result_in = 1;
    EXPECT_TRUE(ResultsComplete(*t));
}

TEST(Tournament, PlayersWithdrawnDuringTheRoundStillOweTheirResults) {
    auto t = NewTournament();
    for (int i = 0; i < 10; ++i) AddPlayer(*t, "P" + std::to_string(i), 1500 - i);
    t->current_round = 1;
    t->board_count = 5;
    for (int b = 1; b <= 5; ++b)
        t->pairing[b] = {static_cast<std::int16_t>(b), static_cast<std::int16_t>(b + 5),
                         static_cast<std::int16_t>(b)};
    // Two players leave while round 1 is played; they keep their boards.
    t->P(1).withdrawn = t->P(2).withdrawn = 1;
    t->withdraw_count = 2;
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
    ASSERT_TRUE(ResetTournament(*t, 1));
    EXPECT_EQ(t->player_count, 0);
    EXPECT_FALSE(t->players[1]);
    EXPECT_EQ(t->current_round, 0);
    EXPECT_TRUE(t->tournament_title.Empty());
    EXPECT_EQ(t->options.rating_limit, 250);
    EXPECT_EQ(t->recent_count, 1);
    EXPECT_EQ(t->coin_toss, 1);
    EXPECT_EQ(t->next_board, 1);
    EXPECT_EQ(t->round_complete, 1);
}

TEST(Tournament, InvariantCheckNamesTheBrokenRule) {
    auto t = NewTournament();
    AddPlayer(*t, "A", 1500);
    t->current_round = 1;
    t->P(1).rounds[1].opponent = 7;
    std::string why;
    EXPECT_FALSE(CheckInvariants(*t, &why));
    EXPECT_EQ(why, "player 1 round 1 opponent out of range");
    // The part that broke it travels as a value beside the wording, which
    // the data-file reader sorts its failure by.
    EXPECT_EQ(CheckTournament(*t).part, InvariantPart::kPlayer);
    t->P(1).rounds[1].opponent = 0;
    // A name that starts like a player's rule but is the player table's.
    t->players[2] = std::make_unique<PlayerRecord>();
    const InvariantCheck table = CheckTournament(*t);
    EXPECT_EQ(table.part, InvariantPart::kEvent);
    EXPECT_EQ(table.why, "players[2] presence disagrees with player_count");
    t->players[2].reset();
    t->board_count = -1;
    EXPECT_EQ(CheckTournament(*t).part, InvariantPart::kEvent);
    t->board_count = 0;
    EXPECT_TRUE(CheckTournament(*t).ok());
}

TEST(Tournament, PairingAgreementComparesTheBoardsWithTheRoundEntries) {
    auto t = NewTournament();
    for (int i = 0; i < 4; ++i) AddPlayer(*t, "P" + std::to_string(i), 1500 - i);
    t->current_round = 1;
    t->board_count = 2;
    t->pairing[1] = {1, 3, 1};
    t->pairing[2] = {2, 4, 2};
    auto seat = [&](int round, int a, int b) {
        t->P(a).rounds[round].opponent = static_cast<std::int16_t>(b);
        t->P(b).rounds[round].opponent = static_cast<std::int16_t>(a);
    };
    seat(1, 1, 3);
    seat(1, 2, 4);
    std::string why;
    EXPECT_TRUE(CheckPairingAgreement(*t, &why)) << why;
    seat(1, 1, 4);
    EXPECT_FALSE(CheckPairingAgreement(*t, &why));
    EXPECT_EQ(why, "board 1 and its players' round entries disagree");
    // A revision by hand may leave the sides disagreeing: still valid.
    EXPECT_TRUE(CheckInvariants(*t, &why)) << why;

    // While round 2 is being made the table holds round 2.
    seat(1, 1, 3);
    t->rounds_complete = 1;
    t->pairing_open = 1;
    EXPECT_FALSE(CheckPairingAgreement(*t, &why));
    seat(2, 1, 3);
    seat(2, 2, 4);
    EXPECT_TRUE(CheckPairingAgreement(*t, &why)) << why;
}

// A move renumbers every kind of stored rank, hand-made boards of a round
// being paired included.
TEST(Tournament, MovePlayerRenumbersEveryStoredRank) {
    auto t = NewTournament();
    for (const char* name : {"A", "B", "C", "D"}) AddPlayer(*t, name, 1500);
    t->current_round = 1;
    t->P(1).rounds[1].opponent = 4;
    t->P(4).rounds[1].opponent = 1;
    t->board_count = 1;
    t->pairing[1] = {1, 4, 1};
    t->pairing[2] = {2, 3, 0};  // made by hand, not yet counted
    t->pairing[3] = {3, kByeMarker, 0};
    t->next_board = 4;
    t->bye_list[1] = 3;
    t->adjourned_count = 1;
    t->adjourned[1] = {2, 3, 1};
    MovePlayer(*t, 4, 2);  // D to rank 2: B and C move down
    EXPECT_EQ(t->P(2).name.Str(), "D");
    EXPECT_EQ(t->P(1).rounds[1].opponent, 2);
    EXPECT_EQ(t->P(2).rounds[1].opponent, 1);
    EXPECT_EQ(t->pairing[1].black, 2);
    EXPECT_EQ(t->pairing[2].white, 3);
    EXPECT_EQ(t->pairing[2].black, 4);
    EXPECT_EQ(t->pairing[3].white, 4);
    EXPECT_EQ(t->pairing[3].black, kByeMarker);
    EXPECT_EQ(t->bye_list[1], 4);
    EXPECT_EQ(t->adjourned[1].white, 3);
    MovePlayer(*t, 2, 4);  // and back
    EXPECT_EQ(t->P(4).name.Str(), "D");
    EXPECT_EQ(t->P(1).rounds[1].opponent, 4);
    EXPECT_EQ(t->bye_list[1], 3);
    EXPECT_EQ(t->adjourned[1].white, 2);
}

// Running scores from the round points: through the current round, a
// pending result counting nothing.
TEST(Tournament, RecomputeScoresThroughTheCurrentRound) {
    auto t = NewTournament();
    AddPlayer(*t, "A", 1500);
    PlayerRecord& p = t->P(1);
    p.rounds[1].points = 2;
    p.rounds[2].points = 1;
    const struct {
        int current, complete;
        bool round_complete;
        int score;
    } cases[] = {
        {0, 0, true, 2},   // before round 1 is paired: round 1's points
        {2, 2, true, 3},   // both rounds complete
        {2, 1, false, 3},  // round 2 under way, its result in
        {2, 1, true, 3},   // round 2 complete, the results screen not yet left
        {3, 2, false, 3},  // round 3 pending
    };
    for (const auto& c : cases) {
        t->current_round = static_cast<std::int16_t>(c.current);
        t->rounds_complete = static_cast<std::int16_t>(c.complete);
        t->round_complete = c.round_complete;
        RecomputeScores(*t, 1);
        EXPECT_EQ(p.score, c.score) << c.current << " " << c.complete;
        EXPECT_EQ(p.score_after_round[1], 2);
        EXPECT_EQ(p.score_after_round[kMaxRounds], 3);
    }
}

TEST(Tournament, MonochromeDefaults) {
    Options o;
    SetOptionDefaults(o, true);
    EXPECT_EQ(o.normal_text, 7);
    EXPECT_EQ(o.header_back, 15);
    SetOptionDefaults(o, false);
    EXPECT_EQ(o.lighted_text, 14);
    EXPECT_EQ(o.lighted_back, 1);
}

}  // namespace
}  // namespace brevanto::testing
