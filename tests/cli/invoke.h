// One command of the command line run in the test's process, its exit code
// and both output streams kept.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace brevanto::testing {

struct Outcome {
    int code;
    std::string out, err;
};

inline Outcome Invoke(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace brevanto::testing
