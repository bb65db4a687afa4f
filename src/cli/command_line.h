// The command line beside the interactive program: the commands of the
// table in `cli/commands.cpp` (each in a file of its own, `*_command.cpp`,
// with --help and --version besides; see `cli/command.h` for the shape each
// command has and how to add one) and the options of the interactive
// program itself, parsed by the one parser from the same tables that write
// --help and the man page.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto {

// The first argument starts a command rather than the interactive program.
bool IsCommandLineMode(std::string_view first_argument);

// Runs one command; `args` are the arguments after the program's name. The
// exit code (see `cli/command.h`).
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What the interactive program (no command) was asked for.
struct ProgramOptions {
    std::string profile;  // --profile FILE; empty: swiss.pro when it is there
    bool headless = false;
    std::string keys;        // --keys SCRIPT: a file, or - for standard input
    std::string screen_out;  // --screen-out FILE, or empty
    std::string attr_out;    // --attr-out FILE, or empty
    bool seeded = false;
    unsigned long long seed = 0;  // --seed N
};

// The interactive program's arguments; nothing once the usage error is on
// `err` (exit code 2).
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::ostream& err);

}  // namespace brevanto
