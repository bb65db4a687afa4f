// Revise player data (Shift-F5): the form through key scripts, what
// acceptance stores, and the move to a new place in the rating order.
#include <gtest/gtest.h>

#include "players/activities.h"
#include "players/registration.h"
#include "players/revise.h"
#include "players_fixture.h"

namespace brevanto::testing {
namespace {

// Five players after two complete rounds (Elm had the bye of round 2), and
// round 3 paired with Ash - Beech still to be played, Cedar - Dogwood in.
void ThreeRounds(Tournament& t) {
    AddPlayer(t, "Ash", 2000);
    AddPlayer(t, "Beech", 1900);
    AddPlayer(t, "Cedar", 1800);
    AddPlayer(t, "Dogwood", 1700);
    AddPlayer(t, "Elm", 1600);
    PlayRound(t, {{1, 4, 'W'}, {5, 2, 'D'}, {3, kByeMarker, 'B'}});
    PlayRound(t, {{2, 1, 'L'}, {3, 4, 'W'}, {5, kByeMarker, 'B'}});
    PlayRound(t, {{1, 2, 'W'}, {3, 4, 'D'}, {5, kByeMarker, 'B'}});
    // Ash - Beech has no result yet.
    for (int r : {1, 2}) {
        PlayerRecord& p = t.P(r);
        p.score = static_cast<std::int16_t>(p.score - p.rounds[3].points);
        p.rounds[3].points = 0;
        p.rounds[3].result_code = ' ';
        p.score_after_round[3] = p.score;
        p.result_in = 0;
    }
    t.results_entered = 1;
    t.rounds_complete = 2;
    t.round_complete = 0;
}

struct Revise {
    explicit Revise(const std::string& keys) : h(keys) { ThreeRounds(h.app.t); }
    bool Run() { return h.Run(RunRevisePlayerData); }
    Tournament& t() { return h.app.t; }
    Harness h;
};

TEST(Revise, RankQuestionOutcomes) {
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"<Esc>", "Cancelled."},
        {"<Enter>", "Cancelled."},
        {"<PgDn>x<Enter>", "Error in numeric format."},
        {"0<Enter>", "Invalid pick."},
        {"6<Enter>", "Invalid pick."},
        {"2<Enter><Esc>", "Revisions cancelled."},
    };
    for (const auto& c : cases) {
        Revise d(c.keys);
        ASSERT_TRUE(d.Run()) << c.keys;
        EXPECT_EQ(d.t().message_line, c.message) << c.keys;
    }
}

TEST(Revise, FormLayout) {
    Revise d("1<Enter><snap><Up><Up><Up><Tab><snap><Esc>");
    ASSERT_TRUE(d.Run());
    // The frame's double and single bars as "|", so columns count bytes.
    auto bars = [](std::string snap) {
        for (const char* bar : {"║", "│"})
            for (std::size_t at; (at = snap.find(bar)) != std::string::npos;) snap.replace(at, 3, "|");
        return snap;
    };
    const std::string snap = bars(d.h.Snapshots().at(0));
    for (int row = 7; row <= 18; ++row) EXPECT_EQ(SnapRow(snap, row).substr(63, 1), "|") << row;
    EXPECT_EQ(SnapRow(snap, 1),
              Pad("   Tab=Next field    Shift-Tab=Previous field    ESC=Cancel   Cntl-End=Done", 80));
    EXPECT_EQ(SnapRow(snap, 2), Pad("   Overwrite       Pair number: 1", 80));
    EXPECT_EQ(SnapRow(snap, 7).substr(0, 39), "         | Player name   | Ash         ");
    EXPECT_EQ(SnapRow(snap, 8).substr(0, 37), "         | Player rating | 2000      ");
    EXPECT_EQ(SnapRow(snap, 14).substr(27, 34), "rd1  rd2  rd3  rd4  rd5  rd6  rd7 ");
    // Opponents and colours through round 3; results through round 2 only.
    EXPECT_EQ(SnapRow(snap, 15).substr(27, 20), "  4    2    2       ");
    EXPECT_EQ(SnapRow(snap, 16).substr(27, 20), "  W    B    W       ");
    EXPECT_EQ(SnapRow(snap, 17).substr(27, 20), "  W    W            ");
    EXPECT_EQ(SnapRow(snap, 25), Pad(std::string(27, ' ') + "Maximum name length is 20.", 80));
    // On the colours of round 2 the grid stays whole and the help follows.
    const std::string moved = bars(d.h.Snapshots().at(1));
    EXPECT_EQ(SnapRow(moved, 15).substr(27, 20), "  4    2    2       ");
    EXPECT_EQ(SnapRow(moved, 16).substr(27, 36), "  W    B    W                       ");
    EXPECT_EQ(SnapRow(moved, 16).substr(63, 1), "|");
    EXPECT_NE(SnapRow(moved, 25).find("W = White     B = Black"), std::string::npos);
}

