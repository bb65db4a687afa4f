// Adjourned games: provisional booking, the list's limit, the
// previously-adjourned games screen and the correction of running scores.
#include <gtest/gtest.h>

#include "ui/toolkit.h"
#include "results/activities.h"
#include "results/adjourned.h"
#include "results/result_entry.h"
#include "results/round_fixture.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

using Event = SevenPlayerRound;

std::string Pad80(std::string s) { return s + std::string(80 - s.size(), ' '); }

TEST(Adjourned, BothPlayForWinThenDrawRoundsLater) {
    Event f;
    f.Results("A<snap>WW<Down>W<Down>D");
    EXPECT_NE(f.h.Snapshots()[0].find("  Adjourn this pair:  W = Play for Win   D = Play for Draw   ESC = Cancel."),
              std::string::npos);
    // Both booked a win: the round counts as complete on the provisional scores.
    EXPECT_EQ(f.P(1).score, 2);
    EXPECT_EQ(f.P(4).score, 2);
    EXPECT_EQ(f.P(1).rounds[1].result_code, 'W');
    EXPECT_EQ(f.P(4).rounds[1].result_code, 'W');
    EXPECT_EQ(f.P(4).round_mark, '1');
    ASSERT_EQ(f.t.adjourned_count, 1);
    EXPECT_EQ(f.t.adjourned[1].white, 1);
    EXPECT_EQ(f.t.adjourned[1].black, 4);
    EXPECT_EQ(f.t.adjourned[1].round, 1);
    EXPECT_EQ(f.t.rounds_complete, 1);

    OpenTestRound(f.t);  // round 2
    Seat(f.t, 1, 2);
    Seat(f.t, 4, 3);
    Seat(f.t, 5, 6);
    Bye(f.t, 7, 2);
    f.Results("W<Down>L<Down>D");
    ASSERT_EQ(f.t.rounds_complete, 2);

    OpenTestRound(f.t);  // round 3: one game in, one not
    Seat(f.t, 1, 3);
    Seat(f.t, 4, 5);
    Seat(f.t, 2, 7);
    Bye(f.t, 6, 2);
    f.Results("W");
    EXPECT_EQ(f.P(1).score, 6);
    EXPECT_EQ(f.P(4).score, 2);

    // The game is drawn: half a point back from each, from round 1 on.
    f.Results("U<snap>D<snap><Enter><snap>");
    const auto& snaps = f.h.Snapshots();
    EXPECT_EQ(SnapRow(snaps[1], 1), Pad80(Centered("Previously-adjourned games.")));
    EXPECT_EQ(SnapRow(snaps[1], 3).find("     ║   1 [ ] Player 01                4 [ ] Player 04   "), 0u);
    EXPECT_EQ(SnapRow(snaps[1], 25).substr(14), "W = Win     D = Draw     L = Loss       ESC = quit" + std::string(16, ' '));
    EXPECT_NE(SnapRow(snaps[2], 3).find("1 [½] Player 01                4 [½] Player 04"), std::string::npos);
    EXPECT_EQ(SnapRow(snaps[2], 23), Pad80(Centered("Record results as shown? [y]")));
    // The only listed game resolved: back on the results screen at once.
    EXPECT_NE(snaps[3].find("round  3"), std::string::npos);

    EXPECT_EQ(f.t.adjourned_count, 0);
    EXPECT_EQ(f.P(1).rounds[1].result_code, 'D');
    EXPECT_EQ(f.P(4).rounds[1].result_code, 'D');
    EXPECT_EQ(f.P(1).rounds[1].points, 1);
    EXPECT_EQ(f.P(4).rounds[1].points, 1);
    EXPECT_EQ(f.P(1).score_after_round[1], 1);
    EXPECT_EQ(f.P(1).score_after_round[2], 3);
    EXPECT_EQ(f.P(1).score_after_round[3], 5);
    EXPECT_EQ(f.P(1).score, 5);
    EXPECT_EQ(f.P(4).score_after_round[1], 1);
    EXPECT_EQ(f.P(4).score_after_round[2], 1);
    EXPECT_EQ(f.P(4).score, 1);
    // Marks of round 3 are left alone; so is the count of results.
    EXPECT_EQ(f.P(1).round_mark, '1');
    EXPECT_EQ(f.P(4).round_mark, ' ');
    EXPECT_EQ(f.t.results_entered, 1);
    // Player 4's round-3 result, entered later, builds on the corrected score.
    f.Results("<Down>W");
    EXPECT_EQ(f.P(4).score, 3);
    EXPECT_EQ(f.P(4).score_after_round[3], 3);
    // Re-entering a round-3 result starts from the corrected round 2.
    f.Results("D");
    EXPECT_EQ(f.P(1).score, 4);
}

