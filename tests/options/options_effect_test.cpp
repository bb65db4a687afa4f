// Every option set as the director sets it, through the Shift-F6 keys or a
// profile read from disk, and seen where it takes effect: the printed
// listings, registration and the pairing start, the odd player's bye, the
// colour transposition, team pairing and the titles on the headings.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/toolkit.h"
#include "options/options_menu.h"
#include "files/profile_dialogues.h"
#include "pairing/engine.h"
#include "pairing/engine_fixture.h"
#include "pairing/round.h"
#include "players/registration.h"
#include "results/activities.h"
#include "results/round_fixture.h"
#include "standings/activities.h"
#include "standings/listing_fixture.h"

namespace brevanto::testing {
namespace {

// Types `keys` at the Shift-F6 menu of tournament `t`.
void ThroughMenu(Tournament& t, const std::string& keys) {
    if (keys.empty()) return;
    Harness h(keys);
    App app{t, h.app.con, h.printer, h.clock, h.rng};
    ASSERT_TRUE(h.Run([&](App&) { OptionsMenu(app); })) << keys;
}

// The small event of the listing tests with options set by `keys`, printed
// by `activity` (answered with `print_keys`).
std::string Printed(const std::string& keys, void (*activity)(App&), const std::string& print_keys,
                    void (*setup)(Tournament&) = nullptr) {
    Harness h(print_keys);
    BuildSmallEvent(*h.tournament);
    if (setup) setup(*h.tournament);
    ThroughMenu(*h.tournament, keys);
    EXPECT_TRUE(h.Run(activity));
    EXPECT_EQ(h.tournament->message_line, "Finished dumping.") << keys;
    return h.printer.printed;
}

int Count(const std::string& s, std::string_view part) {
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
    return n;
}

// The order in which the names appear in a listing.
bool InOrder(const std::string& s, std::initializer_list<const char*> names) {
    std::size_t last = 0;
    for (const char* name : names) {
        std::size_t at = s.find(name);
        if (at == std::string::npos || at < last) return false;
        last = at;
    }
    return true;
}

TEST(OptionsInEffect, PageEjectionPageLengthAndSpacingOnPrintedStandings) {
    struct Case {
        const char* keys;
        int form_feeds;
        int empty_lines_after_players;
    } cases[] = {
        {"", 0, 0},
        {"FPP<Enter>", 1, 0},   // one sheet: the form feed that starts the listing
        {"FPP5<Enter>", 6, 0},  // BodyLines 0: a form feed before every one of the 5 players
        {"FSS", 0, 5},
    };
    for (const Case& c : cases) {
        const std::string out = Printed(c.keys, RunPrintStandings, "<Enter><Enter>");
        EXPECT_EQ(Count(out, "\f"), c.form_feeds) << c.keys;
        EXPECT_EQ(out.rfind('\f', 0) == 0, c.form_feeds > 0) << c.keys;
        EXPECT_EQ(Count(out, "1.0\r\n\r\n") + Count(out, "2.0\r\n\r\n") + Count(out, "2.5\r\n\r\n"),
                  c.empty_lines_after_players)
            << c.keys;
    }
}

TEST(OptionsInEffect, CrossTableLinesAndSort) {
    // Names and scores so that rank, name and standings orders all differ.
    auto rename_first = [](Tournament& t) {
        t.P(1).name = "Young, Ann";
        RebuildAlphaOrder(t);
        t.P(5).score = t.P(5).score_after_round[3] = 6;
    };
    struct Case {
        const char* keys;
        std::initializer_list<const char*> order;
        bool ruled;
    } cases[] = {
        {"", {"Young", "Baker", "Clark", "Dunn", "Evans"}, false},
        {"FLL", {"Young", "Baker", "Clark", "Dunn", "Evans"}, true},
        {"FXA", {"Baker", "Clark", "Dunn", "Evans", "Young"}, false},
        {"FXS", {"Evans", "Young", "Baker", "Clark", "Dunn"}, false},
    };
    for (const Case& c : cases) {
        const std::string out = Printed(c.keys, RunPrintCrossTable, "<Enter>", +rename_first);
        EXPECT_TRUE(InOrder(out, c.order)) << c.keys << "\n" << out;
        EXPECT_EQ(out.find('\xDA') != std::string::npos, c.ruled) << c.keys;
    }
}

TEST(OptionsInEffect, NumberingModeOfTheStandings) {
    // Evans, rank 5, stands fourth.
    for (auto [keys, line] : {std::pair{"", "  4 Evans, Eve"}, {"FNN", "  5 Evans, Eve"}}) {
        const std::string out = Printed(keys, RunPrintStandings, "<Enter><Enter>");
        EXPECT_NE(out.find(line), std::string::npos) << keys;
    }
}

TEST(OptionsInEffect, AutoResortOnRegistrationAndAtThePairingStart) {
    struct Case {
        const char* keys;
        int newcomer_rank;
        const char* first_after_start;
    } cases[] = {{"", 1, "High"}, {"FRR", 3, "Low"}};
    for (const Case& c : cases) {
        Event ev;
        ev.Add("Low", 1500);
        ev.Add("High", 2000);
        ThroughMenu(ev.t(), c.keys);
        auto rec = NewPlayerRecord();
        rec->name = "Middle";
        rec->rating = 1800;
        rec->result_in = 1;
        EXPECT_EQ(PlaceNewPlayer(ev.t(), std::move(rec)), c.newcomer_rank) << c.keys;
        EXPECT_EQ(CheckAndPrepareRound(ev.t()), PairingRefusal::kNone) << c.keys;
        EXPECT_EQ(ev.P(1).name, c.first_after_start) << c.keys;
    }
}

TEST(OptionsInEffect, ByeValueAndStrictnessOnTheOddPlayersBye) {
    struct Case {
        const char* keys;
        int bye_player;
        int points;
        char code;
    } cases[] = {
        {"", 2, 2, 'B'},           // medium: a rated player of the lowest group
        {"PBB", 2, 1, 'H'},        // half-point bye
        {"PSR", 3, 2, 'B'},        // relaxed: the lowest player, unrated or not
        {"PSS", 2, 2, 'B'},
    };
    for (const Case& c : cases) {
        Event ev;
        ev.Add("A", 2000);
        ev.Add("B", 1900);
        ev.Add("C", 0);
        ev.NoGame(1, 1, 2, 'B');
        ev.NoGame(1, 2, 0);
        ev.NoGame(1, 3, 0);
        ev.P(1).score = ev.P(1).score_after_round[1] = 2;
        ev.Played(1);
        ThroughMenu(ev.t(), c.keys);
        ev.Pair();
        int bye = 0;
        for (auto [w, b] : ev.Boards())
            if (b == kByeMarker) bye = w;
        EXPECT_EQ(bye, c.bye_player) << c.keys;
        ASSERT_GT(bye, 0);
        EXPECT_EQ(ev.P(bye).rounds[2].points, c.points) << c.keys;
        EXPECT_EQ(ev.P(bye).rounds[2].result_code, c.code) << c.keys;
    }
}

TEST(OptionsInEffect, RatingLimitOnAColourTransposition) {
    // 1 and 5 both had white; 7 (100 from 5) may replace 5 only when the
    // limit is above 100.
    using Pairs = std::vector<std::pair<int, int>>;
    for (auto [keys, expected] : {std::pair{"", Pairs{{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
                                  {"PL101<Enter>", Pairs{{1, 7}, {2, 5}, {3, 6}, {4, 8}}}}) {
        Event ev;
        const int ratings[] = {2400, 2390, 2380, 2370, 1900, 1850, 1800, 1700};
        const int colors[] = {+1, -1, -1, -1, +1, +1, -1, +1};
        for (int i = 0; i < 8; ++i) {
            ev.Add("P" + std::to_string(i + 1), ratings[i]);
            ev.NoGame(1, i + 1, 0, 'U', colors[i]);
        }
        ev.Played(1);
        ThroughMenu(ev.t(), keys);
        ev.Pair();
        EXPECT_EQ(ev.Games(), expected) << keys;
    }
}

TEST(OptionsInEffect, TeamPairingOnATeamEvent) {
    for (auto [keys, team_mates_meet] : {std::pair{"", true}, {"PTT", false}, {"PTTPTT", true}}) {
        Event ev;
        ev.t().team_tournament = 1;
        ev.Add("A", 2000, "", "RED");
        ev.Add("B", 1900, "", "RED");
        ev.Add("C", 1800, "", "BLU");
        ev.Add("D", 1700, "", "BLU");
        std::string all = keys;
        // Each visit changes one setting: "PTTPTT" is two visits.
        for (std::size_t at = 0; at < all.size(); at += 3) ThroughMenu(ev.t(), all.substr(at, 3));
        ev.Open();
        EXPECT_EQ(MayPair(ev.t(), 1, 2), team_mates_meet) << keys;
        EXPECT_TRUE(MayPair(ev.t(), 1, 3));
    }
}

class TitlesOnHeadings : public InTempDir {};

// The title and time controls of a profile on every listing that prints
// them.
TEST_F(TitlesOnHeadings, EveryPrintedListing) {
    WriteFile("titles.pro", "Tournament title = Autumn Cup\r\nTime controls = G/60\r\n");
    auto setup = [](Tournament& t) {
        Harness h;
        App app{t, h.app.con, h.printer, h.clock, h.rng};
        ReadProfileFile(app, "titles.pro", "titles.pro", false);
        EXPECT_EQ(t.message_line, "Profile file read in.");
        // A round paired for the pairings list.
        OpenTestRound(t);
        Seat(t, 1, 2);
        Seat(t, 3, 4);
    };
    const std::string title = Centered("AUTUMN CUP") + "\r\n";
    struct Case {
        void (*activity)(App&);
        const char* keys;
    } cases[] = {
        {RunPrintPairings, "<Enter>"},
        {RunPrintStandings, "<Enter><Enter>"},
        {RunPrintCrossTable, "<Enter>"},
    };
    for (const Case& c : cases) {
        const std::string out = Printed("", c.activity, c.keys, +setup);
        EXPECT_NE(out.find(title), std::string::npos) << out;
    }
    const std::string pairings = Printed("", RunPrintPairings, "<Enter>", +setup);
    EXPECT_NE(pairings.find(Centered("Time controls : G/60") + "\r\n"), std::string::npos);
    // Team standings in a team event.
    auto team = [](Tournament& t) {
        Harness h;
        App app{t, h.app.con, h.printer, h.clock, h.rng};
        ReadProfileFile(app, "titles.pro", "titles.pro", false);
        t.team_tournament = 1;
    };
    const std::string teams = Printed("", RunPrintStandings, "<Enter>T<Enter>", +team);
    EXPECT_NE(teams.find(title), std::string::npos) << teams;
}

}  // namespace
}  // namespace brevanto::testing