TEST(Revise, AcceptingUnchangedKeepsEverythingAndThePendingResult) {
    Revise d("1<Enter><C-End>");
    auto fresh = NewTournament();
    Tournament& before = *fresh;
    ThreeRounds(before);
    ASSERT_TRUE(d.Run());
    EXPECT_EQ(d.t().message_line, "Revisions accepted.");
    for (int rank = 1; rank <= 5; ++rank) {
        const PlayerRecord &p = d.t().P(rank), &q = before.P(rank);
        EXPECT_EQ(p.score, q.score) << rank;
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(p.rounds[r].result_code, q.rounds[r].result_code) << rank << " " << r;
            EXPECT_EQ(p.rounds[r].points, q.rounds[r].points);
            EXPECT_EQ(p.rounds[r].opponent, q.rounds[r].opponent);
            EXPECT_EQ(p.rounds[r].color, q.rounds[r].color);
            EXPECT_EQ(p.score_after_round[r], q.score_after_round[r]);
        }
    }
    EXPECT_EQ(d.t().P(1).rounds[3].result_code, ' ');
}

TEST(Revise, ChangedResultRecomputesScores) {
    // Beech's round-1 draw becomes a win by forfeit, his round-2 loss a loss
    // by forfeit.
    Revise d("2<Enter><Up><Up>W<Down>Y<Tab>Y<C-End>n");  // n: opponents' entries as they are
    ASSERT_TRUE(d.Run());
    const PlayerRecord& p = d.t().P(2);
    EXPECT_EQ(p.rounds[1].points, 2);
    EXPECT_EQ(p.rounds[1].result_code, 'X');
    EXPECT_EQ(p.rounds[2].points, 0);
    EXPECT_EQ(p.rounds[2].result_code, 'F');
    EXPECT_EQ(p.rounds[3].result_code, ' ');
    EXPECT_EQ(p.score_after_round[1], 2);
    EXPECT_EQ(p.score_after_round[2], 2);
    EXPECT_EQ(p.score, 2);  // round 3 still pending
    // The opponent's record is not touched.
    EXPECT_EQ(d.t().P(5).rounds[1].points, 1);

    // Ctrl-W types "$" in the Result row: two points of a double-blitz round.
    Revise blitz("3<Enter><Up><Up><Tab><C-W><C-End>");
    ASSERT_TRUE(blitz.Run());
    EXPECT_EQ(blitz.t().P(3).rounds[2].points, 4);
    EXPECT_EQ(blitz.t().P(3).rounds[2].result_code, '$');
    EXPECT_EQ(blitz.t().P(3).score, 7);  // with round 3's draw, already in
}

TEST(Revise, RefusesBadOpponentsOnTheForm) {
    const struct {
        const char* opponent;
        const char* message;
    } cases[] = {
        {"  3", "Round 1: a player cannot be his own opponent."},
        {"  6", "Round 1: no player has rank 6."},
    };
    for (const auto& c : cases) {
        // Cedar (3), round 1 opponent; Ctrl-End is refused, then Esc.
        Revise d(std::string("3<Enter><Up><Up><Up><Up>") + c.opponent + "<C-End><snap><Esc>");
        ASSERT_TRUE(d.Run());
        EXPECT_EQ(d.t().message_line, "Revisions cancelled.");
        EXPECT_NE(d.h.Snapshots().at(0).find(c.message), std::string::npos) << c.message;
        EXPECT_EQ(d.t().P(3).rounds[1].opponent, 0);
    }
    // So are a name another player has and a name blanked out.
    for (const char* keys :
         {"2<Enter>Ash<Del><Del><C-End><snap><Esc>", "2<Enter><Del><Del><Del><Del><Del><C-End><snap><Esc>"}) {
        Revise n(keys);
        ASSERT_TRUE(n.Run());
        EXPECT_EQ(n.t().P(2).name.Str(), "Beech") << keys;
        EXPECT_TRUE(n.h.Snapshots().at(0).find("Duplicate name: rank 1.") != std::string::npos ||
                    n.h.Snapshots().at(0).find("The player needs a name.") != std::string::npos)
            << keys;
    }
    // A result typed into the pending round is refused as well.
    Revise d("1<Enter><Up><Up><Tab><Tab>W<C-End><snap><Esc>");
    ASSERT_TRUE(d.Run());
    EXPECT_NE(d.h.Snapshots().at(0).find("Round 3 is pending"), std::string::npos);
}