TEST(Adjourned, NineteenthAdjournmentRefused) {
    Harness h;
    Tournament& t = *h.tournament;
    AddPlayers(t, 40);
    OpenTestRound(t);
    for (int b = 1; b <= 20; ++b) Seat(t, b, b + 20);
    for (int b = 1; b <= 18; ++b) ASSERT_TRUE(AdjournGame(t, b, b + 20, 2, 1));
    EXPECT_FALSE(AdjournGame(t, 19, 39, 2, 1));
    std::string keys;
    for (int i = 1; i < 19; ++i) keys += "<Down>";
    h.SetKeys(keys + "A<snap>WW<Esc>");
    ASSERT_TRUE(h.Run(RunPairingsAndResults));
    EXPECT_EQ(SnapRow(h.Snapshots()[0], 25),
              Pad80(Centered("Cannot hold any more adjournments.  Press any key.")));
    EXPECT_EQ(t.adjourned_count, 18);
    // The key after the message is "any key"; the second W records a win.
    EXPECT_EQ(t.P(19).rounds[1].result_code, 'W');
    EXPECT_EQ(t.results_entered, 19);
    // An adjourned board is locked for result keys and for A.
    h.SetKeys("WA<Esc>");
    ASSERT_TRUE(h.Run(RunPairingsAndResults));
    EXPECT_EQ(t.P(1).rounds[1].points, 2);
    EXPECT_EQ(t.P(21).rounds[1].points, 1);
}

TEST(Adjourned, AdjourningAnEnteredResultCountsOnce) {
    Event f;
    f.Results("WAWDLD");
    EXPECT_EQ(f.t.results_entered, 1);
    EXPECT_EQ(f.P(1).score, 2);
    EXPECT_EQ(f.P(4).score, 1);
    EXPECT_EQ(f.P(4).rounds[1].result_code, 'D');
    EXPECT_EQ(f.P(4).round_mark, kHalfSign);
    EXPECT_TRUE(IsAdjourned(f.t, 1, 1));
    EXPECT_FALSE(IsAdjourned(f.t, 4, 1));
}

TEST(Adjourned, EscAtEitherSideChangesNothing) {
    for (const char* keys : {"WA<Esc>", "WAW<Esc>", "WAx<F2>D<Esc>"}) {
        Event f;
        f.Results(keys);
        EXPECT_EQ(f.t.adjourned_count, 0) << keys;
        EXPECT_EQ(f.t.results_entered, 1) << keys;
        EXPECT_EQ(f.P(1).rounds[1].result_code, 'W') << keys;
        EXPECT_EQ(f.P(1).score, 2) << keys;
        EXPECT_EQ(f.P(4).round_mark, '0') << keys;
    }
    // Byes and double blitz cannot be adjourned.
    Event bye;
    bye.Results("<Down><Down><Down>AWW");
    EXPECT_EQ(bye.t.adjourned_count, 0);
    Event blitz;
    blitz.t.double_blitz = 1;
    blitz.Results("AWW");
    EXPECT_EQ(blitz.t.adjourned_count, 0);
    EXPECT_EQ(blitz.P(1).rounds[1].result_code, 'W');  // W was a result key here
}

TEST(Adjourned, UpdateScreenKeys) {
    Event f;
    f.Results("AWD<Down>ADD<Down>ADW");  // three games of the current round
    ASSERT_EQ(f.t.adjourned_count, 3);
    // "n" keeps the first game; the second is resolved as a Black win from
    // Black's side; the third moves up and the cursor stays on line 2, so
    // the next L (White's side) records a White loss for it.
    f.Results("UWn<Down><Right>W<Enter><snap><Left>L<Enter><snap><Esc>");
    const auto& snaps = f.h.Snapshots();
    EXPECT_NE(SnapRow(snaps[0], 4).find("3 [ ] Player 03                6 [ ] Player 06"), std::string::npos);
    EXPECT_EQ(SnapRow(snaps[0], 5).find("Player"), std::string::npos);
    EXPECT_NE(SnapRow(snaps[1], 3).find("1 [ ] Player 01"), std::string::npos);  // "n" blanked the marks
    ASSERT_EQ(f.t.adjourned_count, 1);
    EXPECT_EQ(f.t.adjourned[1].white, 1);
    // Games of the current round get their marks.
    EXPECT_EQ(f.P(2).rounds[1].result_code, 'L');
    EXPECT_EQ(f.P(5).rounds[1].result_code, 'W');
    EXPECT_EQ(f.P(2).round_mark, '0');
    EXPECT_EQ(f.P(5).round_mark, '1');
    EXPECT_EQ(f.P(5).score, 2);
    EXPECT_EQ(f.P(2).score, 0);
    EXPECT_EQ(f.P(3).round_mark, '0');
    EXPECT_EQ(f.P(6).round_mark, '1');
    EXPECT_EQ(f.P(6).score_after_round[1], 2);
    EXPECT_EQ(f.t.results_entered, 3);
    // The resolved boards are no longer locked.
    f.Results("<Down>D");
    EXPECT_EQ(f.P(2).score, 1);
    EXPECT_EQ(f.t.results_entered, 3);
}

}  // namespace
}  // namespace brevanto::testing
