// The shape every command of the command line shares. A command is one
// `Command` value in a file of its own (its operands, its options, its help
// and the function that runs it) and one line of the table in
// `cli/commands.cpp`. The dispatcher finds it by its words, parses every
// option against the tables (the options common to all, then the
// command's own), and hands `run` the parsed `Invocation`; --help, the
// usage lines and the man page's sections are written from the same
// tables, so an option that parses is an option that is documented.
//
// Exit codes, the same for every command: 0 done, 1 the input cannot be read
// or the output cannot be written (the reason on standard error), 2 a usage
// error (thrown as `Usage`; one line "brevanto: MESSAGE (brevanto --help)").
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevanto {

// A usage error: the dispatcher writes the message and exits with 2.
struct Usage {
    std::string message;
};

// One value an option with a fixed set of values takes, with its own help.
struct Choice {
    std::string_view word;
    std::string_view help;
};

// One option: how it is spelt, what value it takes and what it does. The
// help is plain text broken into lines of at most 59 columns with '\n' (the
// lines --help prints; the man page fills them).
struct Option {
    std::string_view name;   // "--tiebreak"
    std::string_view alias;  // another spelling ("--output" for "-o"), or empty
    std::string_view value;  // the value's placeholder ("LETTER"); empty: a flag, or see `choices`
    std::string_view help;
    // The values it takes, each with its help; empty: any value.
    std::span<const Choice> choices = {};
    // The value's name in the message for a value not among the choices
    // ("unknown format pdf (listing, text or html)").
    std::string_view what = {};
};

// The options every command but --help and --version takes, parsed once by
// the dispatcher. --profile FILE: the options profile instead of swiss.pro.
extern const Option kProfileOption;

// What the dispatcher parsed for a command.
class Invocation {
public:
    // The words after the command's name that are no options, in order.
    std::vector<std::string> positional;
    // --profile FILE; empty when not given (swiss.pro when it is there).
    std::string profile;
    // Every word after the command's words, as given (for a command that
    // hands them over to another program).
    std::vector<std::string> arguments;

    bool Given(const Option& option) const;
    // The option's value (the last one given); empty when not given.
    const std::string& Value(const Option& option) const;
    void Set(const Option& option, std::string value);

private:
    std::vector<std::pair<const Option*, std::string>> values_;
};

struct Command {
    std::string_view name;      // the words that start it: "report", "export trf", "--help"
    std::string_view alias;     // another spelling of a one-word name ("-h"), or empty
    std::string_view operands;  // the words it takes after its name ("KIND DATAFILE"), for the usage line
    // What it does, for --help and the man page (lines of at most 59
    // columns); a function, so a command can list its own table.
    std::string (*help)();
    // Its own options, beyond the common ones.
    std::span<const Option* const> options;
    // Runs it; returns the exit code or throws Usage.
    int (*run)(const Invocation& invocation, std::ostream& out, std::ostream& err);
    // Takes nothing after its name, not even the common options.
    bool bare = false;
};

// Every command, in the order --help lists them (`cli/commands.cpp`).
std::span<const Command* const> Commands();

// The interactive program (no command): its options, for the parser, the
// help and the man page alike; `run` is null, main runs it.
const Command& InteractiveMode();

// The usage line of a command ("brevanto report KIND DATAFILE [--tiebreak
// LETTER] ..."), on one line.
std::string UsageLine(const Command& command);

// The arguments after the command's words parsed against the common options
// and `command.options`: the usage errors of a missing value, an unknown
// option, an empty file name or a value not among the choices are thrown.
Invocation ParseArguments(const Command& command, std::span<const std::string> args);

// "a, b or c": the choices of an option, for its messages.
std::string ChoiceList(const Option& option);

}  // namespace brevanto
