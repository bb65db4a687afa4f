// The colour settings dialogue: stepping the numbers, the role lines drawn
// in their own colours, leaving, cancelling and the defaults, and the main
// screen drawn anew in the colours chosen.
#include <gtest/gtest.h>

#include "options/color_settings.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// The role window starts at column 8 of row 20; role k is on row 19 + k.
const Cell& RoleCell(Harness& h, int role, int col = 8) { return h.app.scr().At(col, 19 + role); }

TEST(ColorSettings, SteppingShowsTheNumbersInTheirOwnColours) {
    // Sixteen steps up from 15: 31, normal text blinking white.
    Harness h(std::string(16, 'T') + "<snap><C-End>");
    ASSERT_TRUE(h.Run(ColorSettings));
    const Options& o = h.tournament->options;
    EXPECT_EQ(o.normal_text, 31);
    EXPECT_NE(h.Snapshots().at(0).find("--> Normal text.  Color 31 on color 1"), std::string::npos);
    EXPECT_EQ(RoleCell(h, 1).attr, 0x80 | 0x10 | 0x0F);
    EXPECT_EQ(RoleCell(h, 1, 71).attr, 0x80 | 0x10 | 0x0F);  // to the end of the row
    EXPECT_TRUE(h.app.ui.main_screen_stale);

    // b on a background of 0 gives -1, drawn as background 7.
    Harness b("b<C-End>");
    b.tournament->options.normal_back = 0;
    ASSERT_TRUE(b.Run(ColorSettings));
    EXPECT_EQ(b.tournament->options.normal_back, -1);
    EXPECT_EQ((RoleCell(b, 1).attr >> 4) & 7, 7);
}

// Only the low byte of a text number counts; any of its upper four bits
// blinks. Backgrounds take their low three bits.
TEST(ColorSettings, AnyNumberMakesAnAttribute) {
    for (auto [text, back, attr] : {std::tuple{31, 1, 0x9F}, {-1, -1, 0xFF}, {256, 8, 0x00}, {271, 15, 0x7F},
                                    {-32768, 0, 0x00}, {15, 1, 0x1F}})
        EXPECT_EQ(Screen::MakeAttr(text, back), attr) << text << " on " << back;
}

TEST(ColorSettings, KeysPickTheRoleAndTheNumber) {
    struct Case {
        const char* keys;
        Options want;
    };
    auto with = [](auto change) {
        Options o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"<Up>T<C-End>", with([](Options& o) { o.warning_text = 5; })},
        {"<Up><Down>t<C-End>", with([](Options& o) { o.normal_text = 14; })},
        {"<Enter>B<Down>bb<C-End>", with([](Options& o) { o.lighted_back = 2, o.header_back = 5; })},
        {"xyz<F3>T<C-End>", with([](Options& o) { o.normal_text = 16; })},
    };
    for (const Case& c : cases) {
        Harness h(c.keys);
        ASSERT_TRUE(h.Run(ColorSettings));
        const Options& o = h.tournament->options;
        EXPECT_EQ(std::tie(o.normal_text, o.normal_back, o.lighted_text, o.lighted_back, o.header_text,
                           o.header_back, o.warning_text, o.warning_back),
                  std::tie(c.want.normal_text, c.want.normal_back, c.want.lighted_text, c.want.lighted_back,
                           c.want.header_text, c.want.header_back, c.want.warning_text, c.want.warning_back))
            << c.keys;
    }
}

TEST(ColorSettings, EscPutsEverythingBackAndDefaultsLeaveAtOnce) {
    Harness esc("TT<Down>BB<Down><Down>t<Esc>");
    esc.tournament->options.header_text = 9;
    ASSERT_TRUE(esc.Run(ColorSettings));
    Options want;
    want.header_text = 9;
    const Options& o = esc.tournament->options;
    EXPECT_EQ(o.normal_text, want.normal_text);
    EXPECT_EQ(o.lighted_back, want.lighted_back);
    EXPECT_EQ(o.header_text, 9);
    EXPECT_EQ(o.warning_text, want.warning_text);

    // D or d: the defaults of the display, and the dialogue ends (the T after
    // it is never read).
    for (bool monochrome : {false, true}) {
        Harness d("TTd");
        d.app.ui.monochrome = monochrome;
        d.tournament->options.warning_back = 3;
        ASSERT_TRUE(d.Run(ColorSettings));
        Options defaults;
        SetColorDefaults(defaults, monochrome);
        const Options& od = d.tournament->options;
        EXPECT_EQ(od.normal_text, defaults.normal_text);
        EXPECT_EQ(od.warning_back, defaults.warning_back);
        EXPECT_EQ(od.header_back, monochrome ? 15 : 7);
    }
}

class MainScreenColours : public InTempDir {};

// After the colours change the main screen is drawn in them, and stays so
// when it is restored after the next activity.
TEST_F(MainScreenColours, RedrawnAfterColourSettingsAndAProfile) {
    WriteFile("red.pro", "Normal background color = 4\r\n");
    struct Case {
        const char* keys;
        int text, back;
    } cases[] = {
        // F10 after the colours: the main screen is restored from its image.
        {"x<S-F6>FCT<C-End><F10>", 16, 1},
        {"x<S-F6>Ored.pro<Enter>", 15, 4},
    };
    for (const Case& c : cases) {
        Harness h(c.keys);
        h.RunProgramToEnd();
        // The text of "F1  : Introduction" is normal text; column 22 of row 5 is its ":".
        const Screen& s = h.app.scr();
        EXPECT_EQ(s.At(22, 5).ch, ':') << c.keys;
        EXPECT_EQ(s.At(22, 5).attr, Screen::MakeAttr(c.text, c.back)) << c.keys;
        EXPECT_EQ(s.At(1, 3).attr, Screen::MakeAttr(c.text, c.back)) << c.keys;
    }
}

}  // namespace
}  // namespace brevanto::testing