TEST(Revise, OpponentTexts) {
    // Cedar (3) had the bye of round 1: "  -" on the form, typed over.
    const struct {
        const char* keys;
        int opponent;  // -1: refused
    } cases[] = {
        {"  4", 4},
        {"4 <Del>", 4},    // "4 ": blanks after the rank are dropped
        {"<Del><Del><Del>", 0},  // nothing: no opponent
        {"4", -1},         // "4 -" is neither a rank nor a bye
        {"12", -1},        // "12-"
        {"4 5", -1},
    };
    for (const auto& c : cases) {
        Revise d(std::string("3<Enter><Up><Up><Up><Up>") + c.keys + "<C-End><snap><Esc>");
        ASSERT_TRUE(d.Run()) << c.keys;
        const RoundEntry& e = d.t().P(3).rounds[1];
        if (c.opponent < 0) {
            EXPECT_EQ(d.t().message_line, "Revisions cancelled.") << c.keys;
            EXPECT_NE(d.h.Snapshots().at(0).find("Round 1: enter a rank, or \"-\" for a bye."), std::string::npos)
                << c.keys;
            EXPECT_EQ(e.opponent, 0);
            continue;
        }
        // Dogwood's entry of round 1 names Ash, not Cedar: it disagrees.
        EXPECT_EQ(d.t().message_line,
                  c.opponent ? "Revisions accepted. Entries that disagree: round 1 rank 4." : "Revisions accepted.")
            << c.keys;
        EXPECT_EQ(e.opponent, c.opponent) << c.keys;
        // The corrected opponent's rating comes with him; his record is
        // not touched.
        EXPECT_EQ(e.opponent_rating, c.opponent ? d.t().P(c.opponent).rating : 0) << c.keys;
        EXPECT_EQ(e.result_code, c.opponent ? 'W' : 'B') << c.keys;
        EXPECT_EQ(d.t().P(4).rounds[1].opponent, 1);
    }
    // An opponent left as he was keeps the rating stored with the game.
    Revise same("1<Enter><C-End>");
    same.t().P(1).rounds[1].opponent_rating = 1234;
    ASSERT_TRUE(same.Run());
    EXPECT_EQ(same.t().P(1).rounds[1].opponent_rating, 1234);
}

TEST(Revise, CurrentRoundMarkFollowsTheResult) {
    // Cedar's draw of round 3, already in, becomes a win; the pending
    // game of round 3 keeps its blank mark.
    Revise d("3<Enter><Up><Up><Tab><Tab>W<C-End>n");
    d.t().P(3).round_mark = kHalfSign;
    ASSERT_TRUE(d.Run());
    EXPECT_EQ(d.t().P(3).rounds[3].points, 2);
    EXPECT_EQ(d.t().P(3).round_mark, '1');
    Revise pending("1<Enter><Down>1990<C-End>");
    pending.t().P(1).round_mark = ' ';
    ASSERT_TRUE(pending.Run());
    EXPECT_EQ(pending.t().P(1).round_mark, ' ');
}

