// The table of commands. A new command is a file of its own that defines
// its `Command` (see `cli/command.h`) and one line in each of the two lists
// below: its declaration and its place in the table, which is the order
// --help and the man page list the commands in.
#include "cli/command.h"

namespace brevanto {

extern const Command kExportTrfCommand;  // cli/export_trf_command.cpp
extern const Command kExportUscfCommand;  // cli/export_uscf_command.cpp
extern const Command kReportCommand;     // cli/report_command.cpp
extern const Command kExplainCommand;    // cli/explain_command.cpp
extern const Command kCheckCommand;      // cli/check_command.cpp
extern const Command kServeCommand;      // cli/serve_command.cpp
extern const Command kPublishCommand;    // cli/publish_command.cpp
extern const Command kHelpCommand;       // cli/help.cpp
extern const Command kVersionCommand;    // cli/help.cpp

namespace {

constexpr const Command* kCommands[] = {
    &kExportTrfCommand,
    &kExportUscfCommand,
    &kReportCommand,
    &kExplainCommand,
    &kCheckCommand,
    &kServeCommand,
    &kPublishCommand,
    &kHelpCommand,
    &kVersionCommand,
};

}  // namespace

std::span<const Command* const> Commands() { return kCommands; }

}  // namespace brevanto
