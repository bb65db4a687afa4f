// The one test assertion of a valid tournament: the program's own validity
// check, its reason shown on failure.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/tournament.h"

namespace brevanto::testing {

inline void ExpectInvariants(const Tournament& t) {
    std::string why;
    EXPECT_TRUE(CheckInvariants(t, &why)) << why;
}

}  // namespace brevanto::testing
