// What each result code of a round entry means: one table, read by every
// part of the program that scores, shows, locks, derives or exports a
// result, so the meaning of a code is decided here and nowhere else.
//
//   code  meaning                                    half points  kind
//   W     win; in double blitz a 1-1 split           2            played
//   D     draw; in double blitz the 1/2-1 1/2 side   1            played
//   L     loss; in double blitz the 0-2 side         0            played
//   &     double blitz 1 1/2-1/2                     3            played
//   $     double blitz 2-0                           4            played
//   X     won by forfeit                             2 (4)        forfeit
//   F     lost by forfeit                            0            forfeit
//   Z     drawn result marked as forfeited (the      1 (3)        forfeit
//         game not played, each keeps the draw's points)
//   B     full-point bye                             2 (4)        bye
//   H     half-point bye                             1 (3)        bye
//   U     no game and no points (zero bye, a round   0            bye
//         a late entrant or a withdrawn player missed)
//   blank result not yet entered                     0            pending
//
// (In brackets: the half points in a double-blitz event, where a round is
// two games.)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace brevanto {

// The one-half sign of code page 437, the round mark of a draw.
inline constexpr char kHalfSign = static_cast<char>(0xAB);

enum class ResultKind : std::uint8_t {
    kPending,  // no result yet
    kPlayed,   // a game (or a double-blitz match) over the board
    kForfeit,  // a result by forfeit, no game played
    kBye,      // no opponent
};

struct ResultCodeMeaning {
    char code;
    std::int8_t points;        // half points in a normal event
    std::int8_t blitz_points;  // half points in a double-blitz event
    ResultKind kind;
    // W, D or L: the average opposition (tie breaks A and P) counts it.
    bool win_draw_loss;
    // W or L: the adjusted score takes its points; every other code counts
    // a half point there, as if drawn.
    bool adjusted_by_points;
    // X or B: a point won without a game, which the cumulative score takes off.
    bool unplayed_win;
    // B, F, H, X, Z: once the board's result is in, results entry leaves it alone.
    bool locks_board;
    // What the round adds to a performance sum beyond the opponent's
    // strength, in a normal and a double-blitz event; none: the round adds
    // nothing (it is still counted as a game when it is played).
    std::optional<std::int16_t> performance;
    std::optional<std::int16_t> blitz_performance;
    // The round mark results entry shows for a played result, else blank.
    char round_mark;
    // The result letter of the Tournament Report File, in a normal and a
    // double-blitz event (blank: none).
    char trf;
    char trf_blitz;
    // The letter of the US Chess rating report for one game: W, D, L played,
    // X forfeit win, F forfeit loss, B full-point bye, H half-point bye (a
    // forfeited draw gives each side a half point without a game), U
    // unplayed or not entered. Blank for & and $, a two-game match whose
    // games the report spells out from its points.
    char uscf;
};

// clang-format off
inline constexpr std::array<ResultCodeMeaning, 12> kResultCodes{{
    // code pts blitz kind                  wdl    adj    unpl   locks  perf  blitz mark       trf  blitz uscf
    {'W', 2,  2,    ResultKind::kPlayed,  true,  true,  false, false, 400,  0,    '1',       '1', '=',  'W'},
    {'D', 1,  1,    ResultKind::kPlayed,  true,  false, false, false, 0,    -200, kHalfSign, '=', '0',  'D'},
    {'L', 0,  0,    ResultKind::kPlayed,  true,  true,  false, false, -400, -400, '0',       '0', '0',  'L'},
    {'&', 3,  3,    ResultKind::kPlayed,  false, false, false, false, {},   200,  '&',       ' ', '1',  ' '},
    {'$', 4,  4,    ResultKind::kPlayed,  false, false, false, false, {},   400,  '2',       ' ', '1',  ' '},
    {'X', 2,  4,    ResultKind::kForfeit, false, false, true,  true,  {},   {},   ' ',       '+', '+',  'X'},
    {'F', 0,  0,    ResultKind::kForfeit, false, false, false, true,  {},   {},   ' ',       '-', '-',  'F'},
    {'Z', 1,  3,    ResultKind::kForfeit, false, false, false, true,  {},   {},   ' ',       'D', 'D',  'H'},
    {'B', 2,  4,    ResultKind::kBye,     false, false, true,  true,  {},   {},   ' ',       'F', 'F',  'B'},
    {'H', 1,  3,    ResultKind::kBye,     false, false, false, true,  {},   {},   ' ',       'H', 'H',  'H'},
    {'U', 0,  0,    ResultKind::kBye,     false, false, false, false, {},   {},   ' ',       'Z', 'Z',  'U'},
    {' ', 0,  0,    ResultKind::kPending, false, false, false, false, {},   {},   ' ',       ' ', ' ',  'U'},
}};
// clang-format on

// Where each byte's code stands in the table (kNotACode for none), so the
// scoring loops and the validity check look a code up directly.
inline constexpr std::uint8_t kNotACode = 0xFF;
inline constexpr std::array<std::uint8_t, 256> kResultCodeIndex = [] {
    std::array<std::uint8_t, 256> index{};
    index.fill(kNotACode);
    for (std::size_t i = 0; i < kResultCodes.size(); ++i)
        index[static_cast<unsigned char>(kResultCodes[i].code)] = static_cast<std::uint8_t>(i);
    return index;
}();

// The meaning of `code`; a code outside the table (the zero byte of a fresh
// entry among them) means what a blank does.
constexpr const ResultCodeMeaning& MeaningOf(char code) {
    const std::uint8_t i = kResultCodeIndex[static_cast<unsigned char>(code)];
    return i == kNotACode ? kResultCodes.back() : kResultCodes[i];
}

// The code is one of the table's, or the zero byte of an entry never used.
constexpr bool IsResultCode(char code) {
    return code == '\0' || kResultCodeIndex[static_cast<unsigned char>(code)] != kNotACode;
}

// A round mark results entry can show: a played result's, or blank.
constexpr bool IsRoundMark(char mark) {
    if (mark == '\0' || mark == ' ') return true;
    for (const ResultCodeMeaning& m : kResultCodes)
        if (m.kind == ResultKind::kPlayed && m.round_mark == mark) return true;
    return false;
}

// The half points of the code in an event of that kind.
constexpr int PointsOf(char code, bool double_blitz) {
    const ResultCodeMeaning& m = MeaningOf(code);
    return double_blitz ? m.blitz_points : m.points;
}

// The code of a result of `points` half points (0 to 4) of that kind: a
// played result with an opponent (L D W & $), a forfeit (F, Z for a half
// point, X) or a bye (U, H, B); '\0' when no code fits.
constexpr char CodeFor(ResultKind kind, int points) {
    for (const ResultCodeMeaning& m : kResultCodes)
        if (m.kind == kind && (m.points == points || m.blitz_points == points)) return m.code;
    return '\0';
}

// The half points of a played result's code, 0 for any other code (the
// upset measure and the revise form's result column read it so).
constexpr int PlayedPoints(char code) {
    const ResultCodeMeaning& m = MeaningOf(code);
    return m.kind == ResultKind::kPlayed ? m.points : 0;
}

}  // namespace brevanto
