// brevanto export trf DATAFILE [--rounds N] [-o FILE] [--profile FILE]: the
// tournament as a TRF-16 file.
#include <algorithm>
#include <array>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/session.h"
#include "cli/trf_export.h"

namespace brevanto {

// A const at namespace scope is local to its file unless it is declared extern, and the table in
// commands.cpp links to this one. Declaring it ahead also lets Run name it in the usage message,
// while the definition at the end needs Run.
extern const Command kExportTrfCommand;

namespace {

const Option kRoundsOption{"--rounds", "", "N",
                           "the event's number of rounds for the XXR line, which a\n"
                           "pairing program needs before it pairs: from the rounds\n"
                           "paired so far to 14 (default: the rounds paired so far\n"
                           "plus one, the round a pairing program pairs next)"};

// Only addresses are kept, which are constants even though the options themselves are not
// constexpr. --help tells options apart by address, so sharing kOutputOption gives it one entry
// for the commands that use it.
constexpr std::array<const Option*, 2> kOptions{&kRoundsOption, &kOutputOption};

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    if (invocation.positional.size() != 1) throw Usage{"usage: " + UsageLine(kExportTrfCommand)};
    const std::string& data_file = invocation.positional[0];
    // Runs before the session is opened and before Emit, so a clash ends the command ahead of any
    // output.
    CheckOutputIsNotTheDataFile(invocation, data_file);
    std::unique_ptr<Session> s = OpenSession(invocation, data_file, err);
    if (!s) return 1;
    int rounds = DefaultTrfRounds(s->t);
    if (invocation.Given(kRoundsOption)) {
        // The event can't have fewer rounds than those already paired.
        const std::string& text = invocation.Value(kRoundsOption);
        // A current_round of 0 still gives a floor of 1. With 5 rounds paired the range is 5 to
        // kMaxRounds: 4 is refused and 5 is accepted. Text that TwoDigitNumber cannot read gets
        // the same message.
        const int least = std::max<int>(s->t.current_round, 1);
        std::optional<int> n = TwoDigitNumber(text);
        if (!n || *n < least || *n > kMaxRounds)
            throw Usage{"--rounds takes the number of rounds, " + std::to_string(least) + " to " +
                        std::to_string(kMaxRounds) + " here, not " + text};
        rounds = *n;
    }
    // The whole file is built as a string before Emit is called, so a failure up to here leaves no
    // partial output.
    return Emit(ExportTrf(s->t, rounds), invocation, out, err);
}

}  // namespace

extern const Command kExportTrfCommand{"export trf",
                                       "",
                                       "DATAFILE",
                                       [] {
                                           return std::string(
                                               "the tournament as a TRF-16 file (FIDE's Tournament Report\n"
                                               "File, 2016 layout): the title, the counts of players and\n"
                                               "rated players, the type, the time controls and the number\n"
                                               "of rounds, then one line per player in rank order with his\n"
                                               "points, his place and each complete round's opponent,\n"
                                               "colour and result; UTF-8, its columns counted in\n"
                                               "characters. A withdrawn player has a zero-point bye\n"
                                               "(0000 - Z, a known absence) in the round after the last\n"
                                               "complete one, so a pairing program leaves him out");
                                       },
                                       kOptions,
                                       Run};

}  // namespace brevanto
