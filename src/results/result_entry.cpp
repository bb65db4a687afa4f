#include "results/result_entry.h"

#include <algorithm>
#include <utility>

#include "model/result_codes.h"
#include "results/adjourned.h"

namespace brevanto {

namespace {

// ScoreAfterRound of the round before the current one (0 in round 1).
int ScoreBefore(const PlayerRecord& p, int round) { return round > 1 ? p.score_after_round[round - 1] : 0; }

void Book(PlayerRecord& p, int round, const ResultBooking& r) {
    p.score = static_cast<std::int16_t>(p.score + r.points);
    p.rounds[round].points = static_cast<std::int16_t>(r.points);
    p.score_after_round[round] = p.score;
    p.rounds[round].result_code = r.code;
    p.round_mark = r.mark;
    CarryScoreForward(p, round);
}

std::int16_t RatingOf(const Tournament& t, int rank) { return rank > 0 ? t.P(rank).rating : 0; }

void SetSidePlayer(Tournament& t, int board, int side, int rank) {
    auto v = static_cast<std::int16_t>(rank);
    if (side == kWhiteSide)
        t.pairing[board].white = v;
    else
        t.pairing[board].black = v;
}

}  // namespace

bool ScoreCarried(const RoundEntry& e) { return e.opponent == 0 && e.result_code == 'U'; }

void CarryScoreForward(PlayerRecord& p, int round) {
    for (int r = std::max(round, 0) + 1; r <= kMaxRounds; ++r)
        if (ScoreCarried(p.rounds[r])) p.score_after_round[r] = p.score;
}

void CountResult(Tournament& t, int delta) {
    const int boards = std::max<int>(t.board_count, 0);
    t.results_entered = static_cast<std::int16_t>(std::clamp(t.results_entered + delta, 0, boards));
}

bool BookingFor(bool double_blitz, ResultKey key, ResultBooking& me, ResultBooking& other) {
    auto booking = [](char code) {
        const ResultCodeMeaning& m = MeaningOf(code);
        return ResultBooking{m.points, code, m.round_mark};
    };
    const ResultBooking win = booking('W'), loss = booking('L'), draw = booking('D');
    const ResultBooking two = booking('$'), one_half = booking('&');
    if (!double_blitz) {
        switch (key) {
            case ResultKey::kWin: me = win, other = loss; return true;
            case ResultKey::kLoss: me = loss, other = win; return true;
            case ResultKey::kDraw: me = draw, other = draw; return true;
            default: return false;
        }
    }
    switch (key) {
        case ResultKey::kDoubleWin: me = two, other = loss; return true;
        case ResultKey::kWinDraw: me = one_half, other = draw; return true;
        case ResultKey::kWin: me = win, other = win; return true;
        case ResultKey::kDraw: me = draw, other = one_half; return true;
        case ResultKey::kLoss: me = loss, other = two; return true;
    }
    return false;
}

bool BoardLocked(const Tournament& t, int board) {
    int white = t.pairing[board].white;
    if (t.pairing[board].black == kByeMarker || InByeList(t, white)) return true;
    if (IsAdjourned(t, white, t.current_round)) return true;
    // A forfeit or bye code locks the board once its result is in; without
    // a result (a code revised by hand, a damaged file) the board must still
    // take one, or the round could never be completed.
    if (!t.P(white).result_in) return false;
    return MeaningOf(t.P(white).rounds[t.current_round].result_code).locks_board;
}

bool RecordResult(Tournament& t, int board, int side, ResultKey key) {
    if (board < 1 || board > t.board_count || BoardLocked(t, board)) return false;
    ResultBooking mine, theirs;
    if (!BookingFor(t.double_blitz, key, mine, theirs)) return false;
    const int n = t.current_round;
    PlayerRecord& w = t.P(t.pairing[board].white);
    PlayerRecord& b = t.P(t.pairing[board].black);
    if (w.result_in) {
        // Re-entered: both start again from their score before this round.
        w.score = static_cast<std::int16_t>(ScoreBefore(w, n));
        b.score = static_cast<std::int16_t>(ScoreBefore(b, n));
    } else {
        CountResult(t, +1);
    }
    w.result_in = b.result_in = 1;
    Book(side == kWhiteSide ? w : b, n, mine);
    Book(side == kWhiteSide ? b : w, n, theirs);
    // The opponent's rating is stored again with the result.
    w.rounds[n].opponent_rating = b.rating;
    b.rounds[n].opponent_rating = w.rating;
    return true;
}

namespace {

// A board F can ever apply to: in the table, not locked, outside double blitz.
bool ForfeitBoardKind(const Tournament& t, int board) {
    return !t.double_blitz && board >= 1 && board <= t.board_count && !BoardLocked(t, board);
}

}  // namespace

bool MayForfeit(const Tournament& t, int board) {
    return ForfeitBoardKind(t, board) && t.P(t.pairing[board].white).result_in != 0;
}

bool ForfeitWantsResult(const Tournament& t, int board) {
    return ForfeitBoardKind(t, board) && t.P(t.pairing[board].white).result_in == 0;
}

void ForfeitBoard(Tournament& t, int board) {
    const int n = t.current_round;
    RoundEntry& w = t.P(t.pairing[board].white).rounds[n];
    RoundEntry& b = t.P(t.pairing[board].black).rounds[n];
    // The forfeit codes of the points entered: the winner's X, the loser's
    // F, a draw's Z on both sides.
    if (w.points >= 0 && w.points <= 2) {
        w.result_code = CodeFor(ResultKind::kForfeit, w.points);
        b.result_code = CodeFor(ResultKind::kForfeit, 2 - w.points);
    }
}

void ClearResult(Tournament& t, int white, int black) {
    const int n = t.current_round;
    for (int rank : {white, black}) {
        PlayerRecord& p = t.P(rank);
        p.score = static_cast<std::int16_t>(p.score - p.rounds[n].points);
        p.rounds[n].points = 0;
        p.rounds[n].result_code = ' ';
        p.round_mark = ' ';
        p.result_in = 0;
        CarryScoreForward(p, n);
    }
    CountResult(t, -1);
}

bool EligibleForExchange(const Tournament& t, int board, int side) {
    int rank = SidePlayer(t, board, side);
    if (rank < 1 || rank > t.player_count) return false;
    return InByeList(t, rank) || t.P(rank).round_mark == ' ';
}

void ExchangePlayers(Tournament& t, int sel_board, int sel_side, int board, int side) {
    if (!EligibleForExchange(t, sel_board, sel_side) || !EligibleForExchange(t, board, side)) return;
    const int y = SidePlayer(t, sel_board, sel_side);
    const int x = SidePlayer(t, board, side);
    if (x == y) return;
    const int n = t.current_round;
    PlayerRecord& px = t.P(x);
    PlayerRecord& py = t.P(y);
    RoundEntry& ex = px.rounds[n];
    RoundEntry& ey = py.rounds[n];

    const bool x_bye = InByeList(t, x), y_bye = InByeList(t, y);
    // Each one's opponent as the board has him, before the boards change.
    auto across = [&t](int b, int s) {
        return std::max(SidePlayer(t, b, s == kWhiteSide ? kBlackSide : kWhiteSide), 0);
    };
    const int board_ox = across(board, side), board_oy = across(sel_board, sel_side);
    SetSidePlayer(t, sel_board, sel_side, x);
    SetSidePlayer(t, board, side, y);
    std::swap(ex.color, ey.color);
    // The two were opponents: colours switched only. Either side's entry
    // counts (after a revision by hand the two may disagree), and the board
    // too: taking the other's opponent would make a player his own. A
    // player on the bye list has no opponent, whatever his entry says.
    if (sel_board == board || (!x_bye && !y_bye && (ex.opponent == y || ey.opponent == x))) return;

    // An entry naming the other of the two (a revision by hand may leave one
    // so) gives way to the board.
    const int ox = x_bye ? 0 : ex.opponent == y ? board_ox : ex.opponent;
    const int oy = y_bye ? 0 : ey.opponent == x ? board_oy : ey.opponent;
    ex.opponent = static_cast<std::int16_t>(oy);
    ey.opponent = static_cast<std::int16_t>(ox);
    ex.opponent_rating = RatingOf(t, oy);
    ey.opponent_rating = RatingOf(t, ox);

    if (x_bye || y_bye) {
        // The bye goes with its result to whoever takes its place.
        std::swap(px.result_in, py.result_in);
        std::swap(px.round_mark, py.round_mark);
        std::swap(ex.result_code, ey.result_code);
        std::swap(ex.points, ey.points);
        for (PlayerRecord* p : {&px, &py}) {
            p->score_after_round[n] = static_cast<std::int16_t>(ScoreBefore(*p, n) + p->rounds[n].points);
            p->score = p->score_after_round[n];
            CarryScoreForward(*p, n);
        }
    }
    if (ox > 0) {
        t.P(ox).rounds[n].opponent = static_cast<std::int16_t>(y);
        t.P(ox).rounds[n].opponent_rating = py.rating;
    }
    if (oy > 0) {
        t.P(oy).rounds[n].opponent = static_cast<std::int16_t>(x);
        t.P(oy).rounds[n].opponent_rating = px.rating;
    }
    if (x_bye != y_bye) {
        const int leaving = x_bye ? x : y, taking = x_bye ? y : x;
        for (int i = 1; i <= kByeListSize; ++i)
            if (t.bye_list[i] == leaving) t.bye_list[i] = static_cast<std::int16_t>(taking);
        // He has received a bye now, so the odd player's bye passes him over.
        t.P(taking).had_bye = 1;
    }
}

void LeaveResults(Tournament& t) {
    t.round_complete = ResultsComplete(t) ? 1 : 0;
    // A round counts once; a damaged file may say a round is open when every
    // paired round already counts as complete.
    if (t.round_complete && t.pairing_open && t.rounds_complete < t.current_round) {
        t.pairing_open = 0;
        ++t.rounds_complete;
    }
}

}  // namespace brevanto
