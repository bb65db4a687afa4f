// The small event the listing tests print: five players of three teams,
// three rounds with a forfeit, byes and a missed round, and optionally a
// fourth round paired with one result in.
#pragma once

#include "support/event_builder.h"

namespace brevanto::testing {

inline void BuildSmallEvent(Tournament& t, bool fourth_round_in_progress = false) {
    EventBuilder b(t);
    t.tournament_title = "Spring Open";
    t.file_base_name = "spring";
    b.Player("Adams, Ann", 1850, "AAA");
    b.Player("Baker, Bob", 1720, "BBB");
    b.Player("Clark, Cy", 1600, "AAA");
    b.Player("Dunn, Dee", 0, "BBB");
    b.Player("Evans, Eve", 1500, " CC", kEstimatedRating);
    t.P(1).uscf_id = "12345678";
    t.P(2).uscf_id = "87654321";
    // Round 1: 1-3 1-0, 4-2 draw, 5 a full-point bye.
    b.RawGame(1, 1, 3, 'W', 'L');
    b.RawGame(1, 4, 2, 'D', 'D');
    b.RawBye(1, 5, 'B');
    // Round 2: 5-1 0-1, 2-3 forfeit win for 2, 4 a half-point bye.
    b.RawGame(2, 5, 1, 'L', 'W');
    b.RawGame(2, 2, 3, 'X', 'F');
    b.RawBye(2, 4, 'H');
    // Round 3: 1-2 draw, 3-4 1-0, 5 missed the round.
    b.RawGame(3, 1, 2, 'D', 'D');
    b.RawGame(3, 3, 4, 'W', 'L');
    b.RawBye(3, 5, 'U');
    int rounds = 3;
    if (fourth_round_in_progress) {
        // Round 4: 1-4 1-0 entered, 2-5 pending, 3 a half-point bye.
        b.RawGame(4, 1, 4, 'W', 'L');
        b.RawGame(4, 2, 5, ' ', ' ');
        b.RawBye(4, 3, 'H');
        rounds = 4;
    }
    b.RawFinish(3, rounds);
}

}  // namespace brevanto::testing
