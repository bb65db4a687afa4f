// The event the side reports are checked on: six players, three complete
// rounds and a fourth paired with no result in yet.
//
//   rank  name         rating            R1        R2        R3        R4
//    1    Lane, Lou    2100              L  5 (B)  D  3 (W)  W  6 (W)  5 (B) board 1
//    2    Baker, Bob   1900              D  4 (W)  D  5 (B)  L  3 (W)  bye
//    3    Clark, Cy    1800              W  6 (W)  D  1 (B)  W  2 (B)  4 (W) board 2
//    4    Dunn, Dee    1700 estimated    D  2 (B)  X  6 (W)  D  5 (B)  3 (B) board 2
//    5    Evans, Eve   1600              W  1 (W)  D  2 (W)  D  4 (W)  1 (W) board 1
//    6    Adams, Ann   unrated           L  3 (B)  F  4 (B)  L  1 (B)  withdrawn
//
// Scores after round 3: Lane 1.5, Baker 1.0, Clark 2.5, Dunn 2.0, Evans 2.0,
// Adams 0.0. Alphabetical order: Adams, Baker, Clark, Dunn, Evans, Lane.
#pragma once

#include "support/event_builder.h"

namespace brevanto::testing {

inline void BuildSideReportEvent(Tournament& t) {
    EventBuilder b(t);
    t.tournament_title = "Spring Open";
    b.Player("Lane, Lou", 2100);
    b.Player("Baker, Bob", 1900);
    b.Player("Clark, Cy", 1800);
    b.Player("Dunn, Dee", 1700, "   ", kEstimatedRating);
    b.Player("Evans, Eve", 1600);
    b.Player("Adams, Ann", 0);
    t.P(5).uscf_id = "12345678";
    t.P(1).fees_memo = "paid $40";
    t.P(3).fees_memo = "owes $20";
    b.RawGame(1, 5, 1, 'W', 'L');
    b.RawGame(1, 2, 4, 'D', 'D');
    b.RawGame(1, 3, 6, 'W', 'L');
    b.RawGame(2, 5, 2, 'D', 'D');
    b.RawGame(2, 1, 3, 'D', 'D');
    b.RawGame(2, 4, 6, 'X', 'F');
    b.RawGame(3, 2, 3, 'L', 'W');
    b.RawGame(3, 5, 4, 'D', 'D');
    b.RawGame(3, 1, 6, 'W', 'L');
    // Round 4, paired with board numbers: Baker has the round's bye, Adams
    // has withdrawn.
    b.RawGame(4, 5, 1, ' ', ' ');
    b.RawGame(4, 3, 4, ' ', ' ');
    b.RawBye(4, 2, 'B');
    t.P(6).withdrawn = 1;
    t.withdraw_count = 1;
    t.board_numbers = 1;
    t.pairing[1] = {5, 1, 1};
    t.pairing[2] = {3, 4, 2};
    t.pairing[3] = {2, kByeMarker, 0};
    t.board_count = 3;
    t.next_board = 4;
    t.bye_list[1] = 2;
    t.next_bye_slot = 2;
    t.bye_count = 1;
    b.RawFinish(3, 4);
    RebuildAlphaOrder(t);
}

}  // namespace brevanto::testing
