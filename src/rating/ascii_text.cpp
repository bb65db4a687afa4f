/*
 * Turns names and typed texts, in code page 437 or UTF-8, into the plain ASCII a rating report can
 * hold. Input is first brought to Unicode code points, and one shared folding step then keeps
 * ASCII or looks the code point up in a table of accented Latin letters. A single character
 * without an ASCII form makes the whole text fail, so a caller gets a complete result or nothing.
 * Trimming, quoting and the ordering of player names are small helpers around that core.
 */
#include "rating/ascii_text.h"

#include <cctype>

#include "platform/cp437.h"

namespace brevanto {

namespace {

// The plain letters of U+00C0 to U+017F (Latin-1 and Latin Extended-A):
// the letter without its accent, the ligatures and the letters with no
// accent to drop spelled out; "" for the two signs among them (x and /).
constexpr char32_t kFirstFolded = 0xC0;
// Indexed by code point minus 0xC0, sixteen entries a row, so a missing or extra entry would shift
// the letters after it. U+00E9 gives index 41, the tenth entry of the 00E0 row: "e".
constexpr const char* kFolded[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",  // 00C0
    "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "ss",  // 00D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // 00E0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",  // 00F0
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",  // 0100
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",  // 0110
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",  // 0120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // 0130
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",  // 0140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  // 0150
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",  // 0160
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",  // 0170
};
// Derived from the table's size, so the range test follows the table: 192 entries from 0xC0 end at
// 0x17F.
constexpr char32_t kLastFolded = kFirstFolded + sizeof kFolded / sizeof kFolded[0] - 1;

// Appends the ASCII form of one code point; false when it has none.
bool AppendFolded(std::string& out, char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) {
        out += static_cast<char>(cp);
        return true;
    }
    // The bounds are tested before the subscript; control codes and 0x7F fall below the table and
    // are refused here too.
    if (cp < kFirstFolded || cp > kLastFolded || !*kFolded[cp - kFirstFolded]) return false;
    out += kFolded[cp - kFirstFolded];
    return true;
}

// The code points of a well-formed UTF-8 text (shortest forms only, no
// surrogates); nothing for any other bytes.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits tell how many continuation bytes follow; a continuation byte
        // in lead position gives -1.
        const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // Refuses a sequence cut off by the end of the text, so the loop below cannot read past
        // it.
        if (extra < 0 || bytes.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
        // Keeps the lead byte's payload bits. For C3 A9 the mask is 0x1F, which leaves 3, and the
        // loop then makes 3 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = cp << 6 | (cc & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // Refuses a value written in more bytes than it needs: C0 AF would decode to 0x2F, below
        // the 0x80 that two bytes must reach.
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

std::optional<std::string> FoldToAscii(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Below 32 code page 437 shows glyphs, never letters.
        if (byte < 0x20 || !AppendFolded(out, byte < 0x80 ? byte : Cp437ToUnicode(byte))) return std::nullopt;
    }
    return out;
}

std::optional<std::string> FoldTypedText(std::string_view bytes) {
    std::optional<std::u32string> cps = DecodeUtf8(bytes);
    // An accented letter in code page 437 usually breaks the UTF-8 rules: "é" is the single byte
    // 0x82 there, which cannot start a sequence. Pure ASCII gives the same result by either route.
    if (!cps) return FoldToAscii(bytes);
    std::string out;
    for (char32_t cp : *cps)
        if (!AppendFolded(out, cp)) return std::nullopt;
    return out;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kShown)) + "...\"";
}

// The result is a view into the caller's text and must not outlive it; a text of blanks only gives
// an empty view.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<ReportName> ReportPlayerName(std::string_view cp437_name) {
    std::optional<std::string> folded = FoldToAscii(cp437_name);
    if (!folded) return std::nullopt;
    // Capitals come after folding, so toupper meets only ASCII, and "ß", by then "ss", becomes
    // "SS".
    for (char& c : *folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ReportName name;
    const std::size_t comma = folded->find(',');
    if (comma == std::string::npos) {
        name.text = std::string(TrimBlanks(*folded));
        return name;
    }
    name.has_comma = true;
    std::string_view all(*folded);
    // Both parts are trimmed before joining: "Müller ,Jörg" becomes "MULLER, JORG". A second comma
    // stays in the part after the first.
    name.text = std::string(TrimBlanks(all.substr(0, comma))) + ", " +
                std::string(TrimBlanks(all.substr(comma + 1)));
    return name;
}

}  // namespace brevanto
