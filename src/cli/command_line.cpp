/*
 * Turns the words of the command line into a run of one command from Commands() or into the
 * settings of the interactive program. RunCommandLine picks the command by its first word, or its
 * first two, and ParseProgramOptions serves the start without a command; both hand the remaining
 * words to ParseArguments, which matches them against the option tables. Parsed values are filed
 * under the address of their Option, so a lookup must use the very object the table points at.
 * Errors in usage travel as a thrown Usage to these two entry points, which print one line and
 * give 2 or an empty optional.
 */
#include "cli/command_line.h"

#include <array>
#include <ostream>

#include "cli/command.h"
#include "platform/files.h"

namespace brevanto {

// The last field matters to ParseArguments: a FILE option that has it set refuses an empty file
// name, with this word in the message.
const Option kProfileOption{"--profile",
                            "",
                            "FILE",
                            "the options of FILE instead of swiss.pro in the current\n"
                            "directory, which is read when it is there; a FILE named\n"
                            "that is missing is an error. For the commands the page\n"
                            "length, page ejection, spacing, numbering and cross-table\n"
                            "settings shape the listings as in the interactive\n"
                            "program, while the title and time controls come from the\n"
                            "data file, as F4 takes them; a profile that cannot be\n"
                            "read or whose reading stops at a bad line is a usage\n"
                            "error",
                            {},
                            "profile"};

namespace {

const Option kKeysOption{"--keys",
                         "",
                         "SCRIPT",
                         "the program on an invisible screen, its keys read from\n"
                         "SCRIPT (a file, or - for standard input); the script\n"
                         "syntax is in the README",
                         {},
                         "key script"};
const Option kScreenOutOption{"--screen-out", "", "FILE",
                              "with --keys: the file for the screen snapshots the\n"
                              "script asks for"};
const Option kAttrOutOption{"--attr-out", "", "FILE",
                            "with --keys: the file for the snapshots of the\n"
                            "screen's attributes"};
const Option kSeedOption{"--seed", "", "N", "with --keys: fixes the coin toss"};

// UsageLine prints the options in this order. kInteractive keeps only a span over the array, so
// the array must live as long as the command does.
constexpr std::array<const Option*, 4> kInteractiveOptions{&kKeysOption, &kScreenOutOption, &kAttrOutOption,
                                                           &kSeedOption};

// With no name and no operands, UsageLine starts straight from "brevanto" and the options. The
// null function must not be called; ParseProgramOptions uses this entry only for its table.
const Command kInteractive{"",
                           "",
                           "",
                           [] {
                               return std::string(
                                   "the interactive program on this terminal (80 x 25 or\n"
                                   "more), or with --keys on an invisible screen");
                           },
                           kInteractiveOptions,
                           nullptr};

// Without the test for an empty alias, an empty argument would equal the alias of an option that
// has none and be taken for that option.
bool Spells(const Option& option, std::string_view arg) {
    return arg == option.name || (!option.alias.empty() && arg == option.alias);
}

// The first word of a command's name, and the rest ("" for one word).
std::string_view FirstWord(std::string_view name) { return name.substr(0, name.find(' ')); }
// Gives "trf" for "export trf". A name without a blank needs its own case: npos + 1 wraps to 0,
// and substr would return the whole name as its second word.
std::string_view SecondWord(std::string_view name) {
    const std::size_t blank = name.find(' ');
    return blank == std::string_view::npos ? std::string_view() : name.substr(blank + 1);
}

// True for every member of a family, so "export" alone matches "export trf"; telling the members
// apart is left to RunCommandLine.
bool StartsCommand(const Command& command, std::string_view word) {
    return word == FirstWord(command.name) || (!command.alias.empty() && word == command.alias);
}

}  // namespace

bool Invocation::Given(const Option& option) const {
    for (const auto& [o, value] : values_)
        if (o == &option) return true;
    return false;
}

// Searches from the back, so the last of several values wins. The static empty string gives the
// reference something lasting to name when the option is absent; an empty result can also be a
// flag or an empty value, which Given tells apart.
const std::string& Invocation::Value(const Option& option) const {
    static const std::string kNone;
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (it->first == &option) return it->second;
    return kNone;
}

// Appends and never replaces, so repeated options are all kept. Only the option's address is
// stored; the option must outlive the invocation.
void Invocation::Set(const Option& option, std::string value) { values_.emplace_back(&option, std::move(value)); }

const Command& InteractiveMode() { return kInteractive; }

std::string ChoiceList(const Option& option) {
    std::string list;
    for (std::size_t i = 0; i < option.choices.size(); ++i) {
        // The last choice is joined by " or " and the ones before it by commas: three choices give
        // "a, b or c", two give "a or b", and one stands alone.
        if (i > 0) list += i + 1 == option.choices.size() ? " or " : ", ";
        list += option.choices[i].word;
    }
    return list;
}

Invocation ParseArguments(const Command& command, std::span<const std::string> args) {
    Invocation invocation;
    invocation.arguments.assign(args.begin(), args.end());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The common option is tried first and the loop keeps the first match, so a command's own
        // option spelt --profile would never be reached.
        const Option* option = Spells(kProfileOption, arg) ? &kProfileOption : nullptr;
        for (const Option* own : command.options)
            if (!option && Spells(*own, arg)) option = own;
        if (!option) {
            // A lone "-" is one character long and passes as an operand, as does an empty word.
            // Anything longer that starts with a dash must be a known option, so "-5" or "--" is
            // refused here.
            if (arg.size() > 1 && arg[0] == '-') throw Usage{"unknown option " + arg};
            invocation.positional.push_back(arg);
            continue;
        }
        // An option is a flag only when it has neither placeholder nor choices; one with choices
        // takes a value even if its placeholder is empty.
        if (option->value.empty() && option->choices.empty()) {
            invocation.Set(*option, {});
            continue;
        }
        if (i + 1 >= args.size()) throw Usage{arg + " needs a value"};
        // The next word is taken whatever it looks like, so "--keys -" works, and "--keys --seed"
        // makes "--seed" the script. Advancing the index keeps the value from being read again as
        // an operand.
        std::string value = args[++i];
        if (option->value == "FILE" && !option->what.empty() && value.empty())
            throw Usage{"the " + std::string(option->what) + " file name is empty"};
        if (!option->choices.empty()) {
            bool known = false;
            for (const Choice& choice : option->choices) known = known || value == choice.word;
            if (!known)
                throw Usage{"unknown " + std::string(option->what) + " " + value + " (" + ChoiceList(*option) + ")"};
        }
        // The profile goes into its own field and not into the list of values, so Given and Value
        // do not find it; commands must read `profile`.
        if (option == &kProfileOption)
            invocation.profile = std::move(value);
        else
            invocation.Set(*option, std::move(value));
    }
    return invocation;
}

