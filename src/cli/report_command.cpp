// brevanto report KIND DATAFILE [--tiebreak LETTER] [--rows N] [--format
// listing|text|html] [-o FILE] [--profile FILE]: one report of the data
// file, as the interactive dump writes it or as a web page.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/reports.h"
#include "cli/session.h"
#include "reports/pairing_cards.h"
#include "standings/tie_breaks.h"

namespace brevanto {

// Declared ahead of its definition because Run names it in a usage message, while the definition
// at the end of the file needs Run, Help and kOptions first.
extern const Command kReportCommand;

namespace {

const Option kTieBreakOption{"--tiebreak", "", "LETTERS",
                             "the standings' tie breaks: N none (the default),\n"
                             "H Harkness/median, M modified median, S Solkoff,\n"
                             "C cumulative, A average opposition,\n"
                             "P performance of opposition, O opposition cumulative;\n"
                             "several separated by commas (M,S,C,O) break ties in\n"
                             "that order, each method as it is alone, one column\n"
                             "each headed by its letter and the chain named under\n"
                             "the heading as the tie-break menu does; N only alone,\n"
                             "no letter twice"};

const Option kRowsOption{"--rows", "", "N",
                         "the pairing cards' round rows, 0 to 24 (default: the\n"
                         "rounds paired so far, at least 1); no form-feed padding,\n"
                         "as when the pad question is answered no: where two cards\n"
                         "fit on a page a form feed still ends each sheet of two"};

constexpr std::array kFormats{
    Choice{"listing",
           "byte for byte the interactive dump to a text file\n"
           "(code page 437, CR LF, form feeds when page ejection\n"
           "is on)"},
    Choice{"text",
           "the same listing in UTF-8, LF line ends, no form feeds\n"
           "(the default)"},
    Choice{"html",
           "a self-contained web page with the same figures (no\n"
           "scripts, no outside files, a print style sheet for\n"
           "letter and A4 paper); not for cards"},
};
const Option kFormatOption{"--format", "", "", "", kFormats, "format"};

// Holds addresses, so the array can be constexpr although the options are objects built at run
// time and kOutputOption is defined in another source file.
constexpr std::array<const Option*, 4> kOptions{&kTieBreakOption, &kRowsOption, &kFormatOption, &kOutputOption};

// Reads the names from the ReportKinds table, so the help and both kind errors follow the table
// without an edit here.
std::string KindNames() {
    std::string names;
    for (const ReportKind& kind : ReportKinds()) names += (names.empty() ? "" : ", ") + std::string(kind.name);
    return names;
}

std::string Help() {
    return "a report of the data file; KIND is one of\n" + KindNames() +
           "\n"
           "(pairings: the current round; teams: team totals of a team\n"
           "tournament; alpha: the current round's alphabetical\n"
           "pairings list; cards: a pairing card for every player).\n"
           "The answers the interactive questions default to are\n"
           "taken: complete standings sorted by score, the whole team";
}

// Works from the cheap checks to the costly ones. A wrong argument throws Usage before the data
// file is read; from OpenSession on, a failing event is reported on `err` with exit code 1.
int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    if (invocation.positional.empty()) throw Usage{"report needs a kind: " + KindNames()};
    const std::string& kind_name = invocation.positional[0];
    // Looked up before the arguments are counted, so an unknown kind given without a data file is
    // named in the error instead of getting the general usage line.
    const ReportKind* kind = FindReportKind(kind_name);
    if (!kind) throw Usage{"unknown report kind " + kind_name + " (one of " + KindNames() + ")"};
    if (invocation.positional.size() != 2) throw Usage{"usage: " + UsageLine(kReportCommand)};
    const std::string& data_file = invocation.positional[1];
    const std::string format = invocation.Given(kFormatOption) ? invocation.Value(kFormatOption) : "text";
    ReportRequest request;
    if (invocation.Given(kTieBreakOption)) {
        const std::string& tie_breaks = invocation.Value(kTieBreakOption);
        // The kind is checked before the letters, so --tiebreak with another report is refused as
        // such even when its letters are wrong too. Without the option the request keeps its "N".
        if (!kind->takes_tie_break) throw Usage{"--tiebreak applies to the standings only"};
        std::optional<std::string> methods = ParseTieBreakChain(tie_breaks);
        if (!methods)
            throw Usage{"unknown tie breaks " + tie_breaks + " (letters of " + std::string(kTieBreakMethods) +
                        " separated by commas, none twice, N alone)"};
        request.tie_breaks = *methods;
    }
    if (invocation.Given(kRowsOption)) {
        const std::string& rows = invocation.Value(kRowsOption);
        if (!kind->takes_card_rows) throw Usage{"--rows applies to the pairing cards only"};
        // TwoDigitNumber gives nothing for "-1", "007" or "abc", so a number that arrives here is
        // 0 to 99 and only the upper bound is left to test. An absent option leaves card_rows at
        // -1, which keeps it apart from a given 0.
        std::optional<int> n = TwoDigitNumber(rows);
        if (!n || *n > kMaxCardRounds)
            throw Usage{"--rows takes a number of round rows from 0 to " + std::to_string(kMaxCardRounds) + ", not " +
                        rows};
        request.card_rows = *n;
    }
    // This check and the html one come before OpenSession, so neither refusal costs a read. The
    // html one also guards the call through write_html below, which is null for a kind without a
    // page.
    CheckOutputIsNotTheDataFile(invocation, data_file);
    if (format == "html" && !kind->write_html)
        throw Usage{"the " + std::string(kind->name) + " report has no html form"};

    std::unique_ptr<Session> s = OpenSession(invocation, data_file, err);
    if (!s) return 1;
    // A reference into the session: `s` owns the tournament and must outlive each use of `app`.
    App& app = s->app;

    std::optional<std::string> bytes =
        format == "html" ? kind->write_html(app, request) : ListingBytes(app, *kind, request);
    // Either form that yields nothing has left its reason in message_line.
    if (!bytes) {
        err << "brevanto: " << app.t.message_line << "\n";
        return 1;
    }
    // The text is written as it is converted, never whole in memory.
    if (format == "text")
        return EmitPieces(
            [&bytes](const std::function<bool(std::string_view)>& write) {
                // The lambda borrows `bytes`, which lives until EmitPieces has returned. A false
                // from `write` ends the conversion early.
                return ListingToTextPieces(*bytes, write);
            },
            invocation, out, err);
    // Pages and listings go out unchanged, so a listing keeps its code page 437 bytes and its CR
    // LF.
    return Emit(*bytes, invocation, out, err);
}

}  // namespace

extern const Command kReportCommand{"report", "", "KIND DATAFILE", Help, kOptions, Run};

}  // namespace brevanto
