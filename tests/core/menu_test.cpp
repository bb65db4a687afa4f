/*
 * Runs the whole program on a scripted key string and checks two captured screens: the title's
 * prompt, then, after one key, the menu without a tournament.
 */
#include <gtest/gtest.h>

#include "core/shell/main_menu.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

TEST(MainMenu, ShowsTitleThenMenu) {
    Harness h("<snap>x<snap>");
    auto snaps = h.RunProgramToEnd();
    ASSERT_GE(snaps.size(), 2u);
    EXPECT_NE(snaps[0].find("Press any key to continue."), std::string::npos) << snaps[0];
    EXPECT_NE(snaps[1].find(" Tournament Name : --none."), std::string::npos) << snaps[1];
}

}  // namespace
}  // namespace brevanto::testing
