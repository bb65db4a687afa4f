/*
 * Checks how a colour history becomes a signed value, how two such values decide whether players
 * may meet, and who then gets white. Positive values mean a player is due black, negative ones due
 * white, and zero means no claim. The value tests work on a bare player record, while the others
 * build a small event and read the seats back from its pairing table and round entries.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "pairing/colors.h"

namespace brevanto::testing {
namespace {

struct ValueCase {
    std::vector<int> colors;  // rounds 1..R, +1 white, -1 black, 0 none
    int expected;
};

TEST(ColorValues, FromTheColourHistory) {
    // In these rows the sign follows the sum of the colours; when the sum is zero but games were
    // played, it follows the last colour, so white then black gives -1. Two equal colours running
    // weigh far more than one: 60 against 3.
    const ValueCase cases[] = {
        {{}, 0},
        {{+1}, 3},
        {{-1}, -3},
        {{0}, 0},
        {{+1, -1}, -1},
        {{-1, +1}, 1},
        {{+1, +1}, 60},
        {{-1, -1}, -60},
        {{+1, -1, +1}, 4},
        {{+1, +1, -1}, 2},
        {{+1, -1, -1}, -40},
        {{-1, 0}, -40},   // black, then a bye
        {{+1, 0}, 40},
        {{0, 0}, 0},
        {{+1, +1, +1}, 90},
        {{+1, 0, -1}, -1},      // sum 0; last black, previous (round 1, round 2 had none) white
        {{-1, +1, 0, +1}, 40},  // last white, previous (round 2, round 3 had none) white
    };
    for (const ValueCase& c : cases) {
        PlayerRecord p;
        int r = static_cast<int>(c.colors.size());
        // Round entries count from 1 and the vector from 0. The empty history gives r = 0, so
        // nothing is filled in and the value must be 0.
        for (int k = 1; k <= r; ++k) p.rounds[k].color = static_cast<std::int16_t>(c.colors[k - 1]);
        std::string history;
        for (int col : c.colors) history += col > 0 ? 'W' : col < 0 ? 'B' : '-';
        EXPECT_EQ(ColorValue(p, r), c.expected) << history;
    }
}

TEST(ColorsCompatible, SameSignClashes) {
    Event ev;
    ev.AddField(3);
    ev.P(1).color_preference = 40;
    ev.P(2).color_preference = -40;
    ev.P(3).color_preference = 4;
    EXPECT_TRUE(ColorsCompatible(ev.t(), 1, 2));
    EXPECT_FALSE(ColorsCompatible(ev.t(), 1, 3));
    // Zero has no sign, so it fits even a strong preference such as 40.
    ev.P(3).color_preference = 0;
    EXPECT_TRUE(ColorsCompatible(ev.t(), 1, 3));
}

// Who gets white from round 2 on: x is the upper player.
struct SeatCase {
    const char* what;
    int vx, vy;
    int score_x, score_y;
    int rating_x, rating_y;
    bool x_white;
};

TEST(SeatPair, WhiteFromTheColourValues) {
    // With unequal values the lower one takes white: 40 against -1 seats y as white. With equal
    // nonzero values the higher score, then the higher rating, gets the colour both are due, and x
    // wins a full tie.
    const SeatCase cases[] = {
        {"x none, y due black", 0, 3, 0, 0, 2000, 1900, true},
        {"x none, y none", 0, 0, 0, 0, 2000, 1900, true},
        {"x none, y due white", 0, -3, 0, 0, 2000, 1900, false},
        {"y none, x due white", -3, 0, 0, 0, 2000, 1900, true},
        {"y none, x due black", 3, 0, 0, 0, 2000, 1900, false},
        {"opposite signs", 40, -1, 0, 0, 2000, 1900, false},
        {"both due white equal, x higher score", -3, -3, 4, 2, 1900, 2000, true},
        {"both due white equal, y higher score", -3, -3, 2, 4, 2000, 1900, false},
        {"both due white equal, equal score and rating", -3, -3, 2, 2, 2000, 2000, true},
        {"both due white equal, y rated higher", -3, -3, 2, 2, 1900, 2000, false},
        {"both due black equal, x higher score gets black", 3, 3, 4, 2, 2000, 1900, false},
        {"both due black equal, equal scores, x rated higher gets black", 3, 3, 2, 2, 2000, 1900, false},
        {"both due black equal, y rated higher", 3, 3, 2, 2, 1900, 2000, true},
        {"same sign, x lower", 2, 4, 0, 0, 2000, 1900, true},
        {"same sign, y lower", -1, -40, 0, 0, 2000, 1900, false},
    };
    for (const SeatCase& c : cases) {
        Event ev;
        ev.Add("X", c.rating_x);
        ev.Add("Y", c.rating_y);
        // Two rounds played make round 3 the one being paired, hence rounds[3] below.
        ev.Played(2);
        ev.Open();
        ev.P(1).color_preference = static_cast<std::int16_t>(c.vx);
        ev.P(2).color_preference = static_cast<std::int16_t>(c.vy);
        ev.P(1).score = static_cast<std::int16_t>(c.score_x);
        ev.P(2).score = static_cast<std::int16_t>(c.score_y);
        SeatPair(ev.t(), 1, 2);
        EXPECT_EQ(ev.t().pairing[1].white, c.x_white ? 1 : 2) << c.what;
        EXPECT_EQ(ev.P(1).rounds[3].color, c.x_white ? 1 : -1) << c.what;
        EXPECT_TRUE(ev.P(1).paired_this_round && ev.P(2).paired_this_round);
    }
}

TEST(SeatPair, SecondRoundByeTakesTheColourTheOpponentIsNotDue) {
    for (int y_colour : {+1, -1}) {
        Event ev;
        ev.Add("X", 1800);
        ev.Add("Y", 2000);
        ev.NoGame(1, 1, 2, 'B');
        ev.P(1).had_bye = 1;
        // Y's colour is entered without an opponent. With +1 he is due black in round 2, so X, who
        // has no colour yet, must get white.
        ev.NoGame(1, 2, 2, 'W', y_colour);
        ev.Played(1);
        ev.Pair();
        // Against a player who had white he gets white, against black black.
        EXPECT_EQ(ev.P(1).rounds[2].color, y_colour) << y_colour;
    }
}

TEST(SeatPair, FirstRoundByesDoNotCountInTheAlternation) {
    Event ev(1);
    ev.AddField(5);
    ev.Open();
    // The bye takes pairing slot 1, so the games land in slots 2 and 3.
    GiveBye(ev.t(), 5, 2);
    SeatPair(ev.t(), 1, 2);  // game 1: k = 2 - 1 = 1, odd as the toss
    // Here k = 3 - 1 = 2, even unlike the toss, so the lower player 4 gets white. Counting the bye
    // would swap the colours in both games.
    SeatPair(ev.t(), 3, 4);  // game 2
    EXPECT_EQ(ev.t().pairing[2].white, 1);
    EXPECT_EQ(ev.t().pairing[3].white, 4);
}

}  // namespace
}  // namespace brevanto::testing
