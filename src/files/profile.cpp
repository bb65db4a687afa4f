/*
 * Writes the options, title and time controls as labelled text lines and reads such lines back.
 * Encoding follows a fixed order, but reading finds each setting by a keyword in its label, so
 * lines may come in another order or be absent. ProfileReader splits incoming bytes into lines and
 * passes them to ApplyProfileLine, which changes the reader's own copy. Finish hands that copy to
 * the caller only if no line was in error, so a bad profile leaves the caller's settings as they
 * were. Bytes go in through Feed, and Finish must come last.
 */
#include "files/profile.h"

#include <array>
#include <cctype>
#include <charconv>
#include <limits>

namespace brevanto {

namespace {

// The labels as written, in file order (the " = " is part of each).
constexpr std::array<const char*, 20> kLabels = {
    "Rating difference limit = ", "Default bye value = ",     "Bye strictness = ",
    "Cross table lines = ",       "Extra spacing = ",         "Numbering mode = ",
    "Auto-resort mode = ",        "Tournament title = ",      "Time controls = ",
    "Page ejection = ",           "Lines per page = ",        "Cross table sort = ",
    "Normal text color = ",       "Normal background color = ", "Highlighted text color = ",
    "Highlighted background color = ", "Header text color = ", "Header background color = ",
    "Warning text color = ",      "Warning background color = ",
};

// What a keyword sets, in the order keywords are looked for.
enum class Setting {
    // The order matters beyond the keyword table: ApplyProfileLine tests the range kNormalText to
    // kHeaderBack to see whether a colour was read. A setting placed between those two would count
    // as a colour.
    kRatingLimit, kByeValue, kByeStrictness, kCrossTableLines, kNumberingMode, kAutoResort,
    kTitle, kTimeControls, kNormalText, kNormalBack, kLightedText, kLightedBack, kHeaderText,
    kHeaderBack, kWarningText, kWarningBack, kExtraSpacing, kPageEject, kCrossTableSort,
    kLinesPerPage,
};

struct Keyword {
    std::string_view word;
    Setting setting;
};

// When a line's label part holds several keywords, the latest of the table
// wins.
constexpr std::array<Keyword, 20> kKeywords = {{
    {"LIMIT", Setting::kRatingLimit},
    {"BYE VAL", Setting::kByeValue},
    {"STRICTNESS", Setting::kByeStrictness},
    {"TABLE LINES", Setting::kCrossTableLines},
    {"NUMBERING", Setting::kNumberingMode},
    {"RESORT", Setting::kAutoResort},
    {"TITLE", Setting::kTitle},
    {"TIME", Setting::kTimeControls},
    {"NORMAL TEXT", Setting::kNormalText},
    {"NORMAL BACK", Setting::kNormalBack},
    {"LIGHTED TEXT", Setting::kLightedText},
    {"LIGHTED BACK", Setting::kLightedBack},
    {"HEADER TEXT", Setting::kHeaderText},
    {"HEADER BACK", Setting::kHeaderBack},
    {"WARNING TEXT", Setting::kWarningText},
    {"WARNING BACK", Setting::kWarningBack},
    {"SPAC", Setting::kExtraSpacing},
    {"EJECT", Setting::kPageEject},
    {"TABLE SORT", Setting::kCrossTableSort},
    {"PER PAGE", Setting::kLinesPerPage},
}};

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The words must suit ApplyProfileLine, which takes a value containing "ON" as set and any other
// as clear.
const char* OnOff(std::uint8_t flag) { return flag ? "ON" : "OFF"; }

enum class NumberStatus { kOk, kNotNumber, kOutOfRange };

// The first word after the "=": blanks skipped, then up to the next blank.
// A whole number is an optional sign and digits.
NumberStatus ReadNumber(std::string_view value, long& out) {
    std::size_t i = 0;
    while (i < value.size() && value[i] == ' ') ++i;
    std::size_t end = value.find(' ', i);
    std::string_view word = value.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a plus. A sign with nothing
    // after it is caught by the empty test below, so "-" is no number, while "  -12 x" gives -12.
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        negative = word[0] == '-';
        word.remove_prefix(1);
    }
    if (word.empty()) return NumberStatus::kNotNumber;
    for (char c : word)
        if (c < '0' || c > '9') return NumberStatus::kNotNumber;
    // Digits only: a failed conversion can only be a number too long.
    long magnitude = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), magnitude);
    (void)ptr;
    if (ec != std::errc()) return NumberStatus::kOutOfRange;
    // `out` is written only on success; for the other two results the caller's value stands.
    out = negative ? -magnitude : magnitude;
    return NumberStatus::kOk;
}

