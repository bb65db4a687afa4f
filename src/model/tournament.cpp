#include "model/tournament.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace brevanto {

bool PlayerRecord::HasTeam() const {
    for (char c : team_code.View())
        if (c != ' ') return true;
    return false;
}

std::string_view PlayerRecord::TeamCodeText() const {
    std::string_view code = team_code.View();
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    return code;
}

std::unique_ptr<PlayerRecord> NewPlayerRecord() {
    return std::unique_ptr<PlayerRecord>(new (std::nothrow) PlayerRecord());
}

namespace {

// The one walk over every stored rank (opponents of rounds 1..current_round,
// boards, boards made by hand, the bye list, adjourned games), for a
// tournament that is changed (`TournamentT` a Tournament) or only read (a
// const one); `visit` gets a reference to each rank. Bye markers and empty
// entries are left out.
template <class TournamentT, class Visit>
void WalkStoredRanks(TournamentT& t, Visit&& visit) {
    int last_round = std::min<int>(t.current_round, kMaxRounds);
    for (int r = 1; r <= t.player_count; ++r) {
        if (!t.players[r]) continue;
        for (int k = 1; k <= last_round; ++k)
            if (t.players[r]->rounds[k].opponent > 0) visit(t.players[r]->rounds[k].opponent);
    }
    if (t.current_round > 0) {
        for (int b = 1; b <= t.board_count && b <= kPairingCapacity; ++b) {
            visit(t.pairing[b].white);
            if (t.pairing[b].black != kByeMarker) visit(t.pairing[b].black);
        }
    }
    // Boards and byes made by hand while a round is being paired also hold
    // ranks, before board_count counts them.
    for (int b = std::max<int>(t.board_count, 0) + 1; b < t.next_board && b <= kPairingCapacity; ++b) {
        visit(t.pairing[b].white);
        if (t.pairing[b].black != kByeMarker) visit(t.pairing[b].black);
    }
    for (int i = 1; i <= kByeListSize; ++i)
        if (t.bye_list[i] > 0) visit(t.bye_list[i]);
    for (int i = 1; i <= t.adjourned_count && i <= kMaxAdjourned; ++i) {
        visit(t.adjourned[i].white);
        visit(t.adjourned[i].black);
    }
}

}  // namespace

void MapStoredRanks(Tournament& t, const std::function<int(int)>& map) {
    WalkStoredRanks(t, [&](std::int16_t& rank) { rank = static_cast<std::int16_t>(map(rank)); });
}

bool RankStored(const Tournament& t, int rank) {
    bool named = false;
    WalkStoredRanks(t, [&](const std::int16_t& stored) { named = named || stored == rank; });
    return named;
}

void ShiftRanks(Tournament& t, int from, int delta) {
    MapStoredRanks(t, [&](int rank) { return rank >= from ? rank + delta : rank; });
}

void MovePlayer(Tournament& t, int from, int to) {
    if (from == to || from < 1 || to < 1 || from > t.player_count || to > t.player_count) return;
    auto moving = std::move(t.players[from]);
    if (to < from) {
        for (int r = from; r > to; --r) t.players[r] = std::move(t.players[r - 1]);
    } else {
        for (int r = from; r < to; ++r) t.players[r] = std::move(t.players[r + 1]);
    }
    t.players[to] = std::move(moving);
    MapStoredRanks(t, [&](int rank) { return RankAfterMove(rank, from, to); });
}

int RankAfterMove(int rank, int from, int to) {
    if (rank == from) return to;
    const int lo = std::min(from, to), hi = std::max(from, to), step = to < from ? +1 : -1;
    return rank >= lo && rank <= hi ? rank + step : rank;
}

int RatingPlace(const Tournament& t, int rank, int rating) {
    int p = t.player_count + 1;
    for (int r = 1; r <= t.player_count; ++r) {
        if (t.P(r).rating <= rating) {
            p = r;
            break;
        }
    }
    // Ranks p and p + 1 both leave the player where he is; further down the
    // others move up past him, so he lands just before p.
    if (p == rank || p == rank + 1) return rank;
    return p < rank ? p : p - 1;
}

