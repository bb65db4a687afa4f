// A file that reads in can be played on to the end: whatever a retrieved
// event holds in the rounds not yet paired is cleared when such a round is
// opened, so its boards take results and the round completes.
#include <gtest/gtest.h>

#include "files/data_file.h"
#include "file_fixtures.h"
#include "support/play_on.h"

namespace brevanto::testing {
namespace {

TEST(PlayOn, LeftoversInALaterRoundAreClearedWhenItIsPaired) {
    auto saved = MidRoundTournament();
    // Round 4, not yet paired, holds what a damaged file or an old
    // withdrawal can leave there: a forfeit code with points, a colour, an
    // opponent; and an unplayed mark on a player who takes part again.
    for (int r = 1; r <= saved->player_count; ++r) {
        RoundEntry& e = saved->P(r).rounds[4];
        e = {static_cast<std::int16_t>(r % saved->player_count + 1), 1500, 3, -1, 4, r % 2 ? 'F' : 'X'};
        saved->P(r).score_after_round[4] = 40;
    }
    saved->P(8).withdrawn = 0;  // re-entered, his later rounds still marked "U"
    saved->P(8).rounds[4].result_code = 'U';
    saved->new_reentry_count = 1;
    Tournament read;
    ASSERT_EQ(DecodeDataFile(EncodeDataFile(*saved), read).status, ReadStatus::kOk);
    auto live = NewTournament();  // as retrieve does: into a reset tournament
    TakeStoredState(*live, read);
    Tournament& t = *live;

    ASSERT_TRUE(CompleteCurrentRound(t));
    ASSERT_EQ(PairNextRound(t), PairingRefusal::kNone) << t.message_line;
    ASSERT_EQ(t.current_round, 4);
    for (int r = 1; r <= t.player_count; ++r) {
        const RoundEntry& e = t.P(r).rounds[4];
        if (InByeList(t, r)) continue;
        EXPECT_EQ(e.result_code, ' ') << r;
        EXPECT_EQ(e.points, 0) << r;
        EXPECT_EQ(t.P(r).score_after_round[4], t.P(r).score) << r;
    }
    std::string why;
    EXPECT_TRUE(CheckPairingAgreement(t, &why)) << why;

    // Every board takes its result and the round completes.
    EXPECT_TRUE(CompleteCurrentRound(t));
    EXPECT_EQ(t.rounds_complete, 4);
    Tournament back;
    const std::string file = EncodeDataFile(t);
    ASSERT_EQ(DecodeDataFile(file, back).status, ReadStatus::kOk);
    EXPECT_EQ(EncodeDataFile(back), file);
}

}  // namespace
}  // namespace brevanto::testing
