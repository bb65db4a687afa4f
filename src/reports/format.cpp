#include "reports/format.h"

#include <algorithm>

#include "model/text.h"

namespace brevanto {

std::string FormatHalves(long halves, int width, int decimals) {
    std::string s;
    AppendHalves(s, halves, width, decimals);
    return s;
}

void AppendHalves(std::string& out, long halves, int width, int decimals) {
    // A wider field is the blanks beyond the longest text and the text
    // right-aligned in that.
    if (width > kLongestHalves) {
        out.append(static_cast<std::size_t>(width - kLongestHalves), ' ');
        width = kLongestHalves;
    }
    char field[kLongestHalves];
    const char* end = PutHalves(field, halves, width, decimals);
    out.append(field, static_cast<std::size_t>(end - field));
}

char* PutHalves(char* at, long halves, int width, int decimals) {
    if (decimals <= 0) {
        // Half up: floor((halves + 1) / 2).
        long v = halves + 1;
        long q = v / 2;
        if (v < 0 && v % 2 != 0) --q;
        return PutRightAligned(at, q, width);
    }
    // The whole points right-aligned in the field less the two places of
    // ".5" or ".0"; a lone half below zero has a whole part of "-0".
    const unsigned long magnitude =
        halves < 0 ? 0UL - static_cast<unsigned long>(halves) : static_cast<unsigned long>(halves);
    const long whole = static_cast<long>(magnitude / 2);
    if (halves < 0 && whole == 0) {
        at = PutRightAligned(at, std::string_view("-0"), width - 2);
    } else {
        at = PutRightAligned(at, halves < 0 ? -whole : whole, width - 2);
    }
    *at++ = '.';
    *at++ = magnitude % 2 != 0 ? '5' : '0';
    return at;
}

std::string DottedName(std::string_view name) {
    std::string s(20, '.');
    PutDottedName(s.data(), name);
    return s;
}

char* PutDottedName(char* at, std::string_view name) {
    char* end = at + 20;
    std::fill(std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 20), at), end, '.');
    return end;
}

std::string TeamField(std::string_view code) {
    std::string s(3, ' ');
    PutTeamField(s.data(), code);
    return s;
}

char* PutTeamField(char* at, std::string_view code) {
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    char* end = at + 3;
    std::fill(std::copy_n(code.begin(), std::min<std::size_t>(code.size(), 3), at), end, ' ');
    return end;
}

}  // namespace brevanto
