// The inputs the data-file fuzz target found, kept in fuzz/seeds/data_file/
// (its seeds too): each is refused, or read and played on to the end with
// every save reading back. Three hold a bye-list entry past ByeCount naming
// a player of a game, in a complete round or one whose file says it is
// being made (PairingOpen with RoundsComplete = CurrentRound): his board
// would be locked for good. One holds a ResultsEntered far above its
// boards, which every result raised until the saved file was refused.
#include <gtest/gtest.h>

#include <string>

#include "files/data_file.h"
#include "platform/files.h"
#include "support/play_on.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

TEST(FuzzFinds, EachIsRefusedOrPlaysOnToTheEnd) {
    int refused = 0;
    for (const char* name : {"data-file-results-entered-unbounded", "data-file-bye-list-past-count-1",
                             "data-file-bye-list-past-count-2", "data-file-round-cannot-complete"}) {
        SCOPED_TRACE(name);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(std::string(BREVANTO_SOURCE_DIR) + "/fuzz/seeds/data_file/" + name,
                                  kMaxDataFileBytes, bytes));
        Tournament read;
        if (DecodeDataFile(bytes, read).status != ReadStatus::kOk) {
            ++refused;
            continue;
        }
        auto live = NewTournament();
        TakeStoredState(*live, read);
        Tournament& t = *live;
        std::string why;
        EXPECT_TRUE(CompleteCurrentRound(t)) << "the current round cannot be completed";
        EXPECT_TRUE(CheckInvariants(t, &why)) << why;
        if (PairNextRound(t) == PairingRefusal::kNone) {
            EXPECT_TRUE(CompleteCurrentRound(t)) << "the next round cannot be completed";
            EXPECT_TRUE(CheckInvariants(t, &why)) << why;
        }
        Tournament back;
        EXPECT_EQ(DecodeDataFile(EncodeDataFile(t), back).status, ReadStatus::kOk);
    }
    // Each breaks a rule of the one validity definition, so the reader
    // refuses them all.
    EXPECT_EQ(refused, 4);
}

}  // namespace
}  // namespace brevanto::testing
