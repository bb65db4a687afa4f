// A reader of Tournament Report Files (2016 layout) for the tests, written
// from the format's column layout alone, apart from the exporter: it decodes
// each line from UTF-8 and counts columns in characters, as peer engines do,
// takes each field from its own columns and insists that the columns between
// fields are blank, so a field written one column off is caught.
#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace brevanto::testing {

struct TrfRound {
    int opponent = 0;   // 0000 = none
    char colour = ' ';  // w, b or -
    char result = ' ';
};

struct TrfPlayer {
    int start_rank = 0;
    std::string sex, title, name, federation, fide_id, birth;
    std::optional<int> rating;  // columns 49-52, blank = none
    std::string points;         // columns 81-84 as written, e.g. " 2.5"
    int rank = 0;               // columns 86-89
    std::vector<TrfRound> rounds;
};

struct TrfFile {
    std::map<std::string, std::string> headers;  // "012" -> the text after column 4, "XXR" too
    std::vector<TrfPlayer> players;
    std::vector<std::string> errors;  // what did not fit the layout
};

// The code points of a UTF-8 line; nothing when it is not well-formed.
inline std::optional<std::u32string> DecodeUtf8(const std::string& bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= bytes.size()) return std::nullopt;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

inline std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

inline TrfFile ReadTrf(const std::string& text) {
    TrfFile file;
    std::istringstream in(text);
    std::string bytes;
    std::u32string line;
    int number = 0;
    auto error = [&](const std::string& what) {
        file.errors.push_back("line " + std::to_string(number) + ": " + what);
    };
    // Columns a..b (1-based, inclusive, in characters) of the line as UTF-8,
    // blanks where it is shorter.
    auto cols = [&](std::size_t a, std::size_t b) {
        std::u32string s = line.size() >= a ? line.substr(a - 1, b - a + 1) : std::u32string();
        s.resize(b - a + 1, U' ');
        return EncodeUtf8(s);
    };
    auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    auto number_in = [&](std::size_t a, std::size_t b, const char* what) -> std::optional<int> {
        std::string s = trim(cols(a, b));
        if (s.empty()) return std::nullopt;
        for (char c : s)
            if (c < '0' || c > '9') {
                error(std::string(what) + " is not a number: '" + cols(a, b) + "'");
                return std::nullopt;
            }
        return std::stoi(s);
    };
    auto blank = [&](std::size_t a, std::size_t b) {
        if (cols(a, b) != std::string(b - a + 1, ' '))
            error("columns " + std::to_string(a) + "-" + std::to_string(b) + " are not blank");
    };
    while (std::getline(in, bytes)) {
        ++number;
        std::optional<std::u32string> decoded = DecodeUtf8(bytes);
        if (!decoded) {
            error("not UTF-8");
            continue;
        }
        line = *decoded;
        if (!line.empty() && line.back() == U'\r') error("CR before the line end");
        if (line.size() < 3) continue;
        std::string tag = cols(1, 3);
        if (tag != "001") {
            if (line.size() > 3 && line[3] != U' ') error("no blank after the tag");
            file.headers[tag] = line.size() > 4 ? EncodeUtf8(line.substr(4)) : "";
            continue;
        }
        TrfPlayer p;
        blank(4, 4);
        p.start_rank = number_in(5, 8, "starting rank").value_or(0);
        blank(9, 9);
        p.sex = trim(cols(10, 10));
        p.title = trim(cols(11, 13));
        blank(14, 14);
        p.name = trim(cols(15, 47));
        blank(48, 48);
        p.rating = number_in(49, 52, "rating");
        blank(53, 53);
        p.federation = trim(cols(54, 56));
        blank(57, 57);
        p.fide_id = trim(cols(58, 68));
        blank(69, 69);
        p.birth = trim(cols(70, 79));
        blank(80, 80);
        p.points = cols(81, 84);
        blank(85, 85);
        p.rank = number_in(86, 89, "rank").value_or(0);
        blank(90, 91);
        for (std::size_t at = 92; at <= line.size(); at += 10) {
            TrfRound r;
            std::string opp = cols(at, at + 3);
            if (opp == "0000")
                r.opponent = 0;
            else
                r.opponent = number_in(at, at + 3, "opponent").value_or(-1);
            blank(at + 4, at + 4);
            r.colour = cols(at + 5, at + 5)[0];
            blank(at + 6, at + 6);
            r.result = cols(at + 7, at + 7)[0];
            if (line.size() > at + 7) blank(at + 8, at + 9);
            p.rounds.push_back(r);
        }
        file.players.push_back(p);
    }
    return file;
}

}  // namespace brevanto::testing
