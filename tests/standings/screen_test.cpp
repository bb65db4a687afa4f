// The standings, cross table and team standings screens: header rows, lines,
// rounds pages and paging, driven by key scripts.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "standings/activities.h"
#include "standings/listing_fixture.h"

namespace brevanto::testing {
namespace {

// Rows 1..25 of a snapshot.
std::vector<std::string> Rows(const std::string& snapshot) {
    // The empty element at index 0 makes the indexes match the screen's own row numbers, so
    // rows[25] is the bottom line. The callers index directly, so the snapshot must hold as many
    // lines as they ask for.
    std::vector<std::string> rows{""};
    std::istringstream in(snapshot);
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// `n` screen columns of a UTF-8 row from column `from` (1-based).
std::string Cols(const std::string& row, int from, int n) {
    // Box characters such as ╔ take three bytes in UTF-8, so a byte offset would miss the screen
    // column. Each element here collects the bytes of one character.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and join the one before; any other byte
        // starts a new one.
        if ((static_cast<unsigned char>(row[i]) & 0xC0) == 0x80 && !chars.empty())
            chars.back() += row[i];
        else
            chars.emplace_back(1, row[i]);
    }
    std::string out;
    // A range running past the end of the row gives a shorter string, not an error.
    for (int c = from; c < from + n && c <= static_cast<int>(chars.size()); ++c) out += chars[c - 1];
    return out;
}

// Strips the padding on the right but keeps leading spaces, so comparisons still check where the
// text starts.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// `count` players rated 2000 down; in round r player k meets k + count / 2,
// the higher-rated one winning except every third board, drawn.
void BuildField(Tournament& t, int count, int rounds_complete, int current_round) {
    EventBuilder b(t);
    // Adding 100 and dropping the first digit pads the number to two digits: 1 becomes "101", then
    // "01". That holds up to 99 players. The ratings 1990, 1980 and so on are all different, so
    // rating order equals entry order.
    for (int i = 1; i <= count; ++i) b.Player("Player" + std::to_string(100 + i).substr(1), 2000 - 10 * i);
    // Use an even count: with an odd one the last player gets no games.
    const int half = count / 2;
    for (int r = 1; r <= current_round; ++r) {
        for (int k = 1; k <= half; ++k) {
            // Board 2 is drawn in round 1 and board 1 in round 2. With 24 players, player 1
            // therefore beats 13, then draws with 13, for running scores of 1.0 and 1.5.
            bool draw = (k + r) % 3 == 0;
            // Colours alternate by round: the first player passed has White, so player k is White
            // in odd rounds and Black in even ones. The result letters swap along with the
            // players, which keeps the win with k.
            if (r % 2)
                b.RawGame(r, k, k + half, draw ? 'D' : 'W', draw ? 'D' : 'L');
            else
                b.RawGame(r, k + half, k, draw ? 'D' : 'L', draw ? 'D' : 'W');
        }
    }
    // Results are written for every round up to current_round, even those after rounds_complete. A
    // test can so have round 8 on file while just 7 rounds count as complete.
    b.RawFinish(rounds_complete, current_round);
}

// The place numbers shown in rows 2..24 of a standings screen.
std::vector<int> PlacesShown(const std::string& snapshot) {
    std::vector<int> places;
    auto rows = Rows(snapshot);
    for (int row = 2; row <= 24; ++row) {
        // Three blank columns mean the row carries no place, as below the end of a short list.
        // Anything else must be a number, since stoi throws on other text.
        std::string head = rows[row].substr(0, 3);
        if (head != "   ") places.push_back(std::stoi(head));
    }
    return places;
}

// Both ends are included, so Range(1, 22) has 22 numbers.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

TEST(StandingsScreen, HeaderRowsAndLines) {
    // S answers the tie break menu, and the header then ends in "Brks". Where Enter takes the
    // default of no tie breaks, that heading is blank.
    Harness h("S<snap><Esc>");
    BuildSmallEvent(*h.tournament);
    // The old text is there so that the check for an empty message line at the end can fail if the
    // screen does not clear it.
    h.tournament->message_line = "old";
    ASSERT_TRUE(h.Run(RunShowStandings));
    auto rows = Rows(h.Snapshots().at(0));
    EXPECT_EQ(rows[1], "    Name                rtng rd1   rd2   rd3   rd4   rd5   rd6   rd7   TOT  Brks");
    // The score stands in columns 71-74 and the tie break in 75-80.
    EXPECT_EQ(rows[2], "  1 Adams, Ann..........1850 W  3  W  5  D  2                          2.5   4.0");
    EXPECT_EQ(rows[6], "  5 Evans, Eve..........unr. B---  L  1  U---                          1.0   2.5");
    EXPECT_EQ(Trimmed(rows[7]), "");
    EXPECT_EQ(Trimmed(rows[25]), "                      Pgup/Pgdn     ESC - Main menu");
    EXPECT_EQ(h.tournament->message_line, "");
}

TEST(StandingsScreen, TeamColumnNoScoreBeforeTheFirstRoundAndDoubleBlitzLegend) {
    // In a team event two questions come before the tie break menu: C picks the complete
    // standings, S sorts by score, and Enter then takes no tie breaks.
    Harness h("CS<Enter><snap><Esc>");
    BuildSmallEvent(*h.tournament);
    h.tournament->team_tournament = 1;
    h.tournament->double_blitz = 1;
    // The event's games stay on file, but with no round complete the rows end after the team code:
    // no round cells and no score.
    h.tournament->rounds_complete = 0;
    ASSERT_TRUE(h.Run(RunShowStandings));
    auto rows = Rows(h.Snapshots().at(0));
    EXPECT_EQ(rows[1], "    Name                team rd1   rd2   rd3   rd4   rd5   rd6   rd7   TOT      ");
    EXPECT_EQ(Trimmed(rows[2]), "  1 Adams, Ann.......... AAA");
    EXPECT_EQ(Trimmed(rows[5]), "  4 Evans, Eve..........  CC");
    EXPECT_EQ(Trimmed(rows[25]), "                Pgup/Pgdn     ESC - Main menu      $ = 2, & = 1½");
}

TEST(StandingsScreen, PagingThirtyPlayers) {
    // The first Enter answers the tie break menu. At 22 players to a page, 30 players fill one
    // page and leave 8 on the second, and the keys cross both ends of the list.
    Harness h("<Enter><snap><PgUp><snap><PgDn><snap><PgDn><snap><PgUp><snap><Esc>");
    BuildField(*h.tournament, 30, 1, 1);
    ASSERT_TRUE(h.Run(RunShowStandings));
    const auto& s = h.Snapshots();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(PlacesShown(s[0]), Range(1, 22));
    // PgUp on the first page goes to the last page.
    EXPECT_EQ(PlacesShown(s[1]), Range(23, 30));
    // PgDn on the last page wraps to the first.
    EXPECT_EQ(PlacesShown(s[2]), Range(1, 22));
    EXPECT_EQ(PlacesShown(s[3]), Range(23, 30));
    EXPECT_EQ(PlacesShown(s[4]), Range(1, 22));
}

TEST(StandingsScreen, PgUpWithExactlyOnePageShowsItAgain) {
    // With 22 players the list ends exactly at the page boundary. Paging in either direction must
    // not reach an empty second page.
    Harness h("<Enter><PgUp><snap><PgDn><snap><Esc>");
    BuildField(*h.tournament, 22, 1, 1);
    ASSERT_TRUE(h.Run(RunShowStandings));
    EXPECT_EQ(PlacesShown(h.Snapshots().at(0)), Range(1, 22));
    EXPECT_EQ(PlacesShown(h.Snapshots().at(1)), Range(1, 22));
}

TEST(StandingsScreen, TabOnlyWhenMoreThanSevenRoundsAreComplete) {
    {
        // Round 8 paired, 7 complete: the footer offers Tab, Tab does nothing.
        Harness h("<Enter><snap><Tab><snap><Esc>");
        BuildField(*h.tournament, 4, 7, 8);
        ASSERT_TRUE(h.Run(RunShowStandings));
        auto rows = Rows(h.Snapshots().at(0));
        EXPECT_EQ(Trimmed(rows[25]), "            Pgup/Pgdn    Tab - Toggle Rounds    ESC - Main menu");
        // Whole snapshots are compared, so any change Tab made to the header, cells or footer
        // would show.
        EXPECT_EQ(h.Snapshots().at(0), h.Snapshots().at(1));
    }
    {
        Harness h("<Enter><snap><Tab><snap><Tab><snap><Esc>");
        // The same four players with round 8 complete as well, which is what lets Tab switch
        // pages.
        BuildField(*h.tournament, 4, 8, 8);
        ASSERT_TRUE(h.Run(RunShowStandings));
        auto first = Rows(h.Snapshots().at(0));
        auto second = Rows(h.Snapshots().at(1));
        EXPECT_EQ(second[1], "    Name                rtng rd8   rd9   rd10  rd11  rd12  rd13  rd14  TOT      ");
        // Round 8 only; names and scores stay where they were.
        EXPECT_EQ(first[2].substr(0, 29), second[2].substr(0, 29));
        // Player01 leads and meets player 3 on board 1; (1 + 8) % 3 is 0, so round 8 is a draw.
        // The six cells for rounds 9 to 14 must be blank.
        EXPECT_EQ(second[2].substr(29, 6), "D  3  ");
        EXPECT_EQ(Trimmed(second[2].substr(35, 35)), "");
        EXPECT_EQ(first[2].substr(70), second[2].substr(70));
        // Back on rounds 1-7 the cells are as first drawn.
        EXPECT_EQ(h.Snapshots().at(2), h.Snapshots().at(0));
    }
}

TEST(StandingsScreen, RankNumbersFollowTheListAndPairNumbersTheRanks) {
    // Mode 0 numbers players by their place in the list, mode 1 by rank. The opponent cells follow
    // the same choice: Adams's win over Evans reads "W  4" in mode 0 and "W  5" in mode 1.
    for (int mode : {0, 1}) {
        Harness h("<Enter><snap><Esc>");
        BuildSmallEvent(*h.tournament);
        h.tournament->options.numbering_mode = static_cast<std::uint8_t>(mode);
        ASSERT_TRUE(h.Run(RunShowStandings));
        auto rows = Rows(h.Snapshots().at(0));
        // Dunn (rank 4) stands fifth and Evans (rank 5) fourth.
        EXPECT_EQ(rows[5].substr(0, 3), mode ? "  5" : "  4");
        EXPECT_EQ(rows[2].substr(29, 12), mode ? "W  3  W  5  " : "W  3  W  4  ");
    }
}

TEST(TieBreakMenu, ShowsTheMethodsAndIgnoresOtherKeys) {
    // The first snapshot shows the open menu. If x or F2 were taken as an answer, A would not be
    // the key that picks the method, and the averages checked at the end would be absent.
    Harness h("<snap>x<F2>A<snap><Esc>");
    BuildSmallEvent(*h.tournament);
    ASSERT_TRUE(h.Run(RunShowStandings));
    auto rows = Rows(h.Snapshots().at(0));
    EXPECT_EQ(Cols(rows[13], 11, 1), "╔");
    EXPECT_EQ(Cols(rows[24], 68, 1), "╝");
    EXPECT_EQ(Cols(rows[15], 20, 17), "N - No tie breaks");
    EXPECT_EQ(Cols(rows[21], 20, 37), "P - Performance ratings of opposition");
    EXPECT_EQ(Cols(rows[22], 20, 32), "O - Opposition cumulative scores");
    EXPECT_EQ(Trimmed(rows[25]), "                          Pick a tie break method. [N]");
    // A: averages shown as whole numbers.
    auto list = Rows(h.Snapshots().at(1));
    EXPECT_EQ(list[2].substr(70), " 2.5  1607");
}

TEST(TieBreakMenu, EscLeavesTheMessageLineAsItWas) {
    // Outside a team event the tie break menu is the first prompt, so this Esc leaves before any
    // list is drawn.
    Harness h("<Esc>");
    BuildSmallEvent(*h.tournament);
    h.tournament->message_line = "as it was";
    ASSERT_TRUE(h.Run(RunShowStandings));
    EXPECT_EQ(h.tournament->message_line, "as it was");
}

TEST(StandingsKind, TeamTotalsSkipTheTieBreakMenu) {
    // The second snapshot is the players-per-team question, answered with 3. The next key after
    // its Enter is the closing Esc, so a tie break menu in between would spoil the third snapshot.
    Harness h("<snap>T<snap>3<Enter><snap><Esc>");
    BuildSmallEvent(*h.tournament);
    h.tournament->team_tournament = 1;
    ASSERT_TRUE(h.Run(RunShowStandings));
    auto kind = Rows(h.Snapshots().at(0));
    EXPECT_EQ(Cols(kind[23], 9, 58), "   C - Complete standings   T - Team totals   ESC - Cancel");
    // Prompts are centred on 80 columns: this one has 13 characters, and (80 - 13) / 2 gives 33
    // leading spaces. The 26 characters of the default hint below give 27.
    EXPECT_EQ(Trimmed(kind[25]), std::string(33, ' ') + "Pick one. [C]");
    auto number = Rows(h.Snapshots().at(1));
    EXPECT_EQ(Trimmed(Cols(number[23], 9, 63)), "     Enter the number of players per team to use:");
    EXPECT_EQ(Trimmed(number[25]), std::string(27, ' ') + "Default is the whole team.");
    auto teams = Rows(h.Snapshots().at(2));
    EXPECT_EQ(Cols(teams[1], 26, 25), " Place    Team    Score  ");
    EXPECT_EQ(Cols(teams[3], 26, 25), "│  1       AAA      3.5 │");
}

TEST(StandingsKind, TheSortQuestionRewritesOnlyTheBoxRow) {
    // After C the box keeps the frame drawn in the normal colour; only its
    // text row changes, in the highlighted colour.
    Harness h("C");
    BuildSmallEvent(*h.tournament);
    h.tournament->team_tournament = 1;
    // Run returns false when the script runs out while the screen still wants a key. The box is
    // then still on display and its colours can be read.
    ASSERT_FALSE(h.Run(RunShowStandings));  // waits at the sort question
    const Options& o = h.tournament->options;
    const Screen& s = h.app.scr();
    EXPECT_EQ(Trimmed(Cols(Rows(h.ScreenText())[23], 9, 63)),
              "     S - Sort by score   T - Sort by team    ESC - Cancel");
    // These points sample the frame: two on the top edge, then both sides on the text row and on
    // the bottom row.
    for (auto [col, row] : {std::pair{8, 22}, {40, 22}, {8, 23}, {72, 23}, {8, 24}, {72, 24}})
        EXPECT_EQ(s.At(col, row).attr, Screen::MakeAttr(o.normal_text, o.normal_back)) << col << "," << row;
    // The box text starts in column 9 with five spaces, so column 14 holds the S of "S - Sort by
    // score".
    EXPECT_EQ(s.At(14, 23).attr, Screen::MakeAttr(o.lighted_text, o.lighted_back));
}

TEST(StandingsKind, EscapesLeaveCancelled) {
    // The scripts stop at different prompts: the kind question, the empty number field, the field
    // with a digit typed, and the sort question.
    for (const char* keys : {"<Esc>", "T<Esc>", "T1<Esc>", "C<Esc>"}) {
        Harness h(keys);
        BuildSmallEvent(*h.tournament);
        h.tournament->team_tournament = 1;
        ASSERT_TRUE(h.Run(RunShowStandings)) << keys;
        EXPECT_EQ(h.tournament->message_line, "Cancelled.") << keys;
    }
}

TEST(StandingsKind, TeamTotalsLeftFromATeamEventDoNotHideTheCompleteStandings) {
    // Team totals chosen in a team event, then the same entry outside one:
    // the answer was this entry's own and the complete standings show.
    Harness h("T<Enter><Esc><Enter><snap><Esc>");
    BuildSmallEvent(*h.tournament);
    h.tournament->team_tournament = 1;
    ASSERT_TRUE(h.Run(RunShowStandings));
    h.tournament->team_tournament = 0;
    ASSERT_TRUE(h.Run(RunShowStandings));
    EXPECT_EQ(Rows(h.Snapshots().at(0))[2].substr(0, 14), "  1 Adams, Ann");
}

TEST(TeamScreen, TwentyTeamsToAPageWithoutWrapAround) {
    Harness h("T<Enter><snap><PgUp><snap><PgDn><snap><PgDn><snap><PgUp><snap><Esc>");
    Tournament& t = *h.tournament;
    t.team_tournament = 1;
    EventBuilder b(t);
    // One player per team gives 25 teams, T11 to T35. The two-digit numbers keep the names at
    // three characters.
    for (int i = 1; i <= 25; ++i) b.Player("Player" + std::to_string(i), 1500, "T" + std::to_string(10 + i));
    b.RawFinish(0, 0);
    ASSERT_TRUE(h.Run(RunShowStandings));
    // Teams fill rows 3 to 22, so these two helpers read the first and last place on a page, in
    // the three columns just inside the frame.
    auto first_place = [](const std::string& snap) { return Cols(Rows(snap)[3], 27, 3); };
    auto last_row = [](const std::string& snap) { return Cols(Rows(snap)[22], 27, 3); };
    const auto& s = h.Snapshots();
    EXPECT_EQ(first_place(s[0]), "  1");
    EXPECT_EQ(last_row(s[0]), " 20");
    EXPECT_EQ(s[1], s[0]);  // PgUp on the first page does nothing
    EXPECT_EQ(first_place(s[2]), " 21");
    EXPECT_EQ(s[3], s[2]);  // nor PgDn on the last
    EXPECT_EQ(s[4], s[0]);
}

// --- Cross table -----------------------------------------------------------------

TEST(CrossTableScreen, RowsPerPlayerAndPaging) {
    // Unlike the standings, the cross table asks nothing first, so the script can start with a
    // snapshot.
    Harness h("<snap><PgDn><snap><PgUp><snap><PgUp><snap><Esc>");
    BuildField(*h.tournament, 24, 2, 2);
    ASSERT_TRUE(h.Run(RunShowCrossTable));
    const auto& s = h.Snapshots();
    auto rows = Rows(s[0]);
    EXPECT_EQ(rows[1], "  Name/Rating/ID/Team   rd1   rd2   rd3   rd4   rd5   rd6   rd7      total      ");
    EXPECT_EQ(Trimmed(rows[2]), "  1 Player01............W 13  B 13");
    // Running scores after a win and a draw; the total in columns 71-73.
    EXPECT_EQ(Trimmed(rows[3]), "    1990                 1.0   1.5" + std::string(36, ' ') + "1.5");
    // Each player takes two rows, so player n of the first page starts on row 2n and 11 players
    // fit. The 24 players make pages starting at 1, 12 and 23.
    EXPECT_EQ(rows[22].substr(0, 4), " 11 ");
    EXPECT_EQ(Trimmed(rows[24]), "");
    EXPECT_EQ(Trimmed(rows[25]), "                      Pgup/Pgdn      ESC - Main menu");
    EXPECT_EQ(Rows(s[1])[2].substr(0, 4), " 12 ");
    EXPECT_EQ(Rows(s[2])[2].substr(0, 4), "  1 ");
    // PgUp on the first page: the last page, players 23 and 24.
    EXPECT_EQ(Rows(s[3])[2].substr(0, 4), " 23 ");
    EXPECT_EQ(Rows(s[3])[4].substr(0, 4), " 24 ");
    EXPECT_EQ(Trimmed(Rows(s[3])[6]), "");
}

TEST(CrossTableScreen, TabShowsRoundEightOpponentsWithoutScoreCells) {
    Harness h("<snap><Tab><snap><Esc>");
    // Seven complete rounds are enough for Tab here once round 8 is paired, whereas the standings
    // screen ignores Tab in the same state.
    BuildField(*h.tournament, 4, 7, 8);
    ASSERT_TRUE(h.Run(RunShowCrossTable));
    auto first = Rows(h.Snapshots().at(0));
    auto second = Rows(h.Snapshots().at(1));
    EXPECT_EQ(Trimmed(first[25]), "               Pgup/Pgdn   Tab - Toggle Rounds   ESC - Main menu");
    EXPECT_EQ(second[1], "  Name/Rating/ID/Team   rd8   rd9   rd10  rd11  rd12  rd13  rd14     total      ");
    // Round 8 is even, so Player01 has Black against player 3.
    EXPECT_EQ(Trimmed(second[2]), "  1 Player01............B  3");
    // No score cell on the second page; the total keeps its column.
    EXPECT_EQ(Trimmed(second[3].substr(0, 67)), "    1990");
    EXPECT_EQ(second[3].substr(67), first[3].substr(67));
}

TEST(CrossTableScreen, NoPlayers) {
    // With an empty script, Run can return true only if the screen leaves without asking for a
    // key.
    Harness h("");
    ASSERT_TRUE(h.Run(RunShowCrossTable));
    EXPECT_EQ(h.tournament->message_line, "No players registered.");
}

}  // namespace
}  // namespace brevanto::testing
