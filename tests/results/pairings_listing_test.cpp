// The printed or dumped pairings: headings, board lines, the blank-line
// rhythm, byes, board numbers, team brackets, page ejection, and the paths to
// a text file and to the printer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "shell/main_menu.h"
#include "ui/toolkit.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "results/activities.h"
#include "results/board_line.h"
#include "results/pairings_listing.h"
#include "results/result_entry.h"
#include "results/round_fixture.h"

namespace brevanto::testing {
namespace {

std::string Crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string kHeadings = Crlf({
    "                                  Spring Open",
    "",
    "                              Time controls : G/60",
    "",
    "",
    "                             Pairings for round 1.",
    "",
    "           White                             Black                Board",
});

// 21 players: boards 1..10 seat rank b against rank b + 10 (numbered b), the
// odd player 21 has a full-point bye on entry 11.
struct ElevenBoards {
    ElevenBoards() {
        Tournament& t = *h.tournament;
        AddPlayers(t, 21);
        t.tournament_title = "Spring Open";
        t.time_controls = "G/60";
        OpenTestRound(t);
        for (int b = 1; b <= 10; ++b) Seat(t, b, b + 10, b);
        Bye(t, 21, 2);
    }
    // The listing as written to a file through the frame.
    std::string Print(const std::string& path = "pairs.txt") {
        Listing out(h.app);
        EXPECT_TRUE(out.OpenFile(path, false));
        PrintPairings(h.app, out);
        return ReadFile(path);
    }
    Harness h;
};

std::string BoardText(int b) {
    char buf[100];
    std::snprintf(buf, sizeof buf, "   %3d [ ] Player %02d                 %3d [ ] Player %02d           ", b,
                  b, b + 10, b + 10);
    return buf;
}

std::string ExpectedEleven(bool numbered) {
    std::string out = kHeadings;
    for (int b = 1; b <= 10; ++b) {
        out += b == 1 ? "\r\n\r\n" : b == 6 ? "\r\n\r\n\r\n" : "\r\n";
        out += BoardText(b);
        if (numbered) out += std::string(b < 10 ? "    " : "   ") + std::to_string(b);
        out += "\r\n";
    }
    // Board 11 leaves 1 when divided by 5: three empty lines. A bye has no number.
    out += "\r\n\r\n\r\n    21 [1] Player 21                         bye            \r\n";
    return out;
}

TEST(PairingsListing, ElevenBoardsRhythmByeAndBoardNumbers) {
    ScratchDir dir;
    for (bool numbered : {true, false}) {
        ElevenBoards f;
        f.h.tournament->board_numbers = numbered ? 1 : 0;  // the numbers stay in the table
        EXPECT_EQ(f.Print(), ExpectedEleven(numbered)) << "board numbers " << numbered;
        EXPECT_EQ(f.h.tournament->message_line, "Finished dumping.");
    }
}

TEST(PairingsListing, TeamTournamentBracketsAndBye) {
    ScratchDir dir;
    Harness h;
    Tournament& t = *h.tournament;
    // Codes as registration stores them, blank-padded to three, and as an
    // older file may hold them (unpadded, empty).
    AddPlayer(t, "Abel", 2100, "AB ");
    AddPlayer(t, "Baker", 2000, "ABC");
    AddPlayer(t, "Cole", 1900, "   ");
    AddPlayer(t, "Dunn", 1800, "X  ");
    AddPlayer(t, "Eady", 1700, "AB");
    t.team_tournament = 1;
    OpenTestRound(t);
    Seat(t, 1, 2);
    Seat(t, 3, 4);
    Bye(t, 5, 1);
    Listing out(h.app);
    ASSERT_TRUE(out.OpenFile("team.txt", false));
    PrintPairings(h.app, out);
    auto side = [](std::string s) { return s + std::string(34 - s.size(), ' '); };
    const std::string gap = "   ";
    EXPECT_EQ(ReadFile("team.txt"),
              Crlf({std::string(40, ' '), "", std::string(32, ' ') + "Time controls : ", "", "",
                    "                             Pairings for round 1.", "",
                    "              White                                 Black                Board", "", "",
                    side(" (AB)   1 [ ] Abel") + gap + side("(ABC)   2 [ ] Baker"), "",
                    // No team code: an empty pair of brackets.
                    side("   ()   3 [ ] Cole") + gap + side("  (X)   4 [ ] Dunn"), "",
                    side(" (AB)   5 [\xAB] Eady") + gap + "   " + "           bye            "}));
}

TEST(PairingsListing, PageEjectionWithSmallPage) {
    ScratchDir dir;
    ElevenBoards f;
    Tournament& t = *f.h.tournament;
    t.board_count = 4;  // the first four boards only
    t.options.page_eject = 1;
    t.options.lines_per_page = 10;
    t.options.body_lines = 5;
    // A form feed opens the listing; 8 heading lines exceed 5 so board 1
    // starts a page; boards 1..3 bring the count to 3, 5, 7; board 4 breaks.
    std::string expected = "\f" + kHeadings + "\f" + Crlf({"", "", BoardText(1), "", BoardText(2), "", BoardText(3)}) +
                           "\f" + Crlf({"", BoardText(4)});
    EXPECT_EQ(f.Print(), expected);
}

TEST(PairingsListing, NothingToShow) {
    Harness h("");
    RunPrintPairings(h.app);  // nothing asked
    EXPECT_EQ(h.app.t.message_line, "No data to show.");
    EXPECT_EQ(h.printer.jobs, 0);
}

// Through the destination picker: T, a file name, and for an existing file
// the overwrite-or-append answer.
TEST(PairingsListing, DumpFileOverwriteAppendCancel) {
    ScratchDir dir;
    const std::string old_text = "OLD LISTING\r\n";
    struct Case {
        const char* answer;
        bool keeps_old;
        bool written;
        const char* message;
    } cases[] = {
        {"A", true, true, "Finished dumping."},
        {"a", true, true, "Finished dumping."},
        {"O", false, true, "Finished dumping."},
        {"<Enter>", false, true, "Finished dumping."},
        {"x<F3><Esc>", true, false, "Dump cancelled."},
    };
    for (const Case& c : cases) {
        ElevenBoards f;
        f.h.tournament->board_numbers = 1;
        WriteFile("old.txt", old_text);
        f.h.SetKeys(std::string("T") + "old.txt<Enter><snap>" + c.answer);
        ASSERT_TRUE(f.h.Run(RunPrintPairings)) << c.answer;
        EXPECT_EQ(f.h.tournament->message_line, c.message) << c.answer;
        std::string expected = (c.keeps_old ? old_text : "") + (c.written ? ExpectedEleven(true) : "");
        EXPECT_EQ(ReadFile("old.txt"), expected) << c.answer;
        ASSERT_EQ(f.h.Snapshots().size(), 1u);
        std::string row25 = f.h.Snapshots()[0];
        EXPECT_NE(row25.find("old.txt already on file.  O=Overwrite, A=Append, Esc=Cancel. [O]"), std::string::npos);
    }
}

TEST(PairingsListing, NewFileAndCancelledName) {
    ScratchDir dir;
    {
        ElevenBoards f;
        f.h.SetKeys("<snap>tnew.txt<Enter>");
        ASSERT_TRUE(f.h.Run(RunPrintPairings));
        EXPECT_EQ(ReadFile("new.txt"), ExpectedEleven(false));
        EXPECT_NE(f.h.Snapshots()[0].find("       P - Printer        T - Textfile       ESC - Cancel"), std::string::npos);
        EXPECT_NE(f.h.Snapshots()[0].find("Pick a destination. [P]"), std::string::npos);
    }
    for (const char* keys : {"T<Enter>", "Tname<Esc>", "<Esc>"}) {
        ElevenBoards f;
        f.h.SetKeys(keys);
        ASSERT_TRUE(f.h.Run(RunPrintPairings)) << keys;
        EXPECT_EQ(f.h.tournament->message_line, "Dump cancelled.") << keys;
        EXPECT_FALSE(FileExists("name")) << keys;
    }
    {
        // A name the system cannot create.
        ElevenBoards f;
        f.h.SetKeys("Tadir<Enter>");
        std::filesystem::create_directory("adir");
        ASSERT_TRUE(f.h.Run(RunPrintPairings));
        EXPECT_EQ(f.h.tournament->message_line, "I/O failure.");
    }
}

// Keys typed ahead while the listing is written: any key but Esc is
// swallowed; Esc stops the listing before the next board.
TEST(PairingsListing, EscAbortFromTypedAheadKey) {
    ScratchDir dir;
    ElevenBoards f;
    f.h.SetKeys("Tabort.txt<Enter><now>x<now>y<now><Esc>");
    ASSERT_TRUE(f.h.Run(RunPrintPairings));
    EXPECT_EQ(f.h.tournament->message_line, "Dumping aborted.");
    EXPECT_EQ(ReadFile("abort.txt"), kHeadings + Crlf({"", "", BoardText(1), "", BoardText(2)}));
}

TEST(PairingsListing, ProgressLineWhileDumping) {
    ScratchDir dir;
    ElevenBoards f;
    f.h.SetKeys("Tp.txt<Enter><now><snap><Esc>");
    ASSERT_TRUE(f.h.Run(RunPrintPairings));
    // The snapshot is taken when the typed-ahead Esc is read.
    ASSERT_EQ(f.h.Snapshots().size(), 1u);
    EXPECT_NE(f.h.Snapshots()[0].find("           Dumping....  Hit ESC to abort."), std::string::npos);
}

// The printer path of the main menu's Shift-F8.
TEST(PairingsPrinter, PortPrinterToFileAndToCommand) {
    ScratchDir dir;
    const std::string path = dir.path().string() + "/lpt1.out";
    {
        ElevenBoards f;
        RecordResult(*f.h.tournament, 1, kWhiteSide, ResultKey::kDraw);  // a one-half sign in the text
        PortPrinter port(path);
        App app{f.h.app.t, f.h.app.con, port, f.h.app.clock, f.h.app.rng};
        f.h.SetKeys("<Enter>");  // Enter picks the printer
        ASSERT_TRUE(f.h.Run([&](App&) { RunPrintPairings(app); }));
        EXPECT_EQ(f.h.tournament->message_line, "Finished dumping.");
        std::string bytes = ReadFile(path);
        EXPECT_NE(bytes.find("     1 [\xAB] Player 01"), std::string::npos);
        EXPECT_EQ(bytes.find("\xC2\xBD"), std::string::npos);  // bytes sent as they are
        EXPECT_EQ(bytes.size(), ExpectedEleven(false).size());
    }
    {
        ElevenBoards f;
        RecordResult(*f.h.tournament, 1, kWhiteSide, ResultKey::kDraw);
        const std::string out = dir.path().string() + "/spooled.txt";
        PortPrinter port("|cat > '" + out + "'");
        App app{f.h.app.t, f.h.app.con, port, f.h.app.clock, f.h.app.rng};
        f.h.SetKeys("P");
        ASSERT_TRUE(f.h.Run([&](App&) { RunPrintPairings(app); }));
        EXPECT_EQ(f.h.tournament->message_line, "Finished dumping.");
        std::string text = ReadFile(out);
        EXPECT_NE(text.find("     1 [\xC2\xBD] Player 01"), std::string::npos);  // UTF-8 one-half sign
        EXPECT_EQ(text.find('\xAB'), std::string::npos);
        EXPECT_NE(text.find("\r\n"), std::string::npos);
    }
}

// BREVANTO_PRINTER naming a file: the listing is added to it, job by job.
TEST(PairingsPrinter, PrinterNamedByTheEnvironment) {
    ScratchDir dir;
    const std::string path = dir.path().string() + "/printer.out";
    ::setenv("BREVANTO_PRINTER", path.c_str(), 1);
    auto port = PrinterFromEnvironment();
    ::unsetenv("BREVANTO_PRINTER");
    ElevenBoards f;
    App app{f.h.app.t, f.h.app.con, *port, f.h.app.clock, f.h.app.rng};
    f.h.SetKeys("PP");
    ASSERT_TRUE(f.h.Run([&](App&) { RunPrintPairings(app); }));
    ASSERT_TRUE(f.h.Run([&](App&) { RunPrintPairings(app); }));
    EXPECT_EQ(ReadFile(path), ExpectedEleven(false) + ExpectedEleven(false));
}

// Shift-F8 from the main menu, and the outcome on the message row.
TEST(PairingsPrinter, ShiftF8FromTheMainMenu) {
    ElevenBoards f;
    f.h.SetKeys("<S-F8><snap>P<snap>");
    MainMenu menu(f.h.app);
    menu.StartUp(false);
    try {
        menu.Loop();
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(f.h.printer.printed, ExpectedEleven(false));
    const std::string& done = f.h.Snapshots()[1];
    std::size_t row24 = 0;
    for (int r = 1; r < 24; ++r) row24 = done.find('\n', row24) + 1;
    EXPECT_EQ(done.substr(row24, 80), Centered("Finished dumping.") + std::string(32, ' '));
}

TEST(PairingsPrinter, PrinterFailures) {
    {
        ElevenBoards f;
        NoPrinter none;
        App app{f.h.app.t, f.h.app.con, none, f.h.app.clock, f.h.app.rng};
        f.h.SetKeys("P");
        ASSERT_TRUE(f.h.Run([&](App&) { RunPrintPairings(app); }));
        EXPECT_EQ(f.h.tournament->message_line, "Printer error.");
    }
    {
        // A print command that fails (and may stop reading early): reported,
        // and the program goes on.
        ElevenBoards f;
        PortPrinter refusing("|exit 3");
        App app{f.h.app.t, f.h.app.con, refusing, f.h.app.clock, f.h.app.rng};
        f.h.SetKeys("P");
        ASSERT_TRUE(f.h.Run([&](App&) { RunPrintPairings(app); }));
        EXPECT_EQ(f.h.tournament->message_line, "Printer error.");
    }
    {
        // Ready, but the job cannot be started.
        ElevenBoards f;
        f.h.printer.open_fails = true;
        f.h.SetKeys("P");
        ASSERT_TRUE(f.h.Run(RunPrintPairings));
        EXPECT_EQ(f.h.tournament->message_line, "Printer error.");
        EXPECT_EQ(f.h.printer.printed, "");
    }
    {
        // The printer stops taking text in the middle of the listing.
        ElevenBoards f;
        f.h.printer.write_fails = true;
        f.h.SetKeys("P");
        ASSERT_TRUE(f.h.Run(RunPrintPairings));
        EXPECT_EQ(f.h.tournament->message_line, "Printer error.");
    }
    {
        ElevenBoards f;
        f.h.SetKeys("P");
        ASSERT_TRUE(f.h.Run(RunPrintPairings));
        EXPECT_EQ(f.h.tournament->message_line, "Finished dumping.");
        EXPECT_EQ(f.h.printer.printed, ExpectedEleven(false));
        EXPECT_EQ(f.h.printer.jobs, 1);
    }
}

}  // namespace
}  // namespace brevanto::testing
