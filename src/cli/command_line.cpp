#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <ostream>

#include "cli/reports.h"
#include "cli/trf_export.h"
#include "ui/app.h"
#include "files/data_file.h"
#include "files/profile.h"
#include "files/profile_dialogues.h"
#include "platform/files.h"
#include "standings/pairing_cards.h"
#include "standings/tie_breaks.h"

#ifndef BREVANTO_VERSION
#define BREVANTO_VERSION "unknown"
#endif

namespace brevanto {

namespace {

// A console nobody types at: a report never waits for a key, and the Esc
// poll of the listing frame finds none.
class NoKeys : public KeySource {
public:
    int NextKey(const Screen&) override { throw KeysExhausted(); }
    bool KeyWaiting(const Screen&) override { return false; }
};

struct Usage {
    std::string message;
};

struct Arguments {
    std::vector<std::string> positional;
    std::string output;  // -o FILE; empty = standard output
    std::string format = "text";
    std::string tie_break;
    bool tie_break_given = false;
    std::string rows;
    bool rows_given = false;
    bool format_given = false;
    std::string profile;  // --profile FILE; empty = swiss.pro when it is there
};

Arguments ParseArguments(const std::vector<std::string>& args, std::size_t from, bool report) {
    Arguments a;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw Usage{arg + " needs a value"};
            return args[++i];
        };
        if (arg == "-o" || arg == "--output") {
            a.output = value();
            if (a.output.empty()) throw Usage{"the output file name is empty"};
        } else if (arg == "--profile") {
            a.profile = value();
            if (a.profile.empty()) throw Usage{"the profile file name is empty"};
        } else if (report && arg == "--tiebreak") {
            a.tie_break = value();
            a.tie_break_given = true;
        } else if (report && arg == "--rows") {
            a.rows = value();
            a.rows_given = true;
        } else if (report && arg == "--format") {
            a.format = value();
            a.format_given = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw Usage{"unknown option " + arg};
        } else {
            a.positional.push_back(arg);
        }
    }
    return a;
}

// The program the way a command runs it: a console nobody types at, no
// printer, and a tournament that starts as the interactive program's does.
struct Session {
    Session() : con(keys), rng(0), app{t, con, printer, clock, rng} {}
    Tournament t;
    NoKeys keys;
    Console con;
    NoPrinter printer;
    NoWaitClock clock;
    Random rng;
    App app;
};

// An output file that is the data file itself would replace the event by a
// report: refused before anything is read or written.
void CheckOutputIsNotTheDataFile(const Arguments& a) {
    std::error_code ec;
    if (!a.output.empty() && a.output != "-" && std::filesystem::equivalent(a.output, a.positional[0], ec))
        throw Usage{"the output " + a.output + " is the data file itself"};
}

// The options profile, as the interactive start-up reads it: swiss.pro in
// the current directory when there is one, or the file named with
// --profile, through the same reader. Where the interactive program goes on
// with its defaults and a message on the screen, a report would come out
// silently in another layout, so a named file that is missing, a profile
// that cannot be opened and one the reader stops on are usage errors.
void ReadOptionsProfile(Session& s, const Arguments& a) {
    const std::string path = a.profile.empty() ? kStartupProfile : a.profile;
    if (a.profile.empty() && !FileExists(path)) return;
    if (!FileExists(path)) throw Usage{"cannot find the profile " + path};
    ReadProfileFile(s.app, path, path, false);
    if (s.t.message_line == "Error opening file.") throw Usage{"cannot read the profile " + path};
    if (s.t.message_line != "Profile file read in.") throw Usage{"the profile " + path + ": " + s.t.message_line};
    s.t.message_line.clear();
}

// The data file read as retrieve reads it, into the session's tournament:
// the options stay those of the profile, and everything the file holds (its
// titles among it) comes from the file. The reason retrieve would give on
// failure, else empty.
std::string LoadDataFile(Session& s, const std::string& name) {
    std::string bytes;
    // As retrieve words it: a name that is not there is not found; one that
    // is there but cannot be read cannot be opened.
    if (!FileExists(name)) return "Cannot find " + name + ".";
    if (!ReadFileBytes(name, kMaxDataFileBytes, bytes)) return "Cannot open " + name + ".";
    std::unique_ptr<Tournament> fresh(new (std::nothrow) Tournament());
    if (!fresh || !ResetTournament(s.t, 0)) return ReadErrorMessage(ReadStatus::kOutOfMemory);
    ReadReport report = DecodeDataFile(bytes, *fresh);
    if (report.status != ReadStatus::kOk) return ReadErrorMessage(report.status);
    TakeStoredState(s.t, *fresh);
    SetFileNames(s.t, name);
    return {};
}

