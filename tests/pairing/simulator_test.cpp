// The tournament simulator: random events paired round after round as the
// make-pairings dialogue does (byes and pairings by hand, withdrawals,
// re-entries and late entries between rounds, random results), with every
// pairing checked against the rules a director relies on.
//
// BREVANTO_SIM_ROUNDS sets how many rounds to pair in all (default 5000);
// BREVANTO_SIM_SEED the first seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "pairing/engine.h"
#include "pairing/explanation.h"
#include "pairing/round.h"
#include "players/late_entry.h"
#include "players/registration.h"
#include "players/roster_changes.h"

namespace brevanto::testing {
// Declared ahead because CheckPairing calls it inside the unnamed namespace, while its body stands
// outside, after Sim.
std::string WhyBarred(const Tournament& t, int x, int y);
namespace {

using Rng = std::mt19937_64;

// Both ends are included and lo must not exceed hi, which is why callers write std::max(1, n / 8).
// The standard does not fix how a distribution uses its generator, so a seed repeats an event only
// with the same library.
int Uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(Rng& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

// An unset or empty variable gives the fallback.
long EnvLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// RandomPlayer draws indices 0..7 here, 0..5 for clubs and up to 4 for teams, so the ranges there
// must change together with these arrays. The two empty clubs leave about a third of the players
// without one, and the first team code is blank, meaning no team.
const char* const kFamilies[] = {"Smith", "Lee", "Garcia", "Ivanov", "Chen", "GM", "Kim", "Novak"};
const char* const kClubs[] = {"", "", "Elks", "Rooks", "Knights", "Castle"};
const char* const kTeams[] = {"   ", "A  ", "B  ", "C  ", "D  "};

std::unique_ptr<PlayerRecord> RandomPlayer(Rng& rng, int serial, bool few_teams) {
    auto p = NewPlayerRecord();
    // Family names repeat (and "GM" is a title, not a family).
    p->name = std::string(kFamilies[Uniform(rng, 0, 7)]) + (Chance(rng, 0.5) ? ", " : " ") + "N" +
              std::to_string(serial);
    // About one player in eight is unrated, which is stored as 0, so the bye rules and the pairing
    // order meet both sorts.
    p->rating = static_cast<std::int16_t>(Chance(rng, 0.12) ? 0 : Uniform(rng, 600, 2700));
    int flag = Chance(rng, 0.9) ? 0 : Uniform(rng, 1, 2);
    // The flag is 0 for nine in ten and otherwise 1 or 2. Ten is added only for rated players, so
    // a flag of 2 can become 12 but an unrated player never has a code above 2.
    p->kind_code = static_cast<std::uint8_t>(flag + (p->rating > 0 && Chance(rng, 0.1) ? 10 : 0));
    p->club = kClubs[Uniform(rng, 0, 5)];
    p->team_code = kTeams[Uniform(rng, 0, few_teams ? 2 : 4)];
    p->uscf_id = "        ";
    p->result_in = 1;
    return p;
}

// One random event from registration to its last round. Setup comes first, then PairOneRound and
// EnterResults take turns with BetweenRounds before each later round. All choices are drawn from
// the one generator, so an added or moved draw changes everything that follows for the same seed.
struct Sim {
    Rng rng;
    std::unique_ptr<Tournament> t = std::make_unique<Tournament>();
    std::unique_ptr<PairingDialogueState> s = std::make_unique<PairingDialogueState>();
    // The {white, black} pairs accepted by hand for the current round. CheckPairing excuses them
    // from the pairing rules, since the director may seat whom he likes.
    std::set<std::pair<int, int>> hand_pairs;
    // Runs on through late entries, so no two players of an event have the same name.
    int serial = 0;
    int rounds_paired = 0;
    int notes = 0;  // rounds where the last resort broke a rule
    bool few_teams = false;  // blank, A and B only: team rules bite hard
    // With `record`, every round is paired with a recorder and its
    // explanation checked against the table; `tables` keeps every round's
    // table as the engine left it, for comparing runs.
    bool record = false;
    std::vector<std::vector<std::pair<int, int>>> tables;
    std::map<std::string, int> decisions;  // decisions explained, by kind

    explicit Sim(unsigned long long seed) : rng(seed) {}

    void Setup(int n) {
        ResetTournament(*t, Uniform(rng, 0, 1));
        few_teams = Chance(rng, 0.1);
        // The defaults go in before the random options, which would otherwise be overwritten.
        SetOptionDefaults(t->options, false);
        t->options.auto_resort = Chance(rng, 0.7);
        t->options.bye_strictness = static_cast<std::int16_t>(Uniform(rng, 0, 2));
        t->options.bye_value = static_cast<std::int16_t>(Uniform(rng, 0, 2));
        // 100 stands twice and so comes up in a third of the events. With 0 no rating distance is
        // below the limit, so the strictest setting is covered too.
        t->options.rating_limit = static_cast<std::int16_t>(std::vector<int>{0, 50, 100, 100, 200, 400}[Uniform(rng, 0, 5)]);
        for (int i = 0; i < n; ++i) PlaceNewPlayer(*t, RandomPlayer(rng, ++serial, few_teams));
    }

    // The first-round questions, answered at random.
    void FirstRoundSettings() {
        SetCoinToss(*t, "HLC"[Uniform(rng, 0, 2)], Uniform(rng, 0, 1));
        t->accelerated_pairing = Chance(rng, 0.3);
        // Style 0 keeps what the defaults say, 1 makes clubs count and 2 makes it a team event, so
        // one event never turns on clubs and teams together here.
        int style = Uniform(rng, 0, 2);
        if (style == 1) t->ignore_clubs = 0;
        if (style == 2) t->team_tournament = 1;
        t->team_pairing = t->team_tournament;
        t->double_blitz = Chance(rng, 0.2);
    }

    // Withdrawals, re-entries and late entries between rounds.
    void BetweenRounds() {
        int n = t->player_count;
        if (n == 0) return;
        // Half the time nothing changes; otherwise up to a tenth of the field does, and at least
        // one attempt is made: 40 players give 1 to 4 attempts, 5 players give 1.
        int changes = Chance(rng, 0.5) ? 0 : Uniform(rng, 1, std::max(1, n / 10));
        for (int k = 0; k < changes; ++k) {
            // The count is read again on each pass, because a late entry in an earlier pass has
            // raised it.
            int r = Uniform(rng, 1, t->player_count);
            int what = Uniform(rng, 0, 9);
            // 0..3 withdraw an active player, 0..6 bring back a withdrawn one, and 7..9 add a late
            // entry. A draw of 4..6 on an active player does nothing. Withdrawal needs more than
            // two active players, so at least two remain.
            if (what < 4 && !t->P(r).withdrawn && ActivePlayers(*t) > 2) {
                WithdrawPlayer(*t, r);
            } else if (what < 7 && t->P(r).withdrawn) {
                ReenterPlayer(*t, r);
            } else if (what >= 7 && t->player_count < kMaxPlayers && t->current_round < kMaxRounds) {
                // The new player is placed by rank and can push others down, so a rank held from
                // before this call, such as `r`, must not be used after it.
                int rank = PlaceNewPlayer(*t, RandomPlayer(rng, ++serial, few_teams));
                if (t->current_round > 0)
                    CreditLateEntry(*t, rank, static_cast<LateEntryCredit>(Uniform(rng, 0, 2)));
            }
        }
    }

    // Byes and pairings by hand, now and then.
    void HandDecisions() {
        // Must come first: after a cancelled dialogue this runs again, and pairs left from the
        // cancelled attempt would be excused from the rules although the engine made them.
        hand_pairs.clear();
        int n = t->player_count;
        if (Chance(rng, 0.15)) {
            int pairs = Uniform(rng, 1, std::max(1, n / 8));
            for (int k = 0; k < pairs; ++k) {
                // The ranks are drawn blindly and may be equal or already seated. Only a pair that
                // GiveHandPairing reports as made is remembered.
                int w = Uniform(rng, 1, n), b = Uniform(rng, 1, n);
                if (GiveHandPairing(*t, *s, w, b)) hand_pairs.insert({w, b});
            }
        }
        if (Chance(rng, 0.15)) {
            // Now and then in a big field, more byes than the list holds.
            int byes = n > 400 && Chance(rng, 0.2) ? 210 : Uniform(rng, 1, std::max(1, n / 8));
            // The value is 0, 1 or 2 half points. The same player can be drawn more than once, so
            // `byes` counts attempts and not byes given.
            for (int k = 0; k < byes; ++k) GiveHandBye(*t, *s, Uniform(rng, 1, n), Uniform(rng, 0, 2));
        }
    }

    // Draws a result for every game on the table, writes it to both players and closes the round
    // when all results are in. The two sides share 2 half points, or 4 in double blitz.
    void EnterResults() {
        Tournament& tt = *t;
        int round = tt.current_round;
        for (int e = 1; e <= tt.board_count; ++e) {
            BoardPairing bp = tt.pairing[e];
            // A bye entry has no second player to index and no game to draw a result for.
            if (bp.black == kByeMarker) continue;
            int pw;
            char cw, cb;
            if (tt.double_blitz) {
                // The codes are indexed by points, and black takes the mirrored entry. White with
                // 3 gets '&' and black with 1 gets 'D'; at 2 each, both get 'W'.
                pw = Uniform(rng, 0, 4);
                const char codes[] = {'L', 'D', 'W', '&', '$'};
                cw = codes[pw];
                cb = codes[4 - pw];
            } else {
                // White wins on 0..3, loses on 4..7 and draws on 8 and 9, so 40, 40 and 20 per
                // cent.
                int k = Uniform(rng, 0, 9);
                pw = k < 4 ? 2 : k < 8 ? 0 : 1;
                cw = pw == 2 ? 'W' : pw == 0 ? 'L' : 'D';
                cb = pw == 2 ? 'L' : pw == 0 ? 'W' : 'D';
            }
            int pb = (tt.double_blitz ? 4 : 2) - pw;
            for (auto [who, pts, code] : {std::tuple{bp.white, pw, cw}, std::tuple{bp.black, pb, cb}}) {
                PlayerRecord& p = tt.P(who);
                p.rounds[round].points = static_cast<std::int16_t>(pts);
                p.rounds[round].result_code = code;
                p.score = static_cast<std::int16_t>(p.score + pts);
                // Has to follow the addition above, since it keeps the running total and not the
                // points of this round.
                p.score_after_round[round] = p.score;
                p.result_in = 1;
                // The mark goes by points: 2 gives '1', 0 gives '0', 1 gives the half sign, and
                // the double blitz scores of 3 and 4 both give '2'.
                p.round_mark = pts == 2 ? '1' : pts == 0 ? '0' : pts == 1 ? kHalfSign : '2';
            }
            ++tt.results_entered;
        }
        // Leaving the results screen with all results in.
        if (tt.pairing_open && ResultsComplete(tt)) {
            // The next round is numbered from this count, and the checks below take
            // rounds_complete + 1 as the round being paired, so it may move only after the last
            // result.
            tt.rounds_complete = static_cast<std::int16_t>(tt.rounds_complete + 1);
            tt.pairing_open = 0;
        }
    }

    // What must hold of the table the engine left (before the byes are
    // rotated) and after the dialogue's finish.
    void CheckPairing(const char* when) {
        // Runs twice a round with the same demands, so the steps of the finish may renumber and
        // reorder the table but not lose, double or split anybody. An ASSERT leaves only this
        // function; PairOneRound asks about failures at its end.
        Tournament& tt = *t;
        int round = tt.rounds_complete + 1;
        std::string ctx = std::string(when) + " round " + std::to_string(round);
        // next_board is the first free entry, one past the last one used.
        ASSERT_EQ(tt.board_count, tt.next_board - 1) << ctx;
        // Indexed by rank, which starts at 1, so slot 0 stays unused.
        std::vector<int> seen(tt.player_count + 1, 0), byes(tt.player_count + 1, 0);
        int bye_entries = 0;
        for (int e = 1; e <= tt.board_count; ++e) {
            BoardPairing bp = tt.pairing[e];
            ASSERT_GE(bp.white, 1) << ctx;
            ASSERT_LE(bp.white, tt.player_count) << ctx;
            ++seen[bp.white];
            if (bp.black == kByeMarker) {
                ++byes[bp.white];
                ++bye_entries;
                ASSERT_TRUE(InByeList(tt, bp.white)) << ctx;
                continue;
            }
            ASSERT_GE(bp.black, 1) << ctx;
            ASSERT_LE(bp.black, tt.player_count) << ctx;
            ++seen[bp.black];
            const PlayerRecord& w = tt.P(bp.white);
            const PlayerRecord& b = tt.P(bp.black);
            // The table and the two records hold the same pairing three times over; each player
            // must name the other.
            ASSERT_EQ(w.rounds[round].opponent, bp.black) << ctx << " board " << e;
            ASSERT_EQ(b.rounds[round].opponent, bp.white) << ctx << " board " << e;
            // In double blitz the colours are compared only as long as current_round has not
            // reached this round.
            if (!(tt.double_blitz && tt.current_round == round)) {
                ASSERT_EQ(w.rounds[round].color, 1) << ctx;
                ASSERT_EQ(b.rounds[round].color, -1) << ctx;
            }
            ASSERT_TRUE(w.paired_this_round && b.paired_this_round) << ctx;
            // Looked up in the order white, black, just as the pair was stored when it was given.
            bool by_hand = hand_pairs.count({bp.white, bp.black}) > 0;
            // A note means that the last resort may have broken a rule somewhere, and it does not
            // say on which board, so no board of that round is held to the rules.
            if (!by_hand && tt.pairing_note.empty()) {
                // Asked both ways round, so a rule that looked at one player only would show up.
                ASSERT_TRUE(MayPair(tt, bp.white, bp.black) && MayPair(tt, bp.black, bp.white))
                    << ctx << " board " << e << ": " << bp.white << "-" << bp.black << " breaks a rule: " << WhyBarred(tt, bp.white, bp.black);
            }
        }
        ASSERT_EQ(bye_entries, tt.bye_count) << ctx;
        // Everyone active sits exactly once, bye included, and a withdrawn player not at all.
        // Withdrawals during a round come after both checks, so they cannot upset this.
        for (int r = 1; r <= tt.player_count; ++r) {
            const PlayerRecord& p = tt.P(r);
            if (p.withdrawn) {
                ASSERT_EQ(seen[r], 0) << ctx << ": withdrawn player " << r << " paired";
            } else {
                ASSERT_EQ(seen[r], 1) << ctx << ": player " << r << " seated " << seen[r] << " times";
            }
            // Checked in both directions: a bye in the table must be listed, and a listed player
            // must have exactly one bye entry.
            ASSERT_EQ(byes[r] == 1, InByeList(tt, r)) << ctx << " player " << r;
        }
        std::string why;
        ASSERT_TRUE(CheckInvariants(tt, &why)) << ctx << ": " << why;
    }

    // The recorder describes the table the engine left: the last board
    // noted at every entry is the board there, every other entry was made
    // by hand, and every decision whose board stands is told in that
    // board's block with all its players; the odd player's bye in his.
    void CheckExplanation(const PairingTrace& trace) {
        // Needs the table as the engine left it, because the recorded entry numbers no longer fit
        // once boards are numbered and byes moved.
        Tournament& tt = *t;
        std::string ctx = "round " + std::to_string(tt.rounds_complete + 1);
        // For each entry, the index of the latest seating event, or -1. A board that is taken
        // apart is seated again at the same entry, so the later event replaces the earlier one.
        std::vector<int> last(static_cast<std::size_t>(tt.next_board), -1);
        for (std::size_t k = 0; k < trace.events.size(); ++k) {
            const TraceEvent& e = trace.events[k];
            if (e.kind != TraceKind::kSeat) continue;
            ASSERT_GE(e.entry, 1) << ctx;
            ASSERT_LT(e.entry, tt.next_board) << ctx;
            last[static_cast<std::size_t>(e.entry)] = static_cast<int>(k);
        }
        for (int e = 1; e < tt.next_board; ++e) {
            const BoardPairing& bp = tt.pairing[e];
            int k = last[static_cast<std::size_t>(e)];
            // An entry without a seating event must be a bye or a game in which both players were
            // paired by the director.
            if (k < 0) {
                ASSERT_TRUE(bp.black == kByeMarker || (tt.P(bp.white).director_paired && tt.P(bp.black).director_paired))
                    << ctx << " entry " << e << " has no board noted";
                continue;
            }
            ASSERT_EQ(trace.events[static_cast<std::size_t>(k)].a, bp.white) << ctx << " entry " << e;
            ASSERT_EQ(trace.events[static_cast<std::size_t>(k)].b, bp.black) << ctx << " entry " << e;
        }
        const Explanation x = Explain(tt, trace);
        // Finds the block by title and by a player named in it, because byes share one title. It
        // returns an empty string when none fits, and the search for a word in that text then
        // fails.
        auto block = [&](const std::vector<ExplanationBlock>& blocks, const std::string& title, int player) {
            for (const ExplanationBlock& b : blocks) {
                if (b.title != title) continue;
                std::string text;
                for (const std::string& line : b.lines) text += line + "\n";
                if (text.find(PlayerLabel(tt, player)) != std::string::npos) return text;
            }
            return std::string();
        };
        static const std::map<TraceKind, const char*> kWord = {
            {TraceKind::kTransposition, "Colour transposition"}, {TraceKind::kFloat, "floated down"},
            {TraceKind::kLastResort, "Last resort"}};
        // Indexed by the remedy event's `detail`, so the order must match the engine's numbering
        // of its remedies.
        static const char* const kRemedyWord[] = {"Lower-half transposition", "Upper-half interchange", "Board swap",
                                                  "Float up"};
        for (std::size_t k = 0; k < trace.events.size(); ++k) {
            const TraceEvent& d = trace.events[k];
            if (d.kind == TraceKind::kBye) {
                // Every bye the engine gives is on the bye list and told as the odd player's.
                ASSERT_TRUE(InByeList(tt, d.a)) << ctx;
                std::string text = block(x.byes, "Bye", d.a);
                ASSERT_NE(text.find("players to pair was odd"), std::string::npos) << ctx << "\n" << text;
                ++decisions["bye"];
                continue;
            }
            std::string word = d.kind == TraceKind::kRemedy ? kRemedyWord[d.detail]
                               : kWord.count(d.kind)       ? kWord.at(d.kind)
                                                           : "";
            // Events without a word of their own, seatings among them, are not decisions to look
            // for.
            if (word.empty()) continue;
            // A seating points back to its decision through `cause`, the decision's index in the
            // trace. The search goes on after a match, because one decision can seat two boards: a
            // board swap remakes one and adds another.
            for (std::size_t j = k + 1; j < trace.events.size(); ++j) {
                const TraceEvent& seat = trace.events[j];
                if (seat.kind != TraceKind::kSeat || seat.cause != static_cast<int>(k)) continue;
                if (last[static_cast<std::size_t>(seat.entry)] != static_cast<int>(j)) continue;  // taken apart later
                std::string text = block(x.boards, "Board " + std::to_string(seat.entry), seat.a);
                ASSERT_NE(text.find(word), std::string::npos) << ctx << " entry " << seat.entry << "\n" << text;
                // The two players of the decision and the two at the board must all be named. A 0
                // marks a place that the event does not use.
                for (int who : {static_cast<int>(d.a), static_cast<int>(d.c), static_cast<int>(seat.a),
                                static_cast<int>(seat.b)})
                    if (who != 0) {
                        ASSERT_NE(text.find(PlayerLabel(tt, who)), std::string::npos) << ctx << "\n" << text;
                    }
                // Counted per board that stands, so a swap whose two boards both remain adds 2.
                ++decisions[word];
            }
        }
    }

    // One round the way the dialogue makes it; false when no round is left.
    bool PairOneRound() {
        Tournament& tt = *t;
        // Has to succeed before the dialogue begins. Having no round left is a normal end of the
        // event, while any other refusal is a failure reported with its message.
        PairingRefusal refusal = CheckAndPrepareRound(tt);
        if (refusal == PairingRefusal::kNoRoundLeft) return false;
        EXPECT_EQ(refusal, PairingRefusal::kNone) << RefusalMessage(refusal);
        if (refusal != PairingRefusal::kNone) return false;
        BeginDialogue(tt, *s);
        HandDecisions();
        if (Chance(rng, 0.05)) {
            // The director cancels, then makes the round afresh.
            CancelPairings(tt, *s);
            // Cancelling leads back to the start, so the round is prepared again and the hand
            // decisions are drawn afresh.
            EXPECT_EQ(CheckAndPrepareRound(tt), PairingRefusal::kNone);
            BeginDialogue(tt, *s);
            HandDecisions();
        }
        // Comes after the hand decisions, so the engine finds those boards and byes already made
        // and fills in the rest.
        OpenRound(tt, *s);
        if (tt.rounds_complete == 0) FirstRoundSettings();
        PairingTrace trace;
        // The recorder is passed only on request; without it the same call must produce the same
        // boards.
        PairRound(tt, record ? &trace : nullptr);
        CheckPairing("engine");
        std::vector<std::pair<int, int>> table;
        // Copied before the numbering and the moving of byes, so that two runs are compared on the
        // engine's own order.
        for (int e = 1; e < tt.next_board; ++e) table.emplace_back(tt.pairing[e].white, tt.pairing[e].black);
        tables.push_back(std::move(table));
        if (record) CheckExplanation(trace);
        notes += !tt.pairing_note.empty();
        NumberBoards(tt, *s);
        MoveByesToEnd(tt);
        FinishRound(tt);
        CheckPairing("finished");
        ++rounds_paired;
        // Turns an ASSERT that failed inside one of the checks into a stop for the whole event.
        return !::testing::Test::HasFatalFailure();
    }

    // Plays one event with n players at the start. At least half of the events are meant to go on
    // to kMaxRounds, and the rest end after a random number of rounds.
    void RunEvent(int n) {
        Setup(n);
        int last = Uniform(rng, 1, kMaxRounds);
        if (Chance(rng, 0.5)) last = kMaxRounds;
        for (int r = 0; r < last; ++r) {
            if (r > 0) BetweenRounds();
            // With nobody active there is nothing to pair.
            if (ActivePlayers(*t) <= 0) break;
            if (!PairOneRound()) break;
            // A player who leaves during the round keeps his board.
            if (Chance(rng, 0.05) && ActivePlayers(*t) > 2) {
                // The round is already paired, so EnterResults below still gives the leaver a
                // result on his board; he is missing only from the next round.
                int leaver = Uniform(rng, 1, t->player_count);
                if (!t->P(leaver).withdrawn) WithdrawPlayer(*t, leaver);
            }
            EnterResults();
        }
    }
};

}  // namespace

// Which rule a pair breaks, for the failure message.
std::string WhyBarred(const Tournament& t, int x, int y) {
    const PlayerRecord& px = t.P(x);
    const PlayerRecord& py = t.P(y);
    // Lists the facts the rules look at and does not name one rule, so the reader of a failure
    // must compare them.
    std::string why = "R=" + std::to_string(t.rounds_complete) + " prefs " +
                      std::to_string(px.color_preference) + "," + std::to_string(py.color_preference) +
                      " kinds " + std::to_string(px.kind_code) + "," + std::to_string(py.kind_code) +
                      " teams '" + px.team_code.Str() + "','" + py.team_code.Str() + "' met in";
    // Stops at the completed rounds, so the meeting now being made is not listed. Either record is
    // enough, which also shows a meeting that only one side remembers.
    for (int k = 1; k <= t.rounds_complete; ++k)
        if (px.rounds[k].opponent == y || py.rounds[k].opponent == x) why += " " + std::to_string(k);
    return why;
}

namespace {

// 80 per cent small fields, 17 per cent of 41 to 200 players and 3 per cent larger ones, so most
// of the run goes over many short events while the big tables are still reached.
int FieldSize(Rng& rng) {
    int k = Uniform(rng, 0, 99);
    if (k < 80) return Uniform(rng, 2, 40);
    if (k < 97) return Uniform(rng, 41, 200);
    return Uniform(rng, 201, kMaxPlayers);
}

// Runs whole events with seeds counting up until enough rounds are paired. The last event is
// finished, so the total can pass the target.
TEST(Simulator, RandomEventsPairEveryActivePlayerOnceWithinTheRules) {
    long target = EnvLong("BREVANTO_SIM_ROUNDS", 5000);
    unsigned long long seed = static_cast<unsigned long long>(EnvLong("BREVANTO_SIM_SEED", 1));
    long rounds = 0;
    int events = 0, notes = 0;
    while (rounds < target) {
        Sim sim(seed);
        // The field size has its own generator, so drawing it takes nothing from the event's
        // sequence. Seed 1 gives 7920 here, and the recorder test uses the same formula, so a seed
        // has the same size in both.
        Rng pick(seed * 7919 + 1);
        int n = FieldSize(pick);
        // Names the seed in a failure; that number in BREVANTO_SIM_SEED starts the run at the
        // failing event.
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(n) + " players");
        sim.RunEvent(n);
        // Stops at the first bad seed instead of burying it under later ones.
        if (::testing::Test::HasFailure()) return;
        rounds += sim.rounds_paired;
        notes += sim.notes;
        ++events;
        ++seed;
    }
    RecordProperty("rounds", static_cast<int>(rounds));
    RecordProperty("events", events);
    RecordProperty("rounds_with_note", notes);
}

TEST(Simulator, TheRecorderChangesNoBoardAndExplainsEveryDecision) {
    // Halved because every event is played twice. A very small target can end before a rare
    // decision turns up, and the check at the end then fails.
    long target = EnvLong("BREVANTO_SIM_ROUNDS", 5000) / 2;
    long rounds = 0;
    std::map<std::string, int> decisions;
    for (unsigned long long seed = 1; rounds < target; ++seed) {
        Rng pick(seed * 7919 + 1);
        int n = FieldSize(pick);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(n) + " players");
        // Both start from the same seed and differ only in `record`, which draws no random
        // numbers. The first difference in a table would also change the later draws.
        Sim plain(seed), recorded(seed);
        recorded.record = true;
        plain.RunEvent(n);
        recorded.RunEvent(n);
        if (::testing::Test::HasFailure()) return;
        ASSERT_EQ(plain.tables, recorded.tables);
        rounds += recorded.rounds_paired;
        for (auto& [word, count] : recorded.decisions) decisions[word] += count;
    }
    // The run reaches every kind of decision, so each was checked.
    for (const char* word : {"bye", "Colour transposition", "floated down", "Last resort", "Lower-half transposition",
                             "Upper-half interchange", "Board swap", "Float up"})
        EXPECT_GT(decisions[word], 0) << word;
    // Puts the totals into the test report.
    for (auto& [word, count] : decisions) RecordProperty(word, count);
}

TEST(Simulator, LateEntryRankedAboveTheLastPlayerKeepsTheRematchRule) {
    // Round 1: 1-3 and 2-4. A late entrant rated between 1 and the rest
    // takes rank 2; every stored rank moves, the last player's included, so
    // round 2 still keeps the round-1 opponents apart.
    Sim sim(7);
    // Setup is left out, so the options keep their defaults and the four ratings are fixed.
    // PairOneRound still draws its questions and hand decisions from seed 7, so a change in the
    // order of draws can change this test's rounds as well.
    Tournament& t = *sim.t;
    ResetTournament(t, 1);
    SetOptionDefaults(t.options, false);
    for (int rating : {2000, 1900, 1800, 1700}) {
        auto p = NewPlayerRecord();
        p->name = "R" + std::to_string(rating);
        p->rating = static_cast<std::int16_t>(rating);
        PlaceNewPlayer(t, std::move(p));
    }
    ASSERT_TRUE(sim.PairOneRound());
    sim.EnterResults();
    auto late = NewPlayerRecord();
    late->name = "Late";
    // Between 2000 and 1900, so he takes rank 2 and the old ranks 2, 3 and 4 become 3, 4 and 5.
    late->rating = 1950;
    int rank = PlaceNewPlayer(t, std::move(late));
    CreditLateEntry(t, rank, LateEntryCredit::kFullPointBye);
    ASSERT_EQ(rank, 2);
    for (int r = 1; r <= t.player_count; ++r) {
        // Opponents are stored as ranks. If one of them was not moved along, following it and
        // coming back would end at another player. Values of 0 or below are no opponent and are
        // passed over.
        int o = t.P(r).rounds[1].opponent;
        if (o > 0) {
            EXPECT_EQ(t.P(o).rounds[1].opponent, r) << "round 1 of rank " << r;
        }
    }
    ASSERT_TRUE(sim.PairOneRound());
    // An empty note shows that the round was paired without the last resort.
    EXPECT_TRUE(t.pairing_note.empty());
}

TEST(Simulator, FullFieldToTheLastRound) {
    Sim sim(4242);
    // Leaves four free places, so late entries can still come in before the field reaches
    // kMaxPlayers.
    sim.RunEvent(kMaxPlayers - 4);
    EXPECT_FALSE(::testing::Test::HasFailure());
}

}  // namespace
}  // namespace brevanto::testing
