/*
 * Checks the rules that decide whether two players may meet, each on an event of two or three
 * players. A table of cases covers clubs, families, teams and computers by filling in two records,
 * marking rounds as played and asking MayPair once. Separate tests cover rematches, ranks that are
 * no player, and colour preferences written straight into the records. The last one checks the
 * name helpers that the family rows depend on.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "pairing/restrictions.h"

namespace brevanto::testing {
namespace {

// The parts of a player's record that the table varies; ratings are fixed in the loop.
struct Who {
    const char* name;
    const char* club;
    const char* team;
    int kind;
};

struct MayPairCase {
    const char* what;
    Who x, y;
    int round;  // R: rounds complete
    bool ignore_clubs, team_pairing;
    bool expected;
};

TEST(MayPair, Rules) {
    // Clubs and families bar a pair only in round 1, so those rows come in twos with 0 and 1
    // rounds complete. Teams and computers still bar it later, hence the rows with 3 and 2. Kinds
    // 11 and 12 carry an extra ten, which must not hide the 1 or 2 beneath it.
    const MayPairCase cases[] = {
        {"strangers", {"Smith, Al", "", "", 0}, {"Jones, Bo", "", "", 0}, 0, true, false, true},
        {"same club, club-sensitive, round 1", {"Smith", "Elks", "", 0}, {"Jones", "Elks", "", 0}, 0, false, false, false},
        {"same club, round 2", {"Smith", "Elks", "", 0}, {"Jones", "Elks", "", 0}, 1, false, false, true},
        {"same club, clubs ignored", {"Smith", "Elks", "", 0}, {"Jones", "Elks", "", 0}, 0, true, false, true},
        {"club compare is exact", {"Smith", "Elks", "", 0}, {"Jones", "elks", "", 0}, 0, false, false, true},
        {"no club: family test instead", {"Smith, Al", "", "", 0}, {"Smith, Bo", "", "", 0}, 0, false, false, false},
        {"different clubs, same family", {"Smith, Al", "A", "", 0}, {"Smith, Bo", "B", "", 0}, 0, false, false, false},
        {"family name before a comma", {"Smith,Al", "", "", 0}, {"Smith Bo", "", "", 0}, 0, true, false, false},
        {"leading blanks and tabs passed over", {"  \tLee", "", "", 0}, {"Lee Kim", "", "", 0}, 0, true, false, false},
        {"family in round 2", {"Smith, Al", "", "", 0}, {"Smith, Bo", "", "", 0}, 1, true, false, true},
        {"title is no family", {"GM Kasp", "", "", 0}, {"GM Karp", "", "", 0}, 0, true, false, true},
        {"WNM is a title", {"WNM A", "", "", 0}, {"WNM B", "", "", 0}, 0, true, false, true},
        {"title compare is exact", {"Gm A", "", "", 0}, {"Gm B", "", "", 0}, 0, true, false, false},
        {"same family case differs", {"smith A", "", "", 0}, {"Smith B", "", "", 0}, 0, true, false, true},
        {"same team", {"A", "", "T1 ", 0}, {"B", "", "T1 ", 0}, 3, true, true, false},
        {"same team, team rules off", {"A", "", "T1 ", 0}, {"B", "", "T1 ", 0}, 3, true, false, true},
        {"different teams", {"A", "", "T1 ", 0}, {"B", "", "T2 ", 0}, 3, true, true, true},
        {"blank team codes", {"A", "", "   ", 0}, {"B", "", "   ", 0}, 3, true, true, true},
        {"empty team codes", {"A", "", "", 0}, {"B", "", "", 0}, 3, true, true, true},
        {"computer vs refuser", {"A", "", "", kIsComputer}, {"B", "", "", kNoComputers}, 2, true, false, false},
        {"refuser (estimated) vs computer", {"A", "", "", 11}, {"B", "", "", 12}, 2, true, false, false},
        {"computer vs computer", {"A", "", "", kIsComputer}, {"B", "", "", kIsComputer}, 2, true, false, true},
        {"computer vs willing", {"A", "", "", kIsComputer}, {"B", "", "", kPlaysComputers}, 2, true, false, true},
        {"two refusers", {"A", "", "", kNoComputers}, {"B", "", "", kNoComputers}, 2, true, false, true},
    };
    for (const MayPairCase& c : cases) {
        // A new event for every row keeps settings and records of one row out of the next.
        Event ev;
        ev.Add(c.x.name, 1500, c.x.club, c.x.team, c.x.kind);
        ev.Add(c.y.name, 1400, c.y.club, c.y.team, c.y.kind);
        ev.Played(c.round);
        ev.t().ignore_clubs = c.ignore_clubs;
        ev.t().team_pairing = c.team_pairing;
        EXPECT_EQ(MayPair(ev.t(), 1, 2), c.expected) << c.what;
    }
}

TEST(MayPair, SelfByeMarkerAndRematches) {
    Event ev;
    ev.AddField(3);
    ev.Game(1, 1, 2, 'D');
    ev.NoGame(1, 3, 2, 'B');
    // An empty second round makes the meeting of 1 and 2 older than the latest round, so looking
    // back one round only would miss it.
    ev.NoGame(2, 1, 0);
    ev.NoGame(2, 2, 0);
    ev.NoGame(2, 3, 0);
    ev.Played(2);
    EXPECT_FALSE(MayPair(ev.t(), 1, 1));
    EXPECT_FALSE(MayPair(ev.t(), 1, kByeMarker));
    EXPECT_FALSE(MayPair(ev.t(), 0, 1));
    // Asked in both orders, because the answer must not depend on who is named first.
    EXPECT_FALSE(MayPair(ev.t(), 1, 2));
    EXPECT_FALSE(MayPair(ev.t(), 2, 1));
    EXPECT_TRUE(MayPair(ev.t(), 1, 3));
}

TEST(MayPair, StrongColourClashes) {
    struct Case {
        int vx, vy;
        bool expected;
    };
    // The products are 3600, -1600, 240, 360, 3600 and 160. The barred rows have 360 or more, the
    // allowed ones 240 or less, and opposite signs never clash here.
    for (const Case& c : {Case{60, 60, false}, Case{40, -40, true}, Case{4, 60, true}, Case{90, 4, false},
                          Case{-60, -60, false}, Case{-40, -4, true}}) {
        Event ev;
        ev.AddField(2);
        ev.Played(1);
        // Written after Played and directly into the record, so the test needs no games that would
        // lead to such values.
        ev.P(1).color_preference = static_cast<std::int16_t>(c.vx);
        ev.P(2).color_preference = static_cast<std::int16_t>(c.vy);
        EXPECT_EQ(MayPair(ev.t(), 1, 2), c.expected) << c.vx << " x " << c.vy;
    }
}

TEST(FamilyName, FirstWord) {
    // The word ends at a comma, blank or tab, and blanks and tabs before it are skipped.
    EXPECT_EQ(FamilyName("Smith, John"), "Smith");
    EXPECT_EQ(FamilyName(" \t Lee"), "Lee");
    EXPECT_EQ(FamilyName("Doe\tJane"), "Doe");
    EXPECT_EQ(FamilyName(""), "");
    EXPECT_TRUE(IsTitle("WGM"));
    // A first word that is no title is taken as a family name.
    EXPECT_FALSE(IsTitle("CM"));
}

}  // namespace
}  // namespace brevanto::testing
