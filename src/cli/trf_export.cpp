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

// Starts a field at the 1-based column `column` of `line`: the line is
// padded with blanks (or cut) to the column before it, and the field is
// then appended. Lines are built in CP437, one byte a character, so the
// columns count characters; the finished line is turned into UTF-8.
void StartAt(std::string& line, std::size_t column) { line.resize(column - 1, ' '); }

// The name in its field of 33 characters, cut or padded with blanks.
void AppendNameField(std::string& line, std::string_view cp437_name) {
    cp437_name = cp437_name.substr(0, kNameWidth);
    line.append(cp437_name);
    line.append(kNameWidth - cp437_name.size(), ' ');
}

// The block of one round from column 92 + 10 (r - 1): the opponent's rank
// in 4 columns (0000 for none), a blank, the colour, a blank, the result.
void AppendRoundBlock(std::string& line, const Tournament& t, const RoundEntry& e) {
    char block[32];
    char* end = e.opponent > 0 ? PutRightAligned(block, e.opponent, 4) : std::copy_n("0000", 4, block);
    *end++ = ' ';
    *end++ = e.opponent == 0 || e.color == 0 ? '-' : e.color > 0 ? 'w' : 'b';
    *end++ = ' ';
    *end++ = TrfResult(t, e.result_code);
    line.append(block, static_cast<std::size_t>(end - block));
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

    std::string line;  // each player's line built in the same buffer
    for (int p = 1; p <= t.player_count; ++p) {
        const PlayerRecord& pr = t.P(p);
        line.assign("001 ");
        AppendRightAligned(line, p, 4);
        StartAt(line, kNameColumn);
        AppendNameField(line, pr.name.View());
        if (Rated(pr)) {
            StartAt(line, 49);
            AppendRightAligned(line, pr.rating, 4);
        }
        StartAt(line, 81);
        line += FormatHalves(R > 0 ? pr.score_after_round[R] : 0, 4, 1);
        StartAt(line, 86);
        AppendRightAligned(line, place[static_cast<std::size_t>(p)], 4);
        for (int r = 1; r <= R; ++r) {
            StartAt(line, 92 + 10 * static_cast<std::size_t>(r - 1));
            AppendRoundBlock(line, t, pr.rounds[r]);
        }
        // A withdrawn player is absent from the next round: a zero-point
        // bye there, which a peer engine reads as "not to be paired".
        if (pr.withdrawn && R < rounds) {
            StartAt(line, 92 + 10 * static_cast<std::size_t>(R));
            line += "0000 - Z";
        }
        AppendCp437AsUtf8(out, line);
        out += '\n';
    }
    return out;
}

}  // namespace brevanto
