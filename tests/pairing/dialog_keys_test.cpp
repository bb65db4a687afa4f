// F5, make pairings, through key scripts: the questions and their defaults,
// automatic mode, board assignments, the first-round settings, pairings and
// byes given by hand, and cancels that leave the tournament as it was.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "ui/toolkit.h"
#include "pairing/activities.h"
#include "pairing/dialog_fixture.h"
#include "support/invariants.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// Row (1..25) of a snapshot.
std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// What the dialogue line (row 23, inside the double frame) shows.
std::string DialogueText(const std::string& snap) {
    const std::string row = SnapRow(snap, 23), bar = "\u2551";
    std::size_t a = row.find(bar), b = row.rfind(bar);
    if (a == std::string::npos || b == a) return "(no dialogue box)";
    return TrimRight(row.substr(a + bar.size(), b - a - bar.size()));
}

// What the prompt line (row 25) shows.
std::string PromptText(const std::string& snap) { return TrimRight(SnapRow(snap, 25)); }

// Runs F5 on `h`'s tournament; true when it returned before the keys ran out.
bool MakePairings(Harness& h) { return h.Run([](App& app) { RunMakePairings(app); }); }

// The board of the current round that seats `rank`, 0 when none.
int BoardOf(const Tournament& t, int rank) {
    for (int b = 1; b <= t.board_count; ++b)
        if (t.pairing[b].white == rank || t.pairing[b].black == rank) return b;
    return 0;
}

// A round-1 tournament whose results are in and counted, so that a cancel
// has exactly the state to give back.
void SecondRoundField(Tournament& t, int players) {
    AddField(t, players);
    PlayFirstRound(t);
    t.rounds_complete = 1;
    t.pairing_open = 0;
}

TEST(DialogKeys, RefusalsAskNothing) {
    struct Case {
        const char* what;
        void (*setup)(Tournament&);
        const char* message;
    };
    const Case cases[] = {
        {"only withdrawn players",
         [](Tournament& t) {
             AddField(t, 3);
             for (int r = 1; r <= 3; ++r) t.P(r).withdrawn = 1;
             t.withdraw_count = 3;
         },
         "No players to pair."},
        {"a result missing",
         [](Tournament& t) {
             AddField(t, 6);
             PlayFirstRound(t, false);
         },
         "Not all entries from previous rounds are in yet."},
        {"every round paired",
         [](Tournament& t) {
             AddField(t, 2);
             t.current_round = t.rounds_complete = kMaxRounds;
         },
         "All 14 rounds have been paired.  No more rounds can be made."},
    };
    for (const Case& c : cases) {
        Harness h;  // no keys at all: any question would run out of them
        c.setup(*h.tournament);
        const std::string before = Fingerprint(*h.tournament);
        EXPECT_TRUE(MakePairings(h)) << c.what;
        EXPECT_EQ(h.tournament->message_line, c.message) << c.what;
        EXPECT_EQ(Fingerprint(*h.tournament), before) << c.what;
        ExpectInvariants(*h.tournament);
    }
}

TEST(DialogKeys, EscAtFirstQuestionChangesNothing) {
    for (int board_numbers : {0, 1}) {
        Harness h("<snap><Esc>");
        SecondRoundField(*h.tournament, 7);
        h.tournament->board_numbers = static_cast<std::uint8_t>(board_numbers);
        h.tournament->automatic_pairing = 1;  // left from the round before
        const std::string before = Fingerprint(*h.tournament);
        ASSERT_TRUE(MakePairings(h));
        EXPECT_EQ(DialogueText(h.Snapshots().at(0)), "        Do you want to use fully automatic pairings? [n]");
        EXPECT_EQ(h.tournament->message_line, "Pairings cancelled.");
        EXPECT_EQ(Fingerprint(*h.tournament), before);
        ExpectInvariants(*h.tournament);
    }
}

TEST(DialogKeys, EscAtAnyQuestionCancels) {
    // Each script ends in Esc at a later question of the same dialogue.
    const char* scripts[] = {
        "n<Esc>",                               // board numbers
        "n<Enter><Enter><Esc>",                 // board assignments
        "n<Enter>3<Enter>y1<Enter>2<Enter><Enter><Esc>",  // pairings, after an assignment
        "nn<Enter><Esc>",                       // byes
        "nn<Enter><Enter><Esc>",                // ready
        "nny1<Enter>2<Enter><Enter><Enter>y4<Enter>f<Enter><Enter><Esc>",  // ready, after hand work
    };
    for (const char* script : scripts) {
        Harness h(script);
        SecondRoundField(*h.tournament, 8);
        const std::string before = Fingerprint(*h.tournament);
        ASSERT_TRUE(MakePairings(h)) << script;
        EXPECT_EQ(h.tournament->message_line, "Pairings cancelled.") << script;
        EXPECT_EQ(Fingerprint(*h.tournament), before) << script;
        ExpectInvariants(*h.tournament);
    }
}

