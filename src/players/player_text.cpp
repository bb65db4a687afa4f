#include "players/player_text.h"

#include <algorithm>
#include <cstdlib>

#include "platform/cp437.h"
#include "players/registration.h"

namespace brevanto {

namespace {

// The lines of a text, ended by LF, CR LF or CR alone (as DOS, Unix and
// old Macintosh editors leave them); a last line without an end counts.
class Lines {
public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}
    bool AtEnd() const { return rest_.empty(); }
    // The next line without its end; empty at the end of the text.
    std::string_view Next() {
        std::size_t end = rest_.find_first_of("\r\n");
        std::string_view line = rest_.substr(0, end);
        std::size_t skip = end == std::string_view::npos ? rest_.size() : end + 1;
        if (end != std::string_view::npos && rest_[end] == '\r' && skip < rest_.size() && rest_[skip] == '\n')
            ++skip;
        rest_.remove_prefix(skip);
        ++number_;
        return line;
    }
    int Number() const { return number_; }  // of the line Next gave last

private:
    std::string_view rest_;
    int number_ = 0;
};

bool Blank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// Cut to `width`, control characters read as blanks (a form feed or a line
// end inside a name would break every listing it is printed in).
std::string Field(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return out;
}

// A name line: control characters as blanks, blanks around it dropped (so a
// name never reads back differently from how it is written), cut to 20.
// Empty when the line holds no name.
std::string NameField(std::string_view line) {
    std::string name = Field(line, line.size());
    std::size_t a = name.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    std::size_t b = name.find_last_not_of(' ');
    name = name.substr(a, b - a + 1).substr(0, 20);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

char CompLetter(std::string_view s) {
    if (s.empty()) return ' ';
    char c = s[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A rating as files give it: the one conversion, and within what
// registration takes.
bool FileRating(std::string_view text, int& rating) {
    const TypedRating typed = ConvertRating(text);
    if (!typed.number || !typed.valid) return false;
    rating = typed.Signed();
    return true;
}

std::string TeamText(std::string_view text, PlayerTextKind kind) {
    if (kind == PlayerTextKind::kClubFile) return Field(text, 3);
    return NormalizeTeamCode(Field(text, 20));
}

}  // namespace

PlayerTextRead ReadPlayerText(std::string_view bytes, PlayerTextKind kind, int capacity) {
    PlayerTextRead out;
    // A file saved by a UTF-8 editor holds its names in UTF-8; they are kept
    // in CP437, as typed here, and the file is said to be UTF-8 so that a
    // club list is written back as it came.
    // A byte-order mark opens a UTF-8 file; the same three bytes before text
    // that is no UTF-8 are code page 437 letters of the first name.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        const std::string_view rest = bytes.substr(3);
        const bool ascii =
            std::all_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii || Utf8ToCp437(rest)) bytes = rest;
    }
    std::string converted;
    if (auto cp437 = Utf8ToCp437(bytes)) {
        converted = std::move(*cp437);
        bytes = converted;
        out.utf8 = true;
    }
    Lines lines(bytes);
    while (!lines.AtEnd()) {
        if (static_cast<int>(out.entries.size()) >= capacity) {
            out.capacity_reached = true;
            break;
        }
        std::string name;
        while (!lines.AtEnd() && (name = NameField(lines.Next())).empty()) {
        }
        if (name.empty()) break;  // only blank lines were left
        PlayerTextEntry e;
        e.name = name;
        // The rating: blanks and blank lines before it are skipped; the
        // number ends at a blank and the rest of its line is not read.
        std::string_view rating_line;
        while (!lines.AtEnd() && Blank(rating_line = lines.Next())) {
        }
        std::size_t start = rating_line.find_first_not_of(" \t");
        std::string_view token =
            start == std::string_view::npos ? std::string_view() : rating_line.substr(start);
        token = token.substr(0, token.find_first_of(" \t"));
        if (!token.empty() && !FileRating(token, e.rating)) {
            out.error = PlayerTextRead::kBadRating;
            out.error_at = static_cast<int>(out.entries.size()) + 1;
            return out;
        }
        e.uscf_id = PadUscfId(Field(lines.Next(), 8));
        e.fees_memo = Field(lines.Next(), 16);
        e.club = Field(lines.Next(), 20);
        e.team_code = TeamText(lines.Next(), kind);
        e.comp_letter = CompLetter(lines.Next());
        out.entries.push_back(std::move(e));
    }
    return out;
}

namespace {

// One CSV record as RFC 4180 gives it; false for a quote left open (in the
// last of `fields`).
bool NextRecord(std::string_view& rest, int& line, std::vector<std::string>& fields) {
    fields.assign(1, std::string());
    bool quoted = false, was_quoted = false;
    while (!rest.empty()) {
        char c = rest.front();
        rest.remove_prefix(1);
        if (quoted) {
            if (c == '"') {
                if (!rest.empty() && rest.front() == '"') {
                    fields.back() += '"';
                    rest.remove_prefix(1);
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                fields.back() += c;
            }
        } else if (c == '"' && fields.back().empty() && !was_quoted) {
            quoted = was_quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
            was_quoted = false;
        } else if (c == '\n') {
            ++line;
            break;
        } else if (c != '\r' || (!rest.empty() && rest.front() != '\n')) {
            fields.back() += c;
        }
    }
    return !quoted;
}

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

std::string_view Trim(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A header as entry forms spell it, in one form: lower case, each run of
// blanks, underscores, hyphens and dots one blank ("USCF_ID" as "uscf id").
std::string HeaderWord(std::string_view s) {
    std::string out;
    for (char c : Lower(Trim(s))) {
        const bool gap = c == ' ' || c == '_' || c == '-' || c == '.' || c == '\t';
        if (!gap)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A US Chess rating as entry forms export it: the number with a provisional
// mark ("1700/P5", "1700P12") or a star ("1500*"); the number is the rating.
// Any other text is converted as typed.
bool CsvRating(std::string_view text, int& rating) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits > 0 && digits < text.size()) {
        std::string_view suffix = text.substr(digits);
        if (suffix.front() == '/') suffix.remove_prefix(1);
        bool provisional = !suffix.empty() && (suffix.front() == 'P' || suffix.front() == 'p');
        if (provisional)
            for (char c : suffix.substr(1)) provisional = provisional && c >= '0' && c <= '9';
        if (provisional || text.substr(digits) == "*") return FileRating(text.substr(0, digits), rating);
    }
    return FileRating(text, rating);
}

}  // namespace

bool IsCsvName(std::string_view name) { return name.size() >= 4 && Lower(name.substr(name.size() - 4)) == ".csv"; }

PlayerTextRead ReadPlayerCsv(std::string_view bytes, int capacity) {
    PlayerTextRead out;
    enum Column { kName, kFirst, kLast, kRating, kId, kFees, kClub, kTeam, kComputer, kColumns };
    // The headers each column goes by, as HeaderWord spells them.
    static const std::vector<std::string_view> kHeaders[kColumns] = {
        {"name"},
        {"first name", "first", "firstname", "given name"},
        {"last name", "last", "lastname", "surname", "family name"},
        {"rating", "rtg", "uscf rating", "us chess rating", "regular rating"},
        {"id", "uscf id", "member id", "uscf member id", "us chess id", "uscf", "memid"},
        {"fees", "fee", "memo"},
        {"club"},
        {"team"},
        {"computer"},
    };
    int column_of[kColumns];
    for (int& c : column_of) c = -1;

    std::string_view rest = bytes;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark
    // Entry forms export UTF-8; names are kept in CP437, as typed here.
    std::string converted;
    if (auto cp437 = Utf8ToCp437(rest)) {
        converted = std::move(*cp437);
        rest = converted;
    }
    int line = 1;
    std::vector<std::string> fields;
    auto fail = [&](PlayerTextRead::Error error, int at, int column) {
        out.entries.clear();
        out.error = error;
        out.error_at = at;
        out.error_column = column;
        return out;
    };
    if (!NextRecord(rest, line, fields)) return fail(PlayerTextRead::kBadRow, 1, static_cast<int>(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string h = HeaderWord(fields[i]);
        for (int c = 0; c < kColumns; ++c)
            for (std::string_view word : kHeaders[c])
                if (h == word && column_of[c] < 0) column_of[c] = static_cast<int>(i);
    }
    // A name column, or a last-name column (with or without first names).
    if (column_of[kName] < 0 && column_of[kLast] < 0) return fail(PlayerTextRead::kBadRow, 1, 0);
    const Column name_column = column_of[kName] >= 0 ? kName : kLast;

    while (!rest.empty()) {
        const int row_line = line;
        if (!NextRecord(rest, line, fields))
            return fail(PlayerTextRead::kBadRow, row_line, static_cast<int>(fields.size()));
        bool empty = true;
        for (const auto& f : fields) empty = empty && Blank(f);
        if (empty) continue;
        if (static_cast<int>(out.entries.size()) >= capacity) {
            out.capacity_reached = true;
            break;
        }
        auto cell = [&](Column c) -> std::string_view {
            int i = column_of[c];
            return i >= 0 && i < static_cast<int>(fields.size()) ? Trim(fields[static_cast<std::size_t>(i)])
                                                                : std::string_view();
        };
        PlayerTextEntry e;
        if (name_column == kName) {
            e.name = NameField(cell(kName));
        } else {
            std::string last(cell(kLast)), first(cell(kFirst));
            e.name = NameField(first.empty() ? last : last + ", " + first);
            if (last.empty()) e.name.clear();
        }
        if (e.name.empty()) return fail(PlayerTextRead::kBadRow, row_line, column_of[name_column] + 1);
        std::string_view rating = cell(kRating);
        if (!rating.empty() && Lower(rating) != "unr." && !CsvRating(rating, e.rating))
            return fail(PlayerTextRead::kBadRating, row_line, column_of[kRating] + 1);
        e.uscf_id = PadUscfId(Field(cell(kId), 8));
        e.fees_memo = Field(cell(kFees), 16);
        e.club = Field(cell(kClub), 20);
        e.team_code = TeamText(cell(kTeam), PlayerTextKind::kPreregistration);
        e.comp_letter = CompLetter(cell(kComputer));
        out.entries.push_back(std::move(e));
    }
    return out;
}

std::string WritePlayerText(const std::vector<PlayerTextEntry>& entries, std::string_view club_name, bool utf8) {
    std::string out;
    auto line = [&](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    for (const auto& e : entries) {
        line(e.name);
        line(std::to_string(e.rating));
        line(e.uscf_id);
        line(e.fees_memo);
        line(e.club.empty() ? club_name : std::string_view(e.club));
        line(e.team_code);
        line(std::string(1, e.comp_letter));
        line("");
    }
    // A code page 437 list whose bytes happen to be valid UTF-8 (box
    // characters before accented ones, say) would be read back as UTF-8 and
    // change its names: it is written in UTF-8, which reads back the same.
    return utf8 || Utf8ToCp437(out) ? Cp437ToUtf8(out) : out;
}

}  // namespace brevanto
