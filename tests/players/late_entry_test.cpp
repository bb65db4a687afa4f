// Late entries: a player registered after rounds have been paired.
#include <gtest/gtest.h>

#include "ui/toolkit.h"
#include "players/activities.h"
#include "players/late_entry.h"
#include "players/registration.h"
#include "players_fixture.h"

namespace brevanto::testing {
namespace {

// Four players after three complete rounds.
void ThreeRoundsPlayed(Tournament& t) {
    AddPlayer(t, "Alder", 2000);
    AddPlayer(t, "Birch", 1900);
    AddPlayer(t, "Cedar", 1800);
    AddPlayer(t, "Dogwood", 1700);
    PlayRound(t, {{1, 3, 'W'}, {2, 4, 'D'}});
    PlayRound(t, {{4, 1, 'L'}, {3, 2, 'W'}});
    PlayRound(t, {{1, 2, 'D'}, {4, 3, 'W'}});
}

std::unique_ptr<PlayerRecord> Newcomer(const std::string& name, int rating) {
    auto p = NewPlayerRecord();
    p->name = name;
    p->rating = static_cast<std::int16_t>(rating);
    return p;
}

struct CreditCase {
    LateEntryCredit credit;
    char round3_code;
    int round3_points;
    int round3_opponent_rating;
    int score;
};

TEST(LateEntry, CreditAfterRoundThree) {
    const CreditCase cases[] = {
        {LateEntryCredit::kFullPointBye, 'B', 2, 0, 2},
        {LateEntryCredit::kHalfPointBye, 'H', 1, 0, 1},
        {LateEntryCredit::kZero, 'U', 0, -1, 0},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.round3_code);
        auto t = NewTournament();
        ThreeRoundsPlayed(*t);
        t->options.bye_value = 1;  // the credit does not depend on it
        int rank = PlaceNewPlayer(*t, Newcomer("Elm", 1200));
        ASSERT_EQ(rank, 5);
        EXPECT_EQ(t->late_entry_count, 1);
        CreditLateEntry(*t, rank, c.credit);
        const PlayerRecord& p = t->P(rank);
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(p.rounds[r].result_code, 'U') << r;
            EXPECT_EQ(p.rounds[r].points, 0) << r;
            EXPECT_EQ(p.rounds[r].opponent, 0) << r;
            EXPECT_EQ(p.rounds[r].opponent_rating, -1) << r;
            EXPECT_EQ(p.rounds[r].color, 0) << r;
            EXPECT_EQ(p.score_after_round[r], 0) << r;
        }
        EXPECT_EQ(p.rounds[3].result_code, c.round3_code);
        EXPECT_EQ(p.rounds[3].points, c.round3_points);
        EXPECT_EQ(p.rounds[3].opponent, 0);
        EXPECT_EQ(p.rounds[3].opponent_rating, c.round3_opponent_rating);
        EXPECT_EQ(p.score_after_round[3], c.score);
        EXPECT_EQ(p.score, c.score);
        EXPECT_EQ(p.had_bye, 1);
        EXPECT_EQ(p.rounds[4].result_code, ' ');  // nothing beyond the rounds paired
        // He is not waited for in the round already paired.
        EXPECT_TRUE(ResultsComplete(*t));
        EXPECT_EQ(ActivePlayers(*t), 5);
        ExpectInvariants(*t);
    }
}

TEST(LateEntry, ChoiceThroughTheForm) {
    // Lower case is taken; other keys are ignored.
    Harness h("Elm<Enter>1200<C-End><snap>x<Enter>h<snap><Esc>");
    ThreeRoundsPlayed(h.app.t);
    ASSERT_TRUE(h.Run(RunRegistration));
    ExpectInvariants(h.app.t);
    const Tournament& t = h.app.t;
    ASSERT_EQ(t.player_count, 5);
    EXPECT_EQ(t.P(5).rounds[3].result_code, 'H');
    EXPECT_EQ(t.P(5).score, 1);
    EXPECT_EQ(t.P(5).had_bye, 1);
    EXPECT_EQ(t.late_entry_count, 1);

    const auto& s = h.Snapshots();
    ASSERT_EQ(s.size(), 2u);
    // The choices replace the form inside its frame.
    auto inside = [](const std::string& text) {
        return std::string(18, ' ') + "║" + Pad(text, 41) + "║" + std::string(19, ' ');
    };
    EXPECT_EQ(SnapRow(s[0], 16), inside(""));
    EXPECT_EQ(SnapRow(s[0], 17), inside(" F - Full point bye for previous round."));
    EXPECT_EQ(SnapRow(s[0], 18), inside(" H - Half point bye for previous round."));
    EXPECT_EQ(SnapRow(s[0], 19), inside(" Z - Zero credit for rounds missed."));
    EXPECT_EQ(SnapRow(s[0], 22), inside(""));
    EXPECT_EQ(SnapRow(s[0], 24), Pad(Centered("Late entry.  Pick one."), 80));
    // Chosen: the message row is blank and the whole form is back, with
    // nothing of the choices left beside its labels.
    EXPECT_EQ(SnapRow(s[1], 24), std::string(80, ' '));
    for (int f = 1; f <= kFormFields; ++f)
        EXPECT_EQ(SnapRow(s[1], 15 + f), inside(kFormLayout[f].label)) << f;
    EXPECT_NE(SnapRow(s[1], 8).find("  5 Elm"), std::string::npos);
}

TEST(LateEntry, NothingAskedBeforeTheFirstRound) {
    Harness h("Elm<C-End><Esc>");
    AddPlayer(h.app.t, "Alder", 2000);
    ASSERT_TRUE(h.Run(RunRegistration));  // a question would have taken the Esc
    EXPECT_EQ(h.app.t.player_count, 2);
    EXPECT_EQ(h.app.t.P(2).had_bye, 0);
    EXPECT_EQ(h.app.t.late_entry_count, 0);
    EXPECT_EQ(h.app.t.P(2).rounds[1].result_code, ' ');
}

}  // namespace
}  // namespace brevanto::testing
