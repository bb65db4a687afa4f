// brevanto check BEFORE AFTER [--profile FILE]: the round AFTER holds
// against the program's own pairing of BEFORE, board by board. Exit 0 the
// same, 1 boards differ, 2 anything else.
#include <ostream>
#include <span>

#include "cli/command.h"
#include "cli/session.h"
#include "pairing/check.h"
#include "platform/cp437.h"

namespace brevanto {

// Opens the later file, then the earlier one, has CheckRound pair the earlier afresh and compare,
// and prints the boards that differ. Both files must open before anything is compared, and the
// report is gathered in one string, so a pair of files that cannot be compared leaves standard
// output untouched. The command is declared here because Run names it in its usage error, while
// its definition at the end needs Run.
extern const Command kCheckCommand;

namespace {

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    if (invocation.positional.size() != 2) throw Usage{"usage: " + UsageLine(kCheckCommand)};
    const std::string& before_file = invocation.positional[0];
    const std::string& after_file = invocation.positional[1];
    // Unlike the other commands, every failure but "boards differ" is 2.
    std::unique_ptr<Session> after = OpenSession(invocation, after_file, err);
    if (!after) return 2;
    std::unique_ptr<Session> before = OpenSession(invocation, before_file, err);
    if (!before) return 2;
    const Options options = before->t.options;
    // The options go in before the data file is read, on each call, so whichever tournament
    // CheckRound passes starts from those of BEFORE's session. An empty result from LoadDataFile
    // counts as success.
    LoadTournament load = [&](Tournament& t) {
        t.options = options;
        return LoadDataFile(t, before_file).empty();
    };
    CheckOutcome outcome = CheckRound(load, after->t);
    if (outcome.status == CheckOutcome::Status::kNotComparable) {
        err << "brevanto: " << before_file << " and " << after_file
            << " are not one event one round apart: " << outcome.problem << "\n";
        return 2;
    }
    std::string text;
    for (const std::string& line : outcome.lines) text += Cp437ToUtf8(line) + "\n";
    text += outcome.status == CheckOutcome::Status::kSame ? "Every board is as the program pairs it.\n"
                                                          : "Some boards differ from the program's pairing.\n";
    out << text;
    // A buffered write may fail only when it is flushed, so the stream is tested after this;
    // otherwise lost output could still end with exit code 0 or 1.
    out.flush();
    if (!out) {
        err << "brevanto: cannot write to standard output\n";
        return 2;
    }
    // The status kNotComparable has already returned 2, so whatever is not kSame here means boards
    // that differ.
    return outcome.status == CheckOutcome::Status::kSame ? 0 : 1;
}

}  // namespace

// The option list is empty because ParseArguments and UsageLine add --profile themselves.
extern const Command kCheckCommand{"check",
                                   "",
                                   "BEFORE AFTER",
                                   [] {
                                       return std::string(
                                           "re-pair BEFORE (saved after round R) as explain does and\n"
                                           "list every board of round R + 1 in AFTER (the same event\n"
                                           "saved once that round was paired) that differs, one line\n"
                                           "\"Board N:\" each with AFTER's board number: other\n"
                                           "opponents, an exchange, switched colours, a bye elsewhere.\n"
                                           "AFTER's pairings and byes given by hand are placed first\n"
                                           "and listed as such. Exit 0 the same, 1 boards differ, 2 a\n"
                                           "usage error, a file that cannot be read, or files that\n"
                                           "are not the same event one round apart");
                                   },
                                   std::span<const Option* const>{},
                                   Run};

}  // namespace brevanto