TEST(DialogKeys, AutomaticModeAsksOnlyReady) {
    for (bool first_round : {true, false}) {
        Harness h("y<snap><Enter>");
        if (first_round)
            AddField(*h.tournament, 8);
        else
            SecondRoundField(*h.tournament, 8);
        ASSERT_TRUE(MakePairings(h)) << first_round;
        EXPECT_EQ(DialogueText(h.Snapshots().at(0)), "                Ready to make pairings? [y]");
        Tournament& t = *h.tournament;
        EXPECT_EQ(t.message_line.substr(0, 10), "Pairs set.");
        EXPECT_EQ(t.automatic_pairing, 1);
        EXPECT_EQ(t.board_numbers, 1);
        EXPECT_EQ(t.current_round, first_round ? 1 : 2);
        // The first-round settings keep their start values.
        EXPECT_EQ(t.accelerated_pairing, 0);
        EXPECT_EQ(t.ignore_clubs, 1);
        EXPECT_EQ(t.double_blitz, 0);
        ASSERT_EQ(t.board_count, 4);
        for (int b = 1; b <= 4; ++b) EXPECT_EQ(t.pairing[b].board_number, b);
        ExpectInvariants(t);
    }
}

TEST(DialogKeys, TwoBoardAssignmentsThenTheRestFromThree) {
    // Board numbers yes, start 1, rank 5 to board 1 and rank 9 to board 2.
    Harness h("n<Enter><Enter>y5<Enter>1<Enter>9<Enter>2<Enter><Enter>"
              "<Enter><Enter><Enter>"
              "<Enter><Enter><Enter><Enter>");
    AddField(*h.tournament, 10);
    ASSERT_TRUE(MakePairings(h));
    Tournament& t = *h.tournament;
    EXPECT_EQ(t.message_line, "Pairs set.");
    ASSERT_EQ(t.board_count, 5);
    const int b5 = BoardOf(t, 5), b9 = BoardOf(t, 9);
    ASSERT_NE(b5, 0);
    ASSERT_NE(b9, 0);
    ASSERT_NE(b5, b9);
    EXPECT_EQ(t.pairing[b5].board_number, 1);
    EXPECT_EQ(t.pairing[b9].board_number, 2);
    int expected = 3;
    for (int b = 1; b <= t.board_count; ++b) {
        if (b == b5 || b == b9) continue;
        EXPECT_EQ(t.pairing[b].board_number, expected++) << b;
    }
    ExpectInvariants(t);
}

