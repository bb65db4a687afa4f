// The line editor's rules, as a table of cases: each runs the editor on an
// offered text with a key script and checks the text it returns.
#include <gtest/gtest.h>

#include "ui/toolkit.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// Drives the line editor, the yes/no prompt and two drawing helpers with scripted keys and checks
// what they leave behind. Each table row becomes one test: its key script goes to a Harness,
// LineEditor runs inside Run on a copy of the offered text, and the returned text and cancel flag
// are compared with the row. The tests after the table check the screen during an edit, how the
// prompt treats Enter and Esc, and exact character cells.
struct EditorCase {
    const char* name;
    std::string offered;
    // A refused key does not use up the clearing: over "77" with digits allowed, "x5" still gives
    // "5", while "x" alone leaves "77".
    bool clear_on_first_key;
    // Limits typing, but an offered text may be longer: with 4, "abcdef" comes back whole if Enter
    // is the first key and as "abcd" if Left comes before it.
    int max_length;
    // Empty means no restriction, and the same holds for forbidden.
    std::string allowed;
    std::string forbidden;
    std::string keys;
    std::string expected;
    // Cancelling does not restore the offered text, so expected holds what was typed up to Esc.
    bool cancelled;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditorCase; failures then show the case name.
void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }

// Must stay above kCases, whose rows copy it during initialization in order of definition.
const std::string kFileForbidden(kFileNameForbidden);

// Typing overwrites until Ins is pressed: "abc", Left twice, "X" gives "aXc", while "ac", Left,
// Ins, "b" gives "abc".
const EditorCase kCases[] = {
    {"first printable replaces default", "default", true, 20, "", "", "x<Enter>", "x", false},
    {"first printable appends without clear", "ab", false, 20, "", "", "c<Enter>", "abc", false},
    {"enter first keeps default", "default", true, 20, "", "", "<Enter>", "default", false},
    {"escape first keeps text and cancels", "default", true, 20, "", "", "<Esc>", "default", true},
    {"escape later cancels", "", true, 20, "", "", "ab<Esc>", "ab", true},
    {"first key refused by the allowed set", "", true, 4, kDigits.data(), "", "a12<Enter>", "12", false},
    {"refused first key keeps the offered text", "77", true, 4, kDigits.data(), "", "x<Enter>", "77", false},
    {"refused first key, the next key replaces", "77", true, 4, kDigits.data(), "", "x5<Enter>", "5", false},
    {"first key appended only within the length", "1234", false, 4, "", "", "5<Enter>", "1234", false},
    {"letters refused after the first key", "", true, 4, std::string(kDigits), "", "1a2b<Enter>", "12", false},
    {"fifth digit refused", "", true, 4, std::string(kDigits), "", "12345<Enter>", "1234", false},
    {"insert into a full text refused", "", true, 4, std::string(kDigits), "",
     "1234<Home><Ins>9<Enter>", "1234", false},
    {"insert in the middle", "", true, 10, "", "", "ac<Left><Ins>b<Enter>", "abc", false},
    {"overwrite in the middle", "", true, 10, "", "", "abc<Left><Left>X<Enter>", "aXc", false},
    {"backspace at origin deletes nothing", "", true, 10, "", "", "ab<Home><BS>c<Enter>", "cb", false},
    {"backspace deletes before cursor", "", true, 10, "", "", "abc<Left><BS><Enter>", "ac", false},
    {"backspace as first key", "abc", false, 10, "", "", "<BS><Enter>", "ab", false},
    {"del under cursor", "", true, 10, "", "", "abc<Home><Del><Enter>", "bc", false},
    {"end after home", "", true, 10, "", "", "ab<Home><End>c<Enter>", "abc", false},
    {"right stops at the end", "", true, 10, "", "", "ab<Home><Right><Right><Right>c<Enter>", "abc", false},
    {"tab does nothing", "", true, 10, "", "", "a<Tab>b<Enter>", "ab", false},
    {"offered text cut on enter", "abcdef", false, 4, "", "", "<Left><Enter>", "abcd", false},
    {"enter first does not cut", "abcdef", false, 4, "", "", "<Enter>", "abcdef", false},
    {"forbidden file characters refused from the second key, slash taken", "", true, 20, "", kFileForbidden,
     "a*+=[];\",?/b<Enter>", "a/b", false},
    {"forbidden characters refused as first key", "", true, 20, "", kFileForbidden, "*a+b=c<Enter>", "abc",
     false},
    {"forbidden first key, appending", "x", false, 20, "", kFileForbidden, "?y<Enter>", "xy", false},
    {"escape alone offered means nothing entered", "\x1b", true, 4, "", "", "", "", true},
    {"enter alone offered means nothing entered", "\r", true, 4, "", "", "", "", true},
    {"home as first key then type", "bc", false, 10, "", "", "<Home><Ins>a<Enter>", "abc", false},
};

