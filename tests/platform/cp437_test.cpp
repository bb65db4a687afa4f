// UTF-8 text turned into code page 437, and the texts left as they are.
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace brevanto::testing {
namespace {

// A terminal draws each byte in its own set where it has the glyph, else
// an ASCII stand-in: one column either way.
TEST(TerminalGlyphs, OwnGlyphWhereTheSetHasItAsciiOtherwise) {
    const auto latin1 = TerminalGlyphs([](char32_t cp) { return cp <= 0xFF; });
    const auto ascii = TerminalGlyphs([](char32_t) { return false; });
    const auto unicode = TerminalGlyphs([](char32_t) { return true; });
    struct Case {
        unsigned char byte;
        char32_t latin1, ascii;
    } cases[] = {
        {'A', 'A', 'A'},     {0x82, 0xE9, 'e'},  // e acute
        {0xA5, 0xD1, 'N'},   {0xE1, 0xDF, 's'},  // N tilde, sharp s
        {0xAB, 0xBD, '%'},   {0xCD, '-', '-'},   // one half, double line
        {0xBA, '|', '|'},    {0xC9, '#', '#'},   // double side, corner
        {0xE0, 'a', 'a'},    {0x00, ' ', ' '},   // alpha, the blank cell
        {0x1A, '>', '>'},    {0xFE, '#', '#'},   // arrow, block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(latin1[c.byte], c.latin1) << int(c.byte);
        EXPECT_EQ(ascii[c.byte], c.ascii) << int(c.byte);
        EXPECT_EQ(unicode[c.byte], c.byte == 0 ? U' ' : Cp437ToUnicode(c.byte)) << int(c.byte);
    }
    for (int b = 0; b < 256; ++b) EXPECT_LT(ascii[static_cast<std::size_t>(b)], 127u) << b;
}

TEST(Utf8ToCp437, ConvertsWellFormedTextOnly) {
    const struct {
        const char* in;
        const char* out;  // null: not converted
    } cases[] = {
        {"J\xC3\xBCrgen \xC2\xBD", "J\x81rgen \xAB"},  // u umlaut, one half
        {"\xE2\x95\x91 \xE2\x82\xAC", "\xBA ?"},       // a box bar; the euro sign CP437 lacks
        {"plain ASCII", nullptr},
        {"J\x81rgen", nullptr},                        // CP437 already
        {"\xC3", nullptr},                             // cut short
        {"\xC0\xAF", nullptr},                         // an overlong form
        {"\xED\xA0\x80", nullptr},                     // a surrogate
        {"\xC3\xBC\xFF", nullptr},                     // UTF-8, then a byte that is not
    };
    for (const auto& c : cases) {
        auto got = Utf8ToCp437(c.in);
        if (!c.out) {
            EXPECT_FALSE(got.has_value()) << c.in;
        } else {
            ASSERT_TRUE(got.has_value()) << c.in;
            EXPECT_EQ(*got, c.out) << c.in;
        }
    }
}

}  // namespace
}  // namespace brevanto::testing
