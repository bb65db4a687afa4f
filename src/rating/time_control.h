// Time controls as US Chess spells them in a rating report, and the rating
// system that follows from them. Plain code: no screen, no files.
//
// Written: the controls separated by commas, then ";" and the delay ("d5")
// or the increment ("+30"), "d0" when there is neither: "G/60;d5",
// "G/90;+30", "40/90,SD/30;d5". A control of moves is "MOVES/MINUTES"; the
// last control is sudden death, "G/MINUTES" when it is the only one and
// "SD/MINUTES" after others.
//
// Read: the same, or the usual ways directors write it, blanks and case
// aside: "G/60 d5", "Game/60, d/5", "40/120, SD/30", "G/45+15", "G/90 +30",
// "G/60 inc 30". A delay or increment may follow the controls with or
// without a ";" or ",".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto {

struct TimeControl {
    struct Period {
        int moves = 0;    // 0 = sudden death (the rest of the game)
        int minutes = 0;  // 1..999
    };
    std::vector<Period> periods;  // the last one sudden death
    int seconds = 0;              // delay or increment per move, 0..999
    bool increment = false;       // "+" rather than "d"
};

// The accepted spelling, for messages.
inline constexpr const char* kTimeControlSpelling =
    "G/60;d5, G/90;+30 or 40/90,SD/30;d5 (\"G/60 d5\" and \"Game/60, d/5\" read too)";

// The control a text describes, or nothing when it is none of the spellings
// above (an empty text included).
std::optional<TimeControl> ParseTimeControl(std::string_view text);

// US Chess's own spelling of the control.
std::string SpellTimeControl(const TimeControl& tc);

// The rating system letter of the report: total time = the first control's
// minutes plus the delay or increment in seconds; more than 65 "R"
// (regular), 30 to 65 "D" (dual), more than 10 and less than 30 "Q" (quick,
// only with a first control of at least 5 minutes), 5 to 10 (blitz) "D"
// too, as the format has no letter of its own for blitz and the rating
// office rates blitz by the control itself. 0 = not ratable.
char RatingSystem(const TimeControl& tc);

}  // namespace brevanto
