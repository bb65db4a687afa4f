// Registration (F2) through key scripts.
#include <gtest/gtest.h>

#include "ui/toolkit.h"
#include "players/activities.h"
#include "players/registration.h"
#include "players_fixture.h"

namespace brevanto::testing {
namespace {

// A form's keys: the fields in order, each ended by Enter, then Ctrl-End.
std::string Form(const std::vector<std::string>& fields) {
    std::string keys;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) keys += "<Enter>";
        keys += fields[i];
    }
    return keys + "<C-End>";
}

struct Registration {
    explicit Registration(const std::string& keys) : h(keys) {}
    // Runs registration; true when it returned before the keys ran out.
    bool Run() {
        bool returned = h.Run(RunRegistration);
        ExpectInvariants(h.app.t);
        return returned;
    }
    Tournament& t() { return h.app.t; }
    const std::vector<std::string>& Snaps() { return h.Snapshots(); }
    Harness h;
};

const std::string kFrameTop = std::string(18, ' ') + "╔" + [] {
    std::string s;
    for (int i = 0; i < 41; ++i) s += "═";
    return s;
}() + "╗" + std::string(19, ' ');

// Row of the form: frame sides around a label padded to 41 columns.
std::string FormRow(const std::string& inside) {
    return std::string(18, ' ') + "║" + Pad(inside, 41) + "║" + std::string(19, ' ');
}

TEST(Registration, FullFormScreenAndRecord) {
    Registration r("<snap>" +
                   Form({"Smith, John", "1850", "12345", "$30 paid", "Downtown", " ab", "n"}) +
                   "<snap><Esc>");
    ASSERT_TRUE(r.Run());
    Tournament& t = r.t();
    ASSERT_EQ(t.player_count, 1);
    const PlayerRecord& p = t.P(1);
    EXPECT_EQ(p.name.Str(), "Smith, John");
    EXPECT_EQ(p.rating, 1850);
    EXPECT_EQ(p.kind_code, kNoComputers);
    EXPECT_EQ(p.uscf_id.Str(), "12345   ");
    EXPECT_EQ(p.fees_memo.Str(), "$30 paid");
    EXPECT_EQ(p.club.Str(), "Downtown");
    EXPECT_EQ(p.team_code.Str(), "ab ");
    EXPECT_EQ(p.had_bye, 0);
    EXPECT_EQ(t.message_line, "");
    EXPECT_EQ(t.data_saved, 0);
    EXPECT_EQ(t.late_entry_count, 0);

    const auto& snaps = r.Snaps();
    ASSERT_EQ(snaps.size(), 2u);
    // The empty form, before any key.
    const std::string& empty = snaps[0];
    EXPECT_EQ(SnapRow(empty, 1),
              Pad("     CNTL-F1 = Club list     CNTL-F2 = Pre-registration     ESC = Main Menu", 80));
    EXPECT_EQ(SnapRow(empty, 2), std::string(80, ' '));
    EXPECT_EQ(SnapRow(empty, 3), Pad(std::string(20, ' ') + "   Player Roster  --  PgUp/PgDown   ", 80));
    EXPECT_EQ(SnapRow(empty, 4), std::string(80, ' '));
    EXPECT_EQ(SnapRow(empty, 15), kFrameTop);
    EXPECT_EQ(SnapRow(empty, 16), FormRow("      Name [                    ]"));
    EXPECT_EQ(SnapRow(empty, 17), FormRow("    Rating [     ]"));
    EXPECT_EQ(SnapRow(empty, 18), FormRow("   USCF ID [        ]"));
    EXPECT_EQ(SnapRow(empty, 19), FormRow(" Fees/Memo [                ]"));
    EXPECT_EQ(SnapRow(empty, 20), FormRow(" Club Name [                    ]"));
    EXPECT_EQ(SnapRow(empty, 21), FormRow(" Team Code [   ]"));
    EXPECT_EQ(SnapRow(empty, 22), FormRow(" Comp Flag [ ] (Y,N,C)"));
    EXPECT_EQ(SnapRow(empty, 24), std::string(80, ' '));
    EXPECT_EQ(SnapRow(empty, 25), Pad(Centered("Press CNTL-END to register this player."), 80));
    // Registered: a fresh blank form, and the player on the roster.
    const std::string& after = snaps[1];
    EXPECT_EQ(SnapRow(after, 4), Pad("  1 Smith, John", 80));
    EXPECT_EQ(SnapRow(after, 16), SnapRow(empty, 16));
    EXPECT_EQ(SnapRow(after, 22), SnapRow(empty, 22));
    // Colours: legend keys Warning (red on grey), texts Header, roster
    // Header, labels Lighted, field text Normal.
    std::string attrs = r.h.app.con.screen().ToAttrHex();
    auto attr = [&](int col, int row) {
        return attrs.substr(static_cast<std::size_t>((row - 1) * 161 + (col - 1) * 2), 2);
    };
    EXPECT_EQ(attr(6, 1), "74");
    EXPECT_EQ(attr(14, 1), "70");
    EXPECT_EQ(attr(80, 1), "70");
    EXPECT_EQ(attr(1, 4), "70");
    EXPECT_EQ(attr(20, 16), "1e");
    EXPECT_EQ(attr(32, 16), "1f");
}