void RecomputeScores(Tournament& t, int rank) {
    PlayerRecord& p = t.P(rank);
    int sum = 0;
    for (int r = 1; r <= kMaxRounds; ++r) {
        sum += p.rounds[r].points;
        p.score_after_round[r] = static_cast<std::int16_t>(sum);
    }
    // Through the current round: a complete round is counted when its last
    // result is in (RoundsComplete follows only when the results screen is
    // left or the next round is paired), and a pending result holds no
    // points, as results entry books them.
    p.score = p.score_after_round[std::clamp<int>(t.current_round, 1, kMaxRounds)];
}

int InsertByRating(Tournament& t, std::unique_ptr<PlayerRecord> record) {
    if (t.player_count >= kMaxPlayers || !record) return 0;
    int at = t.player_count + 1;
    for (int r = 1; r <= t.player_count; ++r) {
        if (t.players[r]->rating < record->rating) {
            at = r;
            break;
        }
    }
    for (int r = t.player_count; r >= at; --r) t.players[r + 1] = std::move(t.players[r]);
    t.players[at] = std::move(record);
    // Count the newcomer first, so the renumbering reaches the player moved
    // to the new last rank; the newcomer's own entries hold nothing yet.
    ++t.player_count;
    ShiftRanks(t, at, +1);
    return at;
}

int AppendPlayer(Tournament& t, std::unique_ptr<PlayerRecord> record) {
    if (t.player_count >= kMaxPlayers || !record) return 0;
    int at = t.player_count + 1;
    t.players[at] = std::move(record);
    ++t.player_count;
    return at;
}

void SortByRating(Tournament& t) {
    int n = t.player_count;
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            int j = i;
            while (j - gap >= 1 && t.players[j - gap]->rating < t.players[j]->rating) {
                std::swap(t.players[j - gap], t.players[j]);
                j -= gap;
            }
        }
    }
    t.rating_order = 1;
}

bool RanksReferenced(const Tournament& t) {
    if (t.current_round > 0 || t.adjourned_count > 0 || t.next_board > 1) return true;
    for (int i = 1; i <= kByeListSize; ++i)
        if (t.bye_list[i] != 0) return true;
    return false;
}

static bool NameLess(std::string_view a, std::string_view b) {
    // Byte by byte as unsigned CP437 codes (memcmp compares unsigned bytes);
    // a prefix sorts first.
    const std::size_t n = std::min(a.size(), b.size());
    if (const int c = n ? std::memcmp(a.data(), b.data(), n) : 0; c != 0) return c < 0;
    return a.size() < b.size();
}

namespace {

// A name's first sixteen bytes as two numbers that order as the bytes do
// (the bytes past the name are zeros, so a prefix sorts first): most pairs
// of names differ there, and the sort compares numbers instead of texts.
struct NameKey {
    std::uint64_t high = 0, low = 0;
    bool operator==(const NameKey&) const = default;
    bool operator<(const NameKey& o) const { return high != o.high ? high < o.high : low < o.low; }
};

NameKey NamePrefixKey(std::string_view name) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), sizeof bytes));
    auto eight = [&](const unsigned char* b) {
        std::uint64_t part = 0;
        for (int i = 0; i < 8; ++i) part = part << 8 | b[i];
        return part;
    };
    return {eight(bytes), eight(bytes + 8)};
}

}  // namespace

