// brevanto export trf DATAFILE [-o FILE] [--profile FILE]: the tournament as
// a TRF-16 file.
#include <array>
#include <ostream>

#include "cli/command.h"
#include "cli/session.h"
#include "cli/trf_export.h"

namespace brevanto {

extern const Command kExportTrfCommand;

namespace {

constexpr std::array<const Option*, 1> kOptions{&kOutputOption};

int Run(const Invocation& invocation, std::ostream& out, std::ostream& err) {
    if (invocation.positional.size() != 1) throw Usage{"usage: " + UsageLine(kExportTrfCommand)};
    const std::string& data_file = invocation.positional[0];
    CheckOutputIsNotTheDataFile(invocation, data_file);
    std::unique_ptr<Session> s = OpenSession(invocation, data_file, err);
    if (!s) return 1;
    return Emit(ExportTrf(s->t), invocation, out, err);
}

}  // namespace

extern const Command kExportTrfCommand{"export trf",
                                       "",
                                       "DATAFILE",
                                       [] {
                                           return std::string(
                                               "the tournament as a TRF-16 file (FIDE's Tournament Report\n"
                                               "File, 2016 layout): the title, the counts of players and\n"
                                               "rated players, the type and the time controls, then one\n"
                                               "line per player in rank order with his points, his place\n"
                                               "and each complete round's opponent, colour and result");
                                       },
                                       kOptions,
                                       Run};

}  // namespace brevanto