// Rating texts and computer flags as the form takes them.
struct RatingCase {
    const char* rating;
    const char* flag;
    bool accepted;
    int stored_rating;
    int kind_code;
};

TEST(Registration, RatingAndComputerFlagCases) {
    const RatingCase cases[] = {
        {"-1500", "n", true, 1500, 11}, {"-1500", "", true, 1500, 10}, {"4000", "", true, 4000, 0},
        {"-4000", "c", true, 4000, 12}, {"4001", "", false, 0, 0},     {"-4001", "", false, 0, 0},
        {"unr.", "", true, 0, 0},       {"", "", true, 0, 0},          {"  950", "Y", true, 950, 0},
        {"1450", "C", true, 1450, 2},   {"15-0", "", true, 0, 0},      {"1500 ", "", true, 1500, 0},
        {"-950 ", "n", true, 950, 11}, {"4001 ", "", false, 0, 0},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(std::string("rating '") + c.rating + "' flag '" + c.flag + "'");
        Registration r(Form({"Ann", c.rating, "", "", "", "", c.flag}) + "<snap>x<snap><Esc>");
        ASSERT_TRUE(r.Run());
        if (c.accepted) {
            ASSERT_EQ(r.t().player_count, 1);
            EXPECT_EQ(r.t().P(1).rating, c.stored_rating);
            EXPECT_EQ(r.t().P(1).kind_code, c.kind_code);
        } else {
            EXPECT_EQ(r.t().player_count, 0);
            ASSERT_EQ(r.Snaps().size(), 2u);
            EXPECT_EQ(SnapRow(r.Snaps()[0], 24), Pad(Centered("Invalid rating. Press any key."), 80));
            // After the key the message is gone and a blank form follows.
            EXPECT_EQ(SnapRow(r.Snaps()[1], 24), std::string(80, ' '));
            EXPECT_EQ(SnapRow(r.Snaps()[1], 17), FormRow("    Rating [     ]"));
        }
    }
}

// The one conversion every rating prompt and file uses, on texts the form's
// five columns cannot hold.
TEST(Registration, ConvertRatingOfLongerTexts) {
    struct Case {
        const char* text;
        int rating;
        bool estimated, valid;
    } cases[] = {
        {"  1500   ", 1500, false, true},   {"-2100\t", 0, false, true},
        {"1 500", 0, false, true},          {"-9223372036854775808", 0, true, false},
        {"99999999999999999999", 0, false, true},
    };
    for (const Case& c : cases) {
        TypedRating r = ConvertRating(c.text);
        EXPECT_EQ(r.rating, c.rating) << c.text;
        EXPECT_EQ(r.estimated, c.estimated) << c.text;
        EXPECT_EQ(r.valid, c.valid) << c.text;
    }
}

