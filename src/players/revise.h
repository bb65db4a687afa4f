// Revising one player (Shift-F5): the edit texts of the full-screen form,
// filled from the record, checked, and turned back into the record on
// acceptance. The form on screen is in revise_form.cpp; what it decides is
// here, over the tournament alone.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/tournament.h"

namespace brevanto {

// Form rows: 1..7 the player's data, 8 the round header (never a field),
// 9..12 one text per round.
enum ReviseRow {
    kReviseName = 1,
    kReviseRating,
    kReviseUscfId,
    kReviseFeesMemo,
    kReviseClub,
    kReviseTeamCode,
    kReviseCompFlag,
    kReviseRoundHeader,
    kReviseOpponents,
    kReviseColors,
    kReviseResult,
    kReviseForfeited,
};
inline constexpr int kReviseRows = 12;

struct ReviseRowLayout {
    const char* label;     // 14 characters
    int width;             // characters of the edit text
    const char* accepted;  // empty = any printable character
    bool free_text;        // also takes code page 437 letters (IsTextFieldChar)
    const char* help;      // centred on row 25 while the row is current
};
// [1..12].
extern const ReviseRowLayout kReviseLayout[kReviseRows + 1];

// Whether a row holds one text per round.
constexpr bool IsRoundRow(int row) { return row >= kReviseOpponents; }

struct ReviseTexts {
    std::array<std::string, kReviseCompFlag + 1> fields;  // [1..7]
    // [row - kReviseOpponents][round], rounds 1..kMaxRounds.
    std::array<std::array<std::string, kMaxRounds + 1>, 4> rounds;

    std::string& Round(int row, int round) { return rounds[row - kReviseOpponents][round]; }
    const std::string& Round(int row, int round) const { return rounds[row - kReviseOpponents][round]; }
    std::string& Text(int row, int round) { return IsRoundRow(row) ? Round(row, round) : fields[row]; }
};

// The edit texts of the player at `rank`. The result of a round still
// pending is a blank, so that it stays pending when the form is accepted.
ReviseTexts FillReviseTexts(const Tournament& t, int rank);

// Why the texts cannot be stored; `row` and `round` name the field (round 0
// for the rows 1..7). An empty message means they can.
struct ReviseRefusal {
    std::string message;
    int row = 0;
    int round = 0;
};

// Checks what acceptance would store. Refused: an empty name or another
// player's name (names stay unique, as registration keeps them); an
// opponent text that is neither a rank nor "-" (blanks around either are
// dropped); an opponent that is not a registered player or is the player
// himself; a
// rating beyond what registration takes; a result typed for a round whose
// result is still pending (it is entered on the results screen, which keeps
// the round's counts).
ReviseRefusal CheckRevision(const Tournament& t, int rank, const ReviseTexts& texts);

// Stores texts that CheckRevision passed: the record is rebuilt from them,
// rounds 1..current_round are rebuilt from their texts (later rounds are not
// on the form and are kept; a corrected opponent brings his rating; the
// current round's mark follows its result), the team code is normalised as
// registration stores it, the running scores are recomputed, and when the
// rating magnitude changed and AutoResort is on the player moves to his place
// in the rating order with every stored rank renumbered. Returns the
// player's rank afterwards.
int ApplyRevision(Tournament& t, int rank, const ReviseTexts& texts);

// One round entry of one player: round `round` of the player at `rank`.
struct EntryRef {
    int round = 0;
    int rank = 0;
    bool operator==(const EntryRef&) const = default;
};

// What texts that CheckRevision passed do to the opponents' side of each
// round, worked out on the table before ApplyRevision. A round the texts
// change (its result, forfeit flag or opponent) whose opponent stays the
// same, whose opponent's entry names this player and no longer mirrors his
// result, is one to mirror. A round whose opponent was changed on the form
// writes into nobody's entry: the old opponent's entry that still names
// this player, and the new opponent's entry unless it already names him
// with the mirrored result, now disagree. Ranks are those of the table
// before the revision.
struct OpponentEntries {
    std::vector<EntryRef> to_mirror;
    std::vector<EntryRef> disagreeing;
};
OpponentEntries CheckOpponentEntries(const Tournament& t, int rank, const ReviseTexts& texts);

// Writes the mirrored result of the revised texts into each entry of
// `to_mirror` (run before ApplyRevision, on the same table): points 2 - p
// (4 - p in double blitz), the result code the revise form derives from
// those points with the same forfeit flag, the current round's mark as the
// form sets it; the opponent's running scores are recomputed.
void MirrorIntoOpponents(Tournament& t, int rank, const ReviseTexts& texts, const std::vector<EntryRef>& to_mirror);

// The message line after an accepted revision: "Revisions accepted." and
// the entries that disagree ("round 2 rank 5"), as many as fit.
std::string RevisionMessage(const std::vector<EntryRef>& disagreeing);

}  // namespace brevanto
