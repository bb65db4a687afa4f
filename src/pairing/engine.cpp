// The score-group Swiss method. Groups are paired from the highest score
// down, upper half against lower half; a barred pair or a colour clash is
// met by a fixed order of exchanges, and odd members float down. Where no
// exchange helps, the last resort seats the pair anyway and leaves a note.
#include "pairing/engine.h"

#include <cstdlib>

#include "pairing/byes.h"
#include "pairing/colors.h"
#include "pairing/restrictions.h"
#include "pairing/score_groups.h"

namespace brevanto {

namespace {

constexpr const char* kTeamTroubleFirst = " Team trouble.  Suggest re-pairing as a normal tournament.";
constexpr const char* kTeamTroubleLater = " Team trouble. Suggest re-pairing as a normal tournament.";
constexpr const char* kSwissRulesBroken = " Unable to maintain Swiss system rules.";

}  // namespace

void MakeBoard(Tournament& t, int white, int black) {
    if (white < 1 || white > t.player_count || black < 1 || black > t.player_count) return;
    int round = t.rounds_complete + 1;
    PlayerRecord& w = t.P(white);
    PlayerRecord& b = t.P(black);
    if (round >= 1 && round <= kMaxRounds) {
        w.rounds[round].color = 1;
        b.rounds[round].color = -1;
        w.rounds[round].opponent = static_cast<std::int16_t>(black);
        b.rounds[round].opponent = static_cast<std::int16_t>(white);
        w.rounds[round].opponent_rating = b.rating;
        b.rounds[round].opponent_rating = w.rating;
    }
    // One entry per game and one per bye: a consistent round never needs
    // more than kPairingCapacity entries; nothing is written past it.
    if (t.next_board >= 1 && t.next_board <= kPairingCapacity) {
        t.pairing[t.next_board].white = static_cast<std::int16_t>(white);
        t.pairing[t.next_board].black = static_cast<std::int16_t>(black);
        ++t.next_board;
    }
    w.paired_this_round = 1;
    b.paired_this_round = 1;
}

namespace {

// One pairing run: the tournament, the round and which players hold a bye.
// Run<true> notes every decision in its recorder; Run<false>, the pairing
// of the make-pairings dialogue, has no recording code compiled in at all.
template <bool kRecord>
class Run {
public:
    Run(Tournament& t, PairingTrace* trace) : t_(t), trace_(trace), round_(t.rounds_complete + 1) {
        for (int i = 1; i <= kByeListSize; ++i) NoteBye(t.bye_list[i]);
    }

    void NoteBye(int rank) {
        if (rank >= 1 && rank <= t_.player_count) on_bye_[rank] = 1;
    }

    void PairGroups();

private:
    PlayerRecord& P(int rank) { return t_.P(rank); }
    bool Seated(int rank) const { return t_.P(rank).paired_this_round; }
    bool Done(int rank) const { return Seated(rank) || on_bye_[rank]; }
    // Seated in a game of this round.
    bool InGame(int rank) const {
        return Seated(rank) && !on_bye_[rank] && !t_.P(rank).withdrawn;
    }
    int OpponentOf(int rank) { return P(rank).rounds[round_].opponent; }
    int EntryOf(int rank) const;
    bool Near(int reference, int rating) const {
        return std::abs(reference - rating) < t_.options.rating_limit;
    }

    void PairSlots(int g);
    bool ColourTransposition(int g, int h, int i);
    void Remedies(int g, int h, int i);
    // `pairless`: group g is known to hold no pair (the members float one
    // by one); it stays so as members leave.
    bool Float(int g, int pos, bool pairless = false);
    void LastResort(int x, int y, int g, bool is_float, bool pairless = false);
    int FloatFallback(int g, int x, int* yg);

