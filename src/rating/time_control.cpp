/*
 * Reads a time control typed in free form, spells it in one uniform way and derives a rating
 * letter from its minutes and seconds. Parsing runs left to right through a single cursor that
 * each helper moves forward: the periods first, then an optional delay or increment. Anything left
 * over refuses the whole text, so a caller gets a complete control or none.
 */
#include "rating/time_control.h"

#include <cctype>

namespace brevanto {

namespace {

// A cursor over the text with its blanks removed and its letters in
// capitals, so the grammar below need not mention either.
class Scanner {
public:
    explicit Scanner(std::string_view text) {
        for (char c : text)
            if (!std::isspace(static_cast<unsigned char>(c)))
                s_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    bool AtEnd() const { return i_ == s_.size(); }
    bool Take(std::string_view word) {
        if (s_.compare(i_, word.size(), word) != 0) return false;
        i_ += word.size();
        return true;
    }
    bool Peek(std::string_view word) const { return s_.compare(i_, word.size(), word) == 0; }
    // A number of 1 to 3 digits.
    std::optional<int> Number() {
        std::size_t start = i_;
        int value = 0;
        // Reads up to four digits so that a number too long is seen and refused below, not split
        // after its third; the cap also keeps the value from overflowing.
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])) && i_ - start < 4)
            value = value * 10 + (s_[i_++] - '0');
        if (i_ == start || i_ - start > 3) return std::nullopt;
        return value;
    }
    std::size_t Mark() const { return i_; }
    void Reset(std::size_t mark) { i_ = mark; }

private:
    std::string s_;
    std::size_t i_ = 0;
};

// The delay or increment after the controls: "D5", "D/5", "+30", "INC30".
bool ReadDelay(Scanner& sc, TimeControl& tc) {
    // The longer spelling goes first: taking "INC" from "INC/30" would leave the slash, and the
    // number would fail.
    if (sc.Take("+") || sc.Take("INC/") || sc.Take("INC"))
        tc.increment = true;
    else if (!(sc.Take("D/") || sc.Take("D")))
        return false;
    std::optional<int> n = sc.Number();
    if (!n) return false;
    tc.seconds = *n;
    return true;
}

}  // namespace

std::optional<TimeControl> ParseTimeControl(std::string_view text) {
    Scanner sc(text);
    TimeControl tc;
    bool sudden_death = false;
    // Only a sudden-death period ends the loop, so "40/90" alone is refused while "40/90, SD/30;
    // d5" gives two periods and 5 seconds.
    while (!sudden_death) {
        if (!tc.periods.empty() && !sc.Take(",")) return std::nullopt;
        TimeControl::Period period;
        if (sc.Take("GAME/") || sc.Take("G/") || sc.Take("SD/")) {
            sudden_death = true;
        } else {
            std::optional<int> moves = sc.Number();
            if (!moves || *moves == 0 || !sc.Take("/")) return std::nullopt;
            period.moves = *moves;
        }
        std::optional<int> minutes = sc.Number();
        if (!minutes || *minutes == 0) return std::nullopt;
        period.minutes = *minutes;
        tc.periods.push_back(period);
    }
    if (!sc.AtEnd()) {
        // The delay may stand after a separator or straight after the last
        // control.
        if (!sc.Take(";")) sc.Take(",");
        if (!ReadDelay(sc, tc) || !sc.AtEnd()) return std::nullopt;
    }
    return tc;
}

std::string SpellTimeControl(const TimeControl& tc) {
    std::string out;
    for (std::size_t i = 0; i < tc.periods.size(); ++i) {
        const TimeControl::Period& p = tc.periods[i];
        if (i > 0) out += ',';
        // The position decides the prefix, not what was typed: "SD/60" alone comes out as "G/60",
        // and "40/90,G/30" as "40/90,SD/30".
        if (p.moves > 0)
            out += std::to_string(p.moves) + "/";
        else
            out += i == 0 ? "G/" : "SD/";
        out += std::to_string(p.minutes);
    }
    out += tc.increment ? ";+" : ";d";
    out += std::to_string(tc.seconds);
    return out;
}

char RatingSystem(const TimeControl& tc) {
    if (tc.periods.empty()) return 0;
    const int first = tc.periods.front().minutes;
    // Seconds count one for one with minutes: G/60;d5 makes 65 and is 'D', G/61;d5 makes 66 and is
    // 'R'.
    const int total = first + tc.seconds;
    if (total > 65) return 'R';
    if (total >= 30) return 'D';
    // A long increment can't make up for a short base: G/3;+10 makes 13 but gets 0.
    if (total > 10) return first >= 5 ? 'Q' : 0;
    if (total >= 5) return 'D';
    return 0;
}

}  // namespace brevanto