// Tested on the long value, before the cast to 16 bits could change it.
bool FitsInt16(long v) {
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

// Everything from the first non-blank after the "=" (the whole line without
// one) to the last non-blank, at most 40 characters.
std::string TextValue(std::string_view line, std::size_t eq) {
    std::string_view v = eq == std::string_view::npos ? line : line.substr(eq + 1);
    std::size_t first = v.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    v.remove_prefix(first);
    // Blanks that end up last once the value is cut to 40 go as well: the
    // written line could not carry them back.
    v = v.substr(0, kProfileTextChars);
    // `v` begins with a non-blank here, so the search finds one and the + 1 cannot wrap.
    return std::string(v.substr(0, v.find_last_not_of(' ') + 1));
}

// Also serves as the test for the kind of setting: null means the setting is not a number, and
// ApplyProfileLine goes on to FlagField.
std::int16_t* NumberField(Options& o, Setting s) {
    switch (s) {
        case Setting::kRatingLimit: return &o.rating_limit;
        case Setting::kNormalText: return &o.normal_text;
        case Setting::kNormalBack: return &o.normal_back;
        case Setting::kLightedText: return &o.lighted_text;
        case Setting::kLightedBack: return &o.lighted_back;
        case Setting::kHeaderText: return &o.header_text;
        case Setting::kHeaderBack: return &o.header_back;
        case Setting::kWarningText: return &o.warning_text;
        case Setting::kWarningBack: return &o.warning_back;
        case Setting::kLinesPerPage: return &o.lines_per_page;
        default: return nullptr;
    }
}

// Null sends ApplyProfileLine on to its switch, which handles the settings with several named
// values and the two texts.
std::uint8_t* FlagField(Options& o, Setting s) {
    switch (s) {
        case Setting::kCrossTableLines: return &o.cross_table_lines;
        case Setting::kAutoResort: return &o.auto_resort;
        case Setting::kExtraSpacing: return &o.extra_spacing;
        case Setting::kPageEject: return &o.page_eject;
        default: return nullptr;
    }
}

}  // namespace

ProfileSettings TakeProfileSettings(const Tournament& t) {
    return ProfileSettings{t.options, t.tournament_title.Str(), t.time_controls.Str()};
}

void PutProfileSettings(Tournament& t, const ProfileSettings& s) {
    t.options = s.options;
    t.tournament_title = s.title;
    t.time_controls = s.time_controls;
}

std::string EncodeProfile(const ProfileSettings& s) {
    const Options& o = s.options;
    // Values other than 0 and 1 are written as "1", which reads back as 2. The strictness and sort
    // choices below likewise have a last word for all remaining values.
    const char* bye = o.bye_value == 0 ? "0" : o.bye_value == 1 ? "1/2" : "1";
    const char* strictness = o.bye_strictness == 0 ? "RELAXED" : o.bye_strictness == 1 ? "MEDIUM" : "STRICT";
    const char* sort = o.cross_table_sort == 1 ? "ALPHA" : o.cross_table_sort == 2 ? "RANK" : "PAIR";
    // Tied to kLabels by position alone, so a line added, dropped or moved in one must change the
    // same way in the other.
    const std::string values[20] = {
        std::to_string(o.rating_limit),
        bye,
        strictness,
        OnOff(o.cross_table_lines),
        OnOff(o.extra_spacing),
        o.numbering_mode ? "PAIR NUMBERS" : "RANK NUMBERS",
        OnOff(o.auto_resort),
        s.title.substr(0, kProfileTextChars),
        s.time_controls.substr(0, kProfileTextChars),
        OnOff(o.page_eject),
        std::to_string(o.lines_per_page),
        sort,
        std::to_string(o.normal_text),
        std::to_string(o.normal_back),
        std::to_string(o.lighted_text),
        std::to_string(o.lighted_back),
        std::to_string(o.header_text),
        std::to_string(o.header_back),
        std::to_string(o.warning_text),
        std::to_string(o.warning_back),
    };
    std::string out;
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        out += kLabels[i];
        out += values[i];
        out += "\r\n";
    }
    return out;
}

