#include "model/text.h"

#include <algorithm>
#include <charconv>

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

std::string RightAligned(long value, int width) { return RightAligned(std::to_string(value), width); }

std::string RightAligned(std::string_view text, int width) {
    std::string s(text);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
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