TEST(DialogKeys, BoardAssignmentTakesDigitsOnly) {
    // The number editor refuses a letter wherever it is typed, the first
    // key the editor reads included, so "5a" is the rank 5.
    struct Case {
        const char* assignment;  // rank and board typed, each ended by Enter
        int rank5_number;        // number of rank 5's board, -1: like the others
        int others[4];           // numbers of the other boards in table order
    };
    const Case cases[] = {
        {"5a<Enter>2<Enter>", 2, {1, 3, 4}},
        {"5<Enter>2a<Enter>", 2, {1, 3, 4}},
        {"5<Enter>x2<Enter>", 2, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        Harness h(std::string("n<Enter><Enter>y") + c.assignment + "<Enter><Enter><Enter><Enter>");
        SecondRoundField(*h.tournament, 8);
        ASSERT_TRUE(MakePairings(h)) << c.assignment;
        const Tournament& t = *h.tournament;
        EXPECT_EQ(t.message_line, "Pairs set.") << c.assignment;
        ASSERT_EQ(t.board_count, 4);
        const int b5 = BoardOf(t, 5);
        ASSERT_NE(b5, 0);
        int next = 0;
        for (int b = 1; b <= 4; ++b) {
            if (b == b5 && c.rank5_number >= 0)
                EXPECT_EQ(t.pairing[b].board_number, c.rank5_number) << c.assignment;
            else
                EXPECT_EQ(t.pairing[b].board_number, c.others[next++]) << c.assignment << " board " << b;
        }
        ExpectInvariants(t);
    }
}

TEST(DialogKeys, StartingBoardNumber) {
    struct Case {
        const char* start;  // keys typed at " Enter the starting board number: [1] "
        int first;
    };
    const Case cases[] = {
        {"<Enter>", 1}, {"7<Enter>", 7}, {"12<BS>5<Enter>", 15}, {"3<BS><Enter>", 1},
        {"<Esc>", 1},     // nothing entered: board 1, and the dialogue goes on
        {"x<Enter>", 1},  // a letter cannot start the number
    };
    for (const Case& c : cases) {
        Harness h(std::string("n<Enter><snap>") + c.start + "<Enter><Enter><Enter><Enter>");
        SecondRoundField(*h.tournament, 8);
        ASSERT_TRUE(MakePairings(h)) << c.start;
        EXPECT_EQ(DialogueText(h.Snapshots().at(0)), " Enter the starting board number: [1]");
        const Tournament& t = *h.tournament;
        ASSERT_EQ(t.board_count, 4);
        for (int b = 1; b <= 4; ++b) EXPECT_EQ(t.pairing[b].board_number, c.first + b - 1) << c.start;
        EXPECT_EQ(t.board_numbers, 1);
    }
}

TEST(DialogKeys, LastByeAllowedThroughTheDialogue) {
    // 251 players: after 199 byes by hand the last place of the bye list is
    // kept for an odd player, so the 199th is the last.
    std::string keys = "nn<Enter>y";
    for (int r = 1; r <= 199; ++r) keys += std::to_string(r) + "<Enter>f<Enter>";
    keys += "<snap>x<snap><Enter><Enter><Enter><Enter><Enter>";
    Harness h(keys);
    AddField(*h.tournament, 251);
    ASSERT_TRUE(MakePairings(h));
    const Tournament& t = *h.tournament;
    EXPECT_EQ(PromptText(h.Snapshots().at(0)), Centered("That was the last bye allowed. Press any key."));
    EXPECT_EQ(DialogueText(h.Snapshots().at(1)), "                Ready to make pairings? [y]");
    EXPECT_EQ(t.message_line.substr(0, 10), "Pairs set.");
    EXPECT_EQ(t.bye_count, 199);
    EXPECT_EQ(t.board_count, 225);  // 26 games and 199 byes
    // The byes stood first; they now follow the games.
    for (int b = 1; b <= 26; ++b) EXPECT_GT(t.pairing[b].black, 0) << b;
    for (int b = 27; b <= 225; ++b) EXPECT_EQ(t.pairing[b].black, kByeMarker) << b;
    EXPECT_EQ(t.pairing[27].white, 1);
    ExpectInvariants(t);
}

TEST(DialogKeys, FirstRoundSettingsAndCoinToss) {
    struct Case {
        const char* answers;  // coin toss, method, style, double blitz
        int coin_toss;
        int top_colour;  // rank 1's colour in round 1
        std::uint8_t accelerated, ignore_clubs, team, blitz;
    };
    const Case cases[] = {
        {"h<Enter><Enter><Enter>", 1, +1, 0, 1, 0, 0},
        {"L<Enter><Enter><Enter>", 2, -1, 0, 1, 0, 0},
        {"hac<Enter>", 1, +1, 1, 0, 0, 0},
        {"hrty", 1, 0, 0, 1, 1, 1},  // double blitz: no colours are kept
    };
    for (const Case& c : cases) {
        Harness h(std::string("nn<Enter><Enter><Enter><snap>") + c.answers);
        AddField(*h.tournament, 8);
        ASSERT_TRUE(MakePairings(h)) << c.answers;
        Tournament& t = *h.tournament;
        const std::string& snap = h.Snapshots().at(0);
        EXPECT_EQ(DialogueText(snap), "   H - Higher-rated   L - Lower-rated   C - Computer pick.");
        EXPECT_EQ(PromptText(snap), Centered("Which player won the coin toss? [C]"));
        EXPECT_EQ(t.coin_toss, c.coin_toss) << c.answers;
        EXPECT_EQ(t.accelerated_pairing, c.accelerated) << c.answers;
        EXPECT_EQ(t.ignore_clubs, c.ignore_clubs) << c.answers;
        EXPECT_EQ(t.team_tournament, c.team) << c.answers;
        EXPECT_EQ(t.team_pairing, c.team) << c.answers;
        EXPECT_EQ(t.double_blitz, c.blitz) << c.answers;
        EXPECT_EQ(t.P(1).rounds[1].color, c.top_colour) << c.answers;
        ExpectInvariants(t);
    }
}

TEST(DialogKeys, HandPairingKeepsTheColoursTyped) {
    // Ranks 1 and 2 met in round 1 (1 had White); the director pairs them
    // again with 2 as White, which no rule of the engine would allow.
    Harness h("nny<PgDn><PgUp><snap>2<Enter>1<Enter><snap><Enter><Enter><Enter><Enter>");
    SecondRoundField(*h.tournament, 8);
    ASSERT_TRUE(MakePairings(h));
    Tournament& t = *h.tournament;
    EXPECT_EQ(DialogueText(h.Snapshots().at(0)), " Pair 1.  Enter rank of white player:");
    EXPECT_EQ(DialogueText(h.Snapshots().at(1)), " Confirm. P102 vs P101? [y]");
    EXPECT_EQ(t.message_line.substr(0, 10), "Pairs set.");
    EXPECT_EQ(t.pairing[1].white, 2);
    EXPECT_EQ(t.pairing[1].black, 1);
    EXPECT_EQ(t.P(2).rounds[2].color, 1);
    EXPECT_EQ(t.P(1).rounds[2].color, -1);
    EXPECT_EQ(t.P(2).rounds[2].opponent, 1);
    EXPECT_EQ(t.P(1).director_paired, 1);
    EXPECT_EQ(t.P(2).director_paired, 1);
    EXPECT_EQ(t.forced_pair_number, 2);
    EXPECT_EQ(t.board_count, 4);
    ExpectInvariants(t);
}

TEST(DialogKeys, HandPairingBeforeTheCoinToss) {
    // One pair by hand, then H: the engine's first game is game 2, and its
    // upper player still gets White.
    Harness h("nny8<Enter>7<Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter>");
    AddField(*h.tournament, 8);
    ASSERT_TRUE(MakePairings(h));
    Tournament& t = *h.tournament;
    EXPECT_EQ(t.coin_toss, 2);
    EXPECT_EQ(t.pairing[1].white, 8);
    EXPECT_EQ(t.P(1).rounds[1].color, 1);
    ExpectInvariants(t);
}

TEST(DialogKeys, InvalidHandPairingIsRefused) {
    // 3 against himself, then a withdrawn player, then "n" at the
    // confirmation of a valid pair; nothing is recorded, and the forced-pair
    // number is back at the end.
    Harness h("nny3<Enter>3<Enter><snap><Enter>6<Enter>4<Enter> 1<Enter>2<Enter>n<Enter><Enter>n");
    SecondRoundField(*h.tournament, 8);
    h.tournament->P(6).withdrawn = 1;
    h.tournament->withdraw_count = 1;
    const std::string before = Fingerprint(*h.tournament);
    ASSERT_TRUE(MakePairings(h));
    EXPECT_EQ(DialogueText(h.Snapshots().at(0)), "                 Invalid choice.  Press any key.");
    EXPECT_EQ(h.tournament->message_line, "Pairings cancelled.");
    EXPECT_EQ(Fingerprint(*h.tournament), before);
}

TEST(DialogKeys, HandByeThenNoRestoresScoreHadByeAndByeList) {
    // Round 1 left rank 7 with the bye. A half-point bye for rank 2 by hand,
    // then "n" at the confirmation; and the same confirmed.
    for (bool confirm : {false, true}) {
        Harness h(std::string("nn<Enter>y<snap>2<Enter><snap>h<snap><Enter><Enter>") + (confirm ? "<Enter>" : "n"));
        SecondRoundField(*h.tournament, 7);
        Tournament& t = *h.tournament;
        const std::string before = Fingerprint(t);
        const int score = t.P(2).score;
        ASSERT_TRUE(MakePairings(h)) << confirm;
        const auto& snaps = h.Snapshots();
        EXPECT_EQ(DialogueText(snaps.at(0)), " Enter rank of bye player:");
        EXPECT_EQ(DialogueText(snaps.at(1)), "     F - Full point bye  H - Half point bye  Z - Zero points");
        EXPECT_EQ(PromptText(snaps.at(1)), TrimRight(Centered("    Pick one.   ")));
        EXPECT_EQ(DialogueText(snaps.at(2)), " Confirm:  Give P102 a bye? [y]");
        if (!confirm) {
            EXPECT_EQ(t.message_line, "Pairings cancelled.");
            EXPECT_EQ(t.P(2).score, score);
            EXPECT_EQ(t.P(2).score_after_round[2], 0);
            EXPECT_EQ(t.P(2).had_bye, 0);
            EXPECT_EQ(t.bye_list[1], 7);
            EXPECT_EQ(t.bye_list[2], 0);
            EXPECT_EQ(Fingerprint(t), before);
        } else {
            EXPECT_EQ(t.message_line.substr(0, 10), "Pairs set.");
            EXPECT_EQ(t.P(2).score, score + 1);
            EXPECT_EQ(t.P(2).had_bye, 1);
            EXPECT_EQ(t.P(2).round_mark, kHalfSign);
            EXPECT_EQ(t.P(2).rounds[2].result_code, 'H');
            EXPECT_EQ(t.bye_list[1], 2);
            EXPECT_EQ(t.bye_count, 1);  // 6 left: no odd player
            // The bye is moved behind the three games.
            EXPECT_EQ(t.board_count, 4);
            EXPECT_EQ(t.pairing[4].white, 2);
            EXPECT_EQ(t.pairing[4].black, kByeMarker);
        }
        ExpectInvariants(t);
    }
}

TEST(DialogKeys, EscAtFirstByeRank) {
    // Nothing recorded yet: the whole dialogue is cancelled.
    {
        Harness h("nn<Enter>y<Esc>");
        SecondRoundField(*h.tournament, 8);
        const std::string before = Fingerprint(*h.tournament);
        ASSERT_TRUE(MakePairings(h));
        EXPECT_EQ(h.tournament->message_line, "Pairings cancelled.");
        EXPECT_EQ(Fingerprint(*h.tournament), before);
    }
    // After a pairing by hand it only ends the bye entry; Ready follows.
    {
        Harness h("nny1<Enter>3<Enter><Enter><Enter>y<Esc><snap><Enter>");
        SecondRoundField(*h.tournament, 8);
        ASSERT_TRUE(MakePairings(h));
        EXPECT_EQ(DialogueText(h.Snapshots().at(0)), "                Ready to make pairings? [y]");
        EXPECT_EQ(h.tournament->message_line.substr(0, 10), "Pairs set.");
        EXPECT_EQ(h.tournament->pairing[1].white, 1);
        EXPECT_EQ(h.tournament->pairing[1].black, 3);
        ExpectInvariants(*h.tournament);
    }
}

TEST(DialogKeys, InvalidByePicks) {
    // Out of range, a player paired by hand, a withdrawn player, then a
    // letter (not a number) after the round was opened: the step ends.
    Harness h("nny1<Enter>2<Enter><Enter><Enter>y"
              "99<Enter><snap>x"
              "1<Enter><snap>x"
              "5<Enter>x"
              "a<Enter><snap>n");
    SecondRoundField(*h.tournament, 8);
    h.tournament->P(5).withdrawn = 1;
    h.tournament->withdraw_count = 1;
    ASSERT_TRUE(MakePairings(h));
    const auto& snaps = h.Snapshots();
    EXPECT_EQ(PromptText(snaps.at(0)), Centered("Invalid pick.  Press any key."));
    EXPECT_EQ(PromptText(snaps.at(1)), Centered("Invalid pick.  Press any key."));
    EXPECT_EQ(DialogueText(snaps.at(2)), "                Ready to make pairings? [y]");
    EXPECT_EQ(h.tournament->message_line, "Pairings cancelled.");
    EXPECT_EQ(h.tournament->bye_count, 0);
}

TEST(DialogKeys, FromTheMainMenu) {
    // F5, automatic pairing, Ready: back on the menu with the outcome on the
    // message line.
    Harness h("<F5>y<Enter><snap>");
    AddField(*h.tournament, 6);
    MainMenu menu(h.app);
    EXPECT_FALSE(h.Run([&](App&) {
        menu.StartUp(false);
        menu.Loop();
    }));
    const auto& snaps = h.Snapshots();
    ASSERT_FALSE(snaps.empty());
    EXPECT_EQ(TrimRight(SnapRow(snaps.at(0), 24)), Centered("Pairs set."));
    EXPECT_EQ(h.tournament->current_round, 1);
    EXPECT_EQ(h.tournament->board_count, 3);
    ExpectInvariants(*h.tournament);
}

}  // namespace
}  // namespace brevanto::testing
