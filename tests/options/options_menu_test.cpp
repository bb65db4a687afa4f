// The Shift-F6 menus: each setting changed by its keys with its message, the
// bracketed values the menus show, and the report door's guards.
#include <gtest/gtest.h>

#include "ui/toolkit.h"
#include "options/options_menu.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// Plays scripted keystrokes into the options menu and checks what they leave behind: the
// tournament's settings, the closing message and the text and colours on the screen. The settings
// tests are tables of cases, each holding the keys, an optional preparation, an optional check and
// the expected message. One helper plays a case in a new harness, so a change made by one case
// cannot reach the next. The remaining tests read snapshots taken while a menu is still open, or
// try the report letters against tournaments at different stages.
struct MenuCase {
    const char* keys;  // typed at the Shift-F6 menu
    void (*setup)(Tournament&);
    void (*check)(const Tournament&);
    const char* message;
};

// The setup runs before the first key is read, and the check after the menu has returned. A null
// setup starts from the harness's own tournament, and a null check leaves the message as the only
// thing compared. The trace puts the keys into a failure's output, since the failing line is the
// same for every case. A failed ASSERT_TRUE leaves just this helper, so the caller's loop still
// plays the later cases.
void RunCase(const MenuCase& c) {
    SCOPED_TRACE(c.keys);
    Harness h(c.keys);
    if (c.setup) c.setup(*h.tournament);
    ASSERT_TRUE(h.Run(OptionsMenu));
    if (c.check) c.check(*h.tournament);
    EXPECT_EQ(h.tournament->message_line, c.message);
}

// Setup for cases that start with page ejection on, where the same keys act differently: FPP then
// turns it off and ends without asking for a length.
void EjectOn(Tournament& t) { t.options.page_eject = 1; }

// The first letter opens the format menu, the second picks a setting and the third changes it, in
// either case of letter. The checks are lambdas without captures because the table stores plain
// function pointers.
TEST(OptionsMenu, FormatSettings) {
    const MenuCase cases[] = {
        {"<Esc>", nullptr, nullptr, "Cancelled"},
        {"F<Esc>", nullptr, nullptr, "Cancelled."},
        {"FLL", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.cross_table_lines, 1); },
         "Using cross table lines."},
        // Any other key leaves the setting and still reports it.
        {"FLx", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.cross_table_lines, 0); },
         "Not using cross table lines."},
        {"FSs", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.extra_spacing, 1); }, "Extra spacing is on."},
        {"FNN", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.numbering_mode, 1); }, "Using pair numbers."},
        {"FRR", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.auto_resort, 0); }, "Auto-resort is off."},
        {"FR<F3>", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.auto_resort, 1); }, "Auto-resort is on."},
        // Page ejection and the page length.
        {"FPP70<Enter>", nullptr,
         [](const Tournament& t) {
             EXPECT_EQ(t.options.page_eject, 1);
             EXPECT_EQ(t.options.lines_per_page, 70);
             // The body is five lines shorter than the sheet: 70 - 5 = 65.
             EXPECT_EQ(t.options.body_lines, 65);
         },
         "Using page ejections."},
        {"FPP<Enter>", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.lines_per_page, 66); },
         "Using page ejections."},
        {"FPP7<BS><Enter>", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.lines_per_page, 66); },
         "Using page ejections."},
        {"FPP0<Enter>", nullptr,
         [](const Tournament& t) {
             EXPECT_EQ(t.options.lines_per_page, 0);
             // A typed 0 is taken as a length, whereas an empty entry gives 66. The body length is
             // not held at zero either: 0 - 5 = -5.
             EXPECT_EQ(t.options.body_lines, -5);
         },
         "Using page ejections."},
        {"FP<Esc>", EjectOn, [](const Tournament& t) { EXPECT_EQ(t.options.page_eject, 1); }, "Cancelled."},
        {"FPx", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.page_eject, 0); }, "Using the full page."},
        // With ejection on, any other key asks for the length again.
        {"FPx55<Enter>", EjectOn,
         [](const Tournament& t) {
             EXPECT_EQ(t.options.page_eject, 1);
             EXPECT_EQ(t.options.lines_per_page, 55);
         },
         "Using page ejections."},
        {"FPP", EjectOn, [](const Tournament& t) { EXPECT_EQ(t.options.page_eject, 0); }, "Using the full page."},
        // Cross-table sort.
        {"FXA", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.cross_table_sort, 1); },
         "Sorting alphabetically."},
        {"FXs", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.cross_table_sort, 2); }, "Sorting by standings."},
        {"FX<Enter>", [](Tournament& t) { t.options.cross_table_sort = 2; },
         [](const Tournament& t) { EXPECT_EQ(t.options.cross_table_sort, 0); }, "Sorting by pair number."},
        {"FX<Esc>", [](Tournament& t) { t.options.cross_table_sort = 2; },
         [](const Tournament& t) { EXPECT_EQ(t.options.cross_table_sort, 2); }, "Cancelled."},
    };
    for (const MenuCase& c : cases) RunCase(c);
}

