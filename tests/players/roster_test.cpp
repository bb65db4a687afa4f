// The alphabetical roster: layout, colours and paging.
#include <gtest/gtest.h>

#include <cstdio>

#include "players/activities.h"
#include "players/roster.h"
#include "players_fixture.h"

namespace brevanto::testing {
namespace {

// Registers numbered players, draws the roster into an in-memory screen and compares whole
// 80-column rows with the expected text. The first two tests call the drawing and page functions
// directly, while the last drives the registration form with a key script and checks a snapshot
// after each key.
std::string Name(int i) {
    char buf[16];
    // Two digits with a leading zero make text order match number order up to 99; unpadded,
    // "Player 10" would sort before "Player 2".
    std::snprintf(buf, sizeof buf, "Player %02d", i);
    return buf;
}

// 34 players whose alphabetical order is the reverse of their ranks.
void AddReversed(Tournament& t, int n) {
    // Ratings fall as players are added, so Player i gets rank n + 1 - i: with n = 34, Player 01
    // is rank 34.
    for (int i = n; i >= 1; --i) AddPlayer(t, Name(i), 1000 + i);
}

TEST(Roster, ThreeColumnsOfElevenInAlphabeticalOrder) {
    Harness h;
    AddReversed(h.app.t, 34);
    EXPECT_EQ(ShowRoster(h.app, 1), 1);
    // Alphabetical position k is rank 35 - k.
    EXPECT_EQ(h.Row(4), Pad(" 34 Player 01", 26) + Pad(" 23 Player 12", 25) + Pad(" 12 Player 23", 29));
    EXPECT_EQ(h.Row(14), Pad(" 24 Player 11", 26) + Pad(" 13 Player 22", 25) + Pad("  2 Player 33", 29));
    EXPECT_EQ(h.Row(3), std::string(80, ' '));
    EXPECT_EQ(h.Row(15), std::string(80, ' '));
    // The list area is cleared in Header colours, row by row.
    std::string attrs = h.app.con.screen().ToAttrHex();
    std::string header_row;
    for (int i = 0; i < 80; ++i) header_row += "70";
    // Each row takes 160 hex digits (80 cells of two) plus one separator, hence the stride of 161.
    for (int row = 4; row <= 14; ++row)
        EXPECT_EQ(attrs.substr(static_cast<std::size_t>(row - 1) * 161, 160), header_row) << row;
    ShowRosterTitle(h.app);
    EXPECT_EQ(h.Row(3), Pad(std::string(20, ' ') + "   Player Roster  --  PgUp/PgDown   ", 80));
}

TEST(Roster, PagesAreKeptInRange) {
    Harness h;
    AddReversed(h.app.t, 34);
    EXPECT_EQ(ShowRoster(h.app, 2), 2);
    EXPECT_EQ(h.Row(4), Pad("  1 Player 34", 80));
    EXPECT_EQ(h.Row(5), std::string(80, ' '));
    EXPECT_EQ(ShowRoster(h.app, 3), 2);
    EXPECT_EQ(ShowRoster(h.app, 0), 1);
    // A page holds 33 players: 33 fill exactly one, 67 need a third, and an empty table still has
    // page 1.
    EXPECT_EQ(RosterPageInRange(33, 2), 1);
    EXPECT_EQ(RosterPageInRange(0, 5), 1);
    EXPECT_EQ(RosterPageInRange(67, 9), 3);
}

TEST(Roster, TwoPagesWith34PlayersInTheRegistrationForm) {
    Harness h("<snap><PgDn><snap><PgDn><snap><PgUp><snap><PgUp><snap><Esc>");
    AddReversed(h.app.t, 34);
    ASSERT_TRUE(h.Run(RunRegistration));
    const auto& s = h.Snapshots();
    // Stops here if a snapshot is missing, since the checks below index up to s[4].
    ASSERT_EQ(s.size(), 5u);
    const std::string page1_row4 = Pad(" 34 Player 01", 26) + Pad(" 23 Player 12", 25) + Pad(" 12 Player 23", 29);
    EXPECT_EQ(SnapRow(s[0], 4), page1_row4);
    EXPECT_EQ(SnapRow(s[1], 4), Pad("  1 Player 34", 80));
    // Page 1 had Player 02 on this row, so blanks show that the old page was cleared.
    EXPECT_EQ(SnapRow(s[1], 5), std::string(80, ' '));
    EXPECT_EQ(SnapRow(s[2], 4), Pad("  1 Player 34", 80));  // PgDn on page 2 stays there
    EXPECT_EQ(SnapRow(s[3], 4), page1_row4);
    EXPECT_EQ(SnapRow(s[4], 4), page1_row4);  // PgUp on page 1 stays there
    EXPECT_EQ(h.app.t.player_count, 34);
}

}  // namespace
}  // namespace brevanto::testing
