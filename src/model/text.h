// Plain text helpers shared by the model, the listings and the screens:
// centring in 80 columns, right alignment, the printable range and the
// decimal reader of number fields. Nothing here touches a screen.
#pragma once

#include <string>
#include <string_view>

namespace brevanto {

// The text preceded by (80 - length) div 2 blanks, at most 80 characters.
std::string Centered(std::string_view text);
std::string RepeatChar(char ch, int n);

// The number right-aligned in `width` columns (longer numbers whole).
std::string RightAligned(long value, int width);
// The text right-aligned in `width` columns (longer texts whole).
std::string RightAligned(std::string_view text, int width);
// The same appended to `out`: a listing builds each line in one buffer
// instead of a string for each field.
void AppendRightAligned(std::string& out, long value, int width);
void AppendRightAligned(std::string& out, std::string_view text, int width);
// A number has at most kLongestNumber characters (a long's 19 digits and
// its sign).
inline constexpr int kLongestNumber = 20;
// The number or the text right-aligned, written at `at` (which has room for
// the longer of `width` and the text); returns the end. For fields built in
// a character array.
char* PutRightAligned(char* at, long value, int width);
char* PutRightAligned(char* at, std::string_view text, int width);
// A printable character of the keyboard (codes 32 to 126).
bool IsPrintable(int c);
// A character a free-text field (a name, a club, a memo) takes: a printable
// one, or a code page 437 character from 128 up, which is how the key
// decoder and the player file readers hold accented letters.
bool IsTextFieldChar(int c);

// Standard decimal conversion of a number field; false when the text is
// empty or does not convert.
bool ParseNumber(std::string_view text, long& value);

}  // namespace brevanto
