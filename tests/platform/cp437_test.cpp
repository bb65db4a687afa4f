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

// Each byte's own glyph in UTF-8, one at a time: what the conversion must
// give. Page controls dropped: no form feed, no CR before an LF.
std::string OneByOne(std::string_view bytes, PageControls controls = PageControls::kKept) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (controls == PageControls::kDropped &&
            (b == '\f' || (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')))
            continue;
        const bool control = b == '\r' || b == '\n' || b == '\f' || b == '\t';
        AppendUtf8(out, control ? char32_t{b} : Cp437ToUnicode(b));
    }
    return out;
}

// The conversion copies printable ASCII eight bytes at a time and takes
// any other byte from a table: every byte, at every place within and around
// such a run of eight, comes out as its own glyph's UTF-8 form.
TEST(Cp437ToUtf8, EveryByteAtEveryPlaceOfARun) {
    for (int b = 0; b < 256; ++b) {
        for (std::size_t at = 0; at < 19; ++at) {
            std::string bytes = "Smith, John 1600 W 12";
            bytes.insert(at, 1, static_cast<char>(b));
            for (std::size_t length : {at + 1, bytes.size()}) {
                const std::string_view text(bytes.data(), length);  // the byte last, or inside
                EXPECT_EQ(Cp437ToUtf8(text), OneByOne(text)) << b << " at " << at;
            }
        }
    }
    EXPECT_EQ(Cp437ToUtf8(std::string_view("a\0b", 3)), "a b");  // byte 0 is the blank cell
    EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
    EXPECT_EQ(Cp437ToUtf8(""), "");
    std::string out = "kept ";
    AppendCp437AsUtf8(out, "1\xAB\r\n\f");
    EXPECT_EQ(out, "kept 1\u00BD\r\n\f");
}

// Runs of high bytes (the box lines of a pairing card) go eight at a time
// through their packed forms, unless a form feed or a CR that may be
// dropped is among the eight. Runs long enough to fill the conversion's
// buffer several times, with line ends at every place of a word, in both
// ways with the page controls.
TEST(Cp437ToUtf8, RunsOfBoxLines) {
    auto repeat = [](std::string_view piece, int times) {
        std::string s;
        for (int k = 0; k < times; ++k) s += piece;
        return s;
    };
    const std::string rule = "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC5\xC4\xC4\xC4\xB4";
    const std::string row = "\xB3 1 \xB3 X \xB3   \xB3  1\xB3 1.0\xB3";
    const std::string cases[] = {
        repeat("\xC4", 1500),                       // one horizontal line, 4500 bytes as UTF-8
        repeat("\xDB\xB0", 700),                    // two-byte and three-byte forms apart
        repeat("\x82\xE1\xC4", 500),                // two, two and three bytes
        repeat(rule + "\r\n" + row + "\r\n", 90),  // card lines: CR LF wherever a word falls
        repeat(rule + "\r" + row + "\f", 90),       // a lone CR, form feeds
        repeat(rule + "\r\n\f", 120) + "\xC4\r",   // ending with a CR
    };
    for (const std::string& text : cases) {
        for (std::size_t skip = 0; skip < 8; ++skip) {
            const std::string_view part = std::string_view(text).substr(skip);
            EXPECT_EQ(Cp437ToUtf8(part), OneByOne(part)) << text.size() << " from " << skip;
            std::string dropped;
            AppendCp437AsUtf8(dropped, part, PageControls::kDropped);
            EXPECT_EQ(dropped, OneByOne(part, PageControls::kDropped)) << text.size() << " from " << skip;
        }
    }
}

// A listing as a text file: form feeds go, a CR LF becomes LF wherever the
// pair falls, a CR alone stays.
TEST(Cp437ToUtf8, ListingPageControlsDropped) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\f\r\n 2 [\xAB] x\r\n\xC4\xC4\r\n\f", "\n 2 [\u00BD] x\n\u2500\u2500\n"},
        {"1234567\r\n89", "1234567\n89"},          // the pair across two words
        {"12345678\r\n", "12345678\n"},
        {"over\rprint\r\n", "over\rprint\n"},     // a lone CR
        {"ends with CR\r", "ends with CR\r"},
        {"\f\f\f", ""},
        {"page one\r\n\fpage two\r\n", "page one\npage two\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendCp437AsUtf8(out, c.in, PageControls::kDropped);
        EXPECT_EQ(out, c.out) << c.in;
    }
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
