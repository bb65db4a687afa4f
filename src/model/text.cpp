#include "model/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace brevanto {

std::string Centered(std::string_view text) {
    std::string out;
    if (text.size() < 80) out.assign((80 - text.size()) / 2, ' ');
    out += text;
    if (out.size() > 80) out.resize(80);
    return out;
}

std::string RepeatChar(char ch, int n) { return std::string(std::clamp(n, 0, 80), ch); }

bool IsPrintable(int c) { return c >= 32 && c <= 126; }

bool IsTextFieldChar(int c) { return IsPrintable(c) || (c >= 128 && c <= 255); }

std::string RightAligned(long value, int width) {
    std::string s;
    AppendRightAligned(s, value, width);
    return s;
}

std::string RightAligned(std::string_view text, int width) {
    std::string s;
    AppendRightAligned(s, text, width);
    return s;
}

namespace {

// "00" to "99", each two characters.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
        pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// Writes the digits of `magnitude` so that the last one is just before
// `end`, two at a time from the last ones back; returns the first.
char* PutDigitsBefore(char* end, unsigned long magnitude) {
    for (; magnitude >= 100; magnitude /= 100) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (magnitude % 100)], 2);
    }
    if (magnitude >= 10) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * magnitude], 2);
    } else {
        *--end = static_cast<char>('0' + magnitude);
    }
    return end;
}

// Copies `length` bytes. Up to eight go as two word copies that overlap
// when the length is not a whole word, up to three one by one, the rest
// through memcpy.
void CopyShort(char* to, const char* from, std::size_t length) {
    if (length >= 4 && length <= 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + length - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + length - 4, &tail, 4);
    } else if (length < 4) {
        if (length > 0) to[0] = from[0];
        if (length > 1) to[1] = from[1];
        if (length > 2) to[2] = from[2];
    } else {
        std::memcpy(to, from, length);
    }
}

// Any number in any width: the field is made in 20 blanks and copied.
[[gnu::noinline]] char* PutNumberField(char* at, long value, int width) {
    for (; width > kLongestNumber; --width) *at++ = ' ';
    // A short field is copied by two overlapping word copies instead of a
    // call to the copy routine, and its blanks are set without a call to
    // the fill.
    char field[kLongestNumber];
    std::memset(field, ' ', sizeof field);
    const unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    char* const end = field + kLongestNumber;
    char* first = PutDigitsBefore(end, magnitude);
    if (value < 0) *--first = '-';
    const std::size_t length =
        std::max(static_cast<std::size_t>(end - first), static_cast<std::size_t>(std::max(width, 0)));
    CopyShort(at, end - length, length);
    return at + length;
}

}  // namespace

void AppendRightAligned(std::string& out, long value, int width) {
    // A wider field is the blanks beyond 20 and the number right-aligned in 20.
    if (width > kLongestNumber) {
        out.append(static_cast<std::size_t>(width - kLongestNumber), ' ');
        width = kLongestNumber;
    }
    char field[kLongestNumber];
    const char* end = PutRightAligned(field, value, width);
    out.append(field, static_cast<std::size_t>(end - field));
}

void AppendRightAligned(std::string& out, std::string_view text, int width) {
    if (static_cast<int>(text.size()) < width) out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
}

char* PutRightAligned(char* at, long value, int width) {
    // Most fields of the listings are a number below 1000 in at most four
    // columns (a place, a rank, an opponent, a score's whole points):
    // written here directly, the rest by PutNumberField.
    if (value < 0 || value >= 1000 || width > 4) return PutNumberField(at, value, width);
    const auto v = static_cast<unsigned>(value);
    const int digits = v >= 100 ? 3 : v >= 10 ? 2 : 1;
    for (int n = digits; n < width; ++n) *at++ = ' ';
    if (digits == 3) *at++ = static_cast<char>('0' + v / 100);
    if (digits >= 2) {
        std::memcpy(at, &kDigitPairs[2 * (v % 100)], 2);
        return at + 2;
    }
    *at = static_cast<char>('0' + v);
    return at + 1;
}

char* PutRightAligned(char* at, std::string_view text, int width) {
    for (int n = static_cast<int>(text.size()); n < width; ++n) *at++ = ' ';
    return std::copy(text.begin(), text.end(), at);
}

bool ParseNumber(std::string_view text, long& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    text.remove_prefix(i);
    if (text.empty()) return false;
    if (text[0] == '+') text.remove_prefix(1);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

}  // namespace brevanto
