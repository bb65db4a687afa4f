// What `brevanto serve` and `brevanto publish` share: the options that shape
// the pages (the folder, the tie breaks, the profile's report options),
// parsed from the command's own table, so that brevanto-serve, which
// `serve` hands over to, reads its arguments with the very parser and
// tables --help documents.
#pragma once

#include <span>
#include <string>

#include "cli/command.h"
#include "cli/site.h"

namespace brevanto {

extern const Command kServeCommand;    // cli/serve_command.cpp
extern const Command kPublishCommand;  // cli/publish_command.cpp

// --tiebreak M,S,C,O for the live pages' standings.
extern const Option kSiteTieBreakOption;

// The folder (the first operand, the current folder without one) and the
// site's options from the invocation: the tie breaks (M,S,C,O unless
// given) and the report options of the profile. Throws Usage.
std::string SiteFolder(const Invocation& invocation);
SiteOptions SiteOptionsOf(const Invocation& invocation);

// What the server is asked for.
struct ServeRequest {
    std::string folder;
    int port = 8080;
    std::string bind;  // empty: every interface
    SiteOptions site;
};

// The arguments after "serve" as the serve command parses them. Throws Usage.
ServeRequest ParseServeRequest(std::span<const std::string> args);

}  // namespace brevanto
