// The report options reached through the main menu's own keys (Shift-F6,
// R, a letter): each letter in each state of the event either reaches its
// report or is refused with "No data to show.", and leaves its message on
// the main screen; the headers typed there are saved in the profile and
// head every printed listing.
#include <gtest/gtest.h>

#include <sstream>

#include "ui/toolkit.h"
#include "shell/main_menu.h"
#include "standings/side_fixture.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// Types `keys` at the main menu of the tournament `build` made.
std::vector<std::string> AtMainMenu(const std::string& keys, void (*build)(Tournament&)) {
    Harness h(keys);
    build(*h.tournament);
    std::string why;
    EXPECT_TRUE(CheckInvariants(*h.tournament, &why)) << why;
    MainMenu menu(h.app);
    menu.StartUp(false);
    try {
        menu.Loop();
    } catch (const KeysExhausted&) {
    }
    return h.Snapshots();
}

void NoPlayers(Tournament&) {}

void Registered(Tournament& t) {
    for (const char* name : {"Lane, Lou", "Baker, Bob", "Clark, Cy", "Dunn, Dee"}) AddPlayer(t, name, 1800);
}

// Round 1 paired, no result in yet.
void Paired(Tournament& t) {
    Registered(t);
    EventBuilder b(t);
    b.RawGame(1, 1, 3, ' ', ' ');
    b.RawGame(1, 4, 2, ' ', ' ');
    t.board_numbers = 1;
    t.pairing[1] = {1, 3, 1};
    t.pairing[2] = {4, 2, 2};
    t.board_count = 2;
    t.next_board = 3;
    b.RawFinish(0, 1);
}

// Three rounds complete and a fourth paired.
void Played(Tournament& t) { BuildSideReportEvent(t); }

TEST_F(InTempDir, ReportOptionsFromTheMainMenu) {
    const std::string no_data = "No data to show.";
    struct Case {
        void (*build)(Tournament&);
        const char* letters;  // each typed after Shift-F6 R
        const char* keys;     // then these; "<snap>" inside shows the report
        const char* shown;    // seen in that snapshot (nullptr: no report)
        std::string message;  // on row 24 once back at the main menu
    } cases[] = {
        // No players: everything but the headers is refused.
        {NoPlayers, "AGUCMP", "", nullptr, no_data},
        {NoPlayers, "H", "<snap><Esc><Esc>", " Title of tournament: ", ""},
        // Players, no round paired: the cards and the memos only.
        {Registered, "AUCP", "", nullptr, no_data},
        {Registered, "G", "SI2<Enter>0<Enter><snap>x", "Pairing No.   2        Rating 1800", ""},
        {Registered, "M", "S<snap><Esc>", "     Name                 Fees/Memo", ""},
        // A round paired but not complete: the alphabetical list too.
        {Paired, "UCP", "", nullptr, no_data},
        {Paired, "A", "S<snap><Esc>", "  1  Lane, Lou...........  W     1   Clark, Cy", ""},
        // A complete round: every report.
        {Played, "U", "S<snap><Esc>", "Best Individual Upsets", ""},
        {Played, "C", "S<snap><Esc>", "Best Cumulative Upsets", ""},
        {Played, "P", "S<snap><Esc>", "  5 Evans, Eve...........1600   2050", ""},
        {Played, "A", "Talpha.txt<Enter>", nullptr, "Finished dumping."},
        {Played, "M", "P", nullptr, "Finished dumping."},
        // Esc at the file name: the cards leave their message without the
        // full stop, the other reports with it.
        {Played, "G", "T<Esc>", nullptr, "Dump cancelled"},
        {Played, "UCPAM", "T<Esc>", nullptr, "Dump cancelled."},
        {Played, "AGUCMP", "<Esc>", nullptr, ""},
        {Played, "", "<Esc>", nullptr, "Cancelled."},
    };
    for (const Case& c : cases) {
        const std::string letters = *c.letters ? c.letters : " ";
        for (char letter : letters) {
            const std::string keys =
                std::string("<S-F6>R") + (letter == ' ' ? "" : std::string(1, letter)) + c.keys + "<snap>";
            SCOPED_TRACE(keys);
            const auto snaps = AtMainMenu(keys, c.build);
            ASSERT_EQ(snaps.size(), c.shown ? 2u : 1u);
            if (c.shown) {
                EXPECT_NE(snaps[0].find(c.shown), std::string::npos) << snaps[0];
            }
            const std::string& menu = snaps.back();
            EXPECT_EQ(SnapRow(menu, 1).substr(0, 19), " Tournament Name : ");
            EXPECT_EQ(SnapRow(menu, 24), Centered(c.message) + std::string(80 - Centered(c.message).size(), ' '));
        }
    }
}

// The title and time controls typed at H are what the profile saves and
// what every listing with a title prints.
TEST_F(InTempDir, HeadersTypedAtTheReportOptionsReachProfileAndListings) {
    AtMainMenu("<S-F6>RHAutumn Cup<Enter>G/60<Enter>"
               "<S-F6>Shead.pro<Enter>"
               "<S-F8>Tpairings.txt<Enter>"
               "<S-F9>Tstandings.txt<Enter><Enter>"
               "<S-F7>Tcross.txt<Enter>"
               "<S-F6>RUTbest.txt<Enter>"
               "<S-F6>RCTsum.txt<Enter>"
               "<S-F6>RPTperf.txt<Enter>"
               "<S-F6>RATalpha.txt<Enter>"
               "<S-F6>RMTmemos.txt<Enter>",
               Played);
    const std::string profile = ReadFile("head.pro");
    EXPECT_NE(profile.find("\r\nTournament title = Autumn Cup\r\nTime controls = G/60\r\n"), std::string::npos)
        << profile;
    struct Heading {
        const char* file;
        const char* title;
    } headings[] = {
        {"pairings.txt", "Autumn Cup"},
        {"standings.txt", "Autumn Cup"},
        {"cross.txt", "Autumn Cup"},
        {"best.txt", "Autumn Cup Best Individual Upsets"},
        {"sum.txt", "Autumn Cup Best Cumulative Upsets"},
        {"perf.txt", "Autumn Cup Performance Ratings"},
        {"alpha.txt", "Autumn Cup Alphabetical Pairings List"},
        {"memos.txt", "Autumn Cup Fees and Memos"},
    };
    for (const Heading& h : headings)
        EXPECT_NE(ReadFile(h.file).find(Centered(h.title) + "\r\n"), std::string::npos) << h.file;
    EXPECT_NE(ReadFile("pairings.txt").find(Centered("Time controls : G/60") + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace brevanto::testing
