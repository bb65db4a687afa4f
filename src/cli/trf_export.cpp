#include "cli/trf_export.h"

#include <algorithm>
#include <cstring>

#include "model/result_codes.h"
#include "model/text.h"
#include "platform/cp437.h"
#include "reports/format.h"
#include "standings/standings_menu.h"

namespace brevanto {

namespace {

constexpr std::size_t kNameColumn = 15;
constexpr std::size_t kNameWidth = 33;

// The longest line: the round blocks of kMaxRounds rounds (or the absence
// after the last one) from column 92, and room for the last field to be
// longer than its columns.
constexpr std::size_t kLongestLine = 92 + 10 * kMaxRounds + kLongestHalves + 8;

// The name in its field of 33 characters, cut or padded with blanks.
char* PutNameField(char* at, std::string_view cp437_name) {
    cp437_name = cp437_name.substr(0, kNameWidth);
    return std::fill_n(std::copy(cp437_name.begin(), cp437_name.end(), at), kNameWidth - cp437_name.size(), ' ');
}

// The block of one round from column 92 + 10 (r - 1): the opponent's rank
// in 4 columns (0000 for none), a blank, the colour, a blank, the result.
char* PutRoundBlock(char* at, const Tournament& t, const RoundEntry& e) {
    at = e.opponent > 0 ? PutRightAligned(at, e.opponent, 4) : std::copy_n("0000", 4, at);
    *at++ = ' ';
    *at++ = e.opponent == 0 || e.color == 0 ? '-' : e.color > 0 ? 'w' : 'b';
    *at++ = ' ';
    *at++ = TrfResult(t, e.result_code);
    return at;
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
    for (int p = 1; p <= t.player_count; ++p) rated += t.P(p).HasRating() ? 1 : 0;
    std::string name = t.tournament_title.Empty() ? t.file_base_name.Str() : t.tournament_title.Str();

    const int R = t.rounds_complete;
    std::string out;
    out.reserve(static_cast<std::size_t>(t.player_count) * (100 + 10 * static_cast<std::size_t>(R)) + 256);
    out += "012 ";
    AppendCp437AsUtf8(out, name);
    out += "\n062 " + std::to_string(t.player_count) + "\n";
    out += "072 " + std::to_string(rated) + "\n";
    out += "092 Swiss system, US Chess rules\n";
    if (!t.time_controls.Empty()) {
        out += "122 ";
        AppendCp437AsUtf8(out, t.time_controls.View());
        out += '\n';
    }
    out += "XXR " + std::to_string(rounds) + "\n";

    // Each line is built in CP437, one byte a character, so the columns
    // count characters: blanks, and each field written from its column on.
    // The line ends where the field furthest right ends; it is then turned
    // into UTF-8.
    char line[kLongestLine];
    for (int p = 1; p <= t.player_count; ++p) {
        const PlayerRecord& pr = t.P(p);
        std::memset(line, ' ', sizeof line);
        char* end = line;
        auto put = [&](std::size_t column, auto&& write) { end = std::max(end, write(line + column - 1)); };
        put(1, [](char* at) { return std::copy_n("001", 3, at); });
        put(5, [&](char* at) { return PutRightAligned(at, p, 4); });
        put(kNameColumn, [&](char* at) { return PutNameField(at, pr.name.View()); });
        if (pr.HasRating()) put(49, [&](char* at) { return PutRightAligned(at, pr.rating, 4); });
        put(81, [&](char* at) { return PutHalves(at, R > 0 ? pr.score_after_round[R] : 0, 4, 1); });
        put(86, [&](char* at) { return PutRightAligned(at, place[static_cast<std::size_t>(p)], 4); });
        for (int r = 1; r <= R; ++r)
            put(92 + 10 * static_cast<std::size_t>(r - 1), [&](char* at) { return PutRoundBlock(at, t, pr.rounds[r]); });
        // A withdrawn player is absent from the next round: a zero-point
        // bye there, which a peer engine reads as "not to be paired".
        if (pr.withdrawn && R < rounds)
            put(92 + 10 * static_cast<std::size_t>(R), [](char* at) { return std::copy_n("0000 - Z", 8, at); });
        AppendCp437AsUtf8(out, std::string_view(line, static_cast<std::size_t>(end - line)));
        out += '\n';
    }
    return out;
}

}  // namespace brevanto