// A session over the data file with the profile's options; null once the
// reason is on `err`. A bad profile throws Usage before the file is read.
std::unique_ptr<Session> OpenSession(const Arguments& a, std::ostream& err) {
    std::unique_ptr<Session> s(new (std::nothrow) Session());
    if (!s) {
        err << "brevanto: " << ReadErrorMessage(ReadStatus::kOutOfMemory) << "\n";
        return nullptr;
    }
    SetOptionDefaults(s->t.options, false);
    ReadOptionsProfile(*s, a);
    if (std::string error = LoadDataFile(*s, a.positional[0]); !error.empty()) {
        err << "brevanto: " << error << "\n";
        return nullptr;
    }
    return s;
}

int Emit(const std::string& bytes, const std::string& output, std::ostream& out, std::ostream& err) {
    if (output.empty() || output == "-") {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            err << "brevanto: cannot write to standard output\n";
            return 1;
        }
        return 0;
    }
    if (AtomicSave(output, bytes) != SaveResult::kSaved) {
        err << "brevanto: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

int ExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2) throw Usage{"export needs a format: brevanto export trf DATAFILE [--profile FILE] [-o FILE]"};
    if (args[1] != "trf") throw Usage{"unknown export format " + args[1] + " (the one format is trf)"};
    Arguments a = ParseArguments(args, 2, false);
    if (a.positional.size() != 1) throw Usage{"usage: brevanto export trf DATAFILE [--profile FILE] [-o FILE]"};
    CheckOutputIsNotTheDataFile(a);
    std::unique_ptr<Session> s = OpenSession(a, err);
    if (!s) return 1;
    return Emit(ExportTrf(s->t), a.output, out, err);
}

std::string KindNames() {
    std::string names;
    for (const ReportKind& kind : ReportKinds()) names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

int ReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2) throw Usage{"report needs a kind: " + KindNames()};
    const ReportKind* kind = FindReportKind(args[1]);
    if (!kind) throw Usage{"unknown report kind " + args[1] + " (one of " + KindNames() + ")"};
    Arguments a = ParseArguments(args, 2, true);
    if (a.positional.size() != 1)
        throw Usage{"usage: brevanto report KIND DATAFILE [--tiebreak LETTERS] [--rows N] "
                    "[--format listing|text|html] [--profile FILE] [-o FILE]"};
    if (a.format != "listing" && a.format != "text" && a.format != "html")
        throw Usage{"unknown format " + a.format + " (listing, text or html)"};
    ReportRequest request;
    if (a.tie_break_given) {
        if (!kind->takes_tie_break) throw Usage{"--tiebreak applies to the standings only"};
        std::optional<std::string> methods = ParseTieBreakChain(a.tie_break);
        if (!methods)
            throw Usage{"unknown tie breaks " + a.tie_break + " (letters of " + std::string(kTieBreakMethods) +
                        " separated by commas, none twice, N alone)"};
        request.tie_breaks = *methods;
    }
    if (a.rows_given) {
        if (!kind->takes_card_rows) throw Usage{"--rows applies to the pairing cards only"};
        const bool digits = !a.rows.empty() && a.rows.size() <= 2 &&
                            std::all_of(a.rows.begin(), a.rows.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (!digits || std::stoi(a.rows) > kMaxCardRounds)
            throw Usage{"--rows takes a number of round rows from 0 to " + std::to_string(kMaxCardRounds) + ", not " +
                        a.rows};
        request.card_rows = std::stoi(a.rows);
    }
    CheckOutputIsNotTheDataFile(a);
    if (a.format == "html" && !kind->write_html) throw Usage{"the " + std::string(kind->name) + " report has no html form"};

    std::unique_ptr<Session> s = OpenSession(a, err);
    if (!s) return 1;
    App& app = s->app;

    std::optional<std::string> bytes =
        a.format == "html" ? kind->write_html(app, request) : ListingBytes(app, *kind, request);
    if (!bytes) {
        err << "brevanto: " << app.t.message_line << "\n";
        return 1;
    }
    if (a.format == "text") *bytes = ListingToText(*bytes);
    return Emit(*bytes, a.output, out, err);
}

}  // namespace

bool IsCommandLineMode(std::string_view first) {
    return first == "export" || first == "report" || first == "--help" || first == "-h" || first == "--version";
}

