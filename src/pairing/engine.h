// The Swiss pairing engine and the operations the make-pairings dialogue and
// the pairings given by hand share with it. Plain code over the tournament:
// no screen, no keyboard. R is t.rounds_complete; the round being made is
// R + 1.
//
// The parts: score_groups.h (pairing order and the groups), colors.h
// (colour values, who has white), restrictions.h (who may meet), byes.h
// (the odd player's bye).
#pragma once

#include "model/tournament.h"
#include "pairing/trace.h"

namespace brevanto {

// Pairs round R + 1 after the round has been opened: the boards in
// t.pairing, t.next_board, t.board_count, the players' round entries and
// flags, the bye list and t.pairing_note. With a recorder, every decision
// and every board made is noted in it (trace.h); the boards are the same
// with or without one.
void PairRound(Tournament& t, PairingTrace* trace = nullptr);

// Records the game white - black at t.pairing[t.next_board] and advances
// t.next_board; both players become seated in round R + 1 (their round
// entries name each other, white +1, black -1). Nothing is written past
// the table's capacity or for a rank out of range.
void MakeBoard(Tournament& t, int white, int black);

// Records a bye of `value` half points (2, 1 or 0) for round R + 1: the bye
// list, a table entry (Black kByeMarker), the score, HadBye, ResultIn, the
// round mark and the round entry. A full bye list takes no more entries;
// the bye is still recorded everywhere else.
void GiveBye(Tournament& t, int player, int value);

// True when x and y may meet in round R + 1. No side effects.
bool MayPair(const Tournament& t, int x, int y);

}  // namespace brevanto