    // Seats x against y (x the upper player), noting the board when recording.
    void Seat(int x, int y) { SeatPairAs<kRecord>(t_, x, y, trace_); }
    void SeatInto(int entry, int x, int y) {
        std::int16_t saved = t_.next_board;
        t_.next_board = static_cast<std::int16_t>(entry);
        Seat(x, y);
        t_.next_board = saved;
    }
    // Notes a decision; only called with a recorder.
    void Note(TraceKind kind, int g, int a, int b, int c = 0) {
        TraceEvent e = TraceEvent::Of(kind, g, a, b, c);
        e.limit = t_.options.rating_limit;
        if (c != 0) e.value = static_cast<std::int16_t>(std::abs(P(a).tentative_opponent_rating - P(c).rating));
        trace_->Decide(e);
    }
    void NoteRemedy(Remedy remedy, int g, int a, int b, int c, int p = 0, int from_group = 0) {
        TraceEvent e = TraceEvent::Of(TraceKind::kRemedy, g, a, b, c, p);
        e.detail = static_cast<std::uint8_t>(remedy);
        e.restriction = Barred(t_, a, b);
        e.g2 = static_cast<std::int16_t>(from_group);
        trace_->Decide(e);
    }

    Tournament& t_;
    PairingTrace* trace_;
    int round_;
    std::array<std::uint8_t, kMaxPlayers + 1> on_bye_{};
};

template <bool kRecord>
int Run<kRecord>::EntryOf(int rank) const {
    for (int e = t_.next_board - 1; e >= 1; --e) {
        const BoardPairing& bp = t_.pairing[e];
        if (bp.black == kByeMarker) continue;
        if (bp.white == rank || bp.black == rank) return e;
    }
    return 0;
}

template <bool kRecord>
void Run<kRecord>::PairGroups() {
    for (int g = kScoreGroupCount; g >= 1; --g) {
        if (GroupSize(t_, g) == 0) continue;
        if (GroupHasPair(t_, g)) {
            PairSlots(g);
            continue;
        }
        // Nobody in the group may meet anybody else in it: the members float
        // down one by one, from the top.
        for (;;) {
            bool open = false;
            for (int pos = 1; pos <= GroupSize(t_, g) && !open; ++pos)
                open = !Done(Member(t_, g, pos));
            if (!open) break;
            if (Done(Member(t_, g, 1))) {
                RemoveMember(t_, g, 1);
                continue;
            }
            if (!Float(g, 1, true)) RemoveMember(t_, g, 1);
        }
    }
}

template <bool kRecord>
void Run<kRecord>::PairSlots(int g) {
    int h = GroupSize(t_, g) / 2;
    for (int i = 1; i <= h; ++i) {
        int a = Member(t_, g, i);
        int b = Member(t_, g, i + h);
        if (ColorsCompatible(t_, a, b)) {
            if (MayPair(t_, a, b)) {
                if constexpr (kRecord) Note(TraceKind::kPairKept, g, a, b);
                Seat(a, b);
            } else {
                Remedies(g, h, i);
            }
        } else if (!ColourTransposition(g, h, i)) {
            if (MayPair(t_, a, b)) {
                if constexpr (kRecord) Note(TraceKind::kPairKept, g, a, b);
                Seat(a, b);
            } else {
                Remedies(g, h, i);
            }
        }
    }
    int count = GroupSize(t_, g);
    if (count % 2 == 1) Float(g, count);
}

template <bool kRecord>
bool Run<kRecord>::ColourTransposition(int g, int h, int i) {
    int a = Member(t_, g, i);
    int b = Member(t_, g, i + h);
    int count = GroupSize(t_, g);
    bool refused = false;
    for (int pos = i + h + 1; pos <= count; ++pos) {
        int c = Member(t_, g, pos);
        if (!ColorsCompatible(t_, a, c) || !MayPair(t_, a, c)) continue;
        // Only the first compatible member is tried, and only when his
        // rating is close to the natural opponent's.
        if (Near(P(a).tentative_opponent_rating, P(c).rating)) {
            if constexpr (kRecord) Note(TraceKind::kTransposition, g, a, b, c);
            MoveIntoSlot(t_, g, i + h, pos, 0);
            Seat(a, c);
            return true;
        }
        if constexpr (kRecord) Note(TraceKind::kTranspositionRefused, g, a, b, c);
        refused = true;
        break;
    }
    if constexpr (kRecord) {
        if (!refused) Note(TraceKind::kNoTransposition, g, a, b);
    }
    if (i == 1 && h > 1) {
        int c = Member(t_, g, h);
        if (ColorsCompatible(t_, a, c) && MayPair(t_, a, c) &&
            Near(P(a).tentative_opponent_rating, P(c).rating)) {
            if constexpr (kRecord) {
                Note(TraceKind::kTransposition, g, a, b, c);
                trace_->events.back().detail = 1;
            }
            SwapMembers(t_, g, h, h + 1);
            Seat(a, c);
            return true;
        }
    }
    return false;
}

template <bool kRecord>
void Run<kRecord>::Remedies(int g, int h, int i) {
    int a = Member(t_, g, i);
    int b = Member(t_, g, i + h);
    int count = GroupSize(t_, g);

    // Lower-half transposition.
    for (int pos = i + h + 1; pos <= count; ++pos) {
        int c = Member(t_, g, pos);
        if (MayPair(t_, a, c)) {
            if constexpr (kRecord) NoteRemedy(Remedy::kLowerHalfTransposition, g, a, b, c);
            MoveIntoSlot(t_, g, i + h, pos, 0);
            Seat(a, c);
            return;
        }
    }
    // Upper-half interchange, from the end of the upper half up.
    for (int pos = h; pos >= i + 1; --pos) {
        int c = Member(t_, g, pos);
        if (!Seated(c) && MayPair(t_, a, c)) {
            if constexpr (kRecord) NoteRemedy(Remedy::kUpperHalfInterchange, g, a, b, c);
            SwapMembers(t_, g, i + h, pos);
            Seat(a, c);
            return;
        }
    }
    // Board swap with a game already made in the group.
    for (int pos = count; pos >= 1; --pos) {
        int c = Member(t_, g, pos);
        if (!InGame(c)) continue;
        int p = OpponentOf(c);
        if (MayPair(t_, c, a) && MayPair(t_, b, p)) {
            int e = EntryOf(c);
            if (e == 0) continue;
            if constexpr (kRecord) NoteRemedy(Remedy::kBoardSwap, g, a, b, c, p);
            SeatInto(e, c, a);
            Seat(b, p);
            return;
        }
    }
    // Float up from the lower groups, nearest first. Lower groups hold only
    // players still to be seated; the check keeps anyone from a second seat.
    for (int d = 1; g - d >= 1; ++d) {
        int n = GroupSize(t_, g - d);
        for (int pos = 1; pos <= n; ++pos) {
            int c = Member(t_, g - d, pos);
            if (!Done(c) && MayPair(t_, a, c)) {
                if constexpr (kRecord) NoteRemedy(Remedy::kFloatUp, g, a, b, c, 0, g - d);
                MoveIntoSlot(t_, g, i + h, pos, d);
                Seat(a, c);
                return;
            }
        }
    }
    LastResort(a, b, g, false);
}

// Floats member `pos` of group g down into the lower groups. Returns true
// when it ended in the last resort.
template <bool kRecord>
bool Run<kRecord>::Float(int g, int pos, bool pairless) {
    int f = Member(t_, g, pos);
    int lowest = 0;
    for (int lg = 1; lg < g; ++lg)
        if (GroupSize(t_, lg) > 0) {
            lowest = lg;
            break;
        }
    int stored_g = 0, stored_pos = 0;
    bool deferred = false;
    int limit = t_.options.rating_limit;

    auto seat = [&](int cg, int cpos, FloatPick pick) {
        int c = Member(t_, cg, cpos);
        if constexpr (kRecord) {
            TraceEvent e = TraceEvent::Of(TraceKind::kFloat, g, f, 0, c);
            e.detail = static_cast<std::uint8_t>(pairless ? FloatWhy::kNoPairInGroup : FloatWhy::kOddMember);
            e.reason = static_cast<std::uint8_t>(pick);
            e.g2 = static_cast<std::int16_t>(cg);
            e.limit = static_cast<std::int16_t>(limit);
            trace_->Decide(e);
        }
        Seat(f, c);
        RemoveMember(t_, cg, cpos);
    };
    auto store = [&](int cg, int cpos, bool is_deferred) {
        stored_g = cg, stored_pos = cpos, deferred = is_deferred;
        P(f).tentative_opponent_rating = P(Member(t_, cg, cpos)).rating;
    };

    for (int lg = g - 1; lg >= 1; --lg) {
        int n = GroupSize(t_, lg);
        if (n == 0) continue;
        for (int cpos = 1; cpos <= n; ++cpos) {
            int c = Member(t_, lg, cpos);
            if (Done(c)) continue;
            bool may = MayPair(t_, f, c);
            if (stored_g == 0) {
                if (!may) continue;
                bool breaks = RemovalBreaksGroup(t_, lg, cpos);
                if (ColorsCompatible(t_, f, c) && !breaks) {
                    seat(lg, cpos, FloatPick::kFirstGood);
                    return false;
                }
                store(lg, cpos, breaks);
            } else if (!deferred) {
                if (std::abs(P(f).tentative_opponent_rating - P(c).rating) > limit) {
                    seat(stored_g, stored_pos, FloatPick::kStoredNextFar);
                    return false;
                }
                if (may && ColorsCompatible(t_, f, c) && !RemovalBreaksGroup(t_, lg, cpos)) {
                    seat(lg, cpos, FloatPick::kLaterGood);
                    return false;
                }
            } else if (may && !RemovalBreaksGroup(t_, lg, cpos)) {
                if (ColorsCompatible(t_, f, c)) {
                    seat(lg, cpos, FloatPick::kAfterDeferred);
                    return false;
                }
                store(lg, cpos, false);
            }
        }
        if (stored_g != 0 && (!deferred || lg == lowest)) {
            seat(stored_g, stored_pos, deferred ? FloatPick::kDeferredLowest : FloatPick::kStoredGroupEnd);
            return false;
        }
    }
    LastResort(f, 0, g, true, pairless);
    return true;
}

// The fallback opponent of a float that found nobody: the first player still
// to be seated below g, else the last one of g itself. Never x.
template <bool kRecord>
int Run<kRecord>::FloatFallback(int g, int x, int* yg) {
    for (int lg = g - 1; lg >= 1; --lg) {
        int n = GroupSize(t_, lg);
        for (int pos = 1; pos <= n; ++pos) {
            int c = Member(t_, lg, pos);
            if (!Done(c) && c != x) {
                *yg = lg;
                return c;
            }
        }
    }
    for (int pos = GroupSize(t_, g); pos >= 1; --pos) {
        int c = Member(t_, g, pos);
        if (!Done(c) && c != x) {
            *yg = g;
            return c;
        }
    }
    return 0;
}

template <bool kRecord>
void Run<kRecord>::LastResort(int x, int y, int g, bool is_float, bool pairless) {
    if (is_float) {
        int yg = 0;
        y = FloatFallback(g, x, &yg);
        if (pairless || !GroupHasPair(t_, g)) {
            int pos = FindMember(t_, g, x);
            if (pos) RemoveMember(t_, g, pos);
        }
        if (y != 0) {
            int pos = FindMember(t_, yg, y);
            if (pos) RemoveMember(t_, yg, pos);
        }
    }
    if (y == 0) {
        // Nobody is left for x: only possible when the counters disagree
        // with the players (the odd player was not detected). Rather than
        // leave him out, he gets the bye.
        if constexpr (kRecord) trace_->Decide(TraceEvent::Bye(x, g, ByeReason::kNobodyLeft, t_.options.bye_value));
        GiveBye(t_, x, t_.options.bye_value);
        NoteBye(x);
        return;
    }
    auto note = [&](int c, int p) {
        TraceEvent e = TraceEvent::Of(TraceKind::kLastResort, g, x, y, c, p);
        e.detail = is_float ? 1 : 0;
        e.restriction = c == 0 ? Barred(t_, x, y) : Restriction::kNone;
        trace_->Decide(e);
    };
    if (t_.next_board == 1) {
        if constexpr (kRecord) note(0, 0);
        Seat(x, y);
        t_.pairing_note = t_.team_pairing ? kTeamTroubleFirst : kSwissRulesBroken;
        return;
    }
    // Take apart a board already made: first its lower-placed player, then
    // the other, each pass from the newest board back.
    for (int pass = 1; pass <= 2; ++pass) {
        for (int e = t_.next_board - 1; e >= 1; --e) {
            const BoardPairing bp = t_.pairing[e];
            if (bp.black == kByeMarker || bp.black < 1 || bp.white < 1) continue;
            const PlayerRecord& w = P(bp.white);
            const PlayerRecord& bl = P(bp.black);
            bool white_lower = w.score != bl.score ? w.score < bl.score
                               : w.rating != bl.rating ? w.rating < bl.rating
                                                       : false;
            int lower = white_lower ? bp.white : bp.black;
            int other = white_lower ? bp.black : bp.white;
            int c = pass == 1 ? lower : other;
            if (!InGame(c)) continue;
            int p = OpponentOf(c);
            if (MayPair(t_, c, x) && MayPair(t_, y, p)) {
                if constexpr (kRecord) note(c, p);
                SeatInto(e, c, x);
                Seat(y, p);
                return;
            }
        }
    }
    if constexpr (kRecord) note(0, 0);
    Seat(x, y);
    t_.pairing_note = t_.team_pairing ? kTeamTroubleLater : kSwissRulesBroken;
}

}  // namespace

namespace {

template <bool kRecord>
void PairWith(Tournament& t, PairingTrace* trace) {
    int r = t.rounds_complete;
    // No round entry exists beyond kMaxRounds; the dialogue refuses such a
    // round before it gets here.
    if (r < 0 || r >= kMaxRounds) return;
    if (!t.score_groups) return;

    NoteRatingsAsTieBreaks(t);
    BuildScoreGroups(t, BuildPairingOrder(t));
    ComputeColorValues(t);
    if constexpr (kRecord) trace->NoteGroups(t);

    Run<kRecord> run(t, trace);
    int to_pair = t.player_count - t.bye_count - t.withdraw_count + t.reentry_count;
    if (to_pair % 2 != 0) {
        ByeReason why = ByeReason::kRelaxed;
        int odd = ChooseByePlayer(t, kRecord ? &why : nullptr);
        if (odd != 0) {
            if constexpr (kRecord) trace->Decide(TraceEvent::Bye(odd, 0, why, t.options.bye_value));
            GiveBye(t, odd, t.options.bye_value);
            run.NoteBye(odd);
        }
    }

    if (t.double_blitz)
        for (int k = 1; k <= t.player_count; ++k) t.P(k).color_preference = 0;

    t.board_count = static_cast<std::int16_t>(
        (t.player_count - t.withdraw_count + t.reentry_count) / 2 + (t.bye_count + 1) / 2);

    // The tentative pairing of every group as built: each upper-half player
    // against the member one half below him.
    for (int g = kScoreGroupCount; g >= 1; --g) {
        int h = GroupSize(t, g) / 2;
        for (int i = 1; i <= h; ++i) {
            PlayerRecord& a = t.P(Member(t, g, i));
            PlayerRecord& b = t.P(Member(t, g, i + h));
            a.tentative_opponent_rating = b.rating;
            b.tentative_opponent_rating = a.rating;
            RoundEntry& ea = a.rounds[r + 1];
            RoundEntry& eb = b.rounds[r + 1];
            ea.opponent = Member(t, g, i + h);
            eb.opponent = Member(t, g, i);
            ea.opponent_rating = b.rating;
            eb.opponent_rating = a.rating;
            ea.opponent_color_preference = b.color_preference;
            eb.opponent_color_preference = a.color_preference;
        }
    }

    run.PairGroups();

    // With consistent counters the count above is exactly the entries made.
    // Counters that disagree with the players (a damaged file) must not
    // leave the table's users reading entries that were never made.
    if (t.board_count != t.next_board - 1) t.board_count = static_cast<std::int16_t>(t.next_board - 1);
}

}  // namespace

void PairRound(Tournament& t, PairingTrace* trace) {
    if (trace)
        PairWith<true>(t, trace);
    else
        PairWith<false>(t, nullptr);
}

}  // namespace brevanto