void RebuildAlphaOrder(Tournament& t) {
    int n = t.player_count;
    for (int i = 1; i <= kMaxPlayers; ++i) t.alpha_order[i] = static_cast<std::int16_t>(i);
    auto first = t.alpha_order.begin() + 1;
    auto less = [&](std::int16_t a, std::int16_t b) { return NameLess(t.P(a).name.View(), t.P(b).name.View()); };
    // Distinct names have one sorted order, which any sort finds in n log n:
    // sorted by the keys, the names compared only where the keys are equal.
    struct Keyed {
        NameKey key;
        std::string_view name;
        std::int16_t rank;
    };
    std::vector<Keyed> keyed(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::string_view name = t.P(i + 1).name.View();
        keyed[static_cast<std::size_t>(i)] = {NamePrefixKey(name), name, static_cast<std::int16_t>(i + 1)};
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.key == b.key ? NameLess(a.name, b.name) : a.key < b.key;
    });
    bool equal_names = false;
    for (int i = 0; i < n; ++i) {
        const Keyed& k = keyed[static_cast<std::size_t>(i)];
        first[i] = k.rank;
        if (i > 0 && k.key == keyed[i - 1u].key && k.name == keyed[i - 1u].name) equal_names = true;
    }
    if (!equal_names) return;
    // Equal names (a file may hold a name twice) stand in the order the one
    // Shell sort of every player ordering leaves them in: sort again that way.
    for (int i = 1; i <= n; ++i) t.alpha_order[i] = static_cast<std::int16_t>(i);
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            int j = i;
            while (j - gap >= 1 && less(t.alpha_order[j], t.alpha_order[j - gap])) {
                std::swap(t.alpha_order[j - gap], t.alpha_order[j]);
                j -= gap;
            }
        }
    }
}

bool NameExists(const Tournament& t, std::string_view name) {
    for (int r = 1; r <= t.player_count; ++r)
        if (t.P(r).name == name) return true;
    return false;
}

std::vector<std::int16_t> StandingsPositions(const Tournament& t, const RankArray& order) {
    std::vector<std::int16_t> position(static_cast<std::size_t>(t.player_count) + 1, 0);
    // Backwards, so a rank listed twice finds his first place, as a scan would.
    for (int i = t.player_count; i >= 1; --i) {
        const int rank = order[i];
        if (rank >= 1 && rank <= t.player_count) position[rank] = static_cast<std::int16_t>(i);
    }
    return position;
}

bool InByeList(const Tournament& t, int rank) {
    for (int i = 1; i <= kByeListSize; ++i)
        if (t.bye_list[i] == rank) return true;
    return false;
}

void ClearByeList(Tournament& t) {
    t.bye_list.fill(0);
    t.next_bye_slot = 1;
    t.bye_count = 0;
    t.next_board = 1;
}

bool ResetTournament(Tournament& t, int coin_toss) {
    for (auto& p : t.players) p.reset();
    t.score_groups.reset();
    t.score_groups.reset(new (std::nothrow) ScoreGroups());
    if (!t.score_groups) return false;

    t.player_count = t.current_round = t.rounds_complete = 0;
    t.board_count = 0;
    t.bye_count = t.withdraw_count = t.reentry_count = t.new_reentry_count = 0;
    t.prev_reentry_count = 0;
    t.results_entered = t.late_entry_count = t.adjourned_count = 0;
    t.next_board = t.next_bye_slot = t.forced_pair_number = 1;
    t.pairing.fill({});
    t.bye_list.fill(0);
    t.adjourned.fill({});
    t.tie_break_values.fill(0);
    for (int i = 0; i <= kMaxPlayers; ++i) t.alpha_order[i] = static_cast<std::int16_t>(i);

    t.round_complete = 1;
    t.data_saved = 1;
    t.ignore_clubs = 1;
    t.pairing_open = t.rating_order = t.accelerated_pairing = 0;
    t.team_tournament = t.team_pairing = t.double_blitz = t.board_numbers = 0;
    t.out_of_memory = t.automatic_pairing = 0;
    t.state_reserved = 0;
    t.state_unused_a.fill(0);
    t.state_unused_b.fill(0);

    t.tournament_title = "";
    t.time_controls = "";
    t.file_base_name = "";
    t.file_stem = "";
    t.pairing_note.clear();
    t.message_line.clear();
    t.club_list = ClubList{};
    t.coin_toss = static_cast<std::int16_t>(coin_toss & 1);
    return true;
}

void SetOptionDefaults(Options& o, bool monochrome) {
    o = Options{};
    SetColorDefaults(o, monochrome);
}

void SetColorDefaults(Options& o, bool monochrome) {
    if (monochrome) {
        o.normal_text = 7, o.normal_back = 0;
        o.lighted_text = 15, o.lighted_back = 0;
        o.header_text = 0, o.header_back = 15;
        o.warning_text = 0, o.warning_back = 15;
    } else {
        o.normal_text = 15, o.normal_back = 1;
        o.lighted_text = 14, o.lighted_back = 1;
        o.header_text = 0, o.header_back = 7;
        o.warning_text = 4, o.warning_back = 7;
    }
}