TEST(Revise, SecondPageOfRounds) {
    // Eight rounds: Tab from round 7 turns the grid to rounds 8 to 14, and
    // round 7's cell is not drawn into round 14's column.
    Harness h("1<Enter><Up><Up><Up><Up><Tab><Tab><Tab><Tab><Tab><Tab><Tab><snap><S-Tab><snap><Esc>");
    Tournament& t = h.app.t;
    AddPlayer(t, "Ash", 2000);
    AddPlayer(t, "Beech", 1900);
    AddPlayer(t, "Cedar", 1800);
    for (int r = 1; r <= 8; ++r) PlayRound(t, {{1, r == 7 ? 3 : 2, 'W'}, {r == 7 ? 2 : 3, kByeMarker, 'B'}});
    ASSERT_TRUE(h.Run(RunRevisePlayerData));
    // The grid of a row: what follows the label's bar.
    auto grid = [](const std::string& snap, int row) {
        const std::string line = SnapRow(snap, row);
        return line.substr(line.find("\xE2\x94\x82 ") + 4, 35);
    };
    const std::string page2 = h.Snapshots().at(0);
    EXPECT_EQ(grid(page2, 14).substr(0, 34), "rd8  rd9  rd10 rd11 rd12 rd13 rd14");
    EXPECT_EQ(grid(page2, 15), "  2" + std::string(32, ' '));
    const std::string page1 = h.Snapshots().at(1);
    EXPECT_EQ(grid(page1, 15), "  2    2    2    2    2    2    3  ");
}

// The revise form's name, memo and club rows keep accented letters.
TEST(Revise, TextRowsKeepAccentedLetters) {
    Revise d("4<Enter>Müller<Del><Down><Down><Down>Pagó<Down>Ñandú<C-End>");
    ASSERT_TRUE(d.Run());
    const PlayerRecord& p = d.t().P(4);
    EXPECT_EQ(p.name.Str(), "M\x81ller");
    EXPECT_EQ(p.fees_memo.Str().substr(0, 4), "Pag\xA2");
    EXPECT_EQ(p.club.Str(), "\xA5" "and\xA3");
}

// A changed result whose opponent's entry names this player: one question,
// and on yes the opponent's entry mirrors it (2 - p, or 4 - p in double
// blitz; the code from his points with the same forfeit flag; his current
// round mark; his running scores). No, or Escape, leaves it one-sided.
TEST(Revise, OpponentsEntriesMadeToMatch) {
    const std::string kQuestion = "Make the opponents' entries match (y/n)? [y]";
    struct Case {
        const char* name;
        const char* keys;  // after the form: the answer
        bool blitz;
        int opponent, round;  // whose entry is looked at
        int points;
        char code;
        int score;  // the opponent's score afterwards
    } cases[] = {
        // Ash's round-1 win over Dogwood becomes a loss.
        {"yes", "1<Enter><Up><Up>L<C-End><snap>y", false, 4, 1, 2, 'W', 3},
        {"Enter takes yes", "1<Enter><Up><Up>L<C-End><snap><Enter>", false, 4, 1, 2, 'W', 3},
        {"no", "1<Enter><Up><Up>L<C-End><snap>n", false, 4, 1, 0, 'L', 1},
        {"Escape", "1<Enter><Up><Up>L<C-End><snap><Esc>", false, 4, 1, 0, 'L', 1},
        // The win kept, as a forfeit: Dogwood lost by forfeit.
        {"forfeit", "1<Enter><Up><Up><Down>Y<C-End><snap>y", false, 4, 1, 0, 'F', 1},
        // Beech's round-1 draw with Elm, two points of a double-blitz round.
        {"double blitz", "2<Enter><Up><Up><C-W><C-End><snap>y", true, 5, 1, 0, 'L', 4},
        // Cedar's round-3 draw, in, becomes a win: Dogwood's mark follows.
        {"current round", "3<Enter><Up><Up><Tab><Tab>W<C-End><snap>y", false, 4, 3, 0, 'L', 0},
    };
    for (const Case& c : cases) {
        Revise d(c.keys);
        d.t().double_blitz = c.blitz;
        ASSERT_TRUE(d.Run()) << c.name;
        ExpectInvariants(d.t());
        ASSERT_EQ(d.h.Snapshots().size(), 1u) << c.name;
        EXPECT_NE(d.h.Snapshots()[0].find(kQuestion), std::string::npos) << c.name;
        EXPECT_EQ(d.t().message_line, "Revisions accepted.") << c.name;
        const PlayerRecord& o = d.t().P(c.opponent);
        EXPECT_EQ(o.rounds[c.round].points, c.points) << c.name;
        EXPECT_EQ(o.rounds[c.round].result_code, c.code) << c.name;
        EXPECT_EQ(o.score, c.score) << c.name;
        EXPECT_EQ(o.score_after_round[3], c.score) << c.name;
        if (c.round == 3) {
            EXPECT_EQ(o.round_mark, '0') << c.name;
        }
    }

    // A form that changes no result asks nothing (the form returns without
    // waiting for a key), and neither does one whose opponent's entry
    // already mirrors the new result.
    Revise same("1<Enter><Down>1990<C-End>");
    ASSERT_TRUE(same.Run());
    EXPECT_EQ(same.t().message_line, "Revisions accepted.");
    Revise agreed("1<Enter><Up><Up>L<C-End>");
    agreed.t().P(4).rounds[1].points = 2;
    agreed.t().P(4).rounds[1].result_code = 'W';
    ASSERT_TRUE(agreed.Run());
    EXPECT_EQ(agreed.t().message_line, "Revisions accepted.");
}

