// Round states for the results tests: a round opened for results with
// boards seated and byes given as the pairing dialogue's hand steps leave
// them (through the shared builder), without running the pairing engine.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include "model/tournament.h"
#include "results/activities.h"
#include "support/event_builder.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {

// The round opened and seated through the shared builder (see
// EventBuilder::OpenRoundToSeat, SeatBoard and SeatBye).
inline void OpenTestRound(Tournament& t) { EventBuilder(t).OpenRoundToSeat(); }
inline int Seat(Tournament& t, int white, int black, int number = 0) {
    return EventBuilder(t).SeatBoard(white, black, number);
}
inline int Bye(Tournament& t, int player, int value) { return EventBuilder(t).SeatBye(player, value); }

// Players named "Player 01", "Player 02", ... rated 2000 down by 10.
inline void AddPlayers(Tournament& t, int count) {
    for (int i = 1; i <= count; ++i) {
        std::string name = "Player " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        AddPlayer(t, name, 2000 - 10 * i);
    }
}

// Round 1 of seven players: 1-4, 2-5 and 3-6 on boards 1 to 3 and a
// full-point bye for 7, with the results screen run from key scripts.
struct SevenPlayerRound {
    SevenPlayerRound() {
        AddPlayers(t, 7);
        OpenTestRound(t);
        Seat(t, 1, 4, 1);
        Seat(t, 2, 5, 2);
        Seat(t, 3, 6, 3);
        Bye(t, 7, 2);
    }
    // Runs the results screen with `keys`, then leaves it with Esc.
    void Results(const std::string& keys) {
        h.SetKeys(keys + "<Esc>");
        ASSERT_TRUE(h.Run(RunPairingsAndResults)) << keys;
        std::string why;
        EXPECT_TRUE(CheckInvariants(t, &why)) << why;
    }
    const PlayerRecord& P(int rank) const { return t.P(rank); }
    const RoundEntry& E(int rank) const { return t.P(rank).rounds[t.current_round]; }
    Harness h;
    Tournament& t = *h.tournament;
};

}  // namespace brevanto::testing
