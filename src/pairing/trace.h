// What one run of the engine did, in the order it did it. A recorder is
// handed to PairRound only by those who ask why a round came out as it did
// (`brevanto explain` and `brevanto check`); the make-pairings dialogue hands
// none, and the engine then does no recording work at all: every record call
// sits behind a test of the pointer.
//
// Events name players by rank and groups by group number (score + 1, see
// score_groups.h). The words a director reads are made from these in
// explanation.h; nothing here is text.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tournament.h"

namespace brevanto {

// Why two players may not meet in the round being made; kNone when they may.
// The order is the order MayPair tests them in, so the first rule broken is
// the one named.
enum class Restriction : std::uint8_t {
    kNone,
    kSamePlayer,   // a player against himself, or a rank out of range
    kSameTeam,     // team pairing, same team code
    kComputers,    // a computer against a player who does not play computers
    kRepeat,       // they met in an earlier round
    kColourClash,  // both strongly due the same colour (product above 300)
    kSameClub,     // first round, club-sensitive, same club
    kSameFamily,   // first round, same first word of the name (not a title)
};

// Which rule of the colour allocation gave white (SeatPair).
enum class ColourRule : std::uint8_t {
    kCoinToss,        // first round: the board's number in the round and the coin toss
    kUpperNeutral,    // the upper player has no colour claim: the other's claim decides
    kLowerNeutral,    // the lower player has no colour claim: the upper's claim decides
    kOpposite,        // one is due white and the other black
    kBothWhite,       // both equally due white: the higher score (then rating) has it
    kBothBlack,       // both equally due black: the higher score (then rating) has black
    kWeakerClaim,     // both due the same colour, one more strongly: he gets it
};

// How the odd player's bye was chosen (ChooseByePlayer), or that the
// engine gave it because nobody was left to pair him with.
enum class ByeReason : std::uint8_t {
    kRelaxed,          // relaxed: the lowest player in pairing order without a bye
    kMediumRated,      // medium: the lowest rated player without a bye in the lowest group that has one
    kMediumUnrated,    // medium, before round 5: no rated player without a bye in his group, he is the lowest unrated one
    kStrictRated,      // strict: the lowest rated player without a bye in the field
    kStrictFallback,   // strict: nobody rated without a bye; the lowest player of the lowest group
    kAllHadByes,       // everybody had a bye: the byes start again with the largest rank
    kNobodyLeft,       // the last resort found nobody to pair him with
};

enum class TraceKind : std::uint8_t {
    kBye,                   // a = the player, g = his group, why = ByeReason, value = half points
    kPairKept,              // slot i of group g: a against his natural opponent b
    kTransposition,         // colours: b's place taken by c (value = |reference - c's rating|, limit);
                            // detail 1: c came from the end of the upper half
    kTranspositionRefused,  // colours: c, the first colour-compatible member, differs by value >= limit
    kNoTransposition,       // colours: nobody in the lower half may meet a with compatible colours
    kRemedy,                // a may not meet b (restriction); detail = Remedy; c taken;
                            // p: c's old opponent (board swap); g2: c's group (float up)
    kFloat,                 // f = a floated from group g to g2 against c; detail = FloatWhy, reason = FloatPick
    kLastResort,            // a against b breaks `restriction`; c, p: the board taken apart (0 = none)
    kSeat,                  // a board made: a white, b black, entry = table entry, reason = ColourRule;
                            // detail: kUpperWhite, kByeColourRule
};

// The remedies for a barred natural pair, in the order they are tried.
enum class Remedy : std::uint8_t {
    kLowerHalfTransposition,
    kUpperHalfInterchange,
    kBoardSwap,
    kFloatUp,
};

// Why a player floated down.
enum class FloatWhy : std::uint8_t {
    kOddMember,    // the odd member of his group after its pairs
    kNoPairInGroup,  // nobody in his group may meet anybody else in it
};

// Which candidate a float took.
enum class FloatPick : std::uint8_t {
    kFirstGood,      // the first who may meet him, is colour-compatible and leaves his group pairable
    kStoredNextFar,  // the stored candidate: the next one's rating differs by more than the limit
    kStoredGroupEnd, // the stored candidate (colours clash), at the end of a lower group
    kDeferredLowest, // the stored candidate, whose group he leaves unpairable: the lowest group reached
    kLaterGood,      // a later candidate: the stored one was not colour-compatible, this one is and is near
    kAfterDeferred,  // a later candidate, the first one would have left his group unpairable
};

// The bits of a kSeat's detail.
inline constexpr std::uint8_t kUpperWhite = 1;     // the upper player of the pair has white
inline constexpr std::uint8_t kByeColourRule = 2;  // round 2: the upper player had a bye, so he took
                                                   // the colour his opponent is not due

struct TraceEvent {
    TraceKind kind{};
    std::uint8_t detail = 0;  // Remedy, FloatWhy or 1 for an upper-half transposition
    std::uint8_t reason = 0;  // ByeReason, FloatPick or ColourRule
    Restriction restriction = Restriction::kNone;
    std::int16_t a = 0, b = 0, c = 0, p = 0;  // ranks, 0 = none
    std::int16_t g = 0, g2 = 0;               // group numbers, 0 = none
    std::int16_t value = 0, limit = 0;        // rating difference and limit; bye half points
    std::int16_t entry = 0;                   // table entry of a kSeat
    std::int16_t pref_a = 0, pref_b = 0;      // colour values at a kSeat (white's, black's)
    std::int32_t cause = -1;                  // kSeat: index of the decision that made it