TEST(Registration, DuplicateNameRefusedCaseDifferentAccepted) {
    Registration r(Form({"Bob Lee", "1500"}) + Form({"Bob Lee", "1700"}) + "<snap>x" +
                   Form({"BOB LEE", "1700"}) + "<Esc>");
    ASSERT_TRUE(r.Run());
    ASSERT_EQ(r.t().player_count, 2);
    EXPECT_EQ(SnapRow(r.Snaps()[0], 24), Pad(Centered("Duplicate name. Press any key."), 80));
    EXPECT_EQ(r.t().P(1).name.Str(), "BOB LEE");
    EXPECT_EQ(r.t().P(2).name.Str(), "Bob Lee");
    EXPECT_EQ(r.t().P(2).rating, 1500);
    // The roster is alphabetical by bytes: upper case first.
    EXPECT_EQ(r.h.Row(4), Pad("  1 BOB LEE", 80));
    EXPECT_EQ(r.h.Row(5), Pad("  2 Bob Lee", 80));
}

TEST(Registration, LeavingWithoutAName) {
    // Ctrl-End on an empty name ends registration without a message, like
    // Escape; Escape throws a filled form away.
    for (const char* keys : {"<C-End>", "<Esc>", "<Down>1500<C-End>", "Ann<Down>1500<Esc>"}) {
        SCOPED_TRACE(keys);
        Registration r{std::string(keys)};
        ASSERT_TRUE(r.Run());
        EXPECT_EQ(r.t().player_count, 0);
        EXPECT_EQ(r.t().message_line, "");
        EXPECT_EQ(r.t().data_saved, 0);  // opening the form is a change
    }
}

// Field moves: Enter and Down forward, Up back, both wrapping; the cursor
// starts at the field's first column; insert mode carries over.
struct EditCase {
    const char* keys;
    const char* name;
    int rating;
    int kind_code;
};

TEST(Registration, FieldEditorMovesAndEdits) {
    const EditCase cases[] = {
        {"Bob<Up>c<C-End>", "Bob", 0, 2},                       // Up on field 1 goes to 7
        {"<Up>n<Enter>Zed<C-End>", "Zed", 0, 1},                // Enter on field 7 goes to 1
        {"<Down><Down><Down><Down><Down><Down><Down>Al<C-End>", "Al", 0, 0},  // Down wraps too
        {"Bob<Down>1500<Up>X<C-End>", "Xob", 1500, 0},          // overwrite from column 1
        {"Bob<Ins><Down>1500<Up>X<C-End>", "XBob", 1500, 0},    // insert mode kept
        {"Bob<End>s<C-End>", "Bobs", 0, 0},
        {"Bob<Left><BS>x<C-End>", "Bx", 0, 0},                  // Backspace before the cursor
        {"Bob<Home><Del><C-End>", "ob", 0, 0},
        {"Bob<Home><BS><C-End>", "Bob", 0, 0},                  // nothing before the origin
        {"Bob<Home><Right><Right><Right><Right>s<C-End>", "Bobs", 0, 0},  // Right stops at the end
        {"Ann<Down>1x5a<Tab>0<C-End>", "Ann", 150, 0},          // rating refuses letters
        {"Ann<Down>12345<BS>6<C-End>", "Ann", 1236, 0},        // the cursor stays on column 5
        {"Ann<Enter><Enter><Enter><Enter><Enter><Enter>q<BS>y<C-End>", "Ann", 0, 0},
        {"Ann<Down>1200<Up><PgDn><PgUp>Z<C-End>", "Znn", 1200, 0},  // paging keeps the field
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Registration r(std::string(c.keys) + "<Esc>");
        ASSERT_TRUE(r.Run());
        ASSERT_EQ(r.t().player_count, 1);
        EXPECT_EQ(r.t().P(1).name.Str(), c.name);
        EXPECT_EQ(r.t().P(1).rating, c.rating);
        EXPECT_EQ(r.t().P(1).kind_code, c.kind_code);
    }
}