std::string UsageLine(const Command& command) {
    std::string line = "brevanto";
    if (!command.name.empty()) line += " " + std::string(command.name);
    if (!command.operands.empty()) line += " " + std::string(command.operands);
    // Choices take precedence over the placeholder and are joined by bars, as in "[--name a|b]"; a
    // flag shows its name alone.
    auto add = [&](const Option& option) {
        line += " [" + std::string(option.name);
        if (!option.choices.empty()) {
            line += " ";
            for (std::size_t i = 0; i < option.choices.size(); ++i)
                line += (i > 0 ? "|" : "") + std::string(option.choices[i].word);
        } else if (!option.value.empty()) {
            line += " " + std::string(option.value);
        }
        line += "]";
    };
    for (const Option* option : command.options) add(*option);
    if (!command.bare) add(kProfileOption);
    return line;
}

// Looks at the first word only, so "export" without a format already counts as a command and its
// error comes from RunCommandLine.
bool IsCommandLineMode(std::string_view first) {
    for (const Command* command : Commands())
        if (StartsCommand(*command, first)) return true;
    return false;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw Usage{"no command"};
        const std::string& word = args[0];
        // The commands that start with this word: one, or a family that
        // the second word chooses from ("export trf").
        std::vector<const Command*> family;
        for (const Command* command : Commands())
            if (StartsCommand(*command, word)) family.push_back(command);
        if (family.empty()) throw Usage{"unknown command " + word};
        const Command* command = family[0];
        std::size_t words = 1;
        // The first member decides for the whole family whether a second word is needed, so
        // commands sharing a first word must all have two-word names.
        if (!SecondWord(command->name).empty()) {
            std::string formats;
            for (const Command* member : family)
                formats += (formats.empty() ? "" : ", ") + std::string(SecondWord(member->name));
            if (args.size() < 2)
                throw Usage{word +
                            " needs a format: " + (family.size() == 1 ? UsageLine(*command) : "one of " + formats)};
            command = nullptr;
            for (const Command* member : family)
                if (SecondWord(member->name) == args[1]) command = member;
            if (!command)
                throw Usage{"unknown " + word + " format " + args[1] +
                            (family.size() == 1 ? " (the one format is " : " (one of ") + formats + ")"};
            words = 2;
        }
        // `words` is how many arguments the name used up: 1 for "check", 2 for "export trf".
        // Whatever lies beyond is refused for a bare command and parsed for the others.
        if (command->bare && args.size() > words) throw Usage{word + " takes nothing after it"};
        const Invocation invocation = ParseArguments(*command, std::span(args).subspan(words));
        // Called inside the try block so that a Usage thrown by the command itself is reported
        // like one from the parser.
        return command->run(invocation, out, err);
    } catch (const Usage& usage) {
        err << "brevanto: " << usage.message << " (brevanto --help)\n";
        return 2;
    }
}

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::ostream& err) {
    try {
        const Invocation invocation = ParseArguments(kInteractive, args);
        // The interactive program has no operands, so a stray word is most usefully reported as a
        // command that does not exist.
        if (!invocation.positional.empty()) throw Usage{"unknown command " + invocation.positional[0]};
        // Named on purpose, so a missing file is an error rather than the
        // silent default of a missing swiss.pro.
        if (!invocation.profile.empty() && !FileExists(invocation.profile))
            throw Usage{"cannot find the profile " + invocation.profile};
        ProgramOptions options;
        options.profile = invocation.profile;
        // Asks whether the option was given, not whether its value is empty, so an empty script
        // name still selects the invisible screen.
        options.headless = invocation.Given(kKeysOption);
        options.keys = invocation.Value(kKeysOption);
        options.screen_out = invocation.Value(kScreenOutOption);
        options.attr_out = invocation.Value(kAttrOutOption);
        if (invocation.Given(kSeedOption)) {
            try {
                // stoull throws both for a value that does not start with a number, such as "abc",
                // and for one too large; either becomes a usage error. The flag below is set only
                // after success and tells a given seed of 0 from none.
                options.seed = std::stoull(invocation.Value(kSeedOption));
            } catch (...) {
                throw Usage{"--seed takes a number, not " + invocation.Value(kSeedOption)};
            }
            options.seeded = true;
        }
        return options;
    } catch (const Usage& usage) {
        err << "brevanto: " << usage.message << " (brevanto --help)\n";
        return std::nullopt;
    }
}

}  // namespace brevanto
