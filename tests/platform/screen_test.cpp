#include <gtest/gtest.h>

#include "platform/key_script.h"
#include "platform/screen.h"

namespace brevanto {
namespace {

TEST(Screen, WindowsClipWrapAndScroll) {
    Screen s;
    s.SetWindow({10, 5, 14, 6});
    s.SetAttr(0x1F);
    s.Write("abcdefg");
    EXPECT_EQ(s.At(10, 5).ch, 'a');
    EXPECT_EQ(s.At(14, 5).ch, 'e');
    EXPECT_EQ(s.At(10, 6).ch, 'f');  // wrapped at the window's right edge
    EXPECT_EQ(s.At(15, 5).ch, ' ');
    s.Write("hijkl");  // past the bottom line: the window scrolls
    EXPECT_EQ(s.At(10, 5).ch, 'f');
    EXPECT_EQ(s.At(10, 6).ch, 'k');
    EXPECT_EQ(s.At(10, 4).ch, ' ');  // outside the window untouched
    s.GotoXY(2, 1);
    s.ClearEol();
    EXPECT_EQ(s.At(10, 5).ch, 'f');
    EXPECT_EQ(s.At(11, 5).ch, ' ');
    EXPECT_EQ(s.At(15, 5).ch, ' ');
}

TEST(Screen, FullLastRowDoesNotScroll) {
    Screen s;
    s.GotoXY(1, 1);
    s.Write("top");
    s.GotoXY(1, 25);
    s.Write(std::string(80, 'x'));
    EXPECT_EQ(s.At(1, 1).ch, 't');
    EXPECT_EQ(s.At(80, 25).ch, 'x');
}

TEST(Screen, SavedRowsRestoreRowsTwoToTwentyFive) {
    Screen s;
    s.GotoXY(1, 1);
    s.Write("status");
    s.GotoXY(1, 2);
    s.Write("menu");
    SavedRows saved = s.SaveRows();
    s.ClearWindow();
    s.RestoreRows(saved);
    EXPECT_EQ(s.At(1, 2).ch, 'm');
    EXPECT_EQ(s.At(1, 1).ch, ' ');  // row 1 is not part of the image
}

TEST(Screen, AttributesAndDumps) {
    EXPECT_EQ(Screen::MakeAttr(14, 1), 0x1E);
    EXPECT_EQ(Screen::MakeAttr(20, 9), 0x94);  // blink with colour 4, background 1
    Screen s;
    s.SetColors(15, 1);
    s.GotoXY(1, 1);
    s.Put(0xAB);
    s.Put(0xC9);
    std::string text = s.ToText();
    EXPECT_EQ(text.substr(0, 5), "\xC2\xBD\xE2\x95\x94");  // one-half sign, double corner
    EXPECT_EQ(s.ToAttrHex().substr(0, 4), "1f1f");
}

TEST(KeyScript, ParsesNamesAndReportsErrors) {
    std::string error;
    auto ev = ParseKeyScript("a<F1><S-F9>\n<lt><now><Esc><snap>", &error);
    ASSERT_TRUE(ev.has_value()) << error;
    ASSERT_EQ(ev->size(), 6u);
    EXPECT_EQ((*ev)[0].key, 'a');
    EXPECT_EQ((*ev)[1].key, Ext(key::kF1));
    EXPECT_EQ((*ev)[2].key, Ext(key::kShiftF9));
    EXPECT_EQ((*ev)[3].key, '<');
    EXPECT_TRUE((*ev)[4].typed_ahead);
    EXPECT_EQ((*ev)[4].key, key::kEscape);
    EXPECT_EQ((*ev)[5].kind, ScriptEvent::kSnap);

    EXPECT_FALSE(ParseKeyScript("ab\nc<F11>", &error).has_value());
    EXPECT_EQ(error, "key script, line 2 column 2: unknown key name <F11>");
    EXPECT_FALSE(ParseKeyScript("<Enter", &error).has_value());
    EXPECT_NE(error.find("unclosed"), std::string::npos);
}

// A UTF-8 character is the code page 437 key the terminal's decoder gives
// for it; a byte that opens no UTF-8 character is its own code, and a
// character code page 437 lacks is no key.
TEST(KeyScript, CharactersBeyondAsciiAreCodePage437Keys) {
    std::string error;
    auto ev = ParseKeyScript("Núñez\xA4Ω€<Enter>", &error);
    ASSERT_TRUE(ev.has_value()) << error;
    std::vector<int> keys;
    for (const ScriptEvent& e : *ev) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<int>{'N', 0xA3, 0xA4, 'e', 'z', 0xA4, 0xEA, key::kEnter}));
}

TEST(KeyScript, OnlyTypedAheadKeysAreSeenByPolls) {
    std::string error;
    ScriptKeySource keys(*ParseKeyScript("a<now>b", &error));
    Console con(keys);
    EXPECT_FALSE(con.KeyPressed());
    EXPECT_EQ(con.ReadKey(), 'a');
    EXPECT_TRUE(con.KeyPressed());
    EXPECT_EQ(con.ReadKey(), 'b');
    EXPECT_THROW(con.ReadKey(), KeysExhausted);
}

TEST(Console, ExtendedKeysArriveAsZeroThenCode) {
    std::string error;
    ScriptKeySource keys(*ParseKeyScript("<F3>x", &error));
    Console con(keys);
    EXPECT_EQ(con.ReadChar(), 0);
    EXPECT_TRUE(con.KeyPressed());  // the second code is waiting
    EXPECT_EQ(con.ReadChar(), key::kF3);
    EXPECT_EQ(con.ReadChar(), 'x');
}

}  // namespace
}  // namespace brevanto
