// The club list (Ctrl-F1) and the pre-registration import (Ctrl-F2) from
// the registration form, through key scripts in a scratch directory.
#include <gtest/gtest.h>

#include <cstdio>

#include "players/activities.h"
#include "players/registration.h"
#include "players_fixture.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {
namespace {

// `n` club entries P1, P2, ... rated 2000, 1990, ... (entry 3 estimated).
std::string ClubText(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        int rating = 2010 - 10 * i;
        text += "P" + std::to_string(i) + "\n" + (i == 3 ? "-" : "") + std::to_string(rating) + "\n" +
                std::to_string(i) + "\n\n" + (i == 2 ? "" : "Rooks") + "\nT" + std::to_string(i % 4) + "\n" +
                (i == 4 ? "C" : "") + "\n\n";
    }
    return text;
}

class ClubListTest : public InTempDir {
protected:
    // Registration from an empty tournament; `keys` start in the form.
    Harness& Run(const std::string& keys) {
        h_ = std::make_unique<Harness>(keys);
        EXPECT_TRUE(h_->Run(RunRegistration)) << keys;
        ExpectInvariants(h_->app.t);
        return *h_;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (int r = 1; r <= h_->app.t.player_count; ++r) out.push_back(h_->app.t.P(r).name.Str());
        return out;
    }
    std::unique_ptr<Harness> h_;
};

TEST_F(ClubListTest, RegisterConfirmCorrectAndSave) {
    WriteFile("club.txt", ClubText(7));
    // P1 as rated; P3 (estimated), corrected to 1600; P2 without a club line;
    // then Escape, save, and out of the form.
    Harness& h = Run("<C-F1><snap><Enter><snap><Enter><Down><Down><Enter><snap>n1600<Enter>"
                     "<Up><Enter><Enter><snap><Esc>y<Esc>");
    const Tournament& t = h.app.t;
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(t.P(3).rating, 1600);
    EXPECT_EQ(t.P(3).kind_code, 0);
    EXPECT_EQ(t.P(2).club.Str(), "club.txt");
    EXPECT_EQ(t.P(1).uscf_id.Str(), "1       ");
    EXPECT_EQ(t.P(1).team_code.Str(), "T1 ");

    const auto& snaps = h.Snapshots();
    EXPECT_EQ(SnapRow(snaps[0], 1).substr(0, 39), "          Club players.      ESC = exit");
    EXPECT_NE(SnapRow(snaps[0], 3).find("│P1 "), std::string::npos);
    EXPECT_NE(SnapRow(snaps[0], 9).find("│P7 "), std::string::npos);
    EXPECT_NE(SnapRow(snaps[1], 25).find("Is P1 rated 2000? [y]"), std::string::npos);
    EXPECT_NE(SnapRow(snaps[2], 25).find("Is P3 rated (-1980)? [y]"), std::string::npos);
    EXPECT_NE(SnapRow(snaps[3], 3).find("│P1 ☼"), std::string::npos);  // taken

    // The corrected list went back to the file, each entry with its own
    // club, the file's name only where the club line was empty.
    std::string saved = ReadFile("club.txt");
    EXPECT_NE(saved.find("P3\r\n1600\r\n3       \r\n\r\nRooks\r\n"), std::string::npos);
    EXPECT_NE(saved.find("P2\r\n1990\r\n2       \r\n\r\nclub.txt\r\n"), std::string::npos);
    EXPECT_NE(saved.find("P7\r\n1940\r\n7       \r\n\r\nRooks\r\n"), std::string::npos);
    EXPECT_FALSE(t.club_list.changed);
}

