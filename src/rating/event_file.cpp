/*
 * Parses the director's event file into an EventFile and prints the template for one. The reader
 * takes the bytes line by line, normalizes the label, refuses repeats, then sends the value either
 * to the per-section maps or through the label table to a check for that field. Nothing stops at
 * the first mistake: each refused line adds a message with its line number to the problems list,
 * and reading goes on. Whether required values are present is left to the report builder, which
 * also refuses to build while that list has entries.
 */
#include "rating/event_file.h"

#include <algorithm>
#include <cctype>

#include "rating/ascii_text.h"

namespace brevanto {

namespace {

// The exact length is part of the test, so an empty text fails for the counts used here. The cast
// matters because isdigit is undefined for negative char values.
bool AllDigits(std::string_view s, std::size_t count) {
    return s.size() == count &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The label in lower case with single blanks between its words.
std::string NormalLabel(std::string_view label) {
    std::string out;
    // A blank is only remembered here and written when the next word starts, so a run of blanks
    // and tabs becomes one: "First \t Day" gives "first day".
    bool blank = false;
    for (char c : TrimBlanks(label)) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The labels of the whole event, as written in messages and the template.
enum class Field {
    // A new label needs an enumerator here, a row in kLabels, a case in TakeValue and a line in
    // the template; the reader finds its way from text to field only through that table.
    kEventName, kAffiliate, kChiefTd, kAssistantTd, kOtherTds, kCity, kState, kZip, kCountry,
    kFirstDay, kLastDay, kScholastic,
};
struct Label {
    const char* text;
    Field field;
};
constexpr Label kLabels[] = {
    {"Event name", Field::kEventName},   {"Affiliate", Field::kAffiliate},
    {"Chief TD", Field::kChiefTd},       {"Assistant chief TD", Field::kAssistantTd},
    {"Other TDs", Field::kOtherTds},     {"City", Field::kCity},
    {"State", Field::kState},            {"ZIP", Field::kZip},
    {"Country", Field::kCountry},        {"First day", Field::kFirstDay},
    {"Last day", Field::kLastDay},       {"Scholastic", Field::kScholastic},
};
// Both prefixes are compared with a normalized label, so they must be lower case. The closing
// blank demands a file name: a bare "Section" does not match and is reported as an unknown label.
constexpr const char* kSectionLabel = "section ";
constexpr const char* kTimeControlLabel = "time control ";

const char* const kIdAdvice = "eight digits, the director's US Chess id";

// Takes one value of the whole event into `ev`; the problem without its
// line number, or empty.
std::string TakeValue(Field field, std::string_view value, EventFile& ev) {
    // The caller passes only values that are not empty. A value that fails its check is not
    // stored, so a required field then still counts as not given when the report is built.
    const std::string v(value);
    switch (field) {
        case Field::kEventName: ev.event_name = v; return {};
        case Field::kAffiliate:
            if (v.size() != 8 || std::toupper(static_cast<unsigned char>(v[0])) != 'A' ||
                !AllDigits(std::string_view(v).substr(1), 7))
                return "Affiliate is " + Quoted(v) + ": write \"A\" and seven digits, as US Chess gave it (A1234567)";
            ev.affiliate = Upper(v);
            return {};
        case Field::kChiefTd:
            if (!AllDigits(v, 8)) return "Chief TD is " + Quoted(v) + ": write " + kIdAdvice;
            ev.chief_td = v;
            return {};
        case Field::kAssistantTd:
            if (!AllDigits(v, 8)) return "Assistant chief TD is " + Quoted(v) + ": write " + kIdAdvice;
            ev.assistant_td = v;
            return {};
        case Field::kOtherTds: {
            // Takes one id per turn up to the next comma; the last turn finds no comma and takes
            // the rest. "12345678, 23456789" gives two ids, while a trailing comma leaves an empty
            // id that is refused. Ids ahead of a bad one stay in the list, but the problem keeps
            // the report from being built.
            std::string_view rest = value;
            while (true) {
                const std::size_t comma = rest.find(',');
                std::string_view id = TrimBlanks(rest.substr(0, comma));
                if (!AllDigits(id, 8))
                    return "Other TDs has " + Quoted(id) + ": write their ids, " + kIdAdvice +
                           " each, separated by commas";
                ev.other_tds.emplace_back(id);
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
            return {};
        }
        case Field::kCity: ev.city = v; return {};
        case Field::kState:
            // Tests the shape only, two letters; no list of states is consulted. The length comes
            // first so that both subscripts exist.
            if (v.size() != 2 || !std::isalpha(static_cast<unsigned char>(v[0])) ||
                !std::isalpha(static_cast<unsigned char>(v[1])))
                return "State is " + Quoted(v) + ": write the two-letter postal code (NY, CA, ...)";
            ev.state = Upper(v);
            return {};
        case Field::kZip: ev.zip = v; return {};
        case Field::kCountry: ev.country = v; return {};
        case Field::kFirstDay:
        case Field::kLastDay: {
            // Each day is checked alone here; their order, and that neither lies after today, is
            // checked by BuildRatingReport.
            std::optional<CivilDate> d = ParseIsoDate(v);
            const char* name = field == Field::kFirstDay ? "First day" : "Last day";
            if (!d) return std::string(name) + " is " + Quoted(v) + ": write a date as YYYY-MM-DD (2026-03-14)";
            (field == Field::kFirstDay ? ev.first_day : ev.last_day) = d;
            return {};
        }
        case Field::kScholastic: {
            // The '?' stands for any value that is not exactly one character long, so the one test
            // below refuses wrong lengths and wrong letters alike.
            const char c = v.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))) : '?';
            if (c != 'N' && c != 'S' && c != 'P' && c != 'J')
                return "Scholastic is " + Quoted(v) +
                       ": write N (not scholastic), S, P or J (the scholastic level US Chess names)";
            ev.scholastic = c;
            return {};
        }
    }
    return {};
}

}  // namespace

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
    // The length is tested first so the subscripts and substr calls stay in range, and the digit
    // tests ensure that stoi below cannot throw.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4), 4) ||
        !AllDigits(text.substr(5, 2), 2) || !AllDigits(text.substr(8, 2), 2))
        return std::nullopt;
    auto num = [&](std::size_t at, std::size_t n) { return std::stoi(std::string(text.substr(at, n))); };
    CivilDate d{num(0, 4), num(5, 2), num(8, 2)};
    // The month must be in range before it is used as an index into kDays.
    if (d.year < 1900 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A century year is a leap year only when divisible by 400: 2000-02-29 passes with 28 + 1
    // days, 1900-02-29 does not.
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int days = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    if (d.day > days) return std::nullopt;
    return d;
}

