// The standings entries reached from the main menu, with the listing written
// to a text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/main_menu.h"
#include "standings/listing_fixture.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

TEST_F(InTempDir, StandingsAndCrossTableFromTheMenu) {
    Harness h("<S-F9>Tstand.txt<Enter>C<snap>"
              "<F9><Enter><snap><Esc><snap>"
              "<S-F7>Tcross.txt<Enter><snap>"
              "<S-F9>Tstand.txt<Enter><snap>A<Enter><snap>");
    BuildSmallEvent(*h.tournament);
    MainMenu menu(h.app);
    menu.StartUp(false);
    try {
        menu.Loop();
    } catch (const KeysExhausted&) {
    }
    const auto& s = h.Snapshots();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(SnapRow(s[0], 24), std::string(31, ' ') + "Finished dumping." + std::string(32, ' '));
    // stand.txt holds the cumulative listing, then the one appended to it.
    std::string stand = ReadFile("stand.txt");
    std::size_t first = stand.find("    Name                rtng rd 1  rd 2  rd 3   TOT Brks\r\n");
    ASSERT_NE(first, std::string::npos);
    // Cumulative: Adams 1 + 2 + 2.5 = 5.5; among the players on 1 point
    // Dunn (2.5) stands before Evans (3 less the bye's point) and Clark (1).
    EXPECT_NE(stand.find("  1 Adams, Ann..........1850 W  5  W  4  D  2   2.5  5.5\r\n"), std::string::npos);
    EXPECT_NE(stand.find("    Name                rtng rd 1  rd 2  rd 3   TOT\r\n", first), std::string::npos);
    // F9 with Enter at the menu: no tie breaks.
    EXPECT_EQ(SnapRow(s[1], 1).substr(69), "  TOT      ");
    EXPECT_EQ(SnapRow(s[2], 1).substr(0, 19), " Tournament Name : ");
    EXPECT_EQ(SnapRow(s[3], 24), SnapRow(s[0], 24));
    EXPECT_NE(ReadFile("cross.txt").find("  5 Evans, Eve..........bye   W  1  ----  \r\n"), std::string::npos);
    // The existing file: A appends the new listing after the old one.
    EXPECT_NE(SnapRow(s[4], 25).find("stand.txt already on file.  O=Overwrite, A=Append, Esc=Cancel. [O]"),
              std::string::npos);
    EXPECT_EQ(SnapRow(s[5], 24), SnapRow(s[0], 24));
}

}  // namespace
}  // namespace brevanto::testing
