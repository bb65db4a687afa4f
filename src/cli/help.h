// The texts written from the tables of commands and options: --help, and
// the sections of the man page that a build step puts into
// docs/brevanto.1.in (tools/man_sections.cpp).
#pragma once

#include <string>

namespace brevanto {

// The --help text.
std::string HelpText();

// The man page's SYNOPSIS lines, its MODES entries (the interactive
// program and every command) and its OPTIONS entries, in roff.
std::string ManSynopsis();
std::string ManModes();
std::string ManOptions();

}  // namespace brevanto