TEST(Registration, FieldWidthKeepsTheClosingBracket) {
    // Twenty characters fill the name field; the cursor stays on its last
    // column, so a 21st replaces the 20th. Backspace never erases "]".
    Registration r("ABCDEFGHIJKLMNOPQRST<snap>U<snap><BS><snap><C-End><Esc>");
    ASSERT_TRUE(r.Run());
    ASSERT_EQ(r.t().player_count, 1);
    EXPECT_EQ(r.t().P(1).name.Str(), "ABCDEFGHIJKLMNOPQRU");
    const auto& s = r.Snaps();
    EXPECT_EQ(SnapRow(s[0], 16), FormRow("      Name [ABCDEFGHIJKLMNOPQRST]"));
    EXPECT_EQ(SnapRow(s[1], 16), FormRow("      Name [ABCDEFGHIJKLMNOPQRSU]"));
    EXPECT_EQ(SnapRow(s[2], 16), FormRow("      Name [ABCDEFGHIJKLMNOPQRU ]"));
}

TEST(Registration, AutoResortPlacesAfterEqualRatings) {
    Registration on(Form({"Cole", "1600"}) + "<Esc>");
    AddPlayer(on.t(), "Abel", 1800);
    AddPlayer(on.t(), "Baker", 1600);
    AddPlayer(on.t(), "Dunn", 1600);
    AddPlayer(on.t(), "Ezra", 1400);
    ASSERT_TRUE(on.Run());
    EXPECT_EQ(on.t().P(4).name.Str(), "Cole");
    EXPECT_EQ(on.t().P(5).name.Str(), "Ezra");
    EXPECT_EQ(on.h.Row(6), Pad("  4 Cole", 80));  // third alphabetically

    Registration off(Form({"Cole", "1600"}) + "<Esc>");
    off.t().options.auto_resort = 0;
    AddPlayer(off.t(), "Abel", 1800);
    AddPlayer(off.t(), "Ezra", 1400);
    ASSERT_TRUE(off.Run());
    EXPECT_EQ(off.t().P(3).name.Str(), "Cole");
}

// Every stored opponent points back at the player.
void ExpectOpponentsAgree(const Tournament& t) {
    for (int r = 1; r <= t.player_count; ++r)
        for (int k = 1; k <= t.current_round; ++k) {
            int o = t.P(r).rounds[k].opponent;
            if (o > 0) {
                EXPECT_EQ(t.P(o).rounds[k].opponent, r) << "rank " << r << " round " << k;
            }
        }
}

TEST(Registration, InsertionAfterTwoRoundsRenumbersEveryStoredRank) {
    Registration r("New<Enter>1600<C-End>z<Esc>");
    Tournament& t = r.t();
    AddPlayer(t, "A", 1600);
    AddPlayer(t, "B", 1600);
    AddPlayer(t, "C", 1400);
    AddPlayer(t, "D", 1200);
    AddPlayer(t, "E", 1000);
    AddPlayer(t, "F", 900);
    AddPlayer(t, "G", 800);
    PlayRound(t, {{1, 4, 'W'}, {2, 5, 'W'}, {3, 6, 'D'}, {7, kByeMarker, 'B'}});
    PlayRound(t, {{1, 3, 'D'}, {5, 4, 'W'}, {7, 2, 'L'}, {6, kByeMarker, 'B'}});
    t.adjourned_count = 1;
    t.adjourned[1] = {5, 4, 2};
    ASSERT_TRUE(r.Run());

    ASSERT_EQ(t.player_count, 8);
    const char* order[] = {"", "A", "B", "New", "C", "D", "E", "F", "G"};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(t.P(k).name.Str(), order[k]) << k;
    EXPECT_EQ(t.P(1).rounds[1].opponent, 5);  // A met D, now rank 5
    EXPECT_EQ(t.P(1).rounds[2].opponent, 4);  // and C, now rank 4
    EXPECT_EQ(t.P(2).rounds[2].opponent, 8);  // B met G
    ExpectOpponentsAgree(t);
    // The round-2 boards, the bye list and the adjourned game follow.
    EXPECT_EQ(t.pairing[1].white, 1);
    EXPECT_EQ(t.pairing[1].black, 4);
    EXPECT_EQ(t.pairing[2].white, 6);
    EXPECT_EQ(t.pairing[2].black, 5);
    EXPECT_EQ(t.pairing[3].white, 8);
    EXPECT_EQ(t.pairing[3].black, 2);
    EXPECT_EQ(t.pairing[4].white, 7);
    EXPECT_EQ(t.pairing[4].black, kByeMarker);
    EXPECT_EQ(t.bye_list[1], 7);
    EXPECT_EQ(t.adjourned[1].white, 6);
    EXPECT_EQ(t.adjourned[1].black, 5);
    // The newcomer missed both rounds and chose no credit.
    EXPECT_EQ(t.P(3).rounds[1].result_code, 'U');
    EXPECT_EQ(t.P(3).rounds[2].result_code, 'U');
    EXPECT_EQ(t.P(3).rounds[2].opponent_rating, -1);
    EXPECT_EQ(t.P(3).score, 0);
    EXPECT_EQ(t.P(3).had_bye, 1);
    EXPECT_EQ(t.late_entry_count, 1);
    EXPECT_TRUE(ResultsComplete(t));
    // The alphabetical order holds the new ranks.
    const int alpha[] = {0, 1, 2, 4, 5, 6, 7, 8, 3};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(t.alpha_order[i], alpha[i]) << i;
}

