// brevanto explain DATAFILE [--format text|html] [--coin-toss H|L] [-o FILE]
// [--profile FILE]: the round after the file's last complete one paired in
// memory as F5's fully automatic pairing would, and why each board and bye
// came out as it did. Nothing is saved.
#include <array>
#include <cctype>
#include <ostream>

#include "cli/command.h"
#include "cli/explain_output.h"
#include "cli/session.h"
#include "files/data_file.h"
#include "files/profile.h"
#include "pairing/explanation.h"
#include "pairing/replay.h"
#include "pairing/round.h"
#include "platform/files.h"

namespace brevanto {

extern const Command kExplainCommand;

namespace {

constexpr std::array kFormats{
    Choice{"text", "(explain) plain sentences in UTF-8, one block per\nboard (the default)"},
    Choice{"html", "(explain) the same sentences as a self-contained web\npage"},
};
const Option kFormatOption{"--format", "", "", "", kFormats, "format"};

constexpr std::array kCoinTosses{
    Choice{"H", "(explain, first round only, where it is needed) the\nhigher-rated player won the coin toss"},
    Choice{"L", "(explain, first round only) the lower-rated player won\nthe coin toss"},
};
// The data file keeps no coin toss; the first round needs the answer.
const Option kCoinTossOption{"--coin-toss", "", "", "", kCoinTosses, "coin toss"};

constexpr std::array<const Option*, 3> kOptions{&kFormatOption, &kCoinTossOption, &kOutputOption};

// Where the options came from, for the top of the explanation.
std::string SettingsSource(const Invocation& invocation) {
    if (!invocation.profile.empty()) return "the profile " + invocation.profile;
    return FileExists(kStartupProfile) ? std::string("the profile ") + kStartupProfile : "the default options";
}

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    if (invocation.positional.size() != 1) throw Usage{"usage: " + UsageLine(kExplainCommand)};
    const std::string& data_file = invocation.positional[0];
    CheckOutputIsNotTheDataFile(invocation, data_file);
    std::unique_ptr<Session> s = OpenSession(invocation, data_file, err);
    if (!s) return 1;
    Tournament& t = s->t;
    PairingRefusal refusal = CheckAndPrepareRound(t);
    if (refusal != PairingRefusal::kNone) {
        err << "brevanto: " << data_file << ": " << RefusalMessage(refusal) << "\n";
        return 1;
    }
    // The data file keeps no coin toss: the first round cannot be paired
    // without the director's answer, and a later one has no use for it.
    const bool coin_given = invocation.Given(kCoinTossOption);
    if (t.rounds_complete == 0 && !coin_given)
        throw Usage{"the first round needs the coin toss: --coin-toss H or --coin-toss L"};
    if (t.rounds_complete > 0 && coin_given) throw Usage{"--coin-toss applies to the first round only"};
    const char coin = coin_given ? invocation.Value(kCoinTossOption)[0] : ' ';
    PairingTrace trace;
    if (!PairPreparedRound(t, HandRound{}, coin, &trace)) {
        err << "brevanto: " << ReadErrorMessage(ReadStatus::kOutOfMemory) << "\n";
        return 1;
    }
    const Explanation x = Explain(t, trace);
    const std::string from = SettingsSource(invocation);
    const bool html = invocation.Given(kFormatOption) && invocation.Value(kFormatOption) == "html";
    return Emit(html ? ExplanationPage(x, from) : ExplanationText(x, from), invocation, out, err);
}

}  // namespace

extern const Command kExplainCommand{"explain",
                                     "",
                                     "DATAFILE",
                                     [] {
                                         return std::string(
                                             "pair the round after the data file's last complete one\n"
                                             "in memory, as F5's fully automatic pairing would, and tell\n"
                                             "why: the settings it paired with, the score groups in\n"
                                             "pairing order, then for every board how it was made (the\n"
                                             "group's split kept, a colour transposition or one the\n"
                                             "rating limit refused, a float, a remedy or the last\n"
                                             "resort and the restriction behind it), each player's\n"
                                             "colours and what he is due, the bye and the rule that\n"
                                             "chose him, and the pairing note. Nothing is saved; a\n"
                                             "round that cannot be paired yet exits with 1");
                                     },
                                     kOptions,
                                     Run};

}  // namespace brevanto
