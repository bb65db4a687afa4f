/*
 * Builds display lines and row records from a tournament without changing it. A board line joins
 * two side texts, each made of a team field, rank, mark and padded name, and the pairing rows wrap
 * those lines in table order. Round results take another path: they are gathered from the players'
 * own entries for the round, so they do not depend on the pairing table.
 */
#include "results/board_line.h"

#include <algorithm>
#include <cstdio>

#include "model/text.h"

namespace brevanto {

namespace {

// Longer text is kept whole, so a name over 20 characters would push the rest of the line right.
std::string PadRight(std::string_view s, std::size_t width) {
    std::string out(s);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

}  // namespace

int SidePlayer(const Tournament& t, int board, int side) {
    return side == kWhiteSide ? t.pairing[board].white : t.pairing[board].black;
}

std::string FormatTeamField(const Tournament& t, const PlayerRecord& p) {
    if (!t.team_tournament) return "  ";
    return RightAligned("(" + std::string(p.TeamCodeText()) + ")", 5);
}

std::string FormatBoardSide(const Tournament& t, int board, int side) {
    int rank = SidePlayer(t, board, side);
    // The marker stands for no player, so it must be caught before the record lookup below.
    if (rank == kByeMarker) {
        std::string bye = "           bye            ";
        return t.team_tournament ? "   " + bye : bye;
    }
    const PlayerRecord& p = t.P(rank);
    std::string text = FormatTeamField(t, p);
    text += ' ';
    text += RightAligned(rank, 3);
    text += " [";
    text += p.round_mark;
    text += "] ";
    text += PadRight(p.name.View(), 20);
    return text;
}

std::string FormatBoardLine(const Tournament& t, int board) {
    std::string line = FormatBoardSide(t, board, kWhiteSide) + "   " + FormatBoardSide(t, board, kBlackSide);
    if (t.board_numbers && t.pairing[board].board_number > 0)
        line += RightAligned(t.pairing[board].board_number, 5);
    return line;
}

// Follows the widths in FormatBoardSide, counting from 1. Without teams 2 + 1 + 3 + 2 characters
// precede the mark, giving 9; Black adds a side of 31 and 3 blanks, giving 43. A change to the
// layout must be made here too.
int MarkColumn(const Tournament& t, int side) {
    if (t.team_tournament) return side == kWhiteSide ? 12 : 49;
    return side == kWhiteSide ? 9 : 43;
}

std::vector<PairingRow> BuildPairingRows(const Tournament& t) {
    std::vector<PairingRow> rows;
    for (int b = 1; b <= t.board_count; ++b) {
        PairingRow row;
        row.board = b;
        row.board_number = t.board_numbers ? t.pairing[b].board_number : 0;
        row.white = SidePlayer(t, b, kWhiteSide);
        row.black = SidePlayer(t, b, kBlackSide);
        row.line = FormatBoardLine(t, b);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<RoundResultRow> BuildRoundResultRows(const Tournament& t, int round) {
    std::vector<RoundResultRow> games, alone;
    if (round < 1 || round > kMaxRounds) return games;
    for (int p = 1; p <= t.player_count; ++p) {
        const RoundEntry& e = t.P(p).rounds[round];
        const int o = e.opponent;
        // An opponent number outside the player list counts as none, and a blank code then gives
        // no row.
        if (o < 1 || o > t.player_count) {
            if (e.result_code != ' ') alone.push_back({p, 0, e.result_code, ' ', e.points, 0});
            continue;
        }
        // Each game once, from the lower rank (or from the only side whose
        // entry names the other), White first where the round has colours.
        const RoundEntry& oe = t.P(o).rounds[round];
        const bool both = oe.opponent == p;
        // If 5 names 2 but 2 names 7, the row made from 5 stays, with a blank code and 0 points
        // for 2.
        if (p > o && both) continue;
        const char o_code = both ? oe.result_code : ' ';
        const int o_points = both ? oe.points : 0;
        RoundResultRow row{p, o, e.result_code, o_code, e.points, o_points};
        if (e.color < 0) row = {o, p, o_code, e.result_code, o_points, e.points};
        games.push_back(row);
    }
    // The swap for colours can put the higher rank first, so the key is the lower of the two.
    std::stable_sort(games.begin(), games.end(), [](const RoundResultRow& a, const RoundResultRow& b) {
        return std::min(a.white, a.black) < std::min(b.white, b.black);
    });
    games.insert(games.end(), alone.begin(), alone.end());
    return games;
}

}  // namespace brevanto
