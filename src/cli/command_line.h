// The command-line front end beside the interactive program:
//
//   brevanto export trf DATAFILE [-o FILE]
//   brevanto report KIND DATAFILE [--tiebreak LETTER] [--format listing|text|html] [-o FILE]
//   brevanto --help | --version
//
// Exit codes: 0 done, 1 the data file cannot be read (the reason retrieve
// gives) or the report or output cannot be written, 2 a usage error (one
// line on standard error). Output goes to FILE through the atomic save, so
// a failure leaves no half-written file, or to standard output.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto {

// The first argument starts the command line rather than the interactive
// program.
bool IsCommandLineMode(std::string_view first_argument);

// Runs one command; `args` are the arguments after the program's name.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The --help text.
std::string HelpText();

}  // namespace brevanto
