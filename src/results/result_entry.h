// Result bookkeeping of the current round (N = CurrentRound) as plain code
// over the tournament: recording a result on a board (and re-entering it),
// forfeits, taking a result back, exchanging players between boards, and
// completing the round. The results screen is a thin dialogue over these.
// Boards are indices into t.pairing, sides kWhiteSide / kBlackSide.
#pragma once

#include "model/tournament.h"
#include "results/board_line.h"

namespace brevanto {

// The result keys of the results screen. In a normal tournament only kWin,
// kDraw and kLoss apply; in double blitz all five (a round is two games).
enum class ResultKey {
    kWin,        // W: normal 1-0; double blitz 1 each
    kDraw,       // D: normal draw; double blitz 1/2 - 1 1/2
    kLoss,       // L: normal 0-1; double blitz 0-2
    kDoubleWin,  // Ctrl-W (double blitz): 2-0
    kWinDraw,    // Ctrl-D (double blitz): 1 1/2 - 1/2
};

// The points (half points), result code and mark of the player under the
// cursor and of his opponent for a key; false when the key does not apply
// to the tournament type.
struct ResultBooking {
    int points = 0;
    char code = ' ';
    char mark = ' ';
};

// A round marked unplayed by a withdrawal (no opponent, "U"): the player's
// running score is carried into it unchanged.
bool ScoreCarried(const RoundEntry& e);
// After a result of `round` was entered, corrected or taken back: carries the
// player's Score into ScoreAfterRound of every later round ScoreCarried
// marks, so his running score shows the result there too.
void CarryScoreForward(PlayerRecord& p, int round);

// Counts one result more (`delta` +1) or less (-1) in ResultsEntered, kept
// within 0..board_count: a board's result is counted once, so a count that
// went wrong (a damaged file) cannot grow past what the file may hold.
void CountResult(Tournament& t, int delta);

bool BookingFor(bool double_blitz, ResultKey key, ResultBooking& cursor_player, ResultBooking& opponent);

// The result keys and F do nothing on a locked board: its white player has a
// bye, its game is adjourned in this round, or it carries a bye or forfeit
// code (B, F, H, X, Z). (A pending exchange selection locks every board too;
// the screen checks that.)
bool BoardLocked(const Tournament& t, int board);

// Records the result of `key` for the player on `side` of `board` and his
// opponent: Points, ResultCode, RoundMark, ResultIn, Score and
// ScoreAfterRound[N]. A board that had a result is re-entered (scores start
// again from ScoreAfterRound[N-1]); ResultsEntered counts each board once.
// False, changing nothing, when the board is locked or the key does not apply.
bool RecordResult(Tournament& t, int board, int side, ResultKey key);

// F applies to a board that has a result, is not locked, outside double blitz.
bool MayForfeit(const Tournament& t, int board);
// F on a board that would take it once its result is in (not locked, outside
// double blitz) but has none yet: the screen tells the director to enter the
// result first, so "F then W" is not mistaken for a forfeit.
bool ForfeitWantsResult(const Tournament& t, int board);
// Turns the board's result into a forfeit: white's Points 2 give X / F, 1
// gives Z / Z, 0 gives F / X. Points, scores and marks stay.
void ForfeitBoard(Tournament& t, int board);

// Takes back the result of the game white - black: scores lose the round's
// points, Points 0, codes and marks blank, ResultIn cleared, ResultsEntered
// down by one.
void ClearResult(Tournament& t, int white, int black);

// The player on `side` of `board` may take part in an exchange: a player
// (not the bye marker) who has a bye or no result yet.
bool EligibleForExchange(const Tournament& t, int board, int side);

// Exchanges the selected player (sel_board, sel_side) and the player at
// (board, side), both eligible: their places in the pairing table and their
// colours of round N change hands. When they were not each other's
// opponents, each takes the other's opponent (the old opponents are told),
// and a bye moves with its result data (ResultIn, RoundMark, ResultCode,
// Points, scores) to the player who takes the bye's place.
void ExchangePlayers(Tournament& t, int sel_board, int sel_side, int board, int side);

// Leaving the results screen: RoundComplete from the results-complete test,
// and the round counts as completed (PairingOpen cleared, RoundsComplete up)
// the first time every result is in.
void LeaveResults(Tournament& t);

}  // namespace brevanto
