/*
 * Builds the --help text and the synopsis, modes and options parts of the man page from the same
 * Command and Option tables, so a new command or option shows up in both. Modes gives the order of
 * commands and AllOptions the order of options; the writers walk these lists and append to one
 * string. Plain text is laid out in columns by HelpEntry and UsageLines, while the man page parts
 * go through Escaped, Roff and Quoted. The two small commands at the end of the helpers print the
 * help text and the version.
 */
#include "cli/help.h"

#include <ostream>
#include <vector>

#include "cli/command.h"
#include "introduction/introduction.h"

#ifndef BREVANTO_VERSION
// Has to be a string literal, since RunVersion joins it to its neighbours at compile time.
#define BREVANTO_VERSION "unknown"
#endif

namespace brevanto {

namespace {

// The interactive program, then every command.
std::vector<const Command*> Modes() {
    // The interactive program is not in the Commands table, so it is put in front by hand.
    std::vector<const Command*> modes{&InteractiveMode()};
    for (const Command* command : Commands()) modes.push_back(command);
    return modes;
}

// Every option once, in the order the modes first name them: --profile,
// the interactive program's, then the commands'.
std::vector<const Option*> AllOptions() {
    // The profile option is added here because ManSynopsis adds it apart from a mode's own list as
    // well.
    std::vector<const Option*> options{&kProfileOption};
    for (const Command* mode : Modes())
        for (const Option* option : mode->options) {
            bool listed = false;
            // Compares addresses, not names: an option shared by several commands is listed once,
            // while export uscf's own -o FOLDER keeps its entry beside the shared output option.
            for (const Option* o : options) listed = listed || o == option;
            if (!listed) options.push_back(option);
        }
    return options;
}

// The pieces are views into the text, which has to outlive them. A final newline adds no empty
// line, but a blank line in the middle is kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would take nothing off and
        // the last line would repeat for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// One entry of --help: the heading at column 3, its text from column 22
// (below the heading when the heading reaches that far).
constexpr std::size_t kTextColumn = 21;
void HelpEntry(std::string& out, const std::string& heading, std::string_view text) {
    std::string line = "  " + heading;
    // The extra 1 keeps at least one space between heading and text. "--seed N" takes 10
    // characters with its indent and shares the line; "-o FILE, --output FILE" takes 24 and stands
    // alone.
    if (line.size() + 1 > kTextColumn) {
        out += line + "\n";
        line.clear();
    }
    for (std::string_view text_line : Lines(text)) {
        // Pads the heading on the first pass; later passes start from an empty line, so this makes
        // the indent.
        line.resize(kTextColumn, ' ');
        out += line + std::string(text_line) + "\n";
        line.clear();
    }
    // Reached with a heading still waiting only when the help text is empty.
    if (!line.empty()) out += line + "\n";
}

// "-o FILE, --output FILE"
std::string Spelling(const Option& option, std::string_view name) {
    return option.value.empty() ? std::string(name) : std::string(name) + " " + std::string(option.value);
}
std::string Heading(const Option& option) {
    std::string heading = Spelling(option, option.name);
    if (!option.alias.empty()) heading += ", " + Spelling(option, option.alias);
    return heading;
}

std::string ModeHeading(const Command& mode) {
    if (mode.name.empty()) return "(no command)";
    std::string heading(mode.name);
    if (!mode.alias.empty()) heading += ", " + std::string(mode.alias);
    if (!mode.operands.empty()) heading += " " + std::string(mode.operands);
    return heading;
}

// A usage line broken before an option where it would pass column 79, the
// rest indented under the command's name.
void UsageLines(std::string& out, const std::string& prefix, const Command& mode) {
    const std::string line = UsageLine(mode);
    // For "usage: " this is 7 + 9 = 16 spaces, which puts the rest under the command's name.
    const std::string indent(prefix.size() + std::string("brevanto ").size(), ' ');
    std::string current = prefix;
    std::size_t from = 0;
    while (from < line.size()) {
        // Searching from the next character skips the bracket this piece starts with, so each pass
        // moves on. An option and its value stay in one piece.
        std::size_t next = line.find(" [", from + 1);
        if (next == std::string::npos) next = line.size();
        const std::string piece = line.substr(from, next - from);
        // The test against the prefix keeps a long first piece from leaving the prefix alone on a
        // line. A piece longer than the width is not split.
        if (current.size() + piece.size() > 79 && current != prefix) {
            out += current + "\n";
            current = indent + piece.substr(piece[0] == ' ' ? 1 : 0);
        } else {
            current += piece;
        }
        from = next;
    }
    out += current + "\n";
}

// One line of plain text in roff: backslashes and hyphens escaped.
std::string Escaped(std::string_view line) {
    // Goes through the text once, character by character, so the backslashes it adds are not
    // escaped again. Text must pass through it just once.
    std::string out;
    for (char c : line) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// Plain text as roff text lines, a line that would start with a control
// character protected.
std::string Roff(std::string_view text) {
    std::string out;
    for (std::string_view line : Lines(text)) {
        // Added outside Escaped, which would otherwise turn its backslash into visible text.
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) out += "\\&";
        out += Escaped(line) + "\n";
    }
    return out;
}

// A roff macro argument in double quotes.
std::string Quoted(std::string_view text) { return "\"" + Escaped(text) + "\""; }

int RunHelp(const Invocation&, std::ostream& out, std::ostream&) {
    out << HelpText();
    return 0;
}

int RunVersion(const Invocation&, std::ostream& out, std::ostream&) {
    out << "brevanto " BREVANTO_VERSION "\n";
    return 0;
}

}  // namespace

// The extern gives these two constants external linkage, which the table in commands.cpp needs to
// refer to them.
extern const Command kHelpCommand{
    "--help", "-h", "", [] { return std::string("the modes, options, environment and files"); }, {}, RunHelp, true};
extern const Command kVersionCommand{"--version", "",         "",  [] { return std::string("the version"); },
                                     {},          RunVersion, true};

std::string HelpText() {
    std::string out;
    bool first = true;
    for (const Command* mode : Modes()) {
        // Later lines get seven spaces, the width of "usage: ", so the commands line up.
        UsageLines(out, first ? "usage: " : "       ", *mode);
        first = false;
    }
    out +=
        "\n"
        "Swiss-system chess tournament director (US Chess rules), 80 x 25 text screen.\n"
        "\n"
        "Modes:\n";
    for (const Command* mode : Modes()) HelpEntry(out, ModeHeading(*mode), mode->help());
    out += "\nOptions:\n";
    for (const Option* option : AllOptions()) {
        // An option with choices gets an entry per word, such as "--format text" and "--format
        // html", and its own help is not printed.
        if (option->choices.empty()) HelpEntry(out, Heading(*option), option->help);
        for (const Choice& choice : option->choices)
            HelpEntry(out, std::string(option->name) + " " + std::string(choice.word), choice.help);
    }
    // The labels, variables and file names below are fixed text, not drawn from the tables, so a
    // change to them elsewhere has to be repeated here.
    out +=
        "\n"
        "DATAFILE is any file Brevanto saves (F3), such as open.reg or open.3C.\n"
        "EVENTFILE (export uscf) holds Label = value lines: Event name, Affiliate,\n"
        "Chief TD, Assistant chief TD, Other TDs, City, State, ZIP, Country,\n"
        "First day, Last day (YYYY-MM-DD), Scholastic, and per section\n"
        "Section FILE and Time control FILE (brevanto export uscf --event-template).\n"
        "\n"
        "Environment:\n"
        "  BREVANTO_PRINTER  the printer port: a device or file path (bytes appended\n"
        "                    as they are), or |command (text piped to it in UTF-8).\n"
        "                    Unset: the system spooler (lp) when lpstat -d names a\n"
        "                    default printer, else no printer\n"
        "  CUPS_SERVER       the print scheduler lp and lpstat talk to (read by them)\n"
        "  TERM              the terminal type of the interactive program\n"
        "\n"
        "Files:\n"
        "  swiss.pro         the options profile read at start-up and by every\n"
        "                    command (current directory)\n"
        "  NAME.reg          the data file as saved after registration; NAME.3C and\n"
        "  NAME.3A           after round 3 is complete and after it is paired (the\n"
        "                    names F3 offers; names are case-sensitive)\n"
        "  club.txt          the club list of Ctrl-F1 in the registration form\n"
        "  brevanto-recovery.dat\n"
        "                    the unsaved data of a run that ended (current\n"
        "                    directory; moved to brevanto-recovery.old at the\n"
        "                    next start; retrieve it with F4); a second run in\n"
        "                    the folder writes brevanto-recovery-2.dat\n"
        "  SITE/s/NAME/pairings.html\n"
        "                    a page publish writes (and serve answers) for the\n"
        "                    data file NAME; also board, standings, crosstable,\n"
        "                    teams (a team event) and results; SITE/index.html\n"
        "                    lists the sections\n"
        "  " +
        DataFolder() +
        "/brevintr.doc\n"
        "                    the introduction (F1)\n"
        "\n"
        "Exit codes: 0 success; 1 a data file that cannot be read, a report with\n"
        "nothing to show, a rating report with problems (each listed) or an\n"
        "output that cannot be written (with the reason);\n"
        "2 a usage error, or a profile that is missing, unreadable or stops the\n"
        "reader. check: 0 the same, 1 boards differ, 2 anything else. serve: 0\n"
        "stopped by Ctrl-C or SIGTERM, 1 it cannot listen or start brevanto-serve.\n"
        "More: man brevanto\n";
    return out;
}

std::string ManSynopsis() {
    std::string out;
    bool first = true;
    for (const Command* mode : Modes()) {
        if (!first) out += ".br\n";
        first = false;
        out += ".B brevanto";
        if (!mode->name.empty()) out += " " + Escaped(mode->name);
        out += "\n";
        if (!mode->operands.empty()) out += ".I " + Quoted(mode->operands) + "\n";
        // Copied so that the profile option can be appended without touching the command's table.
        std::vector<const Option*> options(mode->options.begin(), mode->options.end());
        if (!mode->bare) options.push_back(&kProfileOption);
        for (const Option* option : options) {
            // Choices win over a value: --format comes out as [--format text|html], with the words
            // in bold and the bar in roman. The alias is left out.
            std::string line = "[\\fB" + Escaped(option->name) + "\\fR";
            if (!option->choices.empty()) {
                line += " ";
                for (std::size_t i = 0; i < option->choices.size(); ++i)
                    line += (i > 0 ? "|" : "") + std::string("\\fB") + std::string(option->choices[i].word) + "\\fR";
            } else if (!option->value.empty()) {
                line += " \\fI" + std::string(option->value) + "\\fR";
            }
            out += line + "]\n";
        }
    }
    return out;
}

std::string ManModes() {
    std::string out;
    for (const Command* mode : Modes()) {
        out += ".TP\n";
        // .BI sets its arguments in bold and italic by turns and joins them without a space. So
        // "export trf DATAFILE" loses only its last 8 characters, and "export trf " keeps the
        // space before the operand.
        if (mode->name.empty())
            out += ".B (no command)\n";
        else if (mode->operands.empty())
            out += ".B " + Quoted(ModeHeading(*mode)) + "\n";
        else
            out += ".BI " + Quoted(ModeHeading(*mode).substr(0, ModeHeading(*mode).size() - mode->operands.size())) +
                   " " + Quoted(mode->operands) + "\n";
        out += Roff(mode->help());
    }
    return out;
}

std::string ManOptions() {
    std::string out;
    for (const Option* option : AllOptions()) {
        if (option->choices.empty()) {
            out += ".TP\n";
            if (option->value.empty()) {
                out += ".B " + Quoted(Heading(*option)) + "\n";
            } else {
                // The spaces inside the quotes separate name and value, as .BI adds none. The
                // value itself is not quoted, so it has to be a single word; a space in it would
                // shift bold and italic for the rest of the line.
                out += ".BI " + Quoted(std::string(option->name) + " ") + " " + std::string(option->value);
                if (!option->alias.empty())
                    out += " " + Quoted(", " + std::string(option->alias) + " ") + " " + std::string(option->value);
                out += "\n";
            }
            out += Roff(option->help);
        }
        for (const Choice& choice : option->choices)
            out += ".TP\n.B " + Quoted(std::string(option->name) + " " + std::string(choice.word)) + "\n" +
                   Roff(choice.help);
    }
    return out;
}

}  // namespace brevanto
