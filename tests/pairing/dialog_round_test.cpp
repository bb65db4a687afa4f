// The round operations under the make-pairings dialogue, on tournaments
// built in code: the checks, opening and cancelling a round, the byes and
// pairings given by hand with their limits, board numbers and byes moved
// behind the games.
#include <gtest/gtest.h>

#include "pairing/dialog_fixture.h"
#include "support/invariants.h"
#include "pairing/round.h"

namespace brevanto::testing {
namespace {

TEST(DialogRound, ChecksRefuseInOrder) {
    struct Case {
        const char* what;
        void (*setup)(Tournament&);
        PairingRefusal expected;
        const char* message;
    };
    const Case cases[] = {
        {"empty", [](Tournament&) {}, PairingRefusal::kNoPlayers, "No players to pair."},
        {"all withdrawn",
         [](Tournament& t) {
             AddField(t, 2);
             t.P(1).withdrawn = t.P(2).withdrawn = 1;
             t.withdraw_count = 2;
         },
         PairingRefusal::kNoPlayers, "No players to pair."},
        {"result missing",
         [](Tournament& t) {
             AddField(t, 4);
             PlayFirstRound(t, false);
         },
         PairingRefusal::kResultsMissing, "Not all entries from previous rounds are in yet."},
        {"last round paired",
         [](Tournament& t) {
             AddField(t, 2);
             t.current_round = kMaxRounds;
         },
         PairingRefusal::kNoRoundLeft, "All 14 rounds have been paired.  No more rounds can be made."},
        {"round 2 may be paired",
         [](Tournament& t) {
             AddField(t, 4);
             PlayFirstRound(t);
         },
         PairingRefusal::kNone, ""},
    };
    for (const Case& c : cases) {
        auto t = NewTournament();
        c.setup(*t);
        PairingRefusal why = CheckAndPrepareRound(*t);
        EXPECT_EQ(why, c.expected) << c.what;
        EXPECT_EQ(RefusalMessage(why), c.message) << c.what;
        ExpectInvariants(*t);
    }
}

TEST(DialogRound, CompleteRoundCountsOnceAndClosesPairingOpen) {
    auto t = NewTournament();
    AddField(*t, 4);
    PlayFirstRound(*t);
    ASSERT_EQ(t->rounds_complete, 0);
    ASSERT_EQ(t->pairing_open, 1);
    EXPECT_EQ(CheckAndPrepareRound(*t), PairingRefusal::kNone);
    EXPECT_EQ(t->rounds_complete, 1);
    // Leaving the results screen later must not count round 1 again.
    EXPECT_EQ(t->pairing_open, 0);
}

TEST(DialogRound, RatingSortOnlyWhileNoRankIsReferred) {
    auto unsorted = [](Tournament& t) {
        AddPlayer(t, "Low", 1200);
        AddPlayer(t, "High", 2200);
        AddPlayer(t, "Mid", 1700);
        t.rating_order = 0;
    };
    // Before any pairing the table is sorted and the alphabetical order rebuilt.
    auto fresh = NewTournament();
    unsorted(*fresh);
    CheckAndPrepareRound(*fresh);
    EXPECT_EQ(fresh->P(1).name.Str(), "High");
    EXPECT_EQ(fresh->P(3).name.Str(), "Low");
    EXPECT_EQ(fresh->rating_order, 1);
    EXPECT_EQ(fresh->alpha_order[1], 1);  // High
    EXPECT_EQ(fresh->alpha_order[2], 3);  // Low

    // Once a round has been paired the stored ranks would go wrong: no sort.
    auto played = NewTournament();
    unsorted(*played);
    AddPlayer(*played, "Last", 1000);
    PlayFirstRound(*played);
    played->rating_order = 0;
    CheckAndPrepareRound(*played);
    EXPECT_EQ(played->P(1).name.Str(), "Low");
    EXPECT_EQ(played->P(1).rounds[1].opponent, 2);
    EXPECT_EQ(played->rating_order, 0);
    ExpectInvariants(*played);
}

TEST(DialogRound, CancelAfterHandByesAndPairingsPutsEverythingBack) {
    auto t = NewTournament();
    AddField(*t, 9);
    PlayFirstRound(*t);  // rank 9 had the bye in round 1
    t->P(4).withdrawn = 1;
    t->withdraw_count = 1;
    t->P(4).rounds[2].result_code = 'U';
    t->P(4).score_after_round[2] = t->P(4).score;
    t->new_reentry_count = 0;
    t->pairing_note = " Unable to maintain Swiss system rules.";
    t->automatic_pairing = 1;
    t->board_numbers = 1;
    ASSERT_EQ(CheckAndPrepareRound(*t), PairingRefusal::kNone);
    const std::string before = Fingerprint(*t);

    auto s = std::make_unique<PairingDialogueState>();
    BeginDialogue(*t, *s);
    t->board_numbers = 0;
    t->forced_pair_number = 1;
    EXPECT_TRUE(GiveHandPairing(*t, *s, 3, 1));
    EXPECT_TRUE(GiveHandBye(*t, *s, 2, 2));
    EXPECT_TRUE(GiveHandBye(*t, *s, 5, 1));
    EXPECT_TRUE(GiveHandBye(*t, *s, 6, 0));
    EXPECT_EQ(t->P(2).score, 2);  // lost round 1, then the full-point bye
    EXPECT_EQ(t->P(5).score_after_round[2], t->P(5).score);
    EXPECT_EQ(t->bye_list[1], 2);
    EXPECT_EQ(t->bye_count, 3);
    EXPECT_EQ(t->forced_pair_number, 2);

    CancelPairings(*t, *s);
    EXPECT_EQ(t->message_line, "Pairings cancelled.");
    EXPECT_EQ(Fingerprint(*t), before);
    EXPECT_EQ(t->bye_list[1], 9);  // round 1's bye list is back
    EXPECT_EQ(t->P(4).rounds[2].result_code, 'U');
    ExpectInvariants(*t);
}

TEST(DialogRound, OpenRoundTakesReentriesIntoTheRound) {
    auto t = NewTournament();
    AddField(*t, 4);
    PlayFirstRound(*t);
    t->new_reentry_count = 1;
    t->reentry_count = 2;
    CheckAndPrepareRound(*t);
    PairingDialogueState s;
    BeginDialogue(*t, s);
    OpenRound(*t, s);
    EXPECT_EQ(t->reentry_count, 3);
    EXPECT_EQ(t->new_reentry_count, 0);
    EXPECT_EQ(t->prev_reentry_count, 2);
    EXPECT_EQ(s.undo.new_reentry_count, 1);
    EXPECT_EQ(t->next_board, 1);
    EXPECT_EQ(t->pairing[1].white, 0);
    EXPECT_EQ(s.undo.pairing[1].white, 1);
    EXPECT_EQ(t->pairing_open, 1);
    EXPECT_EQ(t->data_saved, 0);
    EXPECT_EQ(s.undo.players[1].round_mark, '1');
    EXPECT_EQ(t->P(1).round_mark, ' ');
    EXPECT_EQ(t->P(1).result_in, 0);
    // A second call in the same dialogue takes no new copies.
    t->pairing[1] = {2, 3, 0};
    OpenRound(*t, s);
    EXPECT_EQ(s.undo.pairing[1].white, 1);
    EXPECT_EQ(t->pairing[1].white, 2);
    CancelPairings(*t, s);
    EXPECT_EQ(t->reentry_count, 2);
    EXPECT_EQ(t->new_reentry_count, 1);
    EXPECT_EQ(t->data_saved, 0);  // the opened round leaves the data unsaved
}

TEST(DialogRound, HandPicksAreRefusedForPlayersAlreadyPlaced) {
    auto t = NewTournament();
    AddField(*t, 8);
    t->P(8).withdrawn = 1;
    t->withdraw_count = 1;
    CheckAndPrepareRound(*t);
    PairingDialogueState s;
    BeginDialogue(*t, s);
    ASSERT_TRUE(GiveHandPairing(*t, s, 1, 2));
    ASSERT_TRUE(GiveHandBye(*t, s, 3, 2));
    struct Pick {
        int white, black;
    };
    for (Pick p : {Pick{4, 4}, Pick{1, 4}, Pick{4, 2}, Pick{3, 4}, Pick{4, 8}, Pick{0, 4}, Pick{4, 9}})
        EXPECT_FALSE(GiveHandPairing(*t, s, p.white, p.black)) << p.white << "-" << p.black;
    for (int bye : {1, 2, 3, 8, 0, 9}) EXPECT_FALSE(GiveHandBye(*t, s, bye, 2)) << bye;
    EXPECT_EQ(t->next_board, 3);
    EXPECT_EQ(t->bye_count, 1);
    ExpectInvariants(*t);
}

// The bye list keeps room for the odd player's bye: with 200 places, the
// 200th bye by hand is allowed only when the players left are even.
TEST(DialogRound, HandByesStopBeforeTheByeListOverflows) {
    for (int field : {250, 251}) {
        auto t = NewTournament();
        AddField(*t, field);
        CheckAndPrepareRound(*t);
        auto s = std::make_unique<PairingDialogueState>();
        BeginDialogue(*t, *s);
        int given = 0;
        for (int r = 1; r <= field && GiveHandBye(*t, *s, r, 2); ++r) ++given;
        EXPECT_EQ(given, field % 2 == 0 ? 200 : 199) << field;
        EXPECT_FALSE(HandByeAllowed(*t, *s));
        EXPECT_LE(t->next_bye_slot, kByeListSize + 1);
        // Whatever is left to pair, the odd player's bye has its place.
        int left = t->player_count - t->bye_count;
        EXPECT_TRUE(left % 2 == 0 || t->next_bye_slot <= kByeListSize) << field;
        ExpectInvariants(*t);
    }
}

TEST(DialogRound, BoardAssignmentsAreCappedAtTheTable) {
    PairingDialogueState s;
    for (int i = 1; i <= kMaxBoards; ++i) ASSERT_TRUE(AddBoardAssignment(s, i, i));
    EXPECT_FALSE(AddBoardAssignment(s, 1, 1));
    EXPECT_EQ(s.board_assignment_count, kMaxBoards);
}

TEST(DialogRound, BoardNumbersPassReservedNumbers) {
    auto t = NewTournament();
    AddField(*t, 9);
    t->pairing[1] = {1, 2, 0};
    t->pairing[2] = {3, kByeMarker, 0};
    t->pairing[3] = {4, 5, 0};
    t->pairing[4] = {6, 7, 0};
    t->pairing[5] = {8, 9, 0};
    t->next_board = 6;
    t->bye_list[1] = 3;
    t->next_bye_slot = 2;

    PairingDialogueState s;
    s.next_board_number = 3;
    // Reserved 4 and 3, listed out of order: two passes are needed to get
    // past them. Rank 99 holds nothing and only reserves number 6.
    AddBoardAssignment(s, 7, 4);
    AddBoardAssignment(s, 99, 6);
    AddBoardAssignment(s, 9, 3);
    AddBoardAssignment(s, 6, 8);  // rank 6's second naming is not used
    NumberBoards(*t, s);
    EXPECT_EQ(t->pairing[1].board_number, 5);
    EXPECT_EQ(t->pairing[2].board_number, 0);  // the bye
    EXPECT_EQ(t->pairing[3].board_number, 7);
    EXPECT_EQ(t->pairing[4].board_number, 4);  // first assignment naming 6 or 7
    EXPECT_EQ(t->pairing[5].board_number, 3);
    EXPECT_EQ(t->pairing[6].board_number, 0);  // the empty slot is left alone
    EXPECT_EQ(s.next_board_number, 8);
}

TEST(DialogRound, ByesMoveBehindTheGames) {
    struct Case {
        std::vector<BoardPairing> before, after;
    };
    const BoardPairing g1{1, 2, 1}, g2{3, 4, 2}, b5{5, kByeMarker, 0}, b6{6, kByeMarker, 0};
    const Case cases[] = {
        {{b5, b6, g1, g2}, {g1, g2, b5, b6}},
        {{g1, b5, g2}, {g1, b5, g2}},  // a game first: nothing moves
        {{b5, b6}, {b5, b6}},          // byes only: every rotation, same order
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto t = NewTournament();
        AddField(*t, 6);
        int n = static_cast<int>(c.before.size());
        for (int i = 0; i < n; ++i) t->pairing[i + 1] = c.before[static_cast<std::size_t>(i)];
        t->next_board = static_cast<std::int16_t>(n + 1);
        t->board_count = static_cast<std::int16_t>(n);
        MoveByesToEnd(*t);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(t->pairing[i + 1].white, c.after[static_cast<std::size_t>(i)].white) << n << " " << i;
            EXPECT_EQ(t->pairing[i + 1].black, c.after[static_cast<std::size_t>(i)].black) << n << " " << i;
        }
        EXPECT_EQ(t->pairing[n + 1].white, 0);
    }
}

TEST(DialogRound, FinishRoundReportsTheNoteAndClearsBlitzColours) {
    auto t = NewTournament();
    AddField(*t, 2);
    t->late_entry_count = 1;
    t->double_blitz = 1;
    t->P(1).rounds[1].color = 1;
    t->P(2).rounds[1].color = -1;
    t->pairing_note = " Unable to maintain Swiss system rules.";
    t->pairing[1] = {1, 2, 1};
    t->next_board = 2;
    t->board_count = 1;
    t->P(1).result_in = t->P(2).result_in = 0;  // as the opening of the round leaves them
    FinishRound(*t);
    EXPECT_EQ(t->current_round, 1);
    EXPECT_EQ(t->round_complete, 0);  // the game has no result yet
    EXPECT_EQ(t->late_entry_count, 0);
    EXPECT_EQ(t->P(1).rounds[1].color, 0);
    EXPECT_EQ(t->P(2).rounds[1].color, 0);
    EXPECT_EQ(t->message_line, "Pairs set. Unable to maintain Swiss system rules.");
}

TEST(DialogRound, CoinTossFollowsTheHandPairings) {
    auto t = NewTournament();
    t->forced_pair_number = 3;
    SetCoinToss(*t, 'H', 0);
    EXPECT_EQ(t->coin_toss, 3);
    SetCoinToss(*t, 'L', 0);
    EXPECT_EQ(t->coin_toss, 4);
    SetCoinToss(*t, 'C', 1);
    EXPECT_EQ(t->coin_toss, 1);
}

}  // namespace
}  // namespace brevanto::testing
