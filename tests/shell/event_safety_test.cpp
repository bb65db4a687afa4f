// Events the director must never lose, through the real keys of the main
// menu: every state the activities reach saves and reads back, and a
// withdrawn player's results stay in his running score.
#include <gtest/gtest.h>

#include <string>

#include "files/data_file.h"
#include "files/file_fixtures.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

class EventSafety : public InTempDir {};

// Every running score is the sum of the points so far, in every complete
// round and in the current one.
void ExpectRunningScoresTrue(const Tournament& t) {
    for (int r = 1; r <= t.player_count; ++r) {
        const PlayerRecord& p = t.P(r);
        int sum = 0;
        for (int k = 1; k <= t.current_round; ++k) {
            sum += p.rounds[k].points;
            EXPECT_EQ(p.score_after_round[k], sum) << p.name.Str() << " after round " << k;
        }
        EXPECT_EQ(p.score, sum) << p.name.Str();
    }
}

TEST_F(EventSafety, WithdrawalsBeyondThePlayerCountSaveAndReadBack) {
    // One player withdrawn, re-entered and withdrawn again: two withdrawals
    // for one player, a legal count the file must carry.
    Harness h("x<F2>Ann<C-End><Esc><F10>W1<Enter>yR1<Enter>yW1<Enter>y<Esc>"
              "<F3>ev<Enter><F4>ev<Enter>");
    h.RunProgramToEnd();
    const Tournament& t = h.app.t;
    EXPECT_EQ(t.message_line, "1 players through 0 round(s) read in.");
    EXPECT_EQ(t.withdraw_count, 2);
    EXPECT_EQ(t.new_reentry_count, 1);
    EXPECT_EQ(ActivePlayers(t), 0);
    std::string why;
    EXPECT_TRUE(CheckInvariants(t, &why)) << why;
}

// Four players; Anna (rank 1, white on board 1 by the coin toss) is withdrawn
// while her round 1 result is missing, then her result is typed.
const char* const kRegisterAndPair =
    "x<F2>Anna<Enter>2000<C-End>Boris<Enter>1900<C-End>Clara<Enter>1800<C-End>"
    "Dmitri<Enter>1700<C-End><Esc>"
    "<F5>n<Enter><Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter>"
    "<F10>W1<Enter>y<Esc>";

TEST_F(EventSafety, WithdrawnPlayersResultStaysInHisRunningScore) {
    struct Case {
        const char* keys;  // on board 1, Anna's side
        int points;
    } cases[] = {
        {"W", 2},     // entered
        {"WD", 1},    // corrected
        {"DL", 0},    // corrected to a loss
        {"W<Right>W", 0},  // corrected from the other side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Round 1 completed; round 2 without Anna (three players, a bye),
        // its game entered; Anna re-entered for round 3, all of it entered;
        // the standings written to a file.
        Harness h(std::string(kRegisterAndPair) + "<F8>" + c.keys + "<Down>W<Esc>" +
                  "<F5>y<Enter><F8>W<Esc>"
                  "<F10>R1<Enter>y<Esc><F5>y<Enter><F8>W<Down>D<Esc>"
                  "<F3>ev<Enter><F4>ev<Enter>");
        h.RunProgramToEnd();
        const Tournament& t = h.app.t;
        ASSERT_EQ(t.rounds_complete, 3) << t.message_line;
        int anna = 0;
        for (int r = 1; r <= t.player_count; ++r)
            if (t.P(r).name == "Anna") anna = r;
        ASSERT_NE(anna, 0);
        const PlayerRecord& p = t.P(anna);
        EXPECT_EQ(p.rounds[1].points, c.points);
        EXPECT_EQ(p.rounds[2].result_code, 'U');
        EXPECT_EQ(p.score_after_round[2], c.points);
        ExpectRunningScoresTrue(t);
    }
}

TEST_F(EventSafety, RevisingAWithdrawnPlayersEarlierResultCarriesIntoHisLaterScores) {
    // Anna wins round 1, sits out round 2 withdrawn; then her round-1 result
    // is revised on her form (Shift-F5, the Result row of round 1), while
    // she is still withdrawn and again after she re-entered and played.
    struct Case {
        const char* revised;  // typed into her round-1 Result cell
        int points;
    } cases[] = {{"L", 0}, {"D", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revised);
        // n: her opponent's entry stays as it was.
        const std::string revise = std::string("<S-F5>1<Enter><Up><Up>") + c.revised + "<C-End>n";
        Harness withdrawn(std::string(kRegisterAndPair) + "<F8>W<Down>W<Esc><F5>y<Enter><F8>W<Esc>" + revise);
        withdrawn.RunProgramToEnd();
        const Tournament& t = withdrawn.app.t;
        ASSERT_EQ(t.message_line, "Revisions accepted.");
        ASSERT_EQ(t.P(1).name.Str(), "Anna");
        EXPECT_EQ(t.P(1).rounds[2].result_code, 'U');
        EXPECT_EQ(t.P(1).score_after_round[2], c.points);
        EXPECT_EQ(t.P(1).score, c.points);
        ExpectRunningScoresTrue(t);

        Harness reentered(std::string(kRegisterAndPair) + "<F8>W<Down>W<Esc><F5>y<Enter><F8>W<Esc>" +
                          "<F10>R1<Enter>y<Esc><F5>y<Enter><F8>W<Down>D<Esc>" + revise);
        reentered.RunProgramToEnd();
        const Tournament& u = reentered.app.t;
        ASSERT_EQ(u.rounds_complete, 3);
        int anna = 0;
        for (int r = 1; r <= u.player_count; ++r)
            if (u.P(r).name == "Anna") anna = r;
        ASSERT_EQ(anna, 1);  // the revise keys above pick rank 1
        EXPECT_EQ(u.P(1).rounds[1].points, c.points);
        ExpectRunningScoresTrue(u);
    }
}

