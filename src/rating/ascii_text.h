// Texts of the rating report: plain ASCII, as the report's character fields
// hold them. Plain code: no screen, no files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brevanto {

// A code page 437 text in ASCII: the Latin letters with accents folded to
// the plain letter ("é" e, "Ñ" N, "ß" ss, "æ" ae), ASCII kept. Nothing when
// a character has no ASCII form (a line-drawing character, the one-half
// sign, a Greek letter, a control byte): the caller names the text and asks
// for it to be retyped.
std::optional<std::string> FoldToAscii(std::string_view cp437);

// A text as the director typed it in a text file of his own, in ASCII by
// the same folding: read as UTF-8 when it is well-formed UTF-8, as code
// page 437 (the program's own texts) otherwise.
std::optional<std::string> FoldTypedText(std::string_view bytes);

// A player's name as the report writes it: folded to ASCII, in capitals,
// "LAST, FIRST" with one blank after the first comma and none before it.
// `has_comma` tells whether the name was already in that order; a name
// without a comma is written as it stands (in capitals).
struct ReportName {
    std::string text;
    bool has_comma = false;
};
std::optional<ReportName> ReportPlayerName(std::string_view cp437_name);

// A text as a message quotes it: in double quotes, and cut after 40
// characters with "..." so a stray long line does not flood the list.
std::string Quoted(std::string_view text);

// The text without blanks (and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace brevanto
