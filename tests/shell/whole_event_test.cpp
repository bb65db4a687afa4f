// A whole event through the real keys of the main menu: nine players
// registered (an estimated and an unrated rating among them), three rounds
// paired and entered, the data file saved after round 2, the pairings,
// standings and cross table written to text files, and the file retrieved
// and round 3 paired again from it.
#include <gtest/gtest.h>

#include "files/data_file.h"
#include "support/nine_player_event.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

namespace event = nine_player_event;

// The nine players' event, saved after round 2; round 3's pairings, the
// final standings and the cross table written to text files; then back to
// the saved file (without saving the finished event), and round 3 paired
// again from it.
std::string EventScript() {
    return std::string(event::kRegister) + event::kRound1 + event::kRound2 + "<F3>event.2c<Enter>" +
           event::kPairRound3 + "<S-F8>Tround3.txt<Enter>" + event::kRound3Results +
           "<S-F9>Tfinal.txt<Enter>S<S-F7>Tcross.txt<Enter>" + "<F4>nevent.2c<Enter>" + event::kPairRound3 +
           "<S-F8>Tagain.txt<Enter><Esc>y";
}

const char* const kFinalStandings =
    "\r\n\r\n                                        \r\n\r\n"
    "                               Standings : event\r\n\r\n\r\n"
    "    Name                rtng rd 1  rd 2  rd 3   TOT Brks\r\n\r\n"
    "  1 Greta...............1600 W  9  W  4  D  2   2.5  4.5\r\n"
    "  2 Hugo................1500 B---  W  6  D  1   2.5  3.5\r\n"
    "  3 Felix...............1700 D  7  W  8  W  6   2.5  2.5\r\n"
    "  4 Ivan................unr. W  5  L  1  W  9   2.0  4.5\r\n"
    "  5 Dmitri..............1800 L  4  B---  W  7   2.0  3.0\r\n"
    "  6 Anna................2100 W  8  L  2  L  3   1.0  5.0\r\n"
    "  7 Boris...............2000 D  3  D  9  L  5   1.0  4.5\r\n"
    "  8 Elena...............unr. L  6  L  3  B---   1.0  3.5\r\n"
    "  9 Clara...............1900 L  1  D  7  L  4   0.5  5.5\r\n";

class WholeEvent : public InTempDir {};

TEST_F(WholeEvent, RegisterPairEnterSaveReportRetrieve) {
    Harness h(EventScript(), 5);
    auto snaps = h.RunProgramToEnd();
    Tournament& t = h.app.t;

    // The event ran to its end and quit from the menu.
    std::string blank;
    for (int i = 0; i < 25; ++i) blank += std::string(80, ' ') + "\n";
    EXPECT_EQ(snaps.back(), blank);

    // The final standings, byte for byte (Solkoff tie breaks).
    std::string final_standings = ReadFile("final.txt");
    EXPECT_EQ(final_standings, kFinalStandings);
    for (const char* name : {"Anna", "Boris", "Clara", "Dmitri", "Elena", "Felix", "Greta", "Hugo", "Ivan"})
        EXPECT_NE(ReadFile("cross.txt").find(name), std::string::npos) << name;

    // Round 3 paired again from the retrieved file comes out as it did the
    // first time.
    std::string first = ReadFile("round3.txt");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ReadFile("again.txt"), first);

    // The retrieved tournament is the one saved after round 2, now with
    // round 3 paired: 9 players, rounds 1 and 2 complete.
    EXPECT_EQ(t.player_count, 9);
    EXPECT_EQ(t.rounds_complete, 2);
    EXPECT_EQ(t.current_round, 3);
    std::string why;
    EXPECT_TRUE(CheckInvariants(t, &why)) << why;

    // What was saved reads back and saves again to the very same bytes.
    std::string saved = ReadFile("event.2c");
    auto copy = NewTournament();
    ASSERT_EQ(DecodeDataFile(saved, *copy).status, ReadStatus::kOk);
    EXPECT_EQ(EncodeDataFile(*copy), saved);
    EXPECT_EQ(copy->rounds_complete, 2);
    EXPECT_EQ(copy->P(1).name.Str(), "Anna");
    // Elena's estimate is kept as such, Ivan is unrated.
    int estimated = 0, unrated = 0;
    for (int r = 1; r <= copy->player_count; ++r) {
        if (copy->P(r).EstimatedRating()) ++estimated;
        if (copy->P(r).rating == 0) ++unrated;
    }
    EXPECT_EQ(estimated, 1);
    EXPECT_EQ(unrated, 1);
}

}  // namespace
}  // namespace brevanto::testing
