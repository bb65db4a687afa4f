// The main menu through key scripts.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "ui/toolkit.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// Row (1..25) of a snapshot.
// Attribute hex row of the screen as it is now.
std::string AttrRow(const Harness& h, int row) {
    std::string all = h.app.con.screen().ToAttrHex();
    // Each screen row is 161 characters in this dump, two hex digits for each of 80 cells and a
    // line end, so row 3 starts at 322 and the 160 taken leave the line end out.
    return all.substr(static_cast<std::size_t>(row - 1) * 161, 160);
}

// The menu entry highlighted now, from the attributes (Header = 0x70).
int Highlighted(const Harness& h) {
    for (int i = 0; i < 16; ++i) {
        // Menu rows count from the frame, so 4 is added to get the screen row. The probe is cell
        // 17 from zero, hex offset 34; the first entry shown as 70 wins, and -1 means no bar is on
        // screen.
        int row = 4 + kMainMenu[i].row;
        if (AttrRow(h, row).substr(2 * 17, 2) == "70") return i;
    }
    return -1;
}

// Runs the program as soon as it is constructed. The leading x leaves the title screen, and
// running out of keys is the normal end, so h keeps the screen and state of that moment for the
// checks.
struct MenuRun {
    explicit MenuRun(const std::string& keys) : h("x" + keys) {
        try {
            RunProgram(h.app);
        } catch (const KeysExhausted&) {
        }
    }
    Harness h;
};

TEST(MainMenu, TitleScreenThenMenu) {
    Harness h("<snap>x<snap>");
    auto snaps = h.RunProgramToEnd();
    // The script asks for two snapshots and the run itself adds the third. This must be an ASSERT,
    // as the lines below index into the result.
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_NE(snaps[0].find("      Press any key to continue."), std::string::npos);
    // Block letters start at column 8, row 7 (before the information page).
    EXPECT_EQ(SnapRow(snaps[1], 3), "            ┌─────────────────────────────────────────────────────┐             ");
    EXPECT_EQ(SnapRow(snaps[1], 1).substr(0, 26), " Tournament Name : --none.");
    EXPECT_EQ(SnapRow(snaps[1], 1).substr(51, 19), "Active Players : 0.");
    // Frame characters take three bytes in the snapshot: "│" at column 13.
    EXPECT_EQ(SnapRow(snaps[1], 5), std::string(12, ' ') + "│    F1  : Introduction" + std::string(31, ' ') + "│" + std::string(13, ' '));
    // The widths add up to a full row: 12 + 1 + 53 + 1 + 13 = 80 columns.
    EXPECT_EQ(SnapRow(snaps[1], 15), std::string(12, ' ') + "│" + std::string(53, ' ') + "│" + std::string(13, ' '));
    EXPECT_EQ(SnapRow(snaps[1], 21), std::string(12, ' ') + "│    Escape   : Quit Brevanto" + std::string(25, ' ') + "│" + std::string(13, ' '));
}

TEST(MainMenu, BlockLettersOnTitle) {
    Harness h;
    BlockLetters(h.app, "B", 6, 6, static_cast<char>(220));
    // 'B' top row "######.." at columns 8..13 of row 7.
    for (int col = 8; col <= 13; ++col) EXPECT_EQ(h.app.scr().At(col, 7).ch, 220) << col;
    // The glyph is eight columns wide with its last two blank, so column 14 must stay empty, as
    // must row 6 above it.
    EXPECT_EQ(h.app.scr().At(14, 7).ch, ' ');
    EXPECT_EQ(h.app.scr().At(8, 6).ch, ' ');
}

TEST(MainMenu, FunctionKeySelectsRunsAndKeepsBar) {
    MenuRun run("<F3>");
    // Indexes count from 0, so F3 is 2. The stored index and the bar drawn are checked apart,
    // since either could change without the other.
    EXPECT_EQ(run.h.app.ui.menu_index, 2);
    EXPECT_EQ(Highlighted(run.h), 2);
    MenuRun shifted("<S-F7>");
    EXPECT_EQ(shifted.h.app.ui.menu_index, 12);
    EXPECT_EQ(Highlighted(shifted.h), 12);
}

