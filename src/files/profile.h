// The options profile: the director's preferences as text lines of a label,
// " = " and a value, CR LF at the end of each. Plain code over the settings:
// no screen, no keyboard, no file system (profile_dialogues.cpp reads and
// writes the files).
//
// Written: the twenty lines of kProfileLabels in that order, numbers in
// decimal, the words ON/OFF, PAIR/RANK NUMBERS, RELAXED/MEDIUM/STRICT,
// 0 / 1/2 / 1 for the bye value and PAIR/ALPHA/RANK for the cross-table sort.
//
// Read: line by line, in any order, by keyword rather than by label. Only the
// first 80 characters of a line count; the line is upper-cased; a line
// starting with "{" is a comment; the keyword is looked for before the first
// "=" (the latest keyword of the table wins when several occur); a line
// without one is ignored. A number that is not a whole number stops the read
// at that line and nothing of the profile stays in effect. A whole number
// too large for the 16-bit setting is a line that cannot be taken: it is
// ignored and the rest of the profile read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/tournament.h"

namespace brevanto {

inline constexpr const char* kStartupProfile = "swiss.pro";
// Characters of a line that count; the rest of the line is skipped.
inline constexpr std::size_t kProfileLineChars = 80;
inline constexpr std::size_t kProfileTextChars = 40;

// Everything a profile holds: the options (TeamTotals aside) and the two
// titles of the run state.
struct ProfileSettings {
    Options options;
    std::string title;          // up to 40 characters
    std::string time_controls;  // up to 40 characters
    friend bool operator==(const ProfileSettings&, const ProfileSettings&) = default;
};

ProfileSettings TakeProfileSettings(const Tournament& t);
void PutProfileSettings(Tournament& t, const ProfileSettings& s);

// The profile file's bytes for these settings.
std::string EncodeProfile(const ProfileSettings& s);

enum class LineOutcome {
    kApplied,  // a keyword was found and its value taken
    kIgnored,  // comment, empty, no keyword, or a number out of range
    kError,    // a number that is not a whole number
};

// Applies one line (without its line end; only the first 80 characters are
// looked at). `color_read` is set when the line was one of the colour lines
// of the normal, highlighted or header roles (the warning colours do not
// count: they are not seen on the main screen).
LineOutcome ApplyProfileLine(std::string_view line, ProfileSettings& s, bool& color_read);

// Cuts a stream of bytes into profile lines: LF ends a line and a CR right
// before it is dropped; a last line without a line end counts too. Only the
// characters of a line that count are kept, so a file of any length is read
// in little memory. `f(line)` returns false to stop the reading.
class ProfileLineSplitter {
public:
    template <class F>
    bool Feed(std::string_view bytes, F&& f) {
        for (char c : bytes) {
            if (c == '\n') {
                if (!Emit(f, true)) return false;
            } else {
                pending_ = true;
                if (line_.size() <= kProfileLineChars) line_.push_back(c);
            }
        }
        return true;
    }
    template <class F>
    bool Finish(F&& f) {
        return !pending_ || Emit(f, false);
    }

private:
    template <class F>
    bool Emit(F& f, bool line_end) {
        std::string_view l = line_;
        if (line_end && !l.empty() && l.back() == '\r') l.remove_suffix(1);
        l = l.substr(0, kProfileLineChars);
        bool go_on = f(l);
        line_.clear();
        pending_ = false;
        return go_on;
    }

    std::string line_;  // at most kProfileLineChars + 1 characters
    bool pending_ = false;
};

struct ProfileRead {
    int error_line = 0;        // the line (from 1) that stopped the read, 0 = none
    bool colors_read = false;  // a colour line of the first three roles was taken
    bool ok() const { return error_line == 0; }
};

// Reads a profile fed in pieces (as a file is read) over a copy of the
// settings, which replaces them only when the whole profile has been read.
class ProfileReader {
public:
    explicit ProfileReader(const ProfileSettings& start) : read_(start) {}
    // False once a line has stopped the read (the rest need not be fed).
    bool Feed(std::string_view bytes);
    // The outcome; on success `s` takes the settings read, on an error it is
    // left exactly as it was.
    ProfileRead Finish(ProfileSettings& s);

private:
    bool Apply(std::string_view line);

    ProfileSettings read_;
    ProfileLineSplitter lines_;
    ProfileRead result_;
    int number_ = 0;
    bool stopped_ = false;
};

// Reads a whole profile over `s`. On an error `s` is left exactly as it was.
ProfileRead DecodeProfile(std::string_view bytes, ProfileSettings& s);

}  // namespace brevanto
