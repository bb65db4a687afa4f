#include "cli/trf_export.h"

#include <algorithm>

#include "model/result_codes.h"
#include "model/text.h"
#include "platform/cp437.h"
#include "reports/format.h"
#include "standings/standings_menu.h"

namespace brevanto {

namespace {

constexpr std::size_t kNameColumn = 15;
constexpr std::size_t kNameWidth = 33;

bool Rated(const PlayerRecord& p) { return p.rating > 0 && !p.EstimatedRating(); }

// Writes `text` into `line` from the 1-based column `column` on. Lines are
// built in CP437, one byte a character, so the columns count characters;
// the finished line is turned into UTF-8.
void Put(std::string& line, std::size_t column, std::string_view text) {
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
}

// The name in its field of 33 characters, cut or padded with blanks.
std::string NameField(std::string_view cp437_name) {
    std::string name(cp437_name.substr(0, kNameWidth));
    name.resize(kNameWidth, ' ');
    return name;
}

}  // namespace

char TrfResult(const Tournament& t, char result_code) {
    const ResultCodeMeaning& m = MeaningOf(result_code);
    return t.double_blitz ? m.trf_blitz : m.trf;
}

int DefaultTrfRounds(const Tournament& t) { return std::min<int>(t.current_round + 1, kMaxRounds); }

std::string ExportTrf(Tournament& t, int rounds) {
    StandingsChoice no_tie_breaks;
    CalculateStandings(t, no_tie_breaks);
    std::vector<int> place(static_cast<std::size_t>(t.player_count) + 1, 0);
    for (int position = 1; position <= t.player_count; ++position) place[no_tie_breaks.order[position]] = position;

    int rated = 0;
    for (int p = 1; p <= t.player_count; ++p) rated += Rated(t.P(p)) ? 1 : 0;
    std::string name = t.tournament_title.Empty() ? t.file_base_name.Str() : t.tournament_title.Str();

    std::string out;
    out += "012 " + Cp437ToUtf8(name) + "\n";
    out += "062 " + std::to_string(t.player_count) + "\n";
    out += "072 " + std::to_string(rated) + "\n";
    out += "092 Swiss system, US Chess rules\n";
    if (!t.time_controls.Empty()) out += "122 " + Cp437ToUtf8(t.time_controls.View()) + "\n";
    out += "XXR " + std::to_string(rounds) + "\n";

    const int R = t.rounds_complete;
    for (int p = 1; p <= t.player_count; ++p) {
        const PlayerRecord& pr = t.P(p);
        std::string line;
        Put(line, 1, "001");
        Put(line, 5, RightAligned(p, 4));
        Put(line, kNameColumn, NameField(pr.name.View()));
        if (Rated(pr)) Put(line, 49, RightAligned(pr.rating, 4));
        Put(line, 81, FormatHalves(R > 0 ? pr.score_after_round[R] : 0, 4, 1));
        Put(line, 86, RightAligned(place[static_cast<std::size_t>(p)], 4));
        for (int r = 1; r <= R; ++r) {
            const RoundEntry& e = pr.rounds[r];
            const std::size_t column = 92 + 10 * static_cast<std::size_t>(r - 1);
            std::string block = e.opponent > 0 ? RightAligned(e.opponent, 4) : "0000";
            block += ' ';
            block += e.opponent == 0 || e.color == 0 ? '-' : e.color > 0 ? 'w' : 'b';
            block += ' ';
            block += TrfResult(t, e.result_code);
            Put(line, column, block);
        }
        // A withdrawn player is absent from the next round: a zero-point
        // bye there, which a peer engine reads as "not to be paired".
        if (pr.withdrawn && R < rounds) Put(line, 92 + 10 * static_cast<std::size_t>(R), "0000 - Z");
        out += Cp437ToUtf8(line) + "\n";
    }
    return out;
}

}  // namespace brevanto