    // An event of `kind` about the players a, b, c and p in group g.
    static TraceEvent Of(TraceKind kind, int g, int a, int b = 0, int c = 0, int p = 0) {
        TraceEvent e;
        e.kind = kind;
        e.g = static_cast<std::int16_t>(g);
        e.a = static_cast<std::int16_t>(a);
        e.b = static_cast<std::int16_t>(b);
        e.c = static_cast<std::int16_t>(c);
        e.p = static_cast<std::int16_t>(p);
        return e;
    }
    // The odd player's bye of `value` half points, chosen by `why`.
    static TraceEvent Bye(int player, int g, ByeReason why, int value) {
        TraceEvent e = Of(TraceKind::kBye, g, player);
        e.reason = static_cast<std::uint8_t>(why);
        e.value = static_cast<std::int16_t>(value);
        return e;
    }
};

// One score group as the engine built it, before the odd player's bye.
struct TraceGroup {
    int group = 0;                       // group number
    std::vector<std::int16_t> members;   // ranks in pairing order
};

struct PairingTrace {
    std::vector<TraceGroup> groups;  // highest group first
    std::vector<TraceEvent> events;
    // The decision the next kSeat events belong to (-1: none yet).
    std::int32_t current_cause = -1;

    // Appends a decision; the boards seated after it name it as their cause.
    void Decide(const TraceEvent& e) {
        current_cause = static_cast<std::int32_t>(events.size());
        events.push_back(e);
    }
    void Seat(int white, int black, int entry, ColourRule rule, int pref_white, int pref_black, bool upper_white,
              bool bye_rule) {
        TraceEvent e = TraceEvent::Of(TraceKind::kSeat, 0, white, black);
        e.detail = static_cast<std::uint8_t>((upper_white ? kUpperWhite : 0) | (bye_rule ? kByeColourRule : 0));
        e.entry = static_cast<std::int16_t>(entry);
        e.reason = static_cast<std::uint8_t>(rule);
        e.pref_a = static_cast<std::int16_t>(pref_white);
        e.pref_b = static_cast<std::int16_t>(pref_black);
        e.cause = current_cause;
        events.push_back(e);
    }
    // Records the groups as they stand now.
    void NoteGroups(const Tournament& t);
};

}  // namespace brevanto