int ActivePlayers(const Tournament& t) {
    return t.player_count + t.reentry_count + t.new_reentry_count - t.withdraw_count;
}

bool ResultsComplete(const Tournament& t) {
    if (t.current_round <= 0) return true;
    // Every player of the current round has a board with a result or a bye:
    // every game of the table has its result. Read from the table rather
    // than from the player counters, because a player withdrawn (or
    // withdrawn and re-entered) while the round is under way keeps his board
    // and still owes a result, which the counters no longer show; and from
    // each board's own result rather than the count of results entered, so
    // that a count that went wrong (a damaged file) cannot hold the round
    // open for ever: entering a result again never raises it.
    for (int b = 1; b <= t.board_count && b <= kPairingCapacity; ++b) {
        const BoardPairing& bp = t.pairing[b];
        if (bp.black == kByeMarker) continue;
        if (bp.white < 1 || bp.white > t.player_count || !t.P(bp.white).result_in) return false;
    }
    return true;
}

namespace {

// Bound on the withdrawal and re-entry counters. They only ever grow while
// players withdraw and come back, so they cannot be bounded by the player
// count; this bound keeps their sums within 16 bits.
constexpr int kMaxChangeCount = 16383;

bool ValidKindCode(std::uint8_t k) { return k <= 2 || (k >= 10 && k <= 12); }
template <std::size_t N>
bool TextFits(const FixedText<N>& text) {
    return text.length <= N;
}

}  // namespace