// A round whose opponent was changed on the form writes nothing into
// another player's entry; the entries that now disagree are named on the
// message line, by their ranks after a move in the rating order.
TEST(Revise, ChangedOpponentNamesTheEntriesThatDisagree) {
    // Ash met Beech in round 2; his form says Cedar (who met Dogwood).
    Revise d("1<Enter><Up><Up><Up><Up><Tab>  3<C-End>");
    ASSERT_TRUE(d.Run());  // no question waits for a key
    EXPECT_EQ(d.t().message_line, "Revisions accepted. Entries that disagree: round 2 rank 2, round 2 rank 3.");
    EXPECT_EQ(d.t().P(2).rounds[2].opponent, 1);
    EXPECT_EQ(d.t().P(3).rounds[2].opponent, 4);

    // With a rating that moves Ash to rank 4, Beech and Cedar are 1 and 2.
    Revise moved("1<Enter><Down>1650<Up><Up><Up><Up><Up><Tab>  3<C-End>");
    ASSERT_TRUE(moved.Run());
    EXPECT_EQ(moved.t().P(4).name.Str(), "Ash");
    EXPECT_EQ(moved.t().message_line, "Revisions accepted. Entries that disagree: round 2 rank 1, round 2 rank 2.");

    // A result mirrored, then the move renumbers both sides together.
    Revise both("1<Enter><Down>1650<Up><Up><Up>L<C-End>y");
    ASSERT_TRUE(both.Run());
    ExpectInvariants(both.t());
    const PlayerRecord& dogwood = both.t().P(3);
    ASSERT_EQ(dogwood.name.Str(), "Dogwood");
    EXPECT_EQ(dogwood.rounds[1].opponent, 4);
    EXPECT_EQ(dogwood.rounds[1].result_code, 'W');
    EXPECT_EQ(both.t().P(4).rounds[1].result_code, 'L');
}

// The message line holds what fits of a long list.
TEST(Revise, RevisionMessageFitsTheRow) {
    EXPECT_EQ(RevisionMessage({}), "Revisions accepted.");
    std::vector<EntryRef> many;
    for (int r = 1; r <= 8; ++r) many.push_back({r, 100 + r});
    const std::string m = RevisionMessage(many);
    EXPECT_LE(m.size(), 80u);
    EXPECT_EQ(m.substr(m.size() - 4), " ...");
    EXPECT_EQ(m.substr(0, 61), "Revisions accepted. Entries that disagree: round 1 rank 101, ");
}

