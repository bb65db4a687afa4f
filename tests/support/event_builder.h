// Events "after round N" for the tests, built in one of two ways:
// - played: a round is paired as the director pairs it by hand (every board
//   and bye given in the make-pairings dialogue, the engine left with
//   nobody or with whoever remains), then its results are entered and the
//   results screen left, all through the program's own functions, so the
//   state is what the program itself would hold;
// - raw: round entries, scores and counters written as given, for states
//   the activities never make on their own (one-sided entries, codes typed
//   over in the revision form, double-blitz points set by hand).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "pairing/engine.h"
#include "pairing/round.h"
#include "results/result_entry.h"
#include "support/test_support.h"

namespace brevanto::testing {

// The results-screen key that gives White `white_points` half points (a
// double-blitz round gives 0..4).
inline ResultKey WhiteKeyFor(bool double_blitz, int white_points) {
    if (double_blitz && white_points == 4) return ResultKey::kDoubleWin;
    if (double_blitz && white_points == 3) return ResultKey::kWinDraw;
    return white_points == 2 ? ResultKey::kWin : white_points == 1 ? ResultKey::kDraw : ResultKey::kLoss;
}

class EventBuilder {
public:
    explicit EventBuilder(Tournament& t) : t_(t) {}

    int Player(const std::string& name, int rating, const std::string& team = "   ", int kind = 0) {
        int p = AddPlayer(t_, name, rating, team);
        t_.P(p).kind_code = static_cast<std::uint8_t>(kind);
        return p;
    }

    // --- Played rounds ---

    struct HandBoard {
        int white;
        int black;
    };
    struct HandBye {
        int player;
        int value;  // half points: 2 B, 1 H, 0 U
    };

    // Pairs round R + 1 as the make-pairings dialogue does with pairings
    // and byes given by hand: the checks (without the rating sort, so the
    // test's ranks stay), the boards in the order given, the byes, then the
    // rest of the dialogue (the engine pairs whoever is left, boards are
    // numbered from 1, byes go behind the games, the round counter moves
    // on). False when the round may not be paired or a hand step is refused.
    bool PairByHand(const std::vector<HandBoard>& boards, const std::vector<HandBye>& byes = {}) {
        const std::uint8_t auto_resort = t_.options.auto_resort;
        t_.options.auto_resort = 0;
        const PairingRefusal why = CheckAndPrepareRound(t_);
        t_.options.auto_resort = auto_resort;
        if (why != PairingRefusal::kNone) return false;
        auto s = std::make_unique<PairingDialogueState>();  // too large for the stack
        BeginDialogue(t_, *s);
        t_.board_numbers = 1;
        bool given = true;
        for (const HandBoard& b : boards) given = GiveHandPairing(t_, *s, b.white, b.black) && given;
        for (const HandBye& b : byes) given = GiveHandBye(t_, *s, b.player, b.value) && given;
        CompletePairing(t_, *s);
        return given;
    }

    // A round seated board by board, for tests that place boards where the
    // dialogue's numbering would not (a board number of their own, none at
    // all) or open a round while the last one still has results out:
    // OpenRoundToSeat opens round R + 1 as the dialogue does (its undo
    // taken and dropped) and moves the round counter on; SeatBoard and
    // SeatBye then give each board as the hand steps do.
    void OpenRoundToSeat() {
        OpenRoundForEngine();
        FinishRound(t_);
        t_.message_line.clear();  // the dialogue's "Pairs set.", not the state's
        t_.board_count = 0;
        t_.round_complete = 0;
    }
    // The round R + 1 opened as the dialogue opens it before the engine runs
    // (its undo taken and dropped), R being the current round taken as
    // complete whatever its results.
    void OpenRoundForEngine() {
        t_.rounds_complete = t_.current_round;
        t_.pairing_open = 0;
        // The dialogue's state is scratch here; one per thread, kept, so a
        // benchmark that opens rounds times no allocation of it.
        thread_local std::unique_ptr<PairingDialogueState> s(new PairingDialogueState());
        BeginDialogue(t_, *s);
        OpenRound(t_, *s);
    }
    // After the engine: byes behind the games and the round counter moved
    // on, as the dialogue finishes a round.
    void FinishEngineRound() {
        MoveByesToEnd(t_);
        FinishRound(t_);
    }