LineOutcome ApplyProfileLine(std::string_view raw, ProfileSettings& s, bool& color_read) {
    // The whole line is put in capitals so that keywords match in either case. Titles and time
    // controls come from the same line, so they are taken in capitals too.
    std::string line(raw.substr(0, kProfileLineChars));
    for (char& c : line)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (line.empty() || line[0] == '{') return LineOutcome::kIgnored;
    const std::size_t eq = line.find('=');
    // Without "=", `eq` is npos and both label and value are the whole line.
    const std::string_view label = std::string_view(line).substr(0, eq);
    const std::string_view value = eq == std::string::npos ? std::string_view(line) : std::string_view(line).substr(eq + 1);

    const Keyword* found = nullptr;
    // There is no break, because the last match has to win: "TIME LIMIT = 5" matches LIMIT first
    // and TIME later, and so sets the time controls.
    for (const Keyword& k : kKeywords)
        if (Contains(label, k.word)) found = &k;
    if (!found) return LineOutcome::kIgnored;

    Options& o = s.options;
    const Setting setting = found->setting;
    if (std::int16_t* field = NumberField(o, setting)) {
        long n = 0;
        // Text that is no number is an error and ends the read, while a number too large only
        // leaves the setting unchanged.
        switch (ReadNumber(value, n)) {
            case NumberStatus::kNotNumber: return LineOutcome::kError;
            case NumberStatus::kOutOfRange: return LineOutcome::kIgnored;
            case NumberStatus::kOk: break;
        }
        // BodyLines is the page length less 5 and must fit as well.
        const long low = setting == Setting::kLinesPerPage ? std::numeric_limits<std::int16_t>::min() + 5L
                                                           : std::numeric_limits<std::int16_t>::min();
        // For the page length the lowest value is -32768 + 5 = -32763, which gives a BodyLines of
        // -32768, the least 16 bits can hold.
        if (!FitsInt16(n) || n < low) return LineOutcome::kIgnored;
        *field = static_cast<std::int16_t>(n);
        if (setting == Setting::kLinesPerPage) o.body_lines = static_cast<std::int16_t>(n - 5);
        // The range covers the normal, highlighted and header colours; a warning colour alone does
        // not set the mark.
        if (setting >= Setting::kNormalText && setting <= Setting::kHeaderBack) color_read = true;
        return LineOutcome::kApplied;
    }
    // Only the value is searched, since the label "PAGE EJECTION" itself contains "ON". Any value
    // without "ON" clears the flag.
    if (std::uint8_t* flag = FlagField(o, setting)) {
        *flag = Contains(value, "ON") ? 1 : 0;
        return LineOutcome::kApplied;
    }
    switch (setting) {
        case Setting::kByeValue:
            // "0" gives 0, "1/2" gives 1 by its slash, and a plain "1" falls through to 2.
            o.bye_value = Contains(line, "0") ? 0 : Contains(line, "/") ? 1 : 2;
            break;
        case Setting::kByeStrictness:
            // STRICT cannot be searched for, because the label STRICTNESS contains it and the
            // whole line is searched. It is therefore the result when neither other word is found.
            o.bye_strictness = Contains(line, "MEDIUM") ? 1 : Contains(line, "RELAXED") ? 0 : 2;
            break;
        case Setting::kNumberingMode: o.numbering_mode = Contains(line, "PAIR") ? 1 : 0; break;
        case Setting::kCrossTableSort:
            o.cross_table_sort = Contains(line, "RANK") ? 2 : Contains(line, "ALPHA") ? 1 : 0;
            break;
        // `eq` is the first "=", so a title may contain further ones.
        case Setting::kTitle: s.title = TextValue(line, eq); break;
        case Setting::kTimeControls: s.time_controls = TextValue(line, eq); break;
        default: break;
    }
    return LineOutcome::kApplied;
}

bool ProfileReader::Apply(std::string_view line) {
    // Counted before the line is examined, and for ignored lines too, so error_line is a position
    // in the file and not among the settings.
    ++number_;
    if (ApplyProfileLine(line, read_, result_.colors_read) != LineOutcome::kError) return true;
    result_.error_line = number_;
    return false;
}

bool ProfileReader::Feed(std::string_view bytes) {
    // Apply returning false stops the splitting. The stop is permanent: later calls drop their
    // bytes and return false, so a caller can quit reading early.
    if (!stopped_) stopped_ = !lines_.Feed(bytes, [this](std::string_view l) { return Apply(l); });
    return !stopped_;
}

ProfileRead ProfileReader::Finish(ProfileSettings& s) {
    // Skipped after an error, so that a later line can neither change the copy nor replace the
    // recorded error line.
    if (!stopped_) lines_.Finish([this](std::string_view l) { return Apply(l); });
    if (result_.ok()) {
        s = read_;
    } else {
        // The colours read before the error are not handed over, so they must not be reported as
        // read.
        result_.colors_read = false;
    }
    return result_;
}

ProfileRead DecodeProfile(std::string_view bytes, ProfileSettings& s) {
    ProfileReader reader(s);
    // The result can be ignored, since Finish returns the error that stopped the reader.
    reader.Feed(bytes);
    return reader.Finish(s);
}

}  // namespace brevanto
