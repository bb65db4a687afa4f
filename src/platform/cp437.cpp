#include "platform/cp437.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace brevanto {
namespace {

// Glyphs of bytes 0..31 and 127..255.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kHigh[129] = {
    0x2302,  // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr char32_t GlyphOf(unsigned char byte) {
    if (byte < 32) return kLow[byte];
    if (byte < 127) return byte;
    return kHigh[byte - 127];
}

// The UTF-8 form of every byte's glyph packed in one word: its bytes in
// memory order and its length in the remaining byte (no glyph takes more
// than three). A byte outside the printable ASCII range is converted by
// storing its word whole and moving on by the length. The forms are worked
// out by the compiler, one set for each way with the page controls: CR, LF,
// form feed and tab are themselves, except that for a listing read as text
// the form feed and the CR are 0: nothing is written for them (a CR that
// stays, one not before an LF, is written by the byte-by-byte rule).
using PackedForm = std::uint32_t;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

constexpr PackedForm Pack(char32_t cp) {
    unsigned char bytes[3] = {};
    int length = 1;
    if (cp < 0x80) {
        bytes[0] = static_cast<unsigned char>(cp);
    } else if (cp < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        length = 2;
    } else {
        bytes[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        length = 3;
    }
    PackedForm form = 0;
    for (int k = 0; k < 3; ++k) form |= PackedForm{bytes[k]} << (kLittleEndian ? 8 * k : 24 - 8 * k);
    return form | (static_cast<PackedForm>(length) << (kLittleEndian ? 24 : 0));
}

constexpr std::size_t LengthOf(PackedForm form) { return kLittleEndian ? form >> 24 : form & 0xFF; }

constexpr std::array<PackedForm, 256> PackedForms(PageControls controls) {
    std::array<PackedForm, 256> forms{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const bool control = byte == '\r' || byte == '\n' || byte == '\f' || byte == '\t';
        const bool dropped = controls == PageControls::kDropped && (byte == '\r' || byte == '\f');
        forms[static_cast<std::size_t>(b)] = dropped ? 0 : Pack(control ? char32_t{byte} : GlyphOf(byte));
    }
    return forms;
}
constexpr std::array<PackedForm, 256> kKeptForms = PackedForms(PageControls::kKept);
constexpr std::array<PackedForm, 256> kDroppedForms = PackedForms(PageControls::kDropped);

// True when all eight bytes of `w` are printable ASCII (32 to 126), the
// bytes that are their own UTF-8 form. Each test sets a byte's high bit
// when one byte of the word is out of range: one below 32, or one above 126
// (which includes the bytes from 128 up).
constexpr bool AllPrintable(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const std::uint64_t below_blank = (w - kOnes * 0x20) & ~w & kHighBits;
    const std::uint64_t above_tilde = ((w + kOnes) | w) & kHighBits;
    return (below_blank | above_tilde) == 0;
}

// The high bit of each byte of `w` that is `byte`, and no other bit.
constexpr std::uint64_t BytesEqual(std::uint64_t w, unsigned char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t v = w ^ (kOnes * byte);  // zero where the byte is
    return ~(((v & kLow7) + kLow7) | v | kLow7);
}

// True when every CR among the eight bytes of `w` (in memory order) is
// followed by an LF; `next` is the byte after the eight (0 at the end of
// the text). Such a word's CRs all go when page controls are dropped.
constexpr bool EveryCrBeforeLf(std::uint64_t w, char next) {
    const std::uint64_t cr = BytesEqual(w, '\r');
    if (cr == 0) return true;
    const std::uint64_t lf = BytesEqual(w, '\n');
    // Each LF's bit moved to the byte before it, and the bit of the last
    // byte set when `next` is an LF.
    const std::uint64_t next_lf = next == '\n' ? 0x80 : 0;
    const std::uint64_t lf_after = kLittleEndian ? (lf >> 8) | (next_lf << 56) : (lf << 8) | next_lf;
    return (cr & ~lf_after) == 0;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) { return GlyphOf(byte); }

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendCp437AsUtf8(std::string& out, std::string_view bytes, PageControls controls) {
    const bool drop = controls == PageControls::kDropped;
    const PackedForm* const forms = drop ? kDroppedForms.data() : kKeptForms.data();
    const char* in = bytes.data();
    const std::size_t n = bytes.size();
    out.reserve(out.size() + n);
    // The text is converted into a small buffer on the stack and appended a
    // buffer at a time. A step below writes at most 25 bytes (eight
    // characters of three bytes, and the last packed word stored whole).
    constexpr std::size_t kBuffer = 1024;
    constexpr std::size_t kStep = 32;
    char buffer[kBuffer];
    char* o = buffer;
    std::size_t i = 0;
    while (i < n) {
        if (o > buffer + (kBuffer - kStep)) {
            out.append(buffer, static_cast<std::size_t>(o - buffer));
            o = buffer;
        }
        // Most listing text is printable ASCII: eight bytes of it at a time
        // are copied as they are. Other words (the box lines of a card are
        // runs of high bytes) take each byte's packed form, eight in a row
        // with no test between them (a dropped form feed or CR has a form
        // of length 0), unless a CR that stays is among them; then, like
        // the last few bytes of the text, byte by byte.
        std::size_t block_end = n;
        if (n - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, in + i, 8);
            if (AllPrintable(w)) {
                std::memcpy(o, &w, 8);
                o += 8;
                i += 8;
                continue;
            }
            if (!drop || EveryCrBeforeLf(w, i + 8 < n ? in[i + 8] : '\0')) {
                for (std::size_t k = 0; k < 8; ++k) {
                    const PackedForm form = forms[static_cast<unsigned char>(in[i + k])];
                    std::memcpy(o, &form, 4);
                    o += LengthOf(form);
                }
                i += 8;
                continue;
            }
            block_end = i + 8;
        }
        for (; i < block_end; ++i) {
            const auto c = static_cast<unsigned char>(in[i]);
            const PackedForm form = forms[c];
            if (form == 0) {
                // A form feed is dropped, and so is a CR before LF.
                if (c == '\r' && (i + 1 == n || in[i + 1] != '\n')) *o++ = '\r';
                continue;
            }
            std::memcpy(o, &form, 4);
            o += LengthOf(form);
        }
    }
    out.append(buffer, static_cast<std::size_t>(o - buffer));
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp437AsUtf8(out, bytes);
    return out;
}

