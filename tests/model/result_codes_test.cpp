// The result-code table: every code a derivation can give is found again
// from its kind and points in both kinds of event, so the revise form, the
// byes and the forfeit key cannot pick two codes for one result.
#include <gtest/gtest.h>

#include "model/result_codes.h"

namespace brevanto::testing {
namespace {

TEST(ResultCodes, EachKindAndPointsNameOneCode) {
    for (const ResultCodeMeaning& m : kResultCodes) {
        if (m.kind == ResultKind::kPending) continue;
        EXPECT_EQ(CodeFor(m.kind, m.points), m.code) << m.code;
        EXPECT_EQ(CodeFor(m.kind, m.blitz_points), m.code) << m.code;
        EXPECT_EQ(&MeaningOf(m.code), &m) << m.code;
        EXPECT_TRUE(IsResultCode(m.code)) << m.code;
    }
    // Every result the program stores: 0 to 4 half points of each kind.
    for (ResultKind kind : {ResultKind::kPlayed, ResultKind::kForfeit, ResultKind::kBye})
        for (int points = 0; points <= 4; ++points) EXPECT_NE(CodeFor(kind, points), '\0') << points;
    EXPECT_EQ(CodeFor(ResultKind::kPlayed, 5), '\0');
    // A code outside the table means what a pending result does.
    EXPECT_FALSE(IsResultCode('Q'));
    EXPECT_EQ(MeaningOf('Q').kind, ResultKind::kPending);
    EXPECT_TRUE(IsResultCode('\0'));
    EXPECT_EQ(MeaningOf('\0').kind, ResultKind::kPending);
}

}  // namespace
}  // namespace brevanto::testing
