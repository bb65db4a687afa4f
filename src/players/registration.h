// Registration: the seven-field form turned into a player record, and the
// placing of a new player in the table. The form on screen is in
// registration.cpp; what it decides is here, over the tournament alone.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "model/tournament.h"

namespace brevanto {

// The form's fields, 1-based as on screen: [1] name, [2] rating, [3] USCF id,
// [4] fees/memo, [5] club, [6] team code, [7] computer flag.
inline constexpr int kFormFields = 7;
using FormTexts = std::array<std::string, kFormFields + 1>;

struct FormField {
    const char* label;     // written from column 20 of its row
    int width;             // characters the field takes
    const char* accepted;  // empty = any printable character
    bool free_text;        // also takes code page 437 letters (IsTextFieldChar)
};
// [1..7]; row of field f is 15 + f, its first character at column 32.
extern const FormField kFormLayout[kFormFields + 1];

// Skips leading blanks and backspaces, takes the printable characters that
// follow (at most 3) and pads with blanks to exactly 3.
std::string NormalizeTeamCode(std::string_view text);
// Pads with blanks to 8 characters (a longer id is cut to 8).
std::string PadUscfId(std::string_view text);

// Largest rating magnitude registration accepts.
inline constexpr int kMaxRating = 4000;

// A rating as the director typed it or a file gave it, converted.
struct TypedRating {
    int rating = 0;          // the magnitude (0 = unrated); 0 when not valid
    bool estimated = false;  // typed negative: an estimate (KindCode 10)
    bool number = false;     // the text converted ("unr." and "" do not)
    bool valid = true;       // the magnitude is at most kMaxRating

    // The rating as typed: negative for an estimate.
    int Signed() const { return estimated ? -rating : rating; }
};

// Converts a typed rating: a decimal integer with blanks allowed before and
// after it; a text that does not convert ("unr.", "", "15-0") is unrated. The
// one conversion of every place a rating is typed or read (the form, the club
// list, the pre-registration files, the player-data editor).
TypedRating ConvertRating(std::string_view text);

enum class FormVerdict { kAccepted, kEmptyName, kDuplicateName, kInvalidRating };

// Fills `record` from a registered form and says whether the player may be
// placed. The rating text is converted by ConvertRating; an estimate is
// stored positive with 10 added to KindCode. The computer flag's first letter adds 2 for "C", 1 for "N".
FormVerdict FillRecordFromForm(const Tournament& t, const FormTexts& form, PlayerRecord& record);

// Places an accepted record: in rating order when AutoResort is on (every
// stored rank renumbered), else at the end; the rounds a late entrant
// missed are marked and counted; the alphabetical order is rebuilt. Returns
// the new rank, or 0 when the table is full (the record is dropped and
// nothing changes).
int PlaceNewPlayer(Tournament& t, std::unique_ptr<PlayerRecord> record);

// What registration says when the table has no room left.
std::string TableFullMessage();

}  // namespace brevanto