TEST_F(ClubListTest, Utf8ClubFileReadAndWrittenBackInUtf8) {
    // An editor's UTF-8 with old Macintosh line ends (CR alone); a second
    // file in CP437 with the same name bytes stays CP437 both ways.
    WriteFile("club.txt", "J\xC3\xBCrgen M\xC3\xBCller\r1800\r\r\rK\xC3\xB6ln\r\r\r\rAnna\r1700\r\r\r\r\r\r");
    Harness& h = Run("<C-F1><Enter>n1850<Enter><Esc>y<Esc>");
    const Tournament& t = h.app.t;
    ASSERT_EQ(t.player_count, 1);
    EXPECT_EQ(t.P(1).name.Str(), "J\x81rgen M\x81ller");
    EXPECT_EQ(t.P(1).club.Str(), "K\x94ln");
    EXPECT_EQ(t.P(1).rating, 1850);
    EXPECT_EQ(ReadFile("club.txt"), "J\xC3\xBCrgen M\xC3\xBCller\r\n1850\r\n        \r\n\r\nK\xC3\xB6ln\r\n\r\n \r\n\r\n"
                                    "Anna\r\n1700\r\n        \r\n\r\nclub.txt\r\n\r\n \r\n\r\n");

    WriteFile("club.txt", "J\x81rgen\n1800\n\n\nK\x94ln\n\n\n");
    Harness& cp = Run("<C-F1><Enter>n1850<Enter><Esc>y<Esc>");
    EXPECT_EQ(cp.app.t.P(1).name.Str(), "J\x81rgen");
    EXPECT_EQ(ReadFile("club.txt"), "J\x81rgen\r\n1850\r\n        \r\n\r\nK\x94ln\r\n\r\n \r\n\r\n");
}

TEST_F(ClubListTest, CursorWrapsAndSkipsMissingEntries) {
    const struct {
        int entries;
        const char* keys;
        const char* registered;  // empty: nobody
    } cases[] = {
        {25, "<Up>", "P20"},                         // Up on row 1 goes to row 20
        {25, "<Right><Right><Right>", "P1"},         // Right in column 3 goes to column 1
        {25, "<Left>", ""},                          // entry 41 does not exist
        {25, "<Right><Right><Left>", "P21"},
        {7, "<Up>", "P1"},                           // row 20 is past the last entry
        {7, "<Down><Down><Down><Down><Down><Down><Down>", "P1"},  // Down from row 7
        {7, "<Down><Right>", ""},                    // column 2 has no entries
    };
    for (const auto& c : cases) {
        WriteFile("club.txt", ClubText(c.entries));
        Harness& h = Run(std::string("<C-F1>") + c.keys + "<Enter><Enter><Esc><Esc>");
        const std::string want = c.registered;
        ASSERT_EQ(h.app.t.player_count, want.empty() ? 0 : 1) << c.keys;
        if (!want.empty()) {
            EXPECT_EQ(h.app.t.P(1).name.Str(), want) << c.keys;
        }
    }
}

