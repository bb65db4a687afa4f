// Code page 437 to Unicode, for showing the screen grid on a terminal and for
// sending listings to a spooler that expects UTF-8.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brevanto {

// The Unicode code point of a CP437 byte (control bytes map to their glyphs,
// byte 0 to a blank).
char32_t Cp437ToUnicode(unsigned char byte);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);
// What a conversion does with the page controls: keeps them, or, for a
// listing read as a plain text file, drops every form feed and turns each
// CR LF into a lone LF (a CR on its own stays).
enum class PageControls { kKept, kDropped };
// Appends the UTF-8 form of a CP437 text to `out`. LF and tab, and CR and
// form feed unless dropped, pass through as they are.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes, PageControls controls = PageControls::kKept);
// A CP437 text as UTF-8. CR, LF, form feed and tab pass through as they are.
std::string Cp437ToUtf8(std::string_view bytes);
// The CP437 byte (128..255) that shows the code point, or -1 when none does.
int Cp437FromUnicode(char32_t cp);
// What stands for a CP437 byte on a terminal without its glyph, one ASCII
// character: a letter without its accent ("e" for e acute), "|", "-" or
// "#" for the box lines and blocks, the nearest sign otherwise.
char AsciiStandIn(unsigned char byte);
// The character each CP437 byte is drawn as on a terminal whose character
// set has the code points `shows` accepts (each taking one column): its own
// glyph where it has it, its ASCII stand-in where not.
std::array<char32_t, 256> TerminalGlyphs(const std::function<bool(char32_t)>& shows);

// The well-formed UTF-8 character of two to four bytes that starts at
// `bytes[at]`: its length, with the code point in `cp`; 0 when none starts
// there (an ASCII byte, a stray or overlong byte, a surrogate, a cut end).
int Utf8CharAt(std::string_view bytes, std::size_t at, char32_t& cp);
// A text that is well-formed UTF-8 and holds at least one character beyond
// ASCII, in CP437 (a character CP437 lacks becomes "?"). Any other text,
// plain ASCII or bytes that are not UTF-8, gives nothing: it is CP437 as
// it stands.
std::optional<std::string> Utf8ToCp437(std::string_view bytes);

}  // namespace brevanto