EventFile ReadEventFile(std::string_view bytes, const std::vector<std::string>& data_files) {
    EventFile ev;
    // The line each label was first given on, to name both of a repeat.
    std::map<std::string, int> seen;
    int number = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // On a last line without a newline `end` is npos: substr then takes the rest and the next
        // statement empties `bytes`, which ends the loop.
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Counted before blank and comment lines are skipped, so the numbers in messages match
        // those of a text editor.
        ++number;
        // Files with CRLF line ends leave a carriage return here, which TrimBlanks would not
        // remove.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string at = "line " + std::to_string(number) + ": ";
        std::string_view text = TrimBlanks(line);
        if (text.empty() || text.front() == '#') continue;
        // Only the first "=" divides the line; later ones belong to the value.
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            ev.problems.push_back(at + "no \"=\": write Label = value (brevanto export uscf --event-template)");
            continue;
        }
        const std::string label = NormalLabel(text.substr(0, equals));
        const std::string_view value = TrimBlanks(text.substr(equals + 1));
        // emplace keeps the first entry, so the first line wins and each later repeat is reported
        // against it. A label counts as given even with an empty value: "City =" followed by "City
        // = Boston" is a repeat.
        if (auto [first, fresh] = seen.emplace(label, number); !fresh) {
            ev.problems.push_back(at + Quoted(TrimBlanks(text.substr(0, equals))) +
                                  " was given already on line " + std::to_string(first->second));
            continue;
        }

        // Per section: "Section FILE" and "Time control FILE", FILE as on
        // the command line (compared as typed: file names may differ in case).
        bool per_section = false;
        for (const char* prefix : {kSectionLabel, kTimeControlLabel}) {
            const std::string p(prefix);
            if (label.compare(0, p.size(), p) != 0) continue;
            per_section = true;
            // The file's name as typed: the label after its first words.
            std::string_view raw = TrimBlanks(text.substr(0, equals));
            // The name is cut from the label as typed because `label` is already in lower case.
            // "Time control Open.5c" loses one word per turn: "control Open.5c", then "Open.5c".
            std::size_t words = p == kSectionLabel ? 1 : 2;
            while (words-- > 0) {
                // With no blank left, find_first_of gives npos; min turns that into the length, so
                // substr yields an empty text instead of throwing.
                raw = TrimBlanks(raw.substr(std::min(raw.size(), raw.find_first_of(" \t"))));
            }
            const std::string file(raw);
            if (std::find(data_files.begin(), data_files.end(), file) == data_files.end()) {
                std::string names;
                for (const std::string& f : data_files) names += (names.empty() ? "" : ", ") + f;
                ev.problems.push_back(at + Quoted(file) + " is none of the data files given (" + names +
                                      "): write the name as on the command line");
            } else if (!value.empty()) {
                (p == kSectionLabel ? ev.section_names : ev.time_controls)[file] = std::string(value);
            }
        }
        // Set for a refused file name as well, so such a line gets one message and not a second
        // one about an unknown label.
        if (per_section) continue;

        const Label* found = nullptr;
        for (const Label& l : kLabels)
            if (NormalLabel(l.text) == label) found = &l;
        if (!found) {
            ev.problems.push_back(at + "unknown label " + Quoted(TrimBlanks(text.substr(0, equals))) +
                                  " (brevanto export uscf --event-template lists the labels)");
            continue;
        }
        // Comes after the label check, so a misspelt label is reported even without a value, while
        // a known one keeps its default, such as 'N' for Scholastic.
        if (value.empty()) continue;
        if (std::string why = TakeValue(found->field, value, ev); !why.empty()) ev.problems.push_back(at + why);
    }
    return ev;
}

