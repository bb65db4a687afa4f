// The life of one make-pairings dialogue as plain code over the tournament:
// the checks before a round may be paired, opening the round with its undo
// copies, the byes and pairings given by hand, taking everything back on a
// cancel, and finishing the round after the engine has run (board numbers,
// byes moved behind the games, the round counter and the closing message).
// No screen and no keyboard here; make_pairings.cpp and hand_pairings.cpp are
// the dialogue over it, and the simulator drives it directly.
//
// R below is t.rounds_complete; the round being made is R + 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/tournament.h"
#include "pairing/trace.h"

namespace brevanto {

// A board the director reserves for a player: the player's board gets this
// number whatever his place in the table.
struct BoardAssignment {
    std::int16_t rank = 0;   // not range-checked: a rank nobody has matches no board
    std::int16_t board = 0;  // board number as typed (0..9999)
};

// What opening a round changes in one player, so a cancel can put him back
// exactly (a bye given by hand included: its points, HadBye, ResultIn, the
// round entry).
struct PlayerUndo {
    RoundEntry next_round{};              // his entry of round R + 1
    std::int16_t score = 0;
    std::int16_t score_after_next = 0;    // ScoreAfterRound[R + 1]
    char round_mark = ' ';
    std::uint8_t had_bye = 0;
    std::uint8_t result_in = 0;
    std::uint8_t paired_this_round = 0;
    std::uint8_t director_paired = 0;
};

// The undo of an opened round: everything OpenRound clears or changes, as it
// was, taken in one step and given back in one step by CancelPairings.
struct RoundUndo {
    std::array<BoardPairing, kPairingCapacity + 1> pairing{};
    std::array<std::int16_t, kByeListSize + 1> bye_list{};
    std::int16_t next_bye_slot = 1;
    std::int16_t next_board = 1;
    std::int16_t bye_count = 0;
    std::int16_t results_entered = 0;
    std::int16_t reentry_count = 0;
    std::int16_t new_reentry_count = 0;
    std::string pairing_note;
    std::array<PlayerUndo, kMaxPlayers + 1> players{};  // [1..player_count]
};

// The state of one make-pairings dialogue. Lives only while the dialogue
// runs; nothing in it is saved. Start a fresh one (or BeginDialogue) for
// every dialogue.
struct PairingDialogueState {
    // Board assignments typed by the director, [1..board_assignment_count],
    // in the order given; at most one per board of the table.
    std::array<BoardAssignment, kMaxBoards + 1> board_assignments{};
    int board_assignment_count = 0;
    // The next board number to hand out (the starting board number).
    int next_board_number = 1;

    // The roster has been shown in the list area (it is drawn at most once by
    // the steps that ask for ranks), and the page it shows.
    bool roster_shown = false;
    int roster_page = 1;

    // Settings noted when the dialogue starts, put back by a cancel.
    std::uint8_t noted_board_numbers = 0;
    std::uint8_t noted_automatic_pairing = 0;
    std::int16_t noted_forced_pair_number = 1;

    // Byes given by hand in this dialogue (the 200-bye limit counts these).
    int hand_byes = 0;

    // Set by OpenRound, with the undo it takes.
    bool round_opened = false;
    RoundUndo undo;
};

// Why a round may not be paired now.
enum class PairingRefusal {
    kNone,             // the round may be paired
    kNoPlayers,        // no active player
    kResultsMissing,   // the current round still lacks results
    kNoRoundLeft,      // every one of the kMaxRounds rounds has been paired
};

// The message left in MessageLine for a refusal ("" for kNone).
std::string RefusalMessage(PairingRefusal why);

// The checks before anything is asked, in order: active players, results of
// the current round complete (sets RoundComplete), a round left to store.
// When they pass it also prepares the round: RoundsComplete := CurrentRound
// (clearing PairingOpen, whose round is now complete), the rating sort under
// AutoResort while no rank is referred to yet.
PairingRefusal CheckAndPrepareRound(Tournament& t);

// Starts a dialogue: empties the board assignments, clears AutomaticPairing
// and notes it, BoardNumbers and ForcedPairNumber for a cancel.
void BeginDialogue(Tournament& t, PairingDialogueState& s);

// Opens round R + 1 once per dialogue (later calls do nothing; nothing is
// opened past kMaxRounds): takes the undo (s.undo) and clears the pairing
// table, the bye list, the counters of the round and every player's flags of
// the round; notes the re-entries as they were in t.prev_reentry_count,
// which the data file keeps. Runs after CheckAndPrepareRound, which sets R.
void OpenRound(Tournament& t, PairingDialogueState& s);

// Puts the tournament back as it was before the dialogue: s.undo when the
// round was opened (hand byes' points and HadBye included),
// BoardNumbers, AutomaticPairing and ForcedPairNumber as noted; leaves
// "Pairings cancelled.".
// The rating sort of the checks stays, and DataSaved stays clear once the
// round was opened.
void CancelPairings(Tournament& t, PairingDialogueState& s);

// Appends a board assignment; false (nothing stored) when the list is full.
bool AddBoardAssignment(PairingDialogueState& s, int rank, int board);

// True when 1 <= player <= PlayerCount and he is neither paired by hand nor
// withdrawn nor on the bye list.
bool MayBeForcePaired(const Tournament& t, int player);

// True when 1 <= player <= PlayerCount, and he holds no board or bye of the
// round and is not withdrawn (checked after the round is opened).
bool MayGetHandBye(const Tournament& t, int player);

// True while the dialogue may still give a bye by hand: fewer than 200 given,
// and room left in the bye list for the odd player's bye if one is needed.
bool HandByeAllowed(const Tournament& t, const PairingDialogueState& s);

// Opens the round if needed and gives `player` a bye of `value` half points
// (2, 1 or 0) by hand; false (nothing changed) when he may not get one or
// no bye is allowed any more.
bool GiveHandBye(Tournament& t, PairingDialogueState& s, int player, int value);

// Opens the round if needed and seats white - black as typed; both become
// DirectorPaired and ForcedPairNumber goes up. False (nothing recorded)
// unless both may be force-paired and differ.
bool GiveHandPairing(Tournament& t, PairingDialogueState& s, int white, int black);

// Sets CoinToss from the first-round answer: 'H' higher-rated won
// (ForcedPairNumber), 'L' lower-rated won (ForcedPairNumber + 1), else the
// computer's pick `random_bit` (0 or 1).
void SetCoinToss(Tournament& t, char answer, int random_bit);

// Numbers the boards of the round in table order: a board holding an
// assigned player takes the first such assignment's number, every other one
// the next free number, passing over the numbers reserved by assignments.
// Byes get no number.
void NumberBoards(Tournament& t, PairingDialogueState& s);

// While the first entry of the table is a bye (and at most BoardCount
// times), rotates entries 1..BoardCount by one so the byes go to the end.
void MoveByesToEnd(Tournament& t);

// Ends the pairing: CurrentRound goes up, LateEntryCount := 0, RoundComplete
// is tested afresh, the new round's colours are cleared in double blitz, and
// MessageLine becomes
// "Pairs set." followed by the engine's note.
void FinishRound(Tournament& t);

// After the confirmation (and the first-round settings): opens the round if
// nothing did yet, runs the engine, numbers the boards, moves the byes to the
// end and finishes the round. A recorder, when given, goes to the engine.
void CompletePairing(Tournament& t, PairingDialogueState& s, PairingTrace* trace = nullptr);

}  // namespace brevanto