TEST_F(ClubListTest, RefusalsAndMessages) {
    WriteFile("club.txt", ClubText(3));
    // Registering P1 twice.
    Harness& twice = Run("<C-F1><Enter><Enter><Enter><snap> <Esc><Esc>");
    EXPECT_EQ(twice.app.t.player_count, 1);
    EXPECT_NE(SnapRow(twice.Snapshots()[0], 25).find("P1 already registered.  Press any key."), std::string::npos);

    // A bad rating at entry 2 loads nothing.
    WriteFile("club.txt", "Anna\n2100\n\n\n\n\n\nBoris\nabc\n\n\n\n\n\n");
    Harness& bad = Run("<C-F1><snap> <Esc>");
    EXPECT_NE(bad.Snapshots()[0].find("Error reading file. Bad rating at entry 2.  Press any key."),
              std::string::npos);
    EXPECT_FALSE(bad.app.t.club_list.loaded);
    EXPECT_EQ(bad.app.t.player_count, 0);

    // No club.txt: a name is asked; one that is missing, then none.
    std::remove("club.txt");
    WriteFile("mine.lst", ClubText(2));
    Harness& asked = Run("<C-F1>nosuch<Enter><snap> <C-F1>mine.lst<Enter><Enter><Enter><Esc><Esc>");
    EXPECT_NE(SnapRow(asked.Snapshots()[0], 24).find("Cannot find nosuch.  Press any key."), std::string::npos);
    EXPECT_EQ(Names(), std::vector<std::string>{"P1"});
    EXPECT_EQ(asked.app.t.club_list.file_name, "mine.lst");

    // A new club file with a bad rating keeps the list held before, drawn
    // again whole over the error box.
    WriteFile("club.txt", ClubText(3));
    WriteFile("bad.lst", "X\nabc\n");
    Harness& kept = Run("<C-F1><End>bad.lst<Enter> <snap><Enter><Enter><Esc><Esc>");
    EXPECT_EQ(SnapRow(kept.Snapshots()[0], 23).rfind("    └──", 0), 0u);
    EXPECT_EQ(SnapRow(kept.Snapshots()[0], 24), std::string(80, ' '));
    EXPECT_NE(SnapRow(kept.Snapshots()[0], 3).find("│P1 "), std::string::npos);
    EXPECT_EQ(kept.app.t.club_list.file_name, "club.txt");
    EXPECT_EQ(Names(), std::vector<std::string>{"P1"});

    // After round 1 the club list is closed.
    auto late = std::make_unique<Harness>("<C-F1><snap> <Esc>");
    AddPlayer(late->app.t, "Ash", 2000);
    AddPlayer(late->app.t, "Beech", 1900);
    PlayRound(late->app.t, {{1, 2, 'W'}});
    ASSERT_TRUE(late->Run(RunRegistration));
    EXPECT_NE(SnapRow(late->Snapshots()[0], 24).find("Sorry.  No late registration from club list.  Press any key."),
              std::string::npos);
}

TEST_F(ClubListTest, ImportReadsUtf8AndEveryLineEnd) {
    WriteFile("pre.txt", "M\xC3\xBCller\r1500\r\r\r\r\r\rAbe\r\n1900\r\n\r\n\r\n\r\n\r\n\r\nBea\n1700\n");
    Run("<C-F2>ypre.txt<Enter> <Esc>");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Abe", "Bea", "M\x81ller"}));
}

TEST_F(ClubListTest, ImportReplacesTheTournament) {
    WriteFile("pre.txt", "Cara\n1500\n\n\n\n\n\nAbe\n1900\n\n\n\n\n\nBea\n-1700\n\n\n\nabcdef\nN\n");
    std::string hand;
    for (int i = 1; i <= 10; ++i) hand += "H" + std::to_string(i) + "<C-End>";
    Harness& h = Run(hand + "<C-F2>y<snap>pre.txt<Enter><snap> <Esc>");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Abe", "Bea", "Cara"}));  // sorted by rating
    EXPECT_EQ(h.app.t.P(2).kind_code, kEstimatedRating + kNoComputers);
    EXPECT_EQ(h.app.t.P(2).team_code.Str(), "abc");
    EXPECT_NE(SnapRow(h.Snapshots()[1], 24).find("3 players read in.  Press any key."), std::string::npos);

    // "n" at the warning, a missing file, and a cancelled name keep the table.
    for (const char* keys : {"<C-F2>n", "<C-F2>ynone.txt<Enter> ", "<C-F2>y<Esc>"}) {
        Harness& kept = Run(hand + keys + "<Esc>");
        EXPECT_EQ(kept.app.t.player_count, 10) << keys;
    }

    // A bad rating resets, and nothing is imported.
    WriteFile("bad.txt", "Cara\n1500\n\n\n\n\n\nAbe\nx\n");
    Harness& bad = Run(hand + "<C-F2>ybad.txt<Enter><snap> <Esc>");
    EXPECT_EQ(bad.app.t.player_count, 0);
    EXPECT_NE(SnapRow(bad.Snapshots()[0], 24).find("Error reading file.  Bad rating at entry 2.  Press any key."),
              std::string::npos);
}