// Must stay readable by ReadEventFile: filled in nowhere, it gives no problems, since its labels
// are all in kLabels, its empty values are skipped and the two per-section examples are comments.
std::string EventFileTemplate() {
    return "# The event file of a rating report: brevanto export uscf DATAFILE... --event FILE -o FOLDER\n"
           "# One \"Label = value\" a line, labels in any case; a line starting with # is a comment;\n"
           "# an empty value is a value not given. Dates are YYYY-MM-DD.\n"
           "\n"
           "# Default: the title of the first section's data file.\n"
           "Event name =\n"
           "# The affiliate that runs the event: A and seven digits (A1234567).\n"
           "Affiliate =\n"
           "# Directors' US Chess ids, eight digits; the assistant may be left empty,\n"
           "# other directors are separated by commas.\n"
           "Chief TD =\n"
           "Assistant chief TD =\n"
           "Other TDs =\n"
           "City =\n"
           "# The two-letter postal code.\n"
           "State =\n"
           "ZIP =\n"
           "# Default: USA.\n"
           "Country = USA\n"
           "First day =\n"
           "Last day =\n"
           "# N not scholastic (the default), or the scholastic level: S, P or J.\n"
           "Scholastic = N\n"
           "\n"
           "# Per section, where its data file does not already say it right; FILE is the\n"
           "# data file's name as on the command line. The section's name (default: the\n"
           "# data file's title) and its time control (default: the data file's time\n"
           "# controls), in any usual spelling: G/60;d5, G/90 +30, 40/120, SD/30 d5.\n"
           "# Section open.5c = Open\n"
           "# Time control open.5c = 40/120, SD/30 d5\n";
}

}  // namespace brevanto
