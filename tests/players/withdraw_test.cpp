// Withdraw, delete and re-enter (F10): the dialogue through key scripts and
// the table changes behind it.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "ui/toolkit.h"
#include "players/activities.h"
#include "players/roster_changes.h"
#include "players_fixture.h"

namespace brevanto::testing {
namespace {

// Six players after two complete rounds. Round 1 had two byes given by
// hand: a zero-point bye for Cedar (3) and a full-point bye for Fir (6), who
// then withdrew and was not paired in round 2. Cedar has the bye of round 2.
void TwoRoundsPlayed(Tournament& t) {
    AddPlayer(t, "Ash", 2000);
    AddPlayer(t, "Beech", 1900);
    AddPlayer(t, "Cedar", 1800);
    AddPlayer(t, "Dogwood", 1700);
    AddPlayer(t, "Elm", 1600);
    AddPlayer(t, "Fir", 1500);
    PlayRound(t, {{1, 4, 'W'}, {5, 2, 'D'}, {3, kByeMarker, 'U'}, {6, kByeMarker, 'B'}});
    WithdrawPlayer(t, 6);
    PlayRound(t, {{2, 1, 'L'}, {4, 5, 'W'}, {3, kByeMarker, 'B'}});
}

// The dialogue line (columns 9 to 71 of row 23) of a snapshot; the row
// starts with seven blanks and the frame's side, three bytes in UTF-8.
std::string DialogueText(const std::string& snap) { return SnapRow(snap, 23).substr(10, 63); }

struct Dialogue {
    explicit Dialogue(const std::string& keys) : h(keys) { TwoRoundsPlayed(h.app.t); }
    bool Run() {
        bool returned = h.Run(RunWithdrawDeleteReenter);
        ExpectInvariants(h.app.t);
        return returned;
    }
    Tournament& t() { return h.app.t; }
    Harness h;
};

TEST(WithdrawDialogue, NoPlayers) {
    Harness h;
    ASSERT_TRUE(h.Run(RunWithdrawDeleteReenter));
    EXPECT_EQ(h.app.t.message_line, "No players registered.");
}

TEST(WithdrawDialogue, WithdrawAfterRoundTwoWithEnterDefaults) {
    // Enter at "Pick one. [W]" withdraws and Enter at the question confirms.
    Dialogue d("<snap><Enter><snap>2<Enter><snap><Enter><Enter>0<Enter>");
    int active = ActivePlayers(d.t());
    ASSERT_TRUE(d.Run());
    const Tournament& t = d.t();
    const PlayerRecord& p = t.P(2);
    EXPECT_EQ(p.withdrawn, 1);
    EXPECT_EQ(p.score, 1);
    for (int r = 3; r <= kMaxRounds; ++r) {
        EXPECT_EQ(p.rounds[r].result_code, 'U') << r;
        EXPECT_EQ(p.score_after_round[r], 1) << r;
    }
    EXPECT_EQ(p.rounds[2].result_code, 'L');  // rounds played are kept
    EXPECT_EQ(t.withdraw_count, 2);
    EXPECT_EQ(ActivePlayers(t), active - 1);
    EXPECT_EQ(t.data_saved, 0);
    EXPECT_EQ(t.message_line, "1 change(s).");

    const auto& s = d.h.Snapshots();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(SnapRow(s[0], 3).substr(20, 36), "   Player Roster  --  PgUp/PgDown   ");
    EXPECT_EQ(SnapRow(s[0], 4).substr(0, 26), Pad("  1 Ash", 26));
    EXPECT_EQ(DialogueText(s[0]), Pad("   W - Withdraw   D - Delete   R - Reenter   ESC - Exit", 63));
    EXPECT_EQ(SnapRow(s[0], 25), Pad(Centered("Pick one. [W]"), 80));
    EXPECT_EQ(DialogueText(s[1]), Pad(" Enter rank of player: ", 63));
    EXPECT_EQ(SnapRow(s[1], 25), std::string(80, ' '));
    EXPECT_EQ(DialogueText(s[2]), Pad("  Confirm:  Withdraw Beech? [y]", 63));
}

TEST(WithdrawDialogue, ReenterAndWithdrawMoveTheActiveCount) {
    Dialogue d("R6<Enter>y" "w3<Enter>Y" "<Esc>");
    int active = ActivePlayers(d.t());
    ASSERT_TRUE(d.Run());
    EXPECT_EQ(d.t().P(6).withdrawn, 0);
    EXPECT_EQ(d.t().new_reentry_count, 1);
    EXPECT_EQ(d.t().P(3).withdrawn, 1);
    EXPECT_EQ(d.t().withdraw_count, 2);  // a re-entry does not lower it
    EXPECT_EQ(ActivePlayers(d.t()), active);
    EXPECT_EQ(d.t().message_line, "2 change(s).");

    Dialogue one("R6<Enter><Enter><Esc>");
    ASSERT_TRUE(one.Run());
    EXPECT_EQ(ActivePlayers(one.t()), active + 1);
}

TEST(WithdrawDialogue, EndingKeysReportTheChangeCount) {
    struct Case {
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {"<Enter>0<Enter>", "0 change(s)."},          // 0 as the rank
        {"<Enter>00<Enter>", "0 change(s)."},
        {"<Enter><Enter>", "0 change(s)."},           // nothing typed
        {"<Enter><Esc>", "0 change(s)."},
        {"<Enter>3<Esc>", "0 change(s)."},
        {"d<Enter>x<Enter>", "0 change(s)."},         // not a number
        {"<Esc>", "0 change(s)."},
        {"W1<Enter>y" "W2<Enter>n", "1 change(s)."},  // "N" at the question ends
        {"W1<Enter>y" "W2<Enter><Esc>", "1 change(s)."},
        {"qW1<Enter>y" "<F1><Esc>", "1 change(s)."},  // keys not offered are ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Dialogue d(c.keys);
        ASSERT_TRUE(d.Run());
        EXPECT_EQ(d.t().message_line, c.message);
        EXPECT_EQ(d.t().P(2).withdrawn, 0);
    }
}

TEST(WithdrawDialogue, InvalidPicks) {
    // Each is refused and the dialogue goes back to the choice.
    const char* picks[] = {
        "W7<Enter>",  // beyond the table
        "W6<Enter>",  // already withdrawn
        "R1<Enter>",  // not withdrawn
        "D1<Enter>",  // has met an opponent
        "D3<Enter>",  // holds the bye of the current round
        "W-1<Enter>",
    };
    for (const char* pick : picks) {
        SCOPED_TRACE(pick);
        Dialogue d(std::string(pick) + "<snap>x<snap><Esc>");
        ASSERT_TRUE(d.Run());
        EXPECT_EQ(d.t().player_count, 6);
        EXPECT_EQ(d.t().withdraw_count, 1);
        EXPECT_EQ(d.t().message_line, "0 change(s).");
        const auto& s = d.h.Snapshots();
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(DialogueText(s[0]), Pad("             Invalid pick.  Press any key.", 63));
        EXPECT_EQ(DialogueText(s[1]), Pad("   W - Withdraw   D - Delete   R - Reenter   ESC - Exit", 63));
    }
}

TEST(WithdrawDialogue, PgDnPagesTheRosterBeforeTheRank) {
    Harness h("<Enter><PgDn><snap><PgUp><snap>40<Enter><Enter><Esc>");
    for (int i = 1; i <= 40; ++i) AddPlayer(h.app.t, "P" + std::to_string(100 + i), 2000 - i);
    ASSERT_TRUE(h.Run(RunWithdrawDeleteReenter));
    const auto& s = h.Snapshots();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(SnapRow(s[0], 4).substr(0, 10), " 34 P134  ");
    EXPECT_EQ(SnapRow(s[1], 4).substr(0, 10), "  1 P101  ");
    EXPECT_EQ(h.app.t.P(40).withdrawn, 1);  // the rank typed after paging
}

TEST(WithdrawDialogue, DeleteBeforePairingRedrawsTheRoster) {
    Harness h("D2<Enter><snap><Enter><snap><Esc>");
    AddPlayer(h.app.t, "Cole", 1800);
    AddPlayer(h.app.t, "Abel", 1700);
    AddPlayer(h.app.t, "Baker", 1600);
    ASSERT_TRUE(h.Run(RunWithdrawDeleteReenter));
    ExpectInvariants(h.app.t);
    const Tournament& t = h.app.t;
    ASSERT_EQ(t.player_count, 2);
    EXPECT_EQ(t.P(1).name.Str(), "Cole");
    EXPECT_EQ(t.P(2).name.Str(), "Baker");
    EXPECT_EQ(t.alpha_order[1], 2);
    EXPECT_EQ(t.alpha_order[2], 1);
    EXPECT_EQ(t.message_line, "1 change(s).");
    const auto& s = h.Snapshots();
    EXPECT_EQ(DialogueText(s[0]), Pad("  Caution!:  DELETE Abel? [y]", 63));
    EXPECT_EQ(SnapRow(s[1], 4), Pad("  2 Baker", 80));
    EXPECT_EQ(SnapRow(s[1], 5), Pad("  1 Cole", 80));
    EXPECT_EQ(SnapRow(s[1], 6), std::string(80, ' '));
}

TEST(RosterChanges, DeletionRenumbersEveryStoredRank) {
    auto t = NewTournament();
    TwoRoundsPlayed(*t);
    AddPlayer(*t, "Gum", 1400);  // rank 7, never paired
    t->adjourned_count = 1;
    t->adjourned[1] = {4, 5, 2};
    // Fir (rank 6) had a bye in round 1 but holds nothing in round 2; the
    // player below him moves up.
    ASSERT_TRUE(ValidPick(*t, RosterChange::kDelete, 6));
    DeletePlayer(*t, 6);
    ExpectInvariants(*t);
    EXPECT_EQ(t->player_count, 6);
    EXPECT_EQ(t->P(6).name.Str(), "Gum");
    EXPECT_EQ(t->withdraw_count, 0);  // he was withdrawn
    EXPECT_EQ(t->pairing[3].white, 3);  // Cedar's bye board is untouched

    // Rank 3 of 5 had the bye of round 1 and withdrew; round 2's boards,
    // every opponent and the adjourned game move with the players below.
    auto u = NewTournament();
    AddPlayer(*u, "Ash", 2000);
    AddPlayer(*u, "Beech", 1900);
    AddPlayer(*u, "Cedar", 1800);
    AddPlayer(*u, "Dogwood", 1700);
    AddPlayer(*u, "Elm", 1600);
    PlayRound(*u, {{1, 5, 'W'}, {4, 2, 'D'}, {3, kByeMarker, 'B'}});
    WithdrawPlayer(*u, 3);
    PlayRound(*u, {{5, 4, 'L'}, {2, 1, 'W'}});
    u->adjourned_count = 1;
    u->adjourned[1] = {5, 4, 2};
    ASSERT_TRUE(ValidPick(*u, RosterChange::kDelete, 3));
    DeletePlayer(*u, 3);
    ExpectInvariants(*u);
    const char* order[] = {"", "Ash", "Beech", "Dogwood", "Elm"};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(u->P(k).name.Str(), order[k]);
    EXPECT_EQ(u->P(1).rounds[1].opponent, 4);  // Elm, was 5
    EXPECT_EQ(u->P(4).rounds[1].opponent, 1);
    EXPECT_EQ(u->P(3).rounds[1].opponent, 2);  // Dogwood met Beech
    EXPECT_EQ(u->P(2).rounds[1].opponent, 3);
    EXPECT_EQ(u->P(4).rounds[2].opponent, 3);
    EXPECT_EQ(u->P(2).rounds[2].opponent, 1);
    EXPECT_EQ(u->pairing[1].white, 4);
    EXPECT_EQ(u->pairing[1].black, 3);
    EXPECT_EQ(u->pairing[2].white, 2);
    EXPECT_EQ(u->pairing[2].black, 1);
    EXPECT_EQ(u->adjourned[1].white, 4);
    EXPECT_EQ(u->adjourned[1].black, 3);
    EXPECT_EQ(u->withdraw_count, 0);
    EXPECT_EQ(u->alpha_order[3], 3);
    EXPECT_TRUE(ResultsComplete(*u));
}

TEST(RosterChanges, DeletionIsRefusedWhileRanksDependOnThePlayer) {
    auto t = NewTournament();
    TwoRoundsPlayed(*t);
    EXPECT_FALSE(ValidPick(*t, RosterChange::kDelete, 1));  // met opponents
    EXPECT_FALSE(ValidPick(*t, RosterChange::kDelete, 3));  // bye of the current round
    EXPECT_TRUE(RankStored(*t, 3));
    EXPECT_TRUE(ValidPick(*t, RosterChange::kDelete, 6));
    EXPECT_FALSE(ValidPick(*t, RosterChange::kDelete, 0));
    EXPECT_FALSE(ValidPick(*t, RosterChange::kDelete, 7));
    // An adjourned game keeps his rank too.
    t->adjourned_count = 1;
    t->adjourned[1] = {6, 5, 2};
    EXPECT_FALSE(ValidPick(*t, RosterChange::kDelete, 6));
}

TEST(RosterChanges, DeletingALateEntrantUncountsHim) {
    for (char code : {'U', 'B', 'H'}) {
        SCOPED_TRACE(code);
        auto t = NewTournament();
        TwoRoundsPlayed(*t);
        // Registered after round 2 was paired.
        int rank = AddPlayer(*t, "Late", 0);
        for (int r = 1; r <= 2; ++r) {
            t->P(rank).rounds[r].result_code = 'U';
            t->P(rank).rounds[r].opponent_rating = -1;
        }
        if (code != 'U') {
            t->P(rank).rounds[2].result_code = code;
            t->P(rank).rounds[2].opponent_rating = 0;
        }
        t->late_entry_count = 1;
        ASSERT_TRUE(ValidPick(*t, RosterChange::kDelete, rank));
        DeletePlayer(*t, rank);
        EXPECT_EQ(t->late_entry_count, 0);
        EXPECT_EQ(t->player_count, 6);
    }
    // A withdrawn player who was not a late entrant leaves the count alone.
    auto t = NewTournament();
    TwoRoundsPlayed(*t);
    t->late_entry_count = 1;
    DeletePlayer(*t, 6);
    EXPECT_EQ(t->late_entry_count, 1);
}

TEST(WithdrawDialogue, StatusLineFollowsTheActiveCount) {
    // The whole program: register two, withdraw one, re-enter him.
    Harness h("x<F2>Ann<C-End>Bob<C-End><Esc><snap>"
              "<F10><Enter>1<Enter><Enter><Esc><snap>"
              "<F10>r1<Enter><Enter><Esc><snap>");
    auto snaps = h.RunProgramToEnd();
    ASSERT_GE(snaps.size(), 3u);
    EXPECT_EQ(SnapRow(snaps[0], 1).substr(51, 19), "Active Players : 2.");
    EXPECT_EQ(SnapRow(snaps[1], 1).substr(51, 19), "Active Players : 1.");
    EXPECT_EQ(SnapRow(snaps[1], 24), Pad(Centered("1 change(s)."), 80));
    EXPECT_EQ(SnapRow(snaps[2], 1).substr(51, 19), "Active Players : 2.");
}

}  // namespace
}  // namespace brevanto::testing