InvariantCheck CheckTournament(const Tournament& t) {
    auto fail = [](std::string what, InvariantPart part = InvariantPart::kEvent) {
        return InvariantCheck{part, std::move(what)};
    };
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    const int n = t.player_count;
    if (!in(n, 0, kMaxPlayers)) return fail("player_count out of range");
    for (int r = 1; r <= kMaxPlayers; ++r) {
        if ((r <= n) != static_cast<bool>(t.players[r]))
            return fail("players[" + std::to_string(r) + "] presence disagrees with player_count");
    }
    if (!in(t.current_round, 0, kMaxRounds)) return fail("current_round out of range");
    if (!in(t.rounds_complete, 0, t.current_round)) return fail("rounds_complete out of range");
    if (!in(t.board_count, 0, kPairingCapacity)) return fail("board_count out of range");
    // A result is counted once per board, so the count never passes the boards.
    if (!in(t.bye_count, 0, n) || !in(t.late_entry_count, 0, n) || !in(t.results_entered, 0, t.board_count))
        return fail("round counter out of range");
    // The re-entries of the current round and those made since it was paired
    // are added together when the next round is opened.
    if (!in(t.withdraw_count, 0, kMaxChangeCount) || !in(t.reentry_count, 0, kMaxChangeCount) ||
        !in(t.new_reentry_count, 0, kMaxChangeCount - t.reentry_count) || !in(t.prev_reentry_count, 0, kMaxChangeCount))
        return fail("withdrawal or re-entry counter out of range");
    if (!in(t.next_bye_slot, 1, kByeListSize + 1)) return fail("next_bye_slot out of range");
    for (std::uint8_t flag : {t.round_complete, t.pairing_open, t.rating_order, t.accelerated_pairing, t.board_numbers,
                              t.team_tournament, t.double_blitz, t.team_pairing})
        if (flag > 1) return fail("tournament flag not 0 or 1");

    auto valid_rank = [&](int r) { return in(r, 1, n); };
    std::array<bool, kMaxPlayers + 1> on_bye{};
    for (int i = 1; i <= kByeListSize; ++i) {
        if (t.bye_list[i] == 0) continue;
        if (!valid_rank(t.bye_list[i])) return fail("bye list entry " + std::to_string(i) + " out of range");
        on_bye[t.bye_list[i]] = true;
    }
    for (int b = 1; b <= t.board_count; ++b) {
        const auto& bp = t.pairing[b];
        if (!valid_rank(bp.white)) return fail("board " + std::to_string(b) + " white out of range");
        if (bp.black != kByeMarker && (!valid_rank(bp.black) || bp.black == bp.white))
            return fail("board " + std::to_string(b) + " black out of range");
        // A game of a player who holds a bye is locked for ever, so the
        // round could never be completed (or, complete, never be revised
        // on its board); whatever the round's state, the two exclude each
        // other, every entry of the list counted (past ByeCount too).
        if (bp.black != kByeMarker && (on_bye[bp.white] || on_bye[bp.black]))
            return fail("board " + std::to_string(b) + " a game of a player on the bye list");
    }
    if (!in(t.adjourned_count, 0, kMaxAdjourned)) return fail("adjourned_count out of range");
    for (int i = 1; i <= t.adjourned_count; ++i) {
        const AdjournedGame& g = t.adjourned[i];
        if (!valid_rank(g.white) || !valid_rank(g.black) || g.white == g.black || !in(g.round, 1, t.current_round))
            return fail("adjourned game " + std::to_string(i) + " out of range");
    }

    for (int r = 1; r <= n; ++r) {
        const PlayerRecord& p = t.P(r);
        // The names of the place are made only for a failure: the check
        // runs on every read and after every activity.
        auto who = [r] { return "player " + std::to_string(r); };
        if (!TextFits(p.name) || !TextFits(p.uscf_id) || !TextFits(p.club) || !TextFits(p.team_code) ||
            !TextFits(p.fees_memo))
            return fail(who() + " text longer than its field", InvariantPart::kPlayer);
        if (p.rating < 0 || !ValidKindCode(p.kind_code))
            return fail(who() + " rating or kind code out of range", InvariantPart::kPlayer);
        if (!IsRoundMark(p.round_mark)) return fail(who() + " round mark not a result mark", InvariantPart::kPlayer);
        // Scores are not bounded: every score is worked out by adding and
        // taking back points, which later code handles whatever the start
        // (a damaged score stays wrong but the event can go on and be
        // revised), while a bound would refuse the file saved after a
        // damaged score has been played on.
        // Every round, played or not: a later round becomes the current one
        // when it is paired, and its entry is then read before it is written.
        for (int k = 1; k <= kMaxRounds; ++k) {
            const RoundEntry& e = p.rounds[k];
            auto where = [&who, k] { return who() + " round " + std::to_string(k); };
            if (!in(e.color, -1, 1)) return fail(where() + " colour out of range", InvariantPart::kPlayer);
            if (!in(e.points, 0, 4)) return fail(where() + " points out of range", InvariantPart::kPlayer);
            if (!IsResultCode(e.result_code))
                return fail(where() + " result code not a result", InvariantPart::kPlayer);
            // Opponents are ranks only in the rounds paired so far; a later
            // round's entry is cleared when that round is opened.
            if (k <= t.current_round && e.opponent != 0 && (!valid_rank(e.opponent) || e.opponent == r))
                return fail(where() + " opponent out of range", InvariantPart::kPlayer);
        }
    }
    return {};
}

bool CheckInvariants(const Tournament& t, std::string* why) {
    InvariantCheck check = CheckTournament(t);
    if (!check.ok() && why) *why = std::move(check.why);
    return check.ok();
}

bool CheckPairingAgreement(const Tournament& t, std::string* why) {
    if (!CheckInvariants(t, why)) return false;
    // The games of the table and the players' round entries agree. While a
    // round is being made (opened, CurrentRound not yet raised) the table
    // holds the round after the current one.
    const int k = t.pairing_open && t.rounds_complete == t.current_round ? t.current_round + 1 : t.current_round;
    if (k < 1 || k > kMaxRounds) return true;
    for (int b = 1; b <= t.board_count; ++b) {
        const auto& bp = t.pairing[b];
        if (bp.black == kByeMarker) continue;
        if (t.P(bp.white).rounds[k].opponent != bp.black || t.P(bp.black).rounds[k].opponent != bp.white) {
            if (why) *why = "board " + std::to_string(b) + " and its players' round entries disagree";
            return false;
        }
    }
    return true;
}

}  // namespace brevanto