// Bye values count half points, so B switches 2 to 1 and both 1 and 0 go on to the next higher
// value. An empty rating limit gives 100 even where 300 was set, while Esc drops the digits
// already typed. Strictness runs from 0 (relaxed) to 2 (strict), and its prompt passes over Enter
// and waits for a valid letter. Team pairing is a field of the tournament itself, not of its
// options.
TEST(OptionsMenu, PairingSettings) {
    const MenuCase cases[] = {
        {"P<Esc>", nullptr, nullptr, "Cancelled."},
        {"PBB", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.bye_value, 1); },
         "Default bye now set at half a point."},
        {"PBB", [](Tournament& t) { t.options.bye_value = 1; },
         [](const Tournament& t) { EXPECT_EQ(t.options.bye_value, 2); }, "Default bye now set at a full point."},
        {"PB0", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.bye_value, 2); }, "Cancelled."},
        // A zero bye (only from a profile) becomes a half point.
        {"PBb", [](Tournament& t) { t.options.bye_value = 0; },
         [](const Tournament& t) { EXPECT_EQ(t.options.bye_value, 1); }, "Default bye now set at half a point."},
        {"PL250<Enter>", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.rating_limit, 250); },
         "Rating difference limit has been reset."},
        {"PL<Enter>", [](Tournament& t) { t.options.rating_limit = 300; },
         [](const Tournament& t) { EXPECT_EQ(t.options.rating_limit, 100); }, ""},
        {"PL12<Esc>", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.rating_limit, 100); }, "Cancelled."},
        {"PSS", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.bye_strictness, 2); },
         "Unrated now get byes only as a last resort."},
        {"PSr", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.bye_strictness, 0); },
         "Unrated now able to receive byes."},
        {"PS<Enter>M", [](Tournament& t) { t.options.bye_strictness = 0; },
         [](const Tournament& t) { EXPECT_EQ(t.options.bye_strictness, 1); },
         "Medium bye strictness set (USCF-recommended)."},
        {"PS<Esc>", nullptr, [](const Tournament& t) { EXPECT_EQ(t.options.bye_strictness, 1); }, "Cancelled."},
        {"PTT", nullptr, [](const Tournament& t) { EXPECT_EQ(t.team_pairing, 1); }, "Using team pairings."},
        {"PTT", [](Tournament& t) { t.team_pairing = 1; }, [](const Tournament& t) { EXPECT_EQ(t.team_pairing, 0); },
         "Using normal pairings."},
    };
    for (const MenuCase& c : cases) RunCase(c);
}

// The snapshot is taken before Esc, while the menu is still drawn. Settings not assigned here show
// their starting values, such as RANK for numbering.
TEST(OptionsMenu, MenusShowEachValueInBrackets) {
    Harness h("F<snap><Esc>");
    Options& o = h.tournament->options;
    o.cross_table_lines = 1;
    o.page_eject = 1;
    o.cross_table_sort = 2;
    ASSERT_TRUE(h.Run(OptionsMenu));
    const std::string& format = h.Snapshots().at(0);
    for (const char* line : {"C - Change colors", "F - Formfeed (hotkey is Shift-F1)", "L - Lines in crosstables  [ON]",
                             "S - Spacing for tables  [OFF]", "N - Numbering mode for standings  [RANK]",
                             "R - Auto-resort for latecomers/revised ratings  [ON]",
                             "P - Page eject for printout of listings  [ON]", "X - Crosstable sort method  [STANDINGS]"})
        EXPECT_NE(format.find(line), std::string::npos) << line;

    Harness p("P<snap><Esc>");
    // Zero is neither a half nor a full point. The line must still appear, with blanks after its
    // label, and the last check makes sure it is not shown as FULL.
    p.tournament->options.bye_value = 0;
    p.tournament->options.rating_limit = 75;
    p.tournament->team_pairing = 1;
    ASSERT_TRUE(p.Run(OptionsMenu));
    const std::string& pairing = p.Snapshots().at(0);
    for (const char* line :
         {"B - Default bye value   ", "L - Ratings difference limit for improved colors  [75]",
          "S - Strictness for giving byes to unrated  [MEDIUM]", "T - Team pairings/Regular pairings  [TEAM]"})
        EXPECT_NE(pairing.find(line), std::string::npos) << line;
    EXPECT_EQ(pairing.find("[FULL]"), std::string::npos);
}

