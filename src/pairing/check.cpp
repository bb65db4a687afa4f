#include "pairing/check.h"

#include <map>
#include <memory>
#include <new>

#include "pairing/explanation.h"
#include "pairing/replay.h"
#include "pairing/round.h"

namespace brevanto {

namespace {

// Where one round's table puts a player.
struct Place {
    int opponent = 0;   // rank, 0 for a bye or no place
    bool white = false;
    bool bye = false;
    int board = 0;      // board number (0 for a bye)
    int entry = 0;      // table entry, 0 = no place
};

// Places of round R + 1 by rank of `t`, renamed through `to` (rank of t ->
// rank of the tournament the places are for).
std::vector<Place> PlacesOf(const Tournament& t, const std::vector<int>& to, int players) {
    std::vector<Place> places(static_cast<std::size_t>(players + 1));
    const int entries = std::min<int>(t.board_count, kPairingCapacity);
    for (int j = 1; j <= entries; ++j) {
        const BoardPairing& bp = t.pairing[j];
        if (bp.white < 1 || bp.white > t.player_count) continue;
        const int w = to[static_cast<std::size_t>(bp.white)];
        Place& pw = places[static_cast<std::size_t>(w)];
        pw.entry = j;
        if (bp.black == kByeMarker) {
            pw.bye = true;
            continue;
        }
        if (bp.black < 1 || bp.black > t.player_count) continue;
        const int b = to[static_cast<std::size_t>(bp.black)];
        const int number = bp.board_number > 0 ? bp.board_number : j;
        pw = {b, true, false, number, j};
        places[static_cast<std::size_t>(b)] = {w, false, false, number, j};
    }
    return places;
}

// Rank of `from`'s players in `to`, by name; empty when a name is missing or
// the counts differ.
std::vector<int> MapByName(const Tournament& from, const Tournament& to) {
    if (from.player_count != to.player_count) return {};
    std::map<std::string, int> rank_in_to;
    for (int r = 1; r <= to.player_count; ++r) rank_in_to[to.P(r).name.Str()] = r;
    std::vector<int> map(static_cast<std::size_t>(from.player_count + 1), 0);
    for (int r = 1; r <= from.player_count; ++r) {
        auto it = rank_in_to.find(from.P(r).name.Str());
        if (it == rank_in_to.end()) return {};
        map[static_cast<std::size_t>(r)] = it->second;
    }
    return map;
}

// Why `before` (prepared, R = rounds_complete) and `after` are not one
// event one round apart; empty when they are. `map`: before's ranks in after.
std::string NotOneRoundApart(const Tournament& before, const Tournament& after, const std::vector<int>& map) {
    const int r = before.rounds_complete;
    if (after.current_round != r + 1)
        return "AFTER is at round " + std::to_string(after.current_round) + ", not at round " + std::to_string(r + 1) +
               " that BEFORE pairs next";
    if (after.board_count <= 0) return "AFTER's round " + std::to_string(r + 1) + " has no boards";
    if (map.empty()) return "the two files do not hold the same players";
    for (int b = 1; b <= before.player_count; ++b) {
        const PlayerRecord& pb = before.P(b);
        const PlayerRecord& pa = after.P(map[static_cast<std::size_t>(b)]);
        for (int k = 1; k <= r && k <= kMaxRounds; ++k) {
            const RoundEntry& eb = pb.rounds[k];
            const RoundEntry& ea = pa.rounds[k];
            int opponent = eb.opponent >= 1 && eb.opponent <= before.player_count
                               ? map[static_cast<std::size_t>(eb.opponent)]
                               : eb.opponent;
            if (opponent != ea.opponent || eb.color != ea.color || eb.points != ea.points)
                return "round " + std::to_string(k) + " of " + pb.name.Str() + " differs between the files";
        }
    }
    return {};
}

// AFTER's decisions by hand, in AFTER's ranks: the boards whose two players
// are both marked as paired by hand, in table order, and every bye of its
// bye list with its value.
struct AfterHand {
    std::vector<std::pair<int, int>> boards;
    std::vector<std::pair<int, int>> byes;
};

AfterHand HandOf(const Tournament& after) {
    AfterHand hand;
    const int round = after.current_round;
    const int entries = std::min<int>(after.board_count, kPairingCapacity);
    for (int j = 1; j <= entries; ++j) {
        const BoardPairing& bp = after.pairing[j];
        if (bp.black == kByeMarker || bp.white < 1 || bp.black < 1 || bp.white > after.player_count ||
            bp.black > after.player_count)
            continue;
        if (after.P(bp.white).director_paired && after.P(bp.black).director_paired)
            hand.boards.push_back({bp.white, bp.black});
    }
    for (int i = 1; i <= kByeListSize; ++i) {
        int rank = after.bye_list[i];
        if (rank < 1 || rank > after.player_count) continue;
        char code = round >= 1 && round <= kMaxRounds ? after.P(rank).rounds[round].result_code : 'B';
        hand.byes.push_back({rank, code == 'H' ? 1 : code == 'U' ? 0 : 2});
    }
    return hand;
}

struct Attempt {
    bool ok = false;
    int differing = 0;
    std::vector<std::string> lines;
    int engine_bye = 0;        // AFTER's rank of the engine's bye player, 0 = none
    int engine_bye_value = 0;
    // The engine's bye player had no bye before this round and is not on
    // AFTER's bye list, yet AFTER marks him as having had one: his bye was
    // exchanged away on the results screen.
    bool engine_bye_moved = false;
};

// Re-pairs a fresh BEFORE with the first `hand_byes` byes of `hand` given by
// hand and compares the result with AFTER.
Attempt Try(const LoadTournament& load, const Tournament& after, const AfterHand& hand, std::size_t hand_byes,
            char coin, std::string& problem) {
    Attempt result;
    std::unique_ptr<Tournament> t(new (std::nothrow) Tournament());
    if (!t || !load(*t)) {
        problem = "BEFORE cannot be read";
        return result;
    }
    PairingRefusal refusal = CheckAndPrepareRound(*t);
    if (refusal != PairingRefusal::kNone) {
        problem = "BEFORE cannot be paired: " + RefusalMessage(refusal);
        return result;
    }
    std::vector<int> to_after = MapByName(*t, after);
    problem = NotOneRoundApart(*t, after, to_after);
    if (!problem.empty()) return result;
    std::vector<int> to_before(static_cast<std::size_t>(after.player_count + 1), 0);
    for (int r = 1; r <= t->player_count; ++r) to_before[static_cast<std::size_t>(to_after[static_cast<std::size_t>(r)])] = r;
    // What the round was paired with.
    if (t->rounds_complete == 0) {
        t->accelerated_pairing = after.accelerated_pairing;
        t->ignore_clubs = after.ignore_clubs;
        t->team_tournament = after.team_tournament;
        t->double_blitz = after.double_blitz;
    }
    t->team_pairing = after.team_pairing;

    HandRound given;
    for (auto [w, b] : hand.boards)
        given.boards.push_back({to_before[static_cast<std::size_t>(w)], to_before[static_cast<std::size_t>(b)]});
    for (std::size_t k = 0; k < hand_byes && k < hand.byes.size(); ++k)
        given.byes.push_back({to_before[static_cast<std::size_t>(hand.byes[k].first)], hand.byes[k].second});
    std::vector<std::uint8_t> had_bye(static_cast<std::size_t>(t->player_count + 1), 0);
    for (int r = 1; r <= t->player_count; ++r) had_bye[static_cast<std::size_t>(r)] = t->P(r).had_bye;
    PairingTrace trace;
    if (!PairPreparedRound(*t, given, coin, &trace)) {
        problem = "not enough memory";
        return result;
    }
    for (const TraceEvent& e : trace.events)
        if (e.kind == TraceKind::kBye) {
            result.engine_bye = to_after[static_cast<std::size_t>(e.a)];
            result.engine_bye_value = e.value;
            result.engine_bye_moved = !had_bye[static_cast<std::size_t>(e.a)] &&
                                      after.P(result.engine_bye).had_bye && !InByeList(after, result.engine_bye);
        }

    const int n = after.player_count;
    std::vector<int> same(static_cast<std::size_t>(n + 1));
    for (int r = 0; r <= n; ++r) same[static_cast<std::size_t>(r)] = r;
    const std::vector<Place> mine = PlacesOf(after, same, n);
    const std::vector<Place> program = PlacesOf(*t, to_after, n);
    auto by_hand_board = [&](int w, int b) {
        for (auto [hw, hb] : hand.boards)
            if (hw == w && hb == b) return true;
        return false;
    };
    auto by_hand_bye = [&](int rank) {
        for (std::size_t k = 0; k < hand_byes && k < hand.byes.size(); ++k)
            if (hand.byes[k].first == rank) return true;
        return false;
    };
    // The program's board of a player, as "WHITE - BLACK" or his bye.
    auto programs_board = [&](int rank) {
        const Place& p = program[static_cast<std::size_t>(rank)];
        if (p.bye) return "a bye for " + PlayerLabel(after, rank);
        if (p.opponent == 0) return "no place for " + PlayerLabel(after, rank);
        int w = p.white ? rank : p.opponent, b = p.white ? p.opponent : rank;
        return PlayerLabel(after, w) + " - " + PlayerLabel(after, b);
    };

    const int entries = std::min<int>(after.board_count, kPairingCapacity);
    for (int j = 1; j <= entries; ++j) {
        const BoardPairing& bp = after.pairing[j];
        if (bp.white < 1 || bp.white > n) continue;
        const int w = bp.white;
        const Place& pw = program[static_cast<std::size_t>(w)];
        if (bp.black == kByeMarker) {
            if (by_hand_bye(w)) {
                result.lines.push_back("Bye: " + PlayerLabel(after, w) + ", given by hand.");
            } else if (!pw.bye) {
                ++result.differing;
                result.lines.push_back("Bye: " + PlayerLabel(after, w) + "; the program pairs " + programs_board(w) +
                                       ".");
            }
            continue;
        }
        if (bp.black < 1 || bp.black > n) continue;
        const int b = bp.black;
        const std::string board = "Board " + std::to_string(bp.board_number > 0 ? bp.board_number : j) + ": ";
        const std::string game = PlayerLabel(after, w) + " - " + PlayerLabel(after, b);
        if (by_hand_board(w, b)) {
            result.lines.push_back(board + game + ", paired by hand.");
            continue;
        }
        if (pw.opponent == b && !pw.bye) {
            if (pw.white) continue;
            ++result.differing;
            result.lines.push_back(board + game + ": colours switched; the program gives white to " +
                                   PlayerLabel(after, b) + ".");
            continue;
        }
        ++result.differing;
        // An exchange: the program's opponents of the two meet each other on
        // another board here.
        const int ow = pw.bye ? 0 : pw.opponent;
        const Place& pb = program[static_cast<std::size_t>(b)];
        const int ob = pb.bye ? 0 : pb.opponent;
        std::string exchange;
        if (ow != 0 && ob != 0) {
            const Place& m = mine[static_cast<std::size_t>(ow)];
            if (!m.bye && m.opponent == ob) exchange = " (an exchange with board " + std::to_string(m.board) + ")";
        }
        result.lines.push_back(board + game + exchange + "; the program pairs " + programs_board(w) + " and " +
                               programs_board(b) + ".");
    }
    result.ok = true;
    return result;
}

}  // namespace

CheckOutcome CheckRound(const LoadTournament& load_before, const Tournament& after) {
    CheckOutcome outcome;
    const AfterHand hand = HandOf(after);
    // The engine appends its odd player's bye after every bye given by hand,
    // so only the last bye of the list can be the engine's. It is counted as
    // the engine's when the engine, given the others by hand, picks that
    // same player with the same value, or when that player's bye was
    // exchanged away on the results screen; otherwise every bye was given by
    // hand.
    std::size_t all = hand.byes.size();
    std::string problem;
    auto attempt = [&](std::size_t hand_byes) {
        // The first round's coin toss is not in the file: both answers are
        // tried and the one AFTER's colours agree with more is kept.
        Attempt best = Try(load_before, after, hand, hand_byes, 'H', problem);
        if (best.ok && after.current_round == 1) {
            Attempt other = Try(load_before, after, hand, hand_byes, 'L', problem);
            if (other.ok && other.differing < best.differing) best = std::move(other);
        }
        return best;
    };
    Attempt chosen;
    if (all > 0) {
        Attempt engine_last = attempt(all - 1);
        if (!engine_last.ok) {
            outcome.status = CheckOutcome::Status::kNotComparable;
            outcome.problem = problem;
            return outcome;
        }
        const auto [last, value] = hand.byes.back();
        if ((engine_last.engine_bye == last && engine_last.engine_bye_value == value) || engine_last.engine_bye_moved)
            chosen = std::move(engine_last);
    }
    if (!chosen.ok) chosen = attempt(all);
    if (!chosen.ok) {
        outcome.status = CheckOutcome::Status::kNotComparable;
        outcome.problem = problem;
        return outcome;
    }
    outcome.lines = std::move(chosen.lines);
    outcome.status = chosen.differing > 0 ? CheckOutcome::Status::kDiffer : CheckOutcome::Status::kSame;
    return outcome;
}

}  // namespace brevanto