TEST(Revise, PlayerDataTexts) {
    // Dogwood: new name, estimated rating, club emptied, flag "y"->Y, team
    // three blanks = none.
    Revise d("4<Enter>Dogma<Del><Del><Down>-1700<Down><Down><Down><Home>"
             "<Del><Del><Del><Del><Down>   <Down>n<C-End>");
    d.t().P(4).club = "Oaks";
    d.t().P(4).team_code = "OAK";
    ASSERT_TRUE(d.Run());
    const PlayerRecord& p = d.t().P(4);
    EXPECT_EQ(p.name.Str(), "Dogma");
    EXPECT_EQ(p.rating, 1700);
    EXPECT_EQ(p.kind_code, kEstimatedRating + kNoComputers);
    EXPECT_EQ(p.club.Str(), "");
    EXPECT_FALSE(p.HasTeam());
    EXPECT_EQ(p.team_code.Str(), "   ");  // no team, as registration stores it
    EXPECT_EQ(d.t().alpha_order[4], 4);  // Dogma still sorts fourth

    // A team code shortened on the form is stored as registration stores
    // it, so a teammate registered with "AB" still shares the team.
    Revise team("4<Enter><Down><Down><Down><Down><Down>AB<Del><C-End>");
    team.t().P(4).team_code = "OAK";
    team.t().P(5).team_code = NormalizeTeamCode("AB");
    ASSERT_TRUE(team.Run());
    EXPECT_EQ(team.t().P(4).team_code, team.t().P(5).team_code);

    // Three blanks keep the club; "unr." unrates.
    Revise e("4<Enter><Down>unr.<Esc>");
    e.t().P(4).club = "Oaks";
    ASSERT_TRUE(e.Run());
    EXPECT_EQ(e.t().P(4).rating, 1700);  // cancelled
    Revise f("4<Enter><Down>unr. <Down><Down><Down>   <C-End>");
    f.t().P(4).club = "Oak";
    ASSERT_TRUE(f.Run());
    // Unrated, Dogwood now comes last.
    EXPECT_EQ(f.t().P(5).name.Str(), "Dogwood");
    EXPECT_EQ(f.t().P(5).rating, 0);
    EXPECT_EQ(f.t().P(5).club.Str(), "Oak");
}

// The table and every stored rank after the player at `rank` gets `rating`
// with AutoResort on.
TEST(Revise, RatingChangeMovesThePlayerAndRenumbers) {
    const struct {
        int rank;
        const char* rating;
        int new_rank;
    } cases[] = {
        {4, "2100", 1},  // above everyone
        {1, "1000", 5},  // below everyone
        {4, "1900", 2},  // equal to Beech: lands before him
        {2, "1950", 2},  // still in order
        {3, "1650", 4},  // between Dogwood and Elm
    };
    for (const auto& c : cases) {
        Revise d(std::to_string(c.rank) + "<Enter><Down>" + c.rating + "<C-End>");
        Tournament& t = d.t();
        t.adjourned_count = 1;
        t.adjourned[1] = {3, 4, 3};
        const std::string name = t.P(c.rank).name.Str();
        // Opponents by name before the move.
        std::vector<std::vector<std::string>> opponents(6);
        for (int r = 1; r <= 5; ++r)
            for (int k = 1; k <= 3; ++k)
                opponents[r].push_back(t.P(r).rounds[k].opponent ? t.P(t.P(r).rounds[k].opponent).name.Str() : "");
        std::vector<std::string> names;
        for (int r = 1; r <= 5; ++r) names.push_back(t.P(r).name.Str());
        ASSERT_TRUE(d.Run());
        EXPECT_EQ(t.P(c.new_rank).name.Str(), name) << c.rating;
        for (int r = 1; r <= 5; ++r) {
            int old = static_cast<int>(std::find(names.begin(), names.end(), t.P(r).name.Str()) - names.begin()) + 1;
            for (int k = 1; k <= 3; ++k) {
                int o = t.P(r).rounds[k].opponent;
                EXPECT_EQ(o ? t.P(o).name.Str() : "", opponents[old][k - 1]) << c.rating << " " << r << " " << k;
            }
        }
        for (int b = 1; b <= t.board_count; ++b) {
            const BoardPairing& bp = t.pairing[b];
            if (bp.black != kByeMarker) {
                EXPECT_EQ(t.P(bp.white).rounds[3].opponent, bp.black);
            }
        }
        EXPECT_EQ(t.P(t.adjourned[1].white).name.Str(), "Cedar");
        EXPECT_EQ(t.P(t.adjourned[1].black).name.Str(), "Dogwood");
        EXPECT_EQ(t.P(t.bye_list[1]).name.Str(), "Elm");
        for (int r = 1; r < 5; ++r) EXPECT_GE(t.P(r).rating, t.P(r + 1).rating);
        ExpectInvariants(t);
    }
}

TEST(Revise, RatingChangeWithoutAutoResortKeepsRanks) {
    Revise d("4<Enter><Down>2100<C-End>");
    d.t().options.auto_resort = 0;
    ASSERT_TRUE(d.Run());
    EXPECT_EQ(d.t().P(4).name.Str(), "Dogwood");
    EXPECT_EQ(d.t().P(4).rating, 2100);
}

}  // namespace
}  // namespace brevanto::testing