TEST(Registration, FullTableSaysSoAndKeepsEveryPlayer) {
    // The last free place is taken, then registration ends with a message.
    Registration r(Form({"Last One", "1500"}));
    for (int i = 1; i < kMaxPlayers; ++i) AddPlayer(r.t(), "P" + std::to_string(i), 1000);
    ASSERT_TRUE(r.Run());
    EXPECT_EQ(r.t().player_count, kMaxPlayers);
    EXPECT_EQ(r.t().message_line, TableFullMessage());
    EXPECT_TRUE(NameExists(r.t(), "Last One"));
    EXPECT_TRUE(NameExists(r.t(), "P1"));
    EXPECT_LE(TableFullMessage().size(), 80u);

    // With the table full, F2 says so at once.
    Registration again("");
    for (int i = 1; i <= kMaxPlayers; ++i) AddPlayer(again.t(), "P" + std::to_string(i), 1000);
    ASSERT_TRUE(again.Run());
    EXPECT_EQ(again.t().player_count, kMaxPlayers);
    EXPECT_EQ(again.t().message_line, TableFullMessage());
}

// Accented letters arrive as code page 437 characters; the name, memo and
// club fields keep them (as the player file readers do), the id and team
// code fields stay ASCII.
TEST(Registration, TextFieldsKeepAccentedLetters) {
    Registration r(Form({"Núñez, Ana", "1500", "é12", "Pagó", "Ñandú", "é", "n"}) + "<snap><Esc>");
    ASSERT_TRUE(r.Run());
    ASSERT_EQ(r.t().player_count, 1);
    const PlayerRecord& p = r.t().P(1);
    EXPECT_EQ(p.name.Str(), "N\xA3\xA4" "ez, Ana");
    EXPECT_EQ(p.fees_memo.Str(), "Pag\xA2");
    EXPECT_EQ(p.club.Str(), "\xA5" "and\xA3");
    EXPECT_EQ(p.uscf_id.Str(), "12      ");
    EXPECT_FALSE(p.HasTeam());
    const std::string shown = "  1 Núñez, Ana";  // the roster row, as UTF-8
    EXPECT_EQ(SnapRow(r.Snaps()[0], 4).substr(0, shown.size() + 1), shown + " ");
}

TEST(Registration, TeamCodeAndUscfId) {
    EXPECT_EQ(NormalizeTeamCode("  ab c"), "ab ");
    EXPECT_EQ(NormalizeTeamCode(""), "   ");
    EXPECT_EQ(NormalizeTeamCode(" \b abcdef"), "abc");
    EXPECT_EQ(NormalizeTeamCode("a\tb"), "a  ");  // stops at a non-printable character
    EXPECT_EQ(PadUscfId("123"), "123     ");
    EXPECT_EQ(PadUscfId(""), "        ");
    EXPECT_EQ(PadUscfId("12345678"), "12345678");
}

}  // namespace
}  // namespace brevanto::testing
