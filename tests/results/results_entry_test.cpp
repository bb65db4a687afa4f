// Results entry through key scripts on the results screen, and the round
// bookkeeping behind it.
#include <gtest/gtest.h>

#include <initializer_list>

#include "results/activities.h"
#include "results/adjourned.h"
#include "results/result_entry.h"
#include "results/round_fixture.h"

namespace brevanto::testing {
namespace {

const char kHalf = kHalfSign;

using RoundOne = SevenPlayerRound;

TEST(ResultsScreen, LayoutHeadingAndKeyHelp) {
    RoundOne f;
    f.t.board_numbers = 1;
    f.Results("<Right>W<snap>");
    const std::string snap = f.h.Snapshots()[0];
    auto row = [&](int r) {
        std::size_t start = 0;
        for (int i = 1; i < r; ++i) start = snap.find('\n', start) + 1;
        return snap.substr(start, snap.find('\n', start) - start);
    };
    EXPECT_EQ(row(1), "             White           round  1          Black                 Board      ");
    EXPECT_EQ(row(3), "║      1 [0] Player 01                   4 [1] Player 04               1       ║");
    EXPECT_EQ(row(6), "║      7 [1] Player 07                         bye                             ║");
    EXPECT_EQ(row(25), " W=Win  D=Draw  L=Loss  F=Forfeit  S=Switch  A=Adjourn  U=Update  ESC=Main Menu ");
    EXPECT_EQ(f.t.message_line, "");

    RoundOne blitz;
    blitz.t.double_blitz = 1;
    blitz.Results("<snap>");
    const std::string b = blitz.h.Snapshots()[0];
    EXPECT_EQ(b.substr(0, b.find('\n')),
              "          Player A           round  1       Player B                 Board      ");
    EXPECT_NE(b.find("   Ctl-W=2   Ctl-D=1½ (\"&\")    W=1    D=½    L=0    S=Switch    ESC=Main Menu"),
              std::string::npos);
}

TEST(ResultsScreen, NoDataToShow) {
    Harness h;
    ASSERT_TRUE(h.Run(RunPairingsAndResults));
    EXPECT_EQ(h.tournament->message_line, "No data to show.");
}

TEST(ResultsScreen, WinOnTheBlackColumn) {
    RoundOne f;
    f.Results("<Right>w");
    EXPECT_EQ(f.E(4).result_code, 'W');
    EXPECT_EQ(f.E(4).points, 2);
    EXPECT_EQ(f.P(4).round_mark, '1');
    EXPECT_EQ(f.P(4).score, 2);
    EXPECT_EQ(f.P(4).score_after_round[1], 2);
    EXPECT_EQ(f.E(1).result_code, 'L');
    EXPECT_EQ(f.E(1).points, 0);
    EXPECT_EQ(f.P(1).round_mark, '0');
    EXPECT_EQ(f.t.results_entered, 1);
    EXPECT_EQ(f.t.data_saved, 0);
}

TEST(ResultsScreen, ReenteredResultCountsOnce) {
    RoundOne f;
    // Round 2, so the re-entry starts from the round-1 scores.
    f.Results("W<Down>D<Down>L");
    f.Results("");  // all in: the round completes
    ASSERT_EQ(f.t.rounds_complete, 1);
    OpenTestRound(f.t);
    Seat(f.t, 4, 2);  // 0 and 1 before the round
    Seat(f.t, 6, 1);
    Seat(f.t, 5, 7);
    Bye(f.t, 3, 0);
    f.Results("WD");
    EXPECT_EQ(f.P(4).score, 1);
    EXPECT_EQ(f.P(2).score, 2);
    EXPECT_EQ(f.P(4).score_after_round[2], 1);
    EXPECT_EQ(f.P(2).score_after_round[2], 2);
    EXPECT_EQ(f.E(4).result_code, 'D');
    EXPECT_EQ(f.P(2).round_mark, kHalf);
    EXPECT_EQ(f.t.results_entered, 1);
}

TEST(ResultsScreen, ResultsEnteredNeverPassesTheBoards) {
    // A count already at the boards (as a damaged file left it before the
    // reader bounded it): entering every result keeps it there, so the file
    // saved afterwards still reads back.
    RoundOne f;
    f.t.results_entered = f.t.board_count;
    f.Results("W<Down>D<Down>L");
    EXPECT_EQ(f.t.results_entered, f.t.board_count);
    std::string why;
    EXPECT_TRUE(CheckInvariants(f.t, &why)) << why;
    // And taken back below nothing it stays at 0.
    f.t.results_entered = 0;
    ClearResult(f.t, 1, 4);
    EXPECT_EQ(f.t.results_entered, 0);
}

TEST(ResultsScreen, ForfeitLocksTheBoard) {
    RoundOne f;
    f.Results("W<snap>F<snap><Enter>LDWF<Right>L");
    const auto& snaps = f.h.Snapshots();
    EXPECT_NE(snaps[1].find("Forfeit results as shown? [y]"), std::string::npos);
    EXPECT_EQ(snaps.size(), 2u);  // the second F asks nothing
    EXPECT_EQ(f.E(1).result_code, 'X');
    EXPECT_EQ(f.E(4).result_code, 'F');
    EXPECT_EQ(f.E(1).points, 2);
    EXPECT_EQ(f.P(1).score, 2);
    EXPECT_EQ(f.P(1).round_mark, '1');
    EXPECT_EQ(f.t.results_entered, 1);
}

// F before the result: row 25 says what to do, in the Header role; the next
// key brings the key help back and then does what it always does (here W
// books a played win, and F on that board then asks the forfeit question).
TEST(ResultsScreen, ForfeitBeforeTheResultSaysToEnterItFirst) {
    const std::string kHelp =
        " W=Win  D=Draw  L=Loss  F=Forfeit  S=Switch  A=Adjourn  U=Update  ESC=Main Menu ";
    const std::string kHint = "Enter the result first, then F.";
    RoundOne f;
    f.Results("F<snap>W<snap>F<snap>y");
    const auto& snaps = f.h.Snapshots();
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(SnapRow(snaps[0], 25), std::string(24, ' ') + kHint + std::string(25, ' '));
    EXPECT_EQ(SnapRow(snaps[1], 25), kHelp);
    EXPECT_NE(SnapRow(snaps[2], 25).find("Forfeit results as shown? [y]"), std::string::npos);
    EXPECT_EQ(f.E(1).result_code, 'X');
    EXPECT_EQ(f.E(4).result_code, 'F');

    RoundOne colours;
    colours.h.SetKeys("F");
    EXPECT_FALSE(colours.h.Run(RunPairingsAndResults));
    const Screen& scr = colours.h.app.con.screen();
    const std::uint8_t header = Screen::MakeAttr(colours.t.options.header_text, colours.t.options.header_back);
    EXPECT_EQ(scr.At(30, 25).attr, header);
    EXPECT_EQ(scr.At(25, 25).ch, 'E');

    // Nothing is said on a locked board (a bye, a forfeit already booked),
    // in double blitz, or while an exchange selection is pending.
    struct Case {
        const char* keys;
        bool blitz;
    } quiet[] = {{"<Down><Down><Down>F", false}, {"WFyF", false}, {"F", true}, {"SF", false}};
    for (const Case& c : quiet) {
        RoundOne q;
        q.t.double_blitz = c.blitz;
        q.Results(std::string(c.keys) + "<snap>");
        EXPECT_EQ(SnapRow(q.h.Snapshots().back(), 25).find(kHint), std::string::npos) << c.keys;
        EXPECT_EQ(q.h.Snapshots().size(), 1u) << c.keys;
    }
}

TEST(ResultsScreen, AForfeitCodeWithoutAResultDoesNotLockTheBoard) {
    // A code revised by hand (or read from a damaged file) on a board whose
    // result is not in: the board still takes its result, so the round can
    // be completed.
    RoundOne f;
    f.t.P(1).rounds[f.t.current_round].result_code = 'F';
    f.Results("W");
    EXPECT_EQ(f.E(1).result_code, 'W');
    EXPECT_EQ(f.P(1).score, 2);
    EXPECT_EQ(f.t.results_entered, 1);
}

TEST(ResultsScreen, ForfeitCodesFromWhitePoints) {
    struct Case {
        const char* keys;
        char white, black;
    } cases[] = {{"WFy", 'X', 'F'}, {"DF<Enter>", 'Z', 'Z'}, {"LFY", 'F', 'X'}, {"WFn", 'W', 'L'},
                 {"WF<Esc>", 'W', 'L'}, {"F", ' ', ' '}};
    for (const Case& c : cases) {
        RoundOne f;
        f.Results(c.keys);
        EXPECT_EQ(f.E(1).result_code, c.white) << c.keys;
        EXPECT_EQ(f.E(4).result_code, c.black) << c.keys;
    }
}

TEST(ResultsScreen, DoubleBlitzKeys) {
    struct Case {
        const char* keys;  // on the white column of board 1
        int wp;
        char wc, wm;
        int bp;
        char bc, bm;
    } cases[] = {
        {"<C-W>", 4, '$', '2', 0, 'L', '0'}, {"<C-D>", 3, '&', '&', 1, 'D', kHalf},
        {"W", 2, 'W', '1', 2, 'W', '1'},     {"D", 1, 'D', kHalf, 3, '&', '&'},
        {"L", 0, 'L', '0', 4, '$', '2'},     {"<Right>L", 4, '$', '2', 0, 'L', '0'},
    };
    for (const Case& c : cases) {
        RoundOne f;
        f.t.double_blitz = 1;
        f.Results(std::string(c.keys) + "FA");  // F and A do nothing in double blitz
        EXPECT_EQ(f.E(1).points, c.wp) << c.keys;
        EXPECT_EQ(f.E(1).result_code, c.wc) << c.keys;
        EXPECT_EQ(f.P(1).round_mark, c.wm) << c.keys;
        EXPECT_EQ(f.E(4).points, c.bp) << c.keys;
        EXPECT_EQ(f.E(4).result_code, c.bc) << c.keys;
        EXPECT_EQ(f.P(4).round_mark, c.bm) << c.keys;
        EXPECT_EQ(f.P(1).score + f.P(4).score, 4) << c.keys;
        EXPECT_EQ(f.t.adjourned_count, 0);
    }
}

TEST(ResultsScreen, CtrlKeysOutsideDoubleBlitzDoNothing) {
    RoundOne f;
    f.Results("<C-W><C-D>");
    EXPECT_EQ(f.t.results_entered, 0);
    EXPECT_EQ(f.P(1).result_in, 0);
    EXPECT_EQ(f.P(1).round_mark, ' ');
    EXPECT_EQ(f.E(1).result_code, ' ');
    EXPECT_EQ(f.t.data_saved, 0);  // the keys still count as a change
}

TEST(ResultsScreen, ByeBoardIsLocked) {
    RoundOne f;
    f.Results("<Down><Down><Down>WDL<Right>WF");
    EXPECT_EQ(f.E(7).result_code, 'B');
    EXPECT_EQ(f.P(7).score, 2);
    EXPECT_EQ(f.t.results_entered, 0);
}

TEST(ResultsScreen, ExchangeWithOwnOpponentSwitchesColoursOnly) {
    RoundOne f;
    f.Results("S<Right>S");
    EXPECT_EQ(f.t.pairing[1].white, 4);
    EXPECT_EQ(f.t.pairing[1].black, 1);
    EXPECT_EQ(f.E(4).color, 1);
    EXPECT_EQ(f.E(1).color, -1);
    EXPECT_EQ(f.E(4).opponent, 1);
    EXPECT_EQ(f.E(1).opponent, 4);
    EXPECT_EQ(f.t.pairing[2].white, 2);
    EXPECT_EQ(f.t.results_entered, 0);
}

TEST(ResultsScreen, ExchangeWhenTheEntriesDisagreeMakesNobodyHisOwnOpponent) {
    // Revised on one side: 1 (board 1 against 4) says he meets 5, while 5
    // (board 2 against 2) says he meets 2.
    RoundOne f;
    f.t.P(1).rounds[f.t.current_round].opponent = 5;
    f.Results("S<Down><Right>S");  // 1 and 5 change places
    EXPECT_EQ(f.t.pairing[1].white, 5);
    EXPECT_EQ(f.t.pairing[2].black, 1);
    for (int r = 1; r <= f.t.player_count; ++r) EXPECT_NE(f.E(r).opponent, r) << r;
    std::string why;
    EXPECT_TRUE(CheckInvariants(f.t, &why)) << why;
}

TEST(ResultsScreen, ExchangeBetweenBoards) {
    RoundOne f;
    f.Results("S<Down><Right>S");  // 1 and 5 change places
    EXPECT_EQ(f.t.pairing[1].white, 5);
    EXPECT_EQ(f.t.pairing[1].black, 4);
    EXPECT_EQ(f.t.pairing[2].white, 2);
    EXPECT_EQ(f.t.pairing[2].black, 1);
    EXPECT_EQ(f.E(5).opponent, 4);
    EXPECT_EQ(f.E(4).opponent, 5);
    EXPECT_EQ(f.E(1).opponent, 2);
    EXPECT_EQ(f.E(2).opponent, 1);
    EXPECT_EQ(f.E(5).color, 1);
    EXPECT_EQ(f.E(1).color, -1);
    EXPECT_EQ(f.E(1).opponent_rating, f.P(2).rating);
}

TEST(ResultsScreen, ExchangeMovesTheBye) {
    RoundOne f;
    // Round 2 with scores from round 1: 1 won, 2 drew, 3 lost, 7 had the bye.
    f.Results("W<Down>D<Down>L");
    f.Results("");
    OpenTestRound(f.t);
    Seat(f.t, 1, 2);
    Seat(f.t, 4, 5);
    Seat(f.t, 3, 6);
    Bye(f.t, 7, 1);  // a half-point bye this time
    f.Results("<Down><Down>S<Down>S");
    EXPECT_EQ(f.t.pairing[3].white, 7);
    EXPECT_EQ(f.t.pairing[3].black, 6);
    EXPECT_EQ(f.t.pairing[4].white, 3);
    EXPECT_EQ(f.t.pairing[4].black, kByeMarker);
    EXPECT_TRUE(InByeList(f.t, 3));
    EXPECT_FALSE(InByeList(f.t, 7));
    EXPECT_EQ(f.t.bye_count, 1);
    // 7 takes the board with its colour and opponent, and no result.
    EXPECT_EQ(f.E(7).opponent, 6);
    EXPECT_EQ(f.E(7).color, 1);
    EXPECT_EQ(f.E(6).opponent, 7);
    EXPECT_EQ(f.P(7).result_in, 0);
    EXPECT_EQ(f.P(7).round_mark, ' ');
    EXPECT_EQ(f.E(7).result_code, ' ');
    EXPECT_EQ(f.E(7).points, 0);
    EXPECT_EQ(f.P(7).score, 2);  // his round-1 bye
    // 3 gets the bye, its points and its code on top of his round-1 score 0.
    EXPECT_EQ(f.E(3).opponent, 0);
    EXPECT_EQ(f.E(3).color, 0);
    EXPECT_EQ(f.P(3).result_in, 1);
    EXPECT_EQ(f.P(3).round_mark, kHalf);
    EXPECT_EQ(f.E(3).result_code, 'H');
    EXPECT_EQ(f.E(3).points, 1);
    EXPECT_EQ(f.P(3).score, 1);
    EXPECT_EQ(f.P(3).score_after_round[2], 1);
    EXPECT_EQ(f.P(3).had_bye, 1);
    EXPECT_EQ(f.t.results_entered, 0);
    // The round still completes once the three games are in.
    f.Results("WD<Down>D<Down>L");
    EXPECT_EQ(f.t.rounds_complete, 2);
}

TEST(ResultsScreen, ExchangeWithAByeWhoseEntryNamesAnOpponentMovesTheBye) {
    // The bye player's entry (7) names 5, the player he changes places with,
    // and 5's entry names him back: on the board they are not opponents, so
    // the bye and the bye list go to 5 and 7 takes 5's game against 2.
    for (bool both_sides : {false, true}) {
        SCOPED_TRACE(both_sides);
        RoundOne f;
        const int n = f.t.current_round;
        f.t.P(7).rounds[n].opponent = 5;
        if (both_sides) f.t.P(5).rounds[n].opponent = 7;
        f.Results("<Down><Right>S<Down><Down><Left>S");
        EXPECT_EQ(f.t.pairing[2].black, 7);
        EXPECT_EQ(f.t.pairing[4].white, 5);
        EXPECT_TRUE(InByeList(f.t, 5));
        EXPECT_FALSE(InByeList(f.t, 7));
        EXPECT_EQ(f.E(5).opponent, 0);
        EXPECT_EQ(f.E(5).result_code, 'B');
        EXPECT_EQ(f.E(2).opponent, 7);
        for (int r = 1; r <= f.t.player_count; ++r) EXPECT_NE(f.E(r).opponent, r) << r;
        std::string why;
        EXPECT_TRUE(CheckInvariants(f.t, &why)) << why;
    }
}

TEST(ResultsScreen, ExchangeSelectionRulesAndLocks) {
    RoundOne f;
    // A player with a result cannot be selected; S on him drops a selection.
    f.Results("W<Down>S<Up>S<Down><Right>S");
    EXPECT_EQ(f.t.pairing[2].white, 2);
    EXPECT_EQ(f.t.pairing[2].black, 5);
    // While a selection is pending the result keys do nothing.
    RoundOne g;
    g.Results("<Down>SW<Down>D");
    EXPECT_EQ(g.t.results_entered, 0);
    // Nor does A: the selected player must stay without a result.
    RoundOne adj;
    adj.Results("SAWW<Right>S");
    EXPECT_EQ(adj.t.adjourned_count, 0);
    EXPECT_EQ(adj.t.pairing[1].white, 4);
    // The selected side is drawn in the Header role, the rest of the line not.
    RoundOne sel;
    sel.h.SetKeys("<Down><Down><Right>S");
    EXPECT_FALSE(sel.h.Run(RunPairingsAndResults));
    const Screen& scr = sel.h.app.con.screen();
    const std::uint8_t header = Screen::MakeAttr(sel.t.options.header_text, sel.t.options.header_back);
    EXPECT_NE(scr.At(3 + 10, 5).attr, header);  // white side of board 3
    EXPECT_EQ(scr.At(3 + 44, 5).attr, header);  // black side: 6 selected
    // S on the bye marker is not a player.
    RoundOne k;
    k.Results("<Down><Down><Down><Right>S<Up>W");
    EXPECT_EQ(k.t.results_entered, 1);
}

// A side's colour role carries on over what follows it on the line: the
// three blanks after the white side, a bye, and the board number or the
// cleared rest of the row.
TEST(ResultsScreen, LineColoursFollowEachSide) {
    auto attrs = [](RoundOne& f, const std::string& keys, int row, std::initializer_list<int> cols) {
        f.h.SetKeys(keys);
        EXPECT_FALSE(f.h.Run(RunPairingsAndResults)) << keys;  // waits at the next key
        const Screen& scr = f.h.app.con.screen();
        const std::uint8_t header = Screen::MakeAttr(f.t.options.header_text, f.t.options.header_back);
        std::string out;
        for (int c : cols) out += scr.At(c, row).attr == header ? 'H' : 'n';
        return out;
    };
    // Columns on the screen: white side 3..33, the blanks 34..36, black side
    // 37..67, then the number or the cleared rest (68..79).
    const auto cols = {10, 34, 36, 40, 70, 79};
    {
        RoundOne f;  // the forfeit question highlights the whole line
        EXPECT_EQ(attrs(f, "WF", 3, cols), "HHHHHH");
    }
    {
        RoundOne f;  // and the redraw after the answer is in the Normal role
        EXPECT_EQ(attrs(f, "WFn", 3, cols), "nnnnnn");
    }
    {
        RoundOne f;  // so does the adjournment question, board number included
        f.t.board_numbers = 1;
        EXPECT_EQ(attrs(f, "<Down>A", 4, {10, 35, 40, 72, 79}), "HHHHn");
    }
    {
        RoundOne f;  // a selected white player: the blanks go with him
        EXPECT_EQ(attrs(f, "S", 3, cols), "HHHnnn");
    }
    {
        RoundOne f;  // a selected bye player: "bye" is highlighted with him
        EXPECT_EQ(attrs(f, "<Down><Down><Down>S", 6, {10, 36, 48, 62, 70}), "HHHHH");
        EXPECT_EQ(f.h.app.con.screen().At(48, 6).ch, 'b');
    }
}

TEST(ResultsScreen, LeavingCompletesTheRoundOnlyWithEveryResult) {
    RoundOne f;
    f.Results("W<Down>D");
    EXPECT_EQ(f.t.rounds_complete, 0);
    EXPECT_EQ(f.t.pairing_open, 1);
    EXPECT_EQ(f.t.round_complete, 0);
    f.Results("<Down><Down>L");
    EXPECT_EQ(f.t.rounds_complete, 1);
    EXPECT_EQ(f.t.pairing_open, 0);
    EXPECT_EQ(f.t.round_complete, 1);
    // Changing a result afterwards does not count the round again.
    f.Results("D");
    EXPECT_EQ(f.t.rounds_complete, 1);
    EXPECT_EQ(f.t.results_entered, 3);
}

// 45 boards to scroll through: line moves at the bottom and top rows, and
// pages.
TEST(ResultsScreen, ScrollingTheBoardList) {
    Harness h;
    Tournament& t = *h.tournament;
    AddPlayers(t, 50);
    OpenTestRound(t);
    for (int b = 1; b <= 25; ++b) Seat(t, b, b + 25);
    auto first_row_rank = [&](const std::string& keys) {
        h.SetKeys(keys + "W<snap><Esc>");
        EXPECT_TRUE(h.Run(RunPairingsAndResults));
        const std::string snap = h.Snapshots().back();
        std::size_t row3 = snap.find('\n', snap.find('\n') + 1) + 1;
        return std::stoi(snap.substr(row3 + 3 + 3, 4));  // rank of the white player on row 1
    };
    EXPECT_EQ(first_row_rank("<PgDn>"), 6);        // the last 20 of 25
    EXPECT_EQ(t.P(6).round_mark, '1');             // cursor board 6 (row 1)
    EXPECT_EQ(first_row_rank("<PgDn><PgUp>"), 1);  // back to 1..20
    EXPECT_EQ(first_row_rank(std::string(20, 'x') + "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                             "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"),
              2);  // one past row 20 scrolls by one
    EXPECT_EQ(t.P(21).round_mark, '1');
    EXPECT_EQ(first_row_rank("<PgDn><Down><Down><Up>"), 6);  // moving up inside the page
    EXPECT_EQ(t.P(7).round_mark, '1');
    EXPECT_EQ(first_row_rank("<PgDn><Down><Down><Down><Up><Up><Up><Up>"), 5);  // above row 1
    EXPECT_EQ(t.P(5).round_mark, '1');
}

}  // namespace
}  // namespace brevanto::testing