TEST(OptionsMenu, MainChoicesAndTheirPlaces) {
    Harness h("<snap><Esc>");
    ASSERT_TRUE(h.Run(OptionsMenu));
    const std::string& s = h.Snapshots().at(0);
    EXPECT_NE(s.find("╔"), std::string::npos);
    // The first choice at column 20 of row 18, its letter highlighted.
    const Screen& scr = h.app.scr();
    EXPECT_EQ(scr.At(20, 18).ch, 'F');
    // The choice's letter is 14 on 1, which makes the attribute 0x1E; the text two columns further
    // on is 15 on 1, or 0x1F.
    EXPECT_EQ(scr.At(20, 18).attr, Screen::MakeAttr(14, 1));
    EXPECT_EQ(scr.At(22, 18).attr, Screen::MakeAttr(15, 1));
    EXPECT_NE(s.find("S - Save current options profile"), std::string::npos);
    EXPECT_NE(s.find(Centered("Pick one.")), std::string::npos);
    // The snapshot above shows the screen before Esc, but this row is read after the menu has
    // returned.
    EXPECT_EQ(h.Row(25), std::string(80, ' '));  // cleared after the key
}

// Which letters of the report options reach their report (a report asks
// its own questions, so the script may run out there) and which the menu
// refuses with "No data to show.".
TEST(OptionsMenu, ReportDoorGuards) {
    // Each row gives a stage of the event and the letters open at that stage. H needs nothing, G
    // and M need players, A needs a current round, and C, P and U join in the row with a completed
    // round.
    struct Case {
        int players, current_round, rounds_complete;
        const char* reaching;  // letters that reach their report
    } cases[] = {
        {0, 0, 0, "H"},
        {4, 0, 0, "GHM"},
        {4, 1, 0, "AGHM"},
        {4, 2, 1, "ACGHMPU"},
    };
    for (const Case& c : cases) {
        for (char letter : std::string("ACGHMPU")) {
            Harness h(std::string("R") + letter);
            Tournament& t = *h.tournament;
            for (int i = 0; i < c.players; ++i) AddPlayer(t, "P" + std::to_string(i), 1500);
            // The counters are set directly and no boards are made, so the tournament holds just
            // players and round numbers when the letter is typed.
            t.current_round = static_cast<std::int16_t>(c.current_round);
            t.rounds_complete = static_cast<std::int16_t>(c.rounds_complete);
            // A report that is reached goes on to ask its own questions, so
            // the script may run out there; a guarded letter ends at once.
            const bool finished = h.Run([](App& app) { OptionsMenu(app); });
            const bool reaches = std::string_view(c.reaching).find(letter) != std::string_view::npos;
            if (reaches) {
                // Whether the run finished is not checked here, because a report waiting for an
                // answer uses up the script. Not being refused is the proof that it was reached.
                EXPECT_NE(t.message_line, "No data to show.")
                    << letter << " with " << c.players << " players, round " << c.current_round;
            } else {
                // A refusal must return without reading another key, so the two-key script is
                // enough for it.
                EXPECT_TRUE(finished);
                EXPECT_EQ(t.message_line, "No data to show.")
                    << letter << " with " << c.players << " players, round " << c.current_round;
            }
        }
    }
    // Esc at the report options ends with "Cancelled." and its full stop, as in the format and
    // pairing menus; Esc at the first menu gives "Cancelled" without one.
    Harness esc("R<Esc>");
    ASSERT_TRUE(esc.Run(OptionsMenu));
    EXPECT_EQ(esc.tournament->message_line, "Cancelled.");
}

}  // namespace
}  // namespace brevanto::testing
