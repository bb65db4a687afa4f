/*
 * Turns the texts of the registration form into a player record and puts that record in the
 * tournament table. Each text is first brought to a fixed shape or converted to a number, then the
 * record is checked against the names already entered. Placing is a separate step that takes
 * ownership of the record, so it belongs after an accepted verdict.
 */
#include "players/registration.h"

#include <utility>

#include "ui/toolkit.h"
#include "players/late_entry.h"

namespace brevanto {

// Entry 0 is a filler so that fields index from 1. Each label's bracket is its 12th character,
// which puts the field at column 32 when the label starts at 20.
const FormField kFormLayout[kFormFields + 1] = {
    {"", 0, "", false},
    {"      Name [                    ]", 20, "", true},
    {"    Rating [     ]", 5, "1234567890- unr.", false},
    {"   USCF ID [        ]", 8, "", false},
    {" Fees/Memo [                ]", 16, "", true},
    {" Club Name [                    ]", 20, "", true},
    {" Team Code [   ]", 3, "", false},
    {" Comp Flag [ ] (Y,N,C)", 1, "cCyYnN", false},
};

std::string NormalizeTeamCode(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\b')) ++i;
    std::string code;
    for (; i < text.size() && code.size() < 3; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // An unprintable character ends the code, but an inner blank counts: "A B" stays whole.
        if (c < 32 || c > 126) break;
        code += static_cast<char>(c);
    }
    code.resize(3, ' ');
    return code;
}

std::string PadUscfId(std::string_view text) {
    std::string id(text.substr(0, 8));
    id.resize(8, ' ');
    return id;
}

TypedRating ConvertRating(std::string_view text) {
    // Blanks after the number are dropped as those before it are (by
    // ParseNumber): "1500 " is 1500, not unrated.
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    TypedRating out;
    long value = 0;
    // The defaults returned here are valid with rating 0, so "unr." passes as unrated rather than
    // refused.
    if (!ParseNumber(text, value)) return out;
    out.number = true;
    out.estimated = value < 0;
    // Compared before negating, so no text read from a file can overflow.
    out.valid = value >= -kMaxRating && value <= kMaxRating;
    // "-1500" gives 1500 with the estimate set; "5000" leaves 0 and is not valid.
    if (out.valid) out.rating = static_cast<int>(value < 0 ? -value : value);
    return out;
}

// The record is filled before the checks, so a refused one is already changed. A duplicate name is
// reported ahead of a bad rating.
FormVerdict FillRecordFromForm(const Tournament& t, const FormTexts& form, PlayerRecord& record) {
    if (form[1].empty()) return FormVerdict::kEmptyName;
    record.name = form[1];
    const TypedRating rating = ConvertRating(form[2]);
    record.kind_code = rating.estimated ? kEstimatedRating : 0;
    record.rating = static_cast<std::int16_t>(rating.rating);
    record.uscf_id = PadUscfId(form[3]);
    record.fees_memo = form[4];
    record.club = form[5];
    record.team_code = NormalizeTeamCode(form[6]);
    char flag = form[7].empty() ? ' ' : form[7][0];
    // Added to the estimate set above: an estimated computer gets 10 + 2 = 12.
    if (flag == 'c' || flag == 'C') record.kind_code = static_cast<std::uint8_t>(record.kind_code + kIsComputer);
    if (flag == 'n' || flag == 'N') record.kind_code = static_cast<std::uint8_t>(record.kind_code + kNoComputers);
    if (NameExists(t, record.name.View())) return FormVerdict::kDuplicateName;
    if (!rating.valid) return FormVerdict::kInvalidRating;
    return FormVerdict::kAccepted;
}

int PlaceNewPlayer(Tournament& t, std::unique_ptr<PlayerRecord> record) {
    int rank = t.options.auto_resort ? InsertByRating(t, std::move(record))
                                     : AppendPlayer(t, std::move(record));
    // Rank 0 must not reach the steps below, which index the table by rank.
    if (rank == 0) return 0;  // the table is full: nobody placed
    MarkMissedRounds(t, rank);
    t.P(rank).color_preference = 0;
    RebuildAlphaOrder(t);
    return rank;
}

std::string TableFullMessage() {
    return "The player table is full (" + std::to_string(kMaxPlayers) +
           " players).  No more can be registered.";
}

}  // namespace brevanto
