// Code page 437 to Unicode, for showing the screen grid on a terminal and for
// sending listings to a spooler that expects UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace brevanto {

// The Unicode code point of a CP437 byte (control bytes map to their glyphs,
// byte 0 to a blank).
char32_t Cp437ToUnicode(unsigned char byte);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);
// A CP437 text as UTF-8. CR, LF and form feed pass through as they are.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace brevanto
