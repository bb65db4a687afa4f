// The pieces every standings listing and screen is built from. Numbers are
// right-aligned in a field that widens when the number does not fit. Each
// piece has a Put form that writes it into a character array and returns
// the end, so a listing builds a line without a string per cell.
#pragma once

#include <string>
#include <string_view>

namespace brevanto {

// A count of half points shown as points, right-aligned in `width`: with one
// decimal (3 shown as "1.5"), or with none, a half rounded up (3101 shown as
// "1551"). Every shown score and tie-break value goes through here.
std::string FormatHalves(long halves, int width, int decimals);
// The same appended to `out`, or written at `at`, which has room for the
// longer of `width` and kLongestHalves characters (returning the end).
void AppendHalves(std::string& out, long halves, int width, int decimals);
inline constexpr int kLongestHalves = 22;  // a sign, 19 digits, ".5"
char* PutHalves(char* at, long halves, int width, int decimals);
// A name padded with '.' to 20 characters.
std::string DottedName(std::string_view name);
char* PutDottedName(char* at, std::string_view name);
// A team code as a 3-character field: leading blanks dropped, at most three
// characters, blank-padded on the right.
std::string TeamField(std::string_view code);
char* PutTeamField(char* at, std::string_view code);

}  // namespace brevanto