std::string HelpText() {
    return "usage: brevanto [--profile FILE]\n"
           "       brevanto --keys SCRIPT [--screen-out FILE] [--attr-out FILE] [--seed N]\n"
           "       brevanto export trf DATAFILE [--profile FILE] [-o FILE]\n"
           "       brevanto report KIND DATAFILE [--tiebreak LETTERS] [--rows N]\n"
           "                [--format listing|text|html] [--profile FILE] [-o FILE]\n"
           "       brevanto --help | --version\n"
           "\n"
           "Swiss-system chess tournament director (US Chess rules), 80 x 25 text screen.\n"
           "\n"
           "Modes:\n"
           "  (no command)     the interactive program on this terminal (80 x 25 or more)\n"
           "  --profile FILE   start with the options of FILE instead of swiss.pro\n"
           "  --keys SCRIPT    the program on an invisible screen, keys read from SCRIPT\n"
           "                   (a file, or - for standard input); --screen-out and\n"
           "                   --attr-out write its snapshots, --seed N fixes the coin toss\n"
           "  export trf       the tournament as a TRF-16 file (FIDE's Tournament Report\n"
           "                   File, 2016 layout)\n"
           "  report KIND      a report of the data file; KIND is one of\n"
           "                   " + KindNames() + "\n"
           "                   (alpha: the current round's alphabetical pairings list;\n"
           "                   cards: a pairing card for every player)\n"
           "\n"
           "Report options:\n"
           "  --tiebreak LETTERS the standings' tie breaks: N none (the default),\n"
           "                     H Harkness/median, M modified median, S Solkoff,\n"
           "                     C cumulative, A average opposition,\n"
           "                     P performance of opposition, O opposition cumulative;\n"
           "                     several separated by commas (M,S,C,O) break ties in\n"
           "                     that order, one column each, named under the heading\n"
           "  --rows N           the pairing cards' round rows, 0 to 24 (default: the\n"
           "                     rounds paired so far, at least 1); no form-feed padding\n"
           "  --format listing   byte for byte the interactive dump to a text file\n"
           "                     (code page 437, CR LF)\n"
           "  --format text      the same listing in UTF-8, LF line ends, no form feeds\n"
           "                     (the default)\n"
           "  --format html      a self-contained web page with the same figures\n"
           "                     (not for cards)\n"
           "  -o FILE            write FILE, replaced whole and never half-written;\n"
           "                     without it, standard output\n"
           "  --profile FILE     (export and report) the options of FILE instead of\n"
           "                     swiss.pro in the current directory, read when it is\n"
           "                     there; the page length, page ejection, spacing and\n"
           "                     the other settings shape the listings as in the\n"
           "                     interactive program, while the title and time\n"
           "                     controls come from the data file, as F4 takes them\n"
           "\n"
           "DATAFILE is any file Brevanto saves (F3), such as open.reg or open.3c.\n"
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
           "  swiss.pro         the options profile read at start-up and by export and\n"
           "                    report (current directory)\n"
           "  NAME.reg          the data file as saved after registration; NAME.3c and\n"
           "  NAME.3a           after round 3 is complete and after it is paired\n"
           "  club.txt          the club list of Ctrl-F1 in the registration form\n"
           "  brevanto-recovery.dat\n"
           "                    the unsaved data of a run that ended (current\n"
           "                    directory; retrieve it with F4)\n"
           "  " BREVANTO_DATADIR "/brevintr.doc\n"
           "                    the introduction (F1)\n"
           "\n"
           "Exit codes: 0 success; 1 a data file that cannot be read, a report with\n"
           "nothing to show or an output that cannot be written (with the reason);\n"
           "2 a usage error, or a profile that is missing, unreadable or stops the\n"
           "reader.  More: man brevanto\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw Usage{"no command"};
        const std::string& command = args[0];
        if (command == "--help" || command == "-h") {
            if (args.size() > 1) throw Usage{"--help takes nothing after it"};
            out << HelpText();
            return 0;
        }
        if (command == "--version") {
            if (args.size() > 1) throw Usage{"--version takes nothing after it"};
            out << "brevanto " BREVANTO_VERSION "\n";
            return 0;
        }
        if (command == "export") return ExportCommand(args, out, err);
        if (command == "report") return ReportCommand(args, out, err);
        throw Usage{"unknown command " + command};
    } catch (const Usage& usage) {
        err << "brevanto: " << usage.message << " (brevanto --help)\n";
        return 2;
    }
}

}  // namespace brevanto
