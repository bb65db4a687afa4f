// The explanation of a round: for a small event built for each kind of
// decision the engine makes, the sentences the director reads out, in the
// block of the board (or bye) they belong to.
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"
#include "pairing/explanation.h"

namespace brevanto::testing {
namespace {

// One sentence that must stand in a named block. Both strings are compared in full, so a changed
// name, number or comma in the wording fails the case.
struct Expected {
    const char* block;  // "Board 2", "Bye", "Score group of 1 point"
    const char* line;
};

// One decision of the engine. `build` fills an event with finished rounds and leaves opening and
// pairing the next one to the test body. `expected` lists sentences that must be present; further
// sentences in the same blocks are allowed.
struct ReasonCase {
    const char* name;
    std::function<void(Event&)> build;
    std::vector<Expected> expected;
    // Compared for equality too, so a case that leaves it empty also demands that the round was
    // paired without a note.
    const char* note = "";
    // Googletest finds this friend through the argument's type and prints the case name instead of
    // the raw bytes.
    friend void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }
};

// Every round before R + 1 played without colours, 1..6 winning round 1 and
// then drawing: one group of six above {7, 8}; `bars` are earlier meetings,
// one per round.
void SixAndTwo(Event& ev, const std::vector<std::pair<int, int>>& bars) {
    ev.AddField(8);
    // Even without bars one round is needed, because its results separate the two groups: 2 half
    // points for 1..6, which the sentences call 1 point, and 0 for 7 and 8. Later rounds add
    // nothing, so the groups stay as they are.
    int rounds = std::max<int>(1, static_cast<int>(bars.size()));
    for (int round = 1; round <= rounds; ++round)
        for (int r = 1; r <= 8; ++r) ev.NoGame(round, r, round == 1 && r <= 6 ? 2 : 0);
    // A player's record has one opponent per round, so bars that share a player need a round each:
    // {2, 5}, {2, 6}, {2, 3} become meetings in rounds 1, 2 and 3.
    for (int k = 0; k < static_cast<int>(bars.size()); ++k) ev.Met(k + 1, bars[k].first, bars[k].second);
    ev.Played(rounds);
}

// 1 and 5 had white, 6 too, 7 had black: whether 7 takes 5's place depends
// on 7's rating against 5's (1900).
void ColourPair(Event& ev, int rating7) {
    // Nobody scores, so all eight form one group, split 1-5, 2-6, 3-7, 4-8. With 7 rated 1801 he
    // is 99 from 5 and passes a limit of 100; at 1800 he is exactly 100 away and does not, since
    // the distance must be below the limit.
    int ratings[] = {2400, 2390, 2380, 2370, 1900, 1850, rating7, 1700};
    int colors[] = {+1, -1, -1, -1, +1, +1, -1, +1};
    for (int i = 0; i < 8; ++i) {
        ev.Add("P" + std::to_string(i + 1), ratings[i]);
        // Gives each player a colour but no opponent, so no earlier meeting gets in the way of the
        // colour decision.
        ev.NoGame(1, i + 1, 0, 'U', colors[i]);
    }
    ev.Played(1);
}

// Five players with scores after round R and bye histories, for the odd
// player's bye.
void ByeField(Event& ev, int r, int strictness, std::vector<std::tuple<int, int, bool>> field) {
    // Each tuple is rating, score in half points and earlier bye; rating 0 means unrated. In the
    // relaxed case the pairing order is P1, P2, P5 on 1 point, then P3, P4 on 0. P4 has had a bye,
    // so P3 gets this one, although P5 has the highest rank number.
    for (auto [rating, score, had_bye] : field) {
        int rank = ev.Add("P" + std::to_string(ev.t().player_count + 1), rating);
        // The whole score comes from round 1 and later rounds add 0, so a larger `r` changes the
        // round number without changing the score groups.
        for (int k = 1; k <= r; ++k) ev.NoGame(k, rank, k == 1 ? score : 0, k == 1 && had_bye ? 'B' : 'U');
        ev.P(rank).had_bye = had_bye;
    }
    ev.Played(r);
    ev.t().options.bye_strictness = static_cast<std::int16_t>(strictness);
}

// The sentences are written out with names, ranks and numbers. Players are added in rank order, so
// P3 is #3 and a label can be checked against the arguments of `build`.
const ReasonCase kCases[] = {
    {"kept",
     [](Event& ev) { SixAndTwo(ev, {}); },
     {{"Board 1", "In the score group of 1 point, P1 (#1) of the upper half meets P4 (#4), his opponent in the split of the group."}}},
    {"transposition_within_limit",
     [](Event& ev) { ColourPair(ev, 1801); },
     {{"Board 1", "Colour transposition: P7 (#7) took P5 (#5)'s place; he is rated 99 away from P5 (#5), below the limit of 100."}}},
    {"transposition_refused_by_limit",
     [](Event& ev) { ColourPair(ev, 1800); },
     {{"Board 1", "Both are due the same colour. P7 (#7), the first lower player who could take P5 (#5)'s place "
                  "with compatible colours, is rated 100 away from P5 (#5), not below the limit of 100, so no "
                  "transposition was made: one of them gets the colour he was not due."}}},
    {"float_down",
     [](Event& ev) {
         // 1 meets 2 on board 1 and 3 is left over, so both sentences about his float belong to
         // board 2, where he meets 4.
         ev.AddField(6);
         for (int r = 1; r <= 6; ++r) ev.NoGame(1, r, r <= 3 ? 2 : 0);
         ev.Played(1);
     },
     {{"Board 2", "P3 (#3) floated down from the score group of 1 point to the score group of 0 points: he was the odd member of his group."},
      {"Board 2", "P4 (#4) is the first player below who may meet him with compatible colours and whose group can still be paired without P4 (#4)."}}},
    {"lower_half_transposition",
     [](Event& ev) { SixAndTwo(ev, {{1, 4}}); },
     {{"Board 1", "In the score group of 1 point, P1 (#1) may not meet his opponent in the split, P4 (#4): they met in round 1."},
      {"Board 1", "Lower-half transposition: P5 (#5), the next of the lower half who may meet P1 (#1), took P4 (#4)'s place."}}},
    {"upper_half_interchange",
     [](Event& ev) { SixAndTwo(ev, {{1, 4}, {1, 5}, {1, 6}}); },
     {{"Board 1", "Upper-half interchange: nobody of the lower half was free for him; P3 (#3) of the upper half and P4 (#4) exchanged places."}}},
    {"board_swap",
     [](Event& ev) { SixAndTwo(ev, {{2, 5}, {2, 6}, {2, 3}}); },
     {{"Board 1", "Board swap: nobody in the group was free for him; the board P4 (#4) - P1 (#1) was taken apart, so P4 (#4) meets P2 (#2) and P5 (#5) meets P1 (#1)."},
      {"Board 2", "Board swap: nobody in the group was free for him; the board P4 (#4) - P1 (#1) was taken apart, so P4 (#4) meets P2 (#2) and P5 (#5) meets P1 (#1)."}}},
    {"float_up",
     [](Event& ev) { SixAndTwo(ev, {{2, 1}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}); },
     {{"Board 2", "Float up: nobody in the group could take P5 (#5)'s place; P7 (#7) came up from the score group of 0 points."}}},
    {"team_restriction",
     [](Event& ev) {
         // 1 and 3 share a team, as do 2 and 4, so both natural pairs of the split are barred. The
         // code is stored with a trailing blank that the sentence leaves out.
         for (int i = 1; i <= 4; ++i) ev.Add("P" + std::to_string(i), 2000 - 10 * i, "", i == 1 || i == 3 ? "AB " : "CD ");
         ev.t().team_pairing = 1;
     },
     {{"Board 1", "In the score group of 0 points, P1 (#1) may not meet his opponent in the split, P3 (#3): they are on the same team, AB."}}},
    {"repeat_by_last_resort",
     [](Event& ev) {
         // The draw puts both on half a point with nobody else in the field. Their only possible
         // game repeats round 1, so this case must also produce a note.
         ev.Add("A", 2000);
         ev.Add("B", 1900);
         ev.Game(1, 1, 2, 'D');
         ev.Played(1);
     },
     {{"Board 1", "Last resort: A (#1) floated down from the score group of 0.5 points and nobody below could meet him within the rules."},
      {"Board 1", "No board could be taken apart for them, so A (#1) meets B (#2) although they met in round 1; the pairing note says so."}},
     "Unable to maintain Swiss system rules."},
    {"colours_from_the_coin_toss",
     [](Event& ev) { ev.AddField(4); },
     {{"Board 1", "First round: white alternates from game to game starting from the coin toss; in this game the higher player of the pair, P1 (#1), has white."},
      {"Board 2", "First round: white alternates from game to game starting from the coin toss; in this game the higher player of the pair, P2 (#2), has black."}}},
    {"colours_after_a_first_round_bye",
     [](Event& ev) {
         // 1 has a point but no colour yet, and 2 has a point from a win with white. They meet at
         // the top, where 2 is due black and so 1 gets white.
         ev.AddField(4);
         ev.NoGame(1, 1, 2, 'B');
         ev.P(1).had_bye = 1;
         ev.Game(1, 2, 3, 'W');
         ev.NoGame(1, 4, 0);
         ev.Played(1);
     },
     {{"Board 1", "P1 (#1) had a bye in round 1, so he takes the colour the other is not due."},
      {"Board 1", "P2 (#2): colours so far W; due black (a mild claim)."}}},
    {"bye_relaxed",
     [](Event& ev) { ByeField(ev, 1, 0, {{2000, 2, false}, {1900, 2, false}, {0, 0, false}, {0, 0, true}, {1500, 2, false}}); },
     {{"Bye", "The number of players to pair was odd. Relaxed bye rule: P3 (#3) is the lowest player in pairing order who has not had a bye."}}},
    {"bye_medium_rated",
     [](Event& ev) { ByeField(ev, 2, 1, {{2000, 4, false}, {1900, 4, false}, {1800, 0, false}, {0, 0, false}, {1500, 0, false}}); },
     {{"Bye", "The number of players to pair was odd. Medium bye rule: P5 (#5) is the lowest rated player without a bye in the lowest score group that has one."}}},
    {"bye_medium_unrated",
     [](Event& ev) { ByeField(ev, 3, 1, {{2000, 2, false}, {1900, 2, false}, {0, 0, false}, {0, 0, false}, {0, 0, false}}); },
     {{"Bye", "The number of players to pair was odd. Medium bye rule: his score group has no rated player without a bye, and P5 (#5) is its lowest unrated player without one (unrated players count until round 5)."}}},
    {"bye_strict_rated",
     [](Event& ev) { ByeField(ev, 2, 2, {{2000, 2, false}, {1900, 2, true}, {0, 0, false}, {0, 0, false}, {1000, 0, true}}); },
     {{"Bye", "The number of players to pair was odd. Strict bye rule: P1 (#1) is the lowest rated player without a bye in the field."}}},
    {"bye_strict_fallback",
     [](Event& ev) { ByeField(ev, 2, 2, {{0, 2, false}, {0, 2, false}, {0, 0, true}, {0, 0, false}, {0, 0, true}}); },
     {{"Bye", "The number of players to pair was odd. Strict bye rule: nobody rated is without a bye, so the lowest player of the lowest group, P5 (#5), has it."}}},
    {"bye_all_had_byes",
     [](Event& ev) { ByeField(ev, 4, 1, {{2000, 2, true}, {1900, 2, true}, {0, 0, false}, {0, 0, false}, {0, 0, false}}); },
     {{"Bye", "The number of players to pair was odd. Everybody still to be paired has had a bye: the byes start again, with the highest rank number, P5 (#5)."}}},
};

class Reasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(Reasons, TheBlockOfTheBoardSaysWhy) {
    const ReasonCase& c = GetParam();
    Event ev;
    c.build(ev);
    // Opening and pairing are separate steps here so that a recorder can be handed to PairRound.
    // Explain then needs both the finished table and the recorded events.
    ev.Open();
    PairingTrace trace;
    PairRound(ev.t(), &trace);
    const Explanation x = Explain(ev.t(), trace);
    // All blocks are gathered before the checks, so that a missing sentence is reported next to
    // everything that was said.
    std::string all;
    for (const auto* blocks : {&x.boards, &x.byes})
        for (const ExplanationBlock& b : *blocks) {
            all += b.title + "\n";
            for (const std::string& line : b.lines) all += "  " + line + "\n";
        }
    // Titles need not be unique, since two byes would share one, so a sentence counts as found
    // when it stands in any block with the right title.
    for (const Expected& e : c.expected) {
        bool found = false;
        for (const auto* blocks : {&x.boards, &x.byes})
            for (const ExplanationBlock& b : *blocks)
                if (b.title == e.block)
                    for (const std::string& line : b.lines) found = found || line == e.line;
        EXPECT_TRUE(found) << e.block << ": " << e.line << "\nin\n" << all;
    }
    EXPECT_EQ(x.note, c.note);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Reasons, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace brevanto::testing