TEST_F(ClubListTest, ImportCsvWithRepeatedName) {
    WriteFile("entries.csv", "name,rating,club\nAbe,1900,Rooks\n\"Lee, Bo\",,\nAbe,1800,Other\n");
    Harness& h = Run("<C-F2>yentries.csv<Enter><snap> <Esc>");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Abe", "Lee, Bo"}));
    EXPECT_EQ(h.app.t.P(1).club.Str(), "Rooks");
    EXPECT_NE(SnapRow(h.Snapshots()[0], 24).find("2 players read in, 1 repeats skipped."), std::string::npos);

    // A bad row names its line and column, and no row of the file is
    // imported.
    WriteFile("bad.csv", "name,rating\nAbe,1900\nBo,12x\n");
    Harness& bad = Run("<C-F2>ybad.csv<Enter><snap> <Esc>");
    EXPECT_NE(SnapRow(bad.Snapshots()[0], 24).find("Error reading file.  Bad rating at line 3, column 2."),
              std::string::npos);
    EXPECT_EQ(bad.app.t.player_count, 0);
}

// An entry form's export: one name with two ids is two players, told apart
// by a number; the same id again, or the same name where an id is missing,
// is a repeat.
TEST_F(ClubListTest, ImportCsvKeepsPlayersOfOneNameWithTwoIds) {
    WriteFile("form.csv",
              "First Name,Last Name,USCF ID,Rating\n"
              "John,Smith,12345678,1700/P5\n"
              "John,Smith,23456789,1500*\n"
              "Jon,Smith,12345678,1700\n"      // John's id again: a repeat
              "Ana,Alder,,1600\n"
              "Ana,Alder,34567890,1650\n"       // a name read already without an id
              "John,Smith,45678901,1400\n");
    Harness& h = Run("<C-F2>yform.csv<Enter><snap> <Esc>");
    // In rating order: 1700, 1600, 1500, 1400.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Smith, John", "Alder, Ana", "Smith, John 2", "Smith, John 3"}));
    EXPECT_NE(SnapRow(h.Snapshots()[0], 24).find("4 players read in, 2 repeats skipped, 2 renamed."),
              std::string::npos);
}

// A pre-registration file of `n` players Q1, Q2, ... (ratings falling).
std::string PreregistrationText(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "Q" + std::to_string(i) + "\n" + std::to_string(2500 - i) + "\n\n\n\n\n\n";
    return text;
}

TEST_F(ClubListTest, AnImportOrTheClubListThatFillsTheTableEndsRegistration) {
    WriteFile("full.txt", PreregistrationText(kMaxPlayers));
    WriteFile("near.txt", PreregistrationText(kMaxPlayers - 1));
    WriteFile("club.txt", ClubText(3));
    struct Case {
        const char* what;
        std::string keys;
        const char* last;  // the player who filled the table
    } cases[] = {
        // The import fills it: the player typed next is not taken.
        {"import", "<C-F2>yfull.txt<Enter> Zed<Enter>1500<C-End>", "Q998"},
        // The club list fills it: nor is the next one from the list.
        {"club list", "<C-F2>ynear.txt<Enter> <C-F1><Enter><Enter><Down><Enter><Enter>Zed<Enter>1500<C-End>", "P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The form ends before the keys do, with the table-full message.
        Harness& h = Run(c.keys + "<Esc><Esc>");
        const Tournament& t = h.app.t;
        EXPECT_EQ(t.player_count, kMaxPlayers);
        EXPECT_EQ(t.message_line, TableFullMessage());
        EXPECT_TRUE(NameExists(t, c.last));
        EXPECT_FALSE(NameExists(t, "Zed"));
        EXPECT_FALSE(NameExists(t, "P2"));
    }
}

}  // namespace
}  // namespace brevanto::testing