    // White - black on the next board of the table, numbered `number`
    // (0 = none); returns the board.
    int SeatBoard(int white, int black, int number = 0) {
        MakeBoard(t_, white, black);
        return Seated(number);
    }
    // A bye of `value` half points for `player`, booked as the bye rules
    // book it; returns its board.
    int SeatBye(int player, int value) {
        GiveBye(t_, player, value);
        return Seated(0);
    }

    // The result of the current round's board `board` (an index into
    // t.pairing) as typed on the results screen for its white player.
    bool Result(int board, ResultKey white_key) { return RecordResult(t_, board, kWhiteSide, white_key); }

    // The board (index into t.pairing) of the current round where `white`
    // plays White; 0 when there is none.
    int BoardOf(int white) const {
        for (int b = 1; b <= t_.board_count; ++b)
            if (t_.pairing[b].white == white && t_.pairing[b].black > 0) return b;
        return 0;
    }

    // Leaves the results screen: the round counts as complete once every
    // result is in.
    void LeaveResultsScreen() { LeaveResults(t_); }

    // One board of a round to play: white's result 'W', 'D' or 'L'; a bye
    // has black = kByeMarker and result 'B', 'H' or 'U'.
    struct Game {
        int white;
        int black;
        char result;
    };

    // Plays round R + 1 whole: `games` paired by hand (byes given in the
    // dialogue), every game's result entered, the results screen left.
    // False when the round could not be paired as given.
    bool PlayRound(const std::vector<Game>& games) {
        std::vector<HandBoard> boards;
        std::vector<HandBye> byes;
        for (const Game& g : games) {
            if (g.black == kByeMarker)
                byes.push_back({g.white, g.result == 'B' ? 2 : g.result == 'H' ? 1 : 0});
            else
                boards.push_back({g.white, g.black});
        }
        if (!PairByHand(boards, byes)) return false;
        bool entered = true;
        for (const Game& g : games) {
            if (g.black == kByeMarker) continue;
            const int points = g.result == 'W' ? 2 : g.result == 'D' ? 1 : 0;
            entered = Result(BoardOf(g.white), WhiteKeyFor(false, points)) && entered;
        }
        LeaveResultsScreen();
        return entered;
    }

    // --- Raw entries ---

    // One side of a round, written as given: player p met `opponent` (0 for
    // none) with code and colour; points from the code (as in a normal
    // event) unless given. Nothing else changes.
    void RawEntry(int r, int p, int opponent, char code, int color = 0, int points = -1) {
        RoundEntry& e = t_.P(p).rounds[r];
        e.opponent = static_cast<std::int16_t>(opponent);
        e.opponent_rating = opponent > 0 ? t_.P(opponent).rating : 0;
        e.color = static_cast<std::int16_t>(color);
        e.result_code = code;
        e.points = static_cast<std::int16_t>(points >= 0 ? points : PointsOf(code, false));
    }
    // Both sides of a game, raw: white's code and black's code (W/L, D/D,
    // X/F, double blitz &/D, $/L, W/W; blank for a result not yet in).
    void RawGame(int r, int white, int black, char white_code, char black_code) {
        RawEntry(r, white, black, white_code, +1);
        RawEntry(r, black, white, black_code, -1);
    }
    // A bye or a missed round, raw: B, H or U.
    void RawBye(int r, int p, char code) { RawEntry(r, p, 0, code); }

    // After raw entries: sets the round counters and every player's running
    // scores through `current_round` (Score includes the round in progress).
    void RawFinish(int rounds_complete, int current_round) {
        t_.rounds_complete = static_cast<std::int16_t>(rounds_complete);
        t_.current_round = static_cast<std::int16_t>(current_round);
        t_.round_complete = rounds_complete == current_round;
        t_.pairing_open = rounds_complete != current_round;
        for (int p = 1; p <= t_.player_count; ++p) {
            PlayerRecord& pr = t_.P(p);
            int sum = 0;
            for (int r = 1; r <= current_round; ++r) {
                sum += pr.rounds[r].points;
                pr.score_after_round[r] = static_cast<std::int16_t>(sum);
            }
            pr.score = static_cast<std::int16_t>(sum);
        }
    }

private:
    int Seated(int number) {
        const int b = t_.next_board - 1;
        t_.pairing[b].board_number = static_cast<std::int16_t>(number);
        t_.board_count = static_cast<std::int16_t>(b);
        return b;
    }

    Tournament& t_;
};


}  // namespace brevanto::testing