TEST_F(EventSafety, GamesWhoseSidesDisagreeArePlayedOnReportedSavedAndRead) {
    // Revised by hand on one side only: in round 1 rank 4 says he met 2
    // (he met 8), and in the current round rank 1 says he meets 4 while his
    // board says 3.
    auto t = MidRoundTournament();
    t->adjourned_count = 0;
    t->adjourned[1] = {};
    t->P(4).rounds[1].opponent = 2;
    t->P(1).rounds[3].opponent = 4;
    WriteFile("revised.dat", EncodeDataFile(*t));
    Harness h("x<F4>revised.dat<Enter>"
              "<F8>W<Down><Down>W<Esc>"           // round 3 completed
              "<F5>y<Enter><F8>W<Down>D<Down>L<Down>W<Down>W<Esc>"  // round 4 paired and entered
              "<S-F7>Tcross.txt<Enter><S-F8>Tpairs.txt<Enter><S-F9>Tstand.txt<Enter>CSN"
              "<F7><Esc><F9>CSN<Esc>"
              "<F3>ev<Enter><F4>ev<Enter>");
    h.app.check_invariants = true;  // throws if any activity leaves it broken
    h.RunProgramToEnd();
    const Tournament& back = h.app.t;
    EXPECT_EQ(back.message_line, "8 players through 4 round(s) read in.");
    EXPECT_EQ(back.P(4).rounds[1].opponent, 2);  // the revision is kept as it was
    for (const char* f : {"cross.txt", "pairs.txt", "stand.txt"}) EXPECT_FALSE(ReadFile(f).empty()) << f;
}

TEST_F(EventSafety, APlayerNamedByAnotherPlayersRevisedRoundIsNotDeleted) {
    // Four players paired; Eve enters late with a full-point bye; Anna's
    // round-1 opponent is revised to Eve (rank 5). Eve, though she never
    // played, may not be deleted while Anna's round names her: the saved
    // file would name a player who is not there.
    for (const char* second_late : {"", "Fay<Enter>1400<C-End>F"}) {
        SCOPED_TRACE(*second_late ? "a second late entrant" : "one late entrant");
        Harness h(std::string(kRegisterAndPair).substr(0, std::string(kRegisterAndPair).find("<F10>")) +
                  "<F2>Eve<Enter>1500<C-End>F" + second_late + "<Esc>"
                  "<S-F5>1<Enter><Up><Up><Up><Up><Home><Del><Del><Del>5<C-End>"
                  "<F10>D5<Enter>x<Esc>" +
                  (*second_late ? "<F3>ev2<Enter><F4>ev2<Enter>" : "<F3>ev<Enter><F4>ev<Enter>"));
        h.RunProgramToEnd();
        const Tournament& t = h.app.t;
        ASSERT_EQ(t.message_line, std::string(*second_late ? "6" : "5") + " players through 0 round(s) read in.");
        ASSERT_EQ(t.P(5).name.Str(), "Eve");
        EXPECT_EQ(t.P(1).rounds[1].opponent, 5);
    }
}

TEST_F(EventSafety, AWithdrawnPlayersAdjournedGameResolvedLaterCorrectsHisCurrentScore) {
    // 600 players; Q1 (rank 1, white on board 1) adjourns his round-1 game,
    // both playing for a draw, and withdraws after the round; in round 2
    // the game is resolved as his loss on the update screen.
    std::string field;
    for (int i = 1; i <= 600; ++i) field += "Q" + std::to_string(i) + "\n" + std::to_string(2600 - i) + "\n\n\n\n\n\n";
    WriteFile("field.txt", field);
    std::string round1 = "<F8>ADD<Down>";
    for (int b = 2; b <= 300; ++b) round1 += "W<Down>";
    Harness h("x<F2><C-F2>yfield.txt<Enter> <Esc>"
              "<F5>n<Enter><Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter>" +
              round1 + "<Esc><F10>W1<Enter>y<Esc>"
              "<F5>y<Enter><F8>UL<Enter><Esc>"
              "<F3>ev<Enter><F4>ev<Enter>");
    h.RunProgramToEnd();
    const Tournament& t = h.app.t;
    ASSERT_EQ(t.message_line, "600 players through 1 round(s) read in.");
    ASSERT_EQ(t.current_round, 2);
    const PlayerRecord& p = t.P(1);
    ASSERT_EQ(p.name.Str(), "Q1");
    EXPECT_EQ(p.rounds[1].result_code, 'L');
    EXPECT_EQ(p.rounds[2].result_code, 'U');
    EXPECT_EQ(p.score_after_round[1], 0);
    EXPECT_EQ(p.score_after_round[2], 0);
    EXPECT_EQ(p.score, 0);
    for (int k = 3; k <= kMaxRounds; ++k) EXPECT_EQ(p.score_after_round[k], 0) << "round " << k;
}

}  // namespace
}  // namespace brevanto::testing