char AsciiStandIn(unsigned char b) {
    // Bytes 128..175 and 224..255: letters without their accents, Greek
    // letters by their Latin look-alikes, signs by the nearest ASCII one.
    static constexpr char kLetters[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
    static constexpr char kSigns[] = "asGpSsutFOOd8fen=+><||/~o..vn2# ";
    if (b >= 32 && b < 127) return static_cast<char>(b);
    if (b >= 128 && b < 176) return kLetters[b - 128];
    if (b >= 224) return kSigns[b - 224];
    if (b == 179 || b == 186 || (b >= 180 && b <= 182) || b == 185 || b == 195 || b == 198 || b == 199 ||
        b == 204 || b == 221 || b == 222)
        return '|';
    if (b == 196 || b == 205) return '-';
    if (b >= 176 && b <= 223) return '#';  // corners, crossings, blocks
    switch (b) {
        case 0: return ' ';
        case 16: case 26: return '>';
        case 17: case 27: return '<';
        case 24: case 30: return '^';
        case 25: case 31: return 'v';
        default: return '?';
    }
}

std::array<char32_t, 256> TerminalGlyphs(const std::function<bool(char32_t)>& shows) {
    std::array<char32_t, 256> glyphs{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t own = Cp437ToUnicode(byte);
        glyphs[static_cast<std::size_t>(b)] =
            own < 128 || shows(own) ? own : static_cast<char32_t>(static_cast<unsigned char>(AsciiStandIn(byte)));
    }
    return glyphs;
}

int Cp437FromUnicode(char32_t cp) {
    for (int b = 128; b < 256; ++b)
        if (Cp437ToUnicode(static_cast<unsigned char>(b)) == cp) return b;
    return -1;
}

int Utf8CharAt(std::string_view bytes, std::size_t at, char32_t& cp) {
    if (at >= bytes.size()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // Length and smallest code point of the sequence a lead byte opens.
    int extra = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
              : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= bytes.size()) return 0;
    char32_t value = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    cp = value;
    return extra + 1;
}

std::optional<std::string> Utf8ToCp437(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    bool beyond_ascii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out += bytes[i++];
            continue;
        }
        char32_t cp = 0;
        const int length = Utf8CharAt(bytes, i, cp);
        if (length == 0) return std::nullopt;
        const int b = Cp437FromUnicode(cp);
        out += b > 0 ? static_cast<char>(b) : '?';
        beyond_ascii = true;
        i += static_cast<std::size_t>(length);
    }
    if (!beyond_ascii) return std::nullopt;
    return out;
}

}  // namespace brevanto
