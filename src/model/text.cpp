#include "model/text.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// The number right-aligned in min(width, 20) columns at the end of a field
// of 20 blanks; returns where the field shown starts.
const char* NumberField(char (&field)[kLongestNumber], long value, int width) {
    std::memset(field, ' ', sizeof field);
    char* first = field + kLongestNumber;
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Two digits at a time, from the last ones back.
    for (; magnitude >= 100; magnitude /= 100) {
        first -= 2;
        std::memcpy(first, &kDigitPairs[2 * (magnitude % 100)], 2);
    }
    if (magnitude >= 10) {
        first -= 2;
        std::memcpy(first, &kDigitPairs[2 * magnitude], 2);
    } else {
        *--first = static_cast<char>('0' + magnitude);
    }
    if (value < 0) *--first = '-';
    return std::min(first, field + kLongestNumber - std::clamp(width, 0, kLongestNumber));
}

}  // namespace

void AppendRightAligned(std::string& out, long value, int width) {
    // A wider field is the blanks beyond 20 and the number right-aligned in 20.
    if (width > kLongestNumber) out.append(static_cast<std::size_t>(width - kLongestNumber), ' ');
    char field[kLongestNumber];
    const char* first = NumberField(field, value, width);
    out.append(first, static_cast<std::size_t>(field + kLongestNumber - first));
}

void AppendRightAligned(std::string& out, std::string_view text, int width) {
    if (static_cast<int>(text.size()) < width) out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
}

char* PutRightAligned(char* at, long value, int width) {
    for (; width > kLongestNumber; --width) *at++ = ' ';
    char field[kLongestNumber];
    const char* first = NumberField(field, value, width);
    const std::size_t length = static_cast<std::size_t>(field + kLongestNumber - first);
    std::memcpy(at, first, length);
    return at + length;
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