TEST(MainMenu, ArrowsWrapAround) {
    // The bar starts on 0, so Up goes to the last of the 16 entries, 15, and Down from there
    // returns to 0.
    MenuRun up("<Up>");
    EXPECT_EQ(up.h.app.ui.menu_index, 15);
    EXPECT_EQ(Highlighted(up.h), 15);
    MenuRun down("<Up><Down>");
    EXPECT_EQ(down.h.app.ui.menu_index, 0);
    EXPECT_EQ(Highlighted(down.h), 0);
    MenuRun ignored(";<Home>a");
    EXPECT_EQ(ignored.h.app.ui.menu_index, 0);
    EXPECT_EQ(Highlighted(ignored.h), 0);
}

TEST(MainMenu, EnterOnEscapeEntryAsksQuitAndNReturnsIntact) {
    MenuRun start("");
    std::string menu = start.h.ScreenText();
    MenuRun quit_asked("<Up><Enter>");
    std::string prompt = Centered("Quit now (y/n)?");
    // Centered pads only on the left, so the rest of the 80 columns is filled here before
    // comparing.
    EXPECT_EQ(quit_asked.h.Row(25), prompt + std::string(80 - prompt.size(), ' '));
    EXPECT_EQ(quit_asked.h.Row(5), std::string(80, ' '));  // the screen was cleared
    MenuRun back("<Esc>n");
    EXPECT_EQ(DiffScreens(menu, back.h.ScreenText()), "");
    // N leaves the bar on entry 15, and Down wraps it to 0, where the first run had it.
    MenuRun back_enter("<Up><Enter>N<Down>");
    EXPECT_EQ(DiffScreens(menu, back_enter.h.ScreenText()), "");
}

TEST(MainMenu, YesQuitsWithClearedScreen) {
    Harness h("x<Esc>y");
    // No catch is needed: y ends the program before the keys run out.
    EXPECT_EQ(RunProgram(h.app), 0);
    std::string blank;
    for (int i = 0; i < 25; ++i) blank += std::string(80, ' ') + "\n";
    EXPECT_EQ(h.ScreenText(), blank);
}

TEST(MainMenu, StatusLineCutsNameAndCountsActivePlayers) {
    Harness h;
    h.app.t.file_base_name = "averyveryverylongname";
    AddPlayer(h.app.t, "A", 1500);
    AddPlayer(h.app.t, "B", 1400);
    h.app.t.withdraw_count = 1;
    MainMenu menu(h.app);
    menu.DrawStatusLine();
    // The 21-letter name is cut to 16, and the full stop follows the cut.
    EXPECT_EQ(h.Row(1).substr(0, 37), " Tournament Name : averyveryverylon. ");
    EXPECT_EQ(h.Row(1).substr(51, 19), "Active Players : 1.");
}

TEST(MainMenu, ShiftF1WithoutPrinterSaysPrinterError) {
    MenuRun run("<Down><S-F1>");
    // The harness printer is ready; make it not ready and run again.
    Harness h("x<Down><S-F1>");
    // MenuRun would already have run the program by now, so this run is spelled out to change the
    // printer between construction and start.
    h.printer.ready = false;
    try {
        RunProgram(h.app);
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(h.app.t.message_line, "Printer error.");
    // Down put the bar on 1, and Shift-F1 leaves it there, unlike the function keys that select an
    // entry.
    EXPECT_EQ(h.app.ui.menu_index, 1);
    EXPECT_NE(h.Row(24).find("Printer error."), std::string::npos);
    EXPECT_EQ(run.h.printer.printed, "\f");
    EXPECT_EQ(run.h.app.t.message_line, "");
}

TEST(MainMenu, PendingIoErrorIsReported) {
    Harness h;
    h.app.t.io_error_pending = true;
    MainMenu menu(h.app);
    menu.DrawMainScreen();
    EXPECT_EQ(h.app.t.message_line, "I/O error.");
    // Drawing the screen uses the flag up, so one error is told once.
    EXPECT_FALSE(h.app.t.io_error_pending);
}

}  // namespace
}  // namespace brevanto::testing