class LineEditorTable : public ::testing::TestWithParam<EditorCase> {};

TEST_P(LineEditorTable, Edits) {
    const EditorCase& c = GetParam();
    Harness h(c.keys);
    std::string text = c.offered;
    bool cancelled = false;
    h.app.scr().GotoXY(5, 3);
    ASSERT_TRUE(h.Run([&](App& app) {
        LineEditor(app, text, cancelled, c.clear_on_first_key, c.max_length, c.allowed, c.forbidden);
    }));
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(cancelled, c.cancelled);
}

// Test names must be unique after the replacement below, so two rows may not differ in punctuation
// alone.
INSTANTIATE_TEST_SUITE_P(Rules, LineEditorTable, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) {
                             std::string n = param_info.param.name;
                             // GoogleTest names take only letters, digits and underscores; the
                             // cast avoids passing a negative char to isalnum.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(LineEditor, ShowsTheTextAsEdited) {
    Harness h("ab<Home>X<snap><Enter>");
    std::string text = "old";
    bool cancelled = false;
    h.app.scr().GotoXY(10, 2);
    ASSERT_TRUE(h.Run([&](App& app) { LineEditor(app, text, cancelled, true, 20, "", ""); }));
    ASSERT_EQ(h.Snapshots().size(), 1u);
    // A snapshot row is 80 columns plus a line end, so row 2 starts at 81 and column 10 is 9
    // further. X overwrote the "a", and the blanks show that "old" is gone.
    EXPECT_EQ(h.Snapshots()[0].substr(81 + 9, 6), "Xb    ");
}

TEST(AskYesNoDefault, EnterIgnoredWithoutDefault) {
    Harness h("<Enter>x<Enter>n");
    // Both start true so that the false results prove the prompt wrote them.
    bool answer = true, escaped = true;
    ASSERT_TRUE(h.Run([&](App& app) { AskYesNoDefault(app, answer, escaped, false, true); }));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(escaped);
}

TEST(AskYesNoDefault, EnterTakesDefaultAndEscapeLeavesAnswer) {
    // One script serves both runs: the first consumes Enter, the second gets Esc.
    Harness h("<Enter><Esc>");
    bool answer = false, escaped = true;
    ASSERT_TRUE(h.Run([&](App& app) { AskYesNoDefault(app, answer, escaped, true, true); }));
    EXPECT_TRUE(answer);
    EXPECT_FALSE(escaped);
    // The default is now false while answer is still true, so an unchanged answer shows that Esc
    // does not take the default.
    ASSERT_TRUE(h.Run([&](App& app) { AskYesNoDefault(app, answer, escaped, true, false); }));
    EXPECT_TRUE(answer);
    EXPECT_TRUE(escaped);
}

TEST(Toolkit, CenteredAndFrames) {
    // (80 - 3) / 2 rounds down to 38 spaces, with no padding on the right.
    EXPECT_EQ(Centered("abc"), std::string(38, ' ') + "abc");
    EXPECT_EQ(Centered(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(Centered(std::string(90, 'x')).size(), 80u);
    Screen s;
    DrawFrame(s, 1, 1, 4, 3, 'A');
    for (int col = 1; col <= 4; ++col) {
        EXPECT_EQ(s.At(col, 1).ch, 'A');
        EXPECT_EQ(s.At(col, 3).ch, 'A');
    }
    EXPECT_EQ(s.At(1, 2).ch, 'A');
    EXPECT_EQ(s.At(4, 2).ch, 'A');
    EXPECT_EQ(s.At(2, 2).ch, ' ');  // the inside is not cleared or drawn
    // Drawn over the first frame on the same screen; this style gives different characters for
    // top, bottom, left and right.
    DrawFrame(s, 1, 1, 3, 3, kHalfBlockFrame);
    EXPECT_EQ(s.At(1, 1).ch, 220);
    EXPECT_EQ(s.At(2, 3).ch, 223);
    EXPECT_EQ(s.At(1, 2).ch, 221);
    EXPECT_EQ(s.At(3, 2).ch, 222);
}

}  // namespace
}  // namespace brevanto::testing
