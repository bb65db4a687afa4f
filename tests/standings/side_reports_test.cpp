// The side reports of the report options, each written to a text file and
// compared byte for byte with the text worked out by hand from the event of
// side_fixture.h; the upset arithmetic and the card rows as tables; the
// dialogues' bad answers.
#include <gtest/gtest.h>

#include <functional>

#include "options/report_entries.h"
#include "reports/list_reports.h"
#include "reports/pairing_cards.h"
#include "standings/side_fixture.h"
#include "standings/side_reports.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {
namespace {

// Box-drawing characters written as UTF-8 in the expected texts, turned into
// the code page 437 bytes the listings hold.
std::string Cp437(std::string s) {
    static const std::pair<const char*, char> kBox[] = {
        {"│", '\xB3'}, {"┌", '\xDA'}, {"┐", '\xBF'}, {"└", '\xC0'}, {"┘", '\xD9'}, {"├", '\xC3'},
        {"┤", '\xB4'}, {"─", '\xC4'}, {"┬", '\xC2'}, {"┴", '\xC1'}, {"┼", '\xC5'},
    };
    for (auto [utf8, byte] : kBox)
        for (std::size_t at; (at = s.find(utf8)) != std::string::npos;) s.replace(at, 3, 1, byte);
    return s;
}

// Listing lines, each given without its CR LF.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += Cp437(l) + "\r\n";
    return out;
}

class SideReports : public InTempDir {
protected:
    SideReports() { BuildSideReportEvent(*h.tournament); }
    // Runs report `letter` with `keys` (after which the file name "out.txt"
    // is typed for the T destination) and returns what the file holds.
    std::string Dump(char letter, const std::string& keys = "") {
        std::remove("out.txt");
        h.SetKeys("Tout.txt<Enter>" + keys);
        EXPECT_TRUE(h.Run([&](App& app) { RunReportEntry(app, letter); }));
        return ReadFile("out.txt");
    }
    Tournament& t() { return *h.tournament; }
    Harness h;
};

// --- Upsets and performance ratings -----------------------------------------

TEST_F(SideReports, UpsetListings) {
    // Evans beat Lane (500 higher) and drew Baker (300 higher); the draw
    // with Dunn does not count, his rating being an estimate. Clark drew
    // Lane (300 higher) and beat Baker (100 higher).
    EXPECT_EQ(Dump('U'), Lines({"", "", std::string(23, ' ') + "Spring Open Best Individual Upsets", "", "",
                                "    Name                 rtng  upset pnts.", "",
                                "  1 Evans, Eve...........1600     500.0",
                                "  2 Clark, Cy............1800     150.0"}));
    EXPECT_EQ(t().message_line, "Finished dumping.");
    EXPECT_EQ(Dump('C'), Lines({"", "", std::string(23, ' ') + "Spring Open Best Cumulative Upsets", "", "",
                                "    Name                 rtng  upset pnts.", "",
                                "  1 Evans, Eve...........1600     650.0",
                                "  2 Clark, Cy............1800     250.0"}));
}

TEST_F(SideReports, PerformanceListing) {
    // Unrated and estimated opponents (Adams, Dunn) enter with the
    // performance of their own stored opponent ratings: 1550 and 1750.
    t().options.extra_spacing = 1;
    EXPECT_EQ(Dump('P'), Lines({"", "", std::string(24, ' ') + "Spring Open Performance Ratings", "", "",
                                "    Name                 rtng  perf rtng", "",
                                "  1 Lane, Lou............2100   1650", "",
                                "  2 Baker, Bob...........1900   1583", "",
                                "  3 Clark, Cy............1800   2116", "",
                                "  4 Dunn, Dee............unr.   1750", "",
                                "  5 Evans, Eve...........1600   2050", "",
                                "  6 Adams, Ann...........unr.   1550", ""}));
}

// The text at column `col` of a screen row whose first col - 1 cells are
// plain ASCII.
std::string At(const std::string& row, int col, const std::string& text) {
    return row.substr(static_cast<std::size_t>(col - 1), text.size());
}

TEST_F(SideReports, UpsetAndPerformanceScreens) {
    h.SetKeys("S<snap>x<Esc>");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'U'); }));
    EXPECT_EQ(h.Snapshots().at(0), h.ScreenText());  // any key but Esc is ignored
    EXPECT_EQ(h.Row(1), std::string(29, ' ') + "Best Individual Upsets" + std::string(29, ' '));
    std::string line = "     Name                 rtng  upset pnts";
    EXPECT_EQ(At(h.Row(7), 20, line), line);
    line = "┌──";
    EXPECT_EQ(At(h.Row(8), 20, line), line);
    line = "│  1 Evans, Eve...........1600     500.0 │";
    EXPECT_EQ(At(h.Row(9), 20, line), line);
    line = "│  2 Clark, Cy............1800     150.0 │";
    EXPECT_EQ(At(h.Row(10), 20, line), line);
    EXPECT_EQ(h.Row(25), std::string(32, ' ') + "ESC - Main menu" + std::string(33, ' '));

    h.SetKeys("<Enter><Esc>");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'P'); }));
    line = "     Name                 rtng  perf rtng";
    EXPECT_EQ(At(h.Row(1), 20, line), line);
    line = "│  1 Lane, Lou............2100   1650   │";
    EXPECT_EQ(At(h.Row(3), 20, line), line);
    line = "│  6 Adams, Ann...........unr.   1550   │";
    EXPECT_EQ(At(h.Row(8), 20, line), line);
    EXPECT_EQ(t().message_line, "");
}

TEST(UpsetArithmetic, RoundValues) {
    struct Case {
        const char* what;
        int rating, kind, opponent_rating, opponent_kind;
        char code;
        bool double_blitz;
        int halves;
    } cases[] = {
        {"win over a higher rating", 1600, 0, 1900, 0, 'W', false, 600},
        {"draw with a higher rating", 1600, 0, 2100, 0, 'D', false, 500},
        {"loss", 1600, 0, 2100, 0, 'L', false, 0},
        {"double blitz 2-0", 1600, 0, 1800, 0, '$', true, 800},
        {"double blitz 1.5-0.5", 1600, 0, 1800, 0, '&', true, 600},
        {"double blitz split", 1600, 0, 1800, 0, 'W', true, 400},
        {"equal rating", 1600, 0, 1600, 0, 'W', false, 0},
        {"lower rating", 1600, 0, 1500, 0, 'W', false, 0},
        {"forfeit win", 1600, 0, 1900, 0, 'X', false, 0},
        {"estimated own rating", 1600, kEstimatedRating, 1900, 0, 'W', false, 0},
        {"estimated opponent", 1600, 0, 1900, kEstimatedRating, 'W', false, 0},
        {"unrated player", 0, 0, 1900, 0, 'W', false, 0},
    };
    for (const Case& c : cases) {
        auto t = NewTournament();
        EventBuilder b(*t);
        b.Player("Low", c.rating, "   ", c.kind);
        b.Player("High", c.opponent_rating, "   ", c.opponent_kind);
        t->double_blitz = c.double_blitz;
        b.RawGame(1, 1, 2, c.code, 'L');
        b.RawFinish(1, 1);
        EXPECT_EQ(RoundUpsetValue(*t, 1, 1), c.halves) << c.what;
    }
}

TEST(UpsetArithmetic, BestAndSumOverCompleteRoundsOnly) {
    // A 1600 player beats a 1900 player, draws a 2100 player; a bye; then a
    // win over a 2200 player in the round still in progress.
    auto t = NewTournament();
    EventBuilder b(*t);
    b.Player("Low", 1600);
    b.Player("Mid", 1900);
    b.Player("High", 2100);
    b.Player("Top", 2200);
    b.RawGame(1, 1, 2, 'W', 'L');
    b.RawGame(2, 3, 1, 'D', 'D');
    b.RawBye(3, 1, 'B');
    b.RawGame(4, 1, 4, 'W', 'L');
    b.RawFinish(3, 4);
    UpsetTable upsets{};
    ComputeCumulativeUpsets(*t, upsets);
    EXPECT_EQ(upsets[1], 1100);  // 300 + 250 points
    ComputeBestUpsets(*t, upsets);
    EXPECT_EQ(upsets[1], 600);
    EXPECT_EQ(upsets[2] + upsets[3] + upsets[4], 0);
}

TEST(UpsetArithmetic, OrderAndHowManyAreListed) {
    // Twelve rated players; ranks 3..12 and 2 have upsets (2 the largest,
    // 3 and 4 equal), 1 none: ten are listed, rank 1 and the eleventh value
    // are left out. The equal values of 3 and 4 come out as the Shell sort
    // leaves them: 4 first (its gap-3 pass moved 4 ahead).
    auto t = NewTournament();
    for (int i = 1; i <= 12; ++i) AddPlayer(*t, "P" + std::to_string(i), 2000 - i);
    t->rounds_complete = 1;
    UpsetTable upsets{};
    const int values[] = {0, 0, 900, 50, 50, 40, 35, 30, 25, 20, 15, 10, 5};
    for (int p = 1; p <= 12; ++p) upsets[p] = values[p];
    const RankArray order = SortUpsets(*t, upsets);
    EXPECT_EQ(ListedUpsets(*t, upsets, order), 10);
    const int expected[] = {0, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 1};
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(order[i], expected[i]) << i;
    // No positive value: the lists hold only their headings.
    upsets.fill(0);
    EXPECT_EQ(ListedUpsets(*t, upsets, SortUpsets(*t, upsets)), 0);
}

// --- Pairing cards ----------------------------------------------------------

TEST_F(SideReports, OneCardToAFile) {
    // Six round rows for Evans: three played, the paired fourth round with
    // its opponent and empty score cells, two empty rows to fill in by hand.
    EXPECT_EQ(Dump('G', "I5<Enter>6<Enter>"),
              Lines({
                  "Pairing No.   5        Rating 1600",
                  "┌───┬───────┬───┬──────────┬┬───────┐",
                  "│Rnd│ Color │Opp│  Score   ││Tie Brk│",
                  "│No.│ W │ B │No.│Game│Total││ A │ B │",
                  "├───┼───┼───┼───┼────┼─────┼┼───┼───┤",
                  "│ 1 │ X │   │  1│ 1.0│  1.0││   │   │",
                  "├───┼───┼───┼───┼────┼─────┼┼───┼───┤",
                  "│ 2 │ X │   │  2│ 0.5│  1.5││   │   │",
                  "├───┼───┼───┼───┼────┼─────┼┼───┼───┤",
                  "│ 3 │ X │   │  4│ 0.5│  2.0││   │   │",
                  "├───┼───┼───┼───┼────┼─────┼┼───┼───┤",
                  "│ 4 │ X │   │  1│    │     ││   │   │",
                  "├───┼───┼───┼───┼────┼─────┼┼───┼───┤",
                  "│ 5 │   │   │   │    │     ││   │   │",
                  "├───┼───┼───┼───┼────┼─────┼┼───┼───┤",
                  "│ 6 │   │   │   │    │     ││   │   │",
                  "└───┴───┴───┴───┴────┴─────┴┴───┴───┘",
                  "Name: Evans, Eve",
                  "Address:",
                  "",
                  "",
                  "",
                  "USCF ID: 12345678           Expires:",
                  "Other:",
                  "Entry Fee $        Other Fee $",
                  "USCF Dues $       Other Dues $",
                  "Misc                   Total $",
                  "Prize: Place          Amount $",
              }));
    EXPECT_EQ(t().message_line, "");
}

TEST_F(SideReports, CardRowsAndHeadings) {
    struct Case {
        int rank, round;
        const char* row;
        std::function<void(Tournament&)> change;
    } cases[] = {
        {4, 2, "│ 2 │ X │   │  6│X1.0│  1.5││   │   │", nullptr},  // forfeit win
        {6, 2, "│ 2 │   │ X │  4│F0.0│  0.0││   │   │", nullptr},  // forfeit loss
        {2, 4, "│ 4 │   │   │bye│    │     ││   │   │", nullptr},  // the round's bye
        {6, 4, "│ 4 │   │   │---│    │     ││   │   │", nullptr},  // withdrawn
        {1, 3, "│ 3 │ X │   │  6│ 1.0│  1.5││   │   │", nullptr},
        {5, 15, "│15 │   │   │   │    │     ││   │   │", nullptr},  // past the last round
        {6, 3, "│ 3 │   │   │bye│ 0.5│  0.5││   │   │", nullptr},  // the H letter is not shown
        {6, 1, "│ 1 │   │   │---│U0.0│  0.0││   │   │",
         [](Tournament& t) { t.P(6).rounds[1] = RoundEntry{0, 0, 0, 0, 0, 'U'}; }},
    };
    for (const Case& c : cases) {
        auto fresh = NewTournament();
        BuildSideReportEvent(*fresh);
        if (c.rank == 6 && c.round == 3) {
            // A half-point bye in round 3 instead of the loss.
            fresh->P(6).rounds[3] = RoundEntry{0, 0, 0, 0, 1, 'H'};
            fresh->P(6).score_after_round[3] = 1;
        }
        if (c.change) c.change(*fresh);
        EXPECT_EQ(CardRoundRow(*fresh, c.rank, c.round), Cp437(c.row)) << c.rank << " round " << c.round;
    }
    EXPECT_EQ(CardHeading(t(), 1), "Pairing No.   1        Rating 2100");
    EXPECT_EQ(CardHeading(t(), 4), "Pairing No.   4        Rating unr.");  // an estimate
    EXPECT_EQ(CardHeading(t(), 6), "Pairing No.   6        Rating unr.");
}

// How the cards of an all-players run are separated on paper.
TEST_F(SideReports, CardSheetSeparation) {
    auto blank = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "\r\n";
        return s;
    };
    auto alternate = [](const std::string& odd, const std::string& even) {
        return std::vector<std::string>{odd, even, odd, even, odd, even};
    };
    struct Case {
        std::string keys;  // after A: rounds and the pad answer
        std::vector<std::string> after_card;  // what follows cards 1 to 6
    } cases[] = {
        // Up to 6 rows two cards share a sheet: 9 - n blank lines after an
        // odd rank, a formfeed after an even one.
        {"6<Enter>", alternate(blank(3), "\f")},
        {"0<Enter>", alternate(blank(9), "\f")},
        // 7 or 8 rows: one card a sheet, 2 or 1 blank lines after each.
        {"7<Enter>", std::vector<std::string>(6, blank(2))},
        {"8<Enter>", std::vector<std::string>(6, blank(1))},
        // Above 8 rows the director chooses: a formfeed after each, or none.
        {"9<Enter>Y", std::vector<std::string>(6, "\f")},
        {"9<Enter>n", std::vector<std::string>(6, "")},
    };
    for (const Case& c : cases) {
        const std::string text = Dump('G', "A" + c.keys);
        // One card per player in rank order; cut after each card's footer.
        const std::string last = "Prize: Place          Amount $\r\n";
        std::vector<std::string> after;
        std::size_t at = 0;
        for (int rank = 1; rank <= 6; ++rank) {
            std::size_t card = text.find("Pairing No.   " + std::to_string(rank), at);
            ASSERT_EQ(card, at) << c.keys << " card " << rank;
            std::size_t end = text.find(last, card);
            ASSERT_NE(end, std::string::npos);
            end += last.size();
            std::size_t next = text.find("Pairing No.", end);
            at = next == std::string::npos ? text.size() : next;
            after.push_back(text.substr(end, at - end));
        }
        EXPECT_EQ(after, c.after_card) << c.keys;
        EXPECT_EQ(t().message_line, "") << c.keys;
    }
}

// Esc typed ahead stops a card run at the next row: what was written
// before it stays in the file, whole lines and nothing after.
TEST_F(SideReports, CardRunStoppedByEsc) {
    auto first_lines = [](const std::string& text, int lines) {
        std::size_t end = 0;
        for (int k = 0; k < lines; ++k) end = text.find("\r\n", end) + 2;
        return text.substr(0, end);
    };
    struct Case {
        std::string run;   // the card dialogue's answers
        int polls_before;  // rows polled (and written) before the Esc
        int lines_kept;
    } cases[] = {
        {"I5<Enter>6<Enter>", 0, 4},                // heading and head lines
        {"I5<Enter>6<Enter>", 2, 4 + 2 * 2},        // and two rows
        {"A3<Enter>", 3, CardHeight(3) + 6 + 4},  // card 1 and its blank lines, card 2's head
    };
    for (const Case& c : cases) {
        const std::string whole = Dump('G', c.run);
        std::string keys = c.run;
        for (int k = 0; k < c.polls_before; ++k) keys += "<now>x";
        const std::string stopped = Dump('G', keys + "<now><Esc>");
        EXPECT_EQ(stopped, first_lines(whole, c.lines_kept)) << c.run << " " << c.polls_before;
        EXPECT_EQ(t().message_line, "Dumping aborted.") << c.run;
    }
}

TEST_F(SideReports, CardDialogueBadAnswers) {
    struct Case {
        const char* keys;
        const char* message;
    } cases[] = {
        {"I0<Enter>", "Invalid pick."},      // no pair number 0
        {"I7<Enter>", "Invalid pick."},      // six players
        {"I<Enter>", "Invalid pick."},       // not a number
        {"Ia<Enter>", "Invalid pick."},      // the first key is taken unfiltered
        {"I1<Enter>99<Enter>", "Invalid pick."},
        {"I1<Enter>25<Enter>", "Invalid pick."},
        {"I<Esc>", "Cancelled."},
        {"I1<Enter><Esc>", "Cancelled."},
        {"<Esc>", "Cancelled."},
    };
    for (const Case& c : cases) {
        WriteFile("out.txt", "old listing\r\n");
        // The file was named and chosen for overwriting: a cancelled run
        // leaves it as it was.
        h.SetKeys(std::string("Tout.txt<Enter>O") + c.keys);
        EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'G'); })) << c.keys;
        EXPECT_EQ(t().message_line, c.message) << c.keys;
        EXPECT_EQ(ReadFile("out.txt"), "old listing\r\n") << c.keys;
    }
    // A cancelled file name, and a printer that is not ready: no job.
    h.SetKeys("T<Esc>");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'G'); }));
    EXPECT_EQ(t().message_line, "Dump cancelled");
    h.printer.ready = false;
    h.SetKeys("P");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'G'); }));
    EXPECT_EQ(t().message_line, "Printer error.");
    EXPECT_EQ(h.printer.jobs, 0);
}

TEST_F(SideReports, CardsOnTheScreenPause) {
    // Ten rows: a pause after row 8, one after the closing line, one at the
    // end of the card; Esc at a pause stops the run with "Cancelled.".
    h.SetKeys("SI5<Enter>10<Enter><snap>x<snap>x<snap>x");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'G'); }));
    const auto& snaps = h.Snapshots();
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_NE(snaps[0].find("│ 8 │"), std::string::npos);
    EXPECT_EQ(snaps[0].find("│ 9 │"), std::string::npos);
    EXPECT_NE(snaps[0].find("Press any key to continue."), std::string::npos);
    EXPECT_NE(snaps[1].find("│10 │"), std::string::npos);
    EXPECT_NE(snaps[1].find("└───┴"), std::string::npos);
    EXPECT_NE(snaps[2].find("Name: Evans, Eve"), std::string::npos);
    EXPECT_EQ(t().message_line, "");

    h.SetKeys("SA2<Enter><Esc>");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'G'); }));
    EXPECT_EQ(t().message_line, "Cancelled.");
}

// --- Alphabetical pairings, fees and memos, headers --------------------------

TEST_F(SideReports, AlphabeticalPairingsListing) {
    // Adams has withdrawn (no opponent, not in the bye list); Baker has the
    // round's bye, which has no board; a gap after the fifth player.
    EXPECT_EQ(Dump('A'), Lines({std::string(21, ' ') + "Spring Open Alphabetical Pairings List", "",
                                "     Name                Color Board Opponent", "",
                                "  6  Adams, Ann..........  -     -   ---",
                                "  2  Baker, Bob..........  -     -   bye",
                                "  3  Clark, Cy...........  W     2   Dunn, Dee",
                                "  4  Dunn, Dee...........  B     2   Clark, Cy",
                                "  5  Evans, Eve..........  W     1   Lane, Lou", "",
                                "  1  Lane, Lou...........  B     1   Evans, Eve"}));
    // Without board numbers every board reads "-"; an empty title still
    // leaves the leading blank of the heading.
    t().board_numbers = 0;
    t().tournament_title = "";
    std::string text = Dump('A');
    EXPECT_EQ(text.substr(0, 28), std::string(26, ' ') + " A");
    EXPECT_NE(text.find("  5  Evans, Eve..........  W     -   Lane, Lou\r\n"), std::string::npos);
}

TEST_F(SideReports, FeesAndMemosListing) {
    EXPECT_EQ(Dump('M'), Lines({"", "", std::string(27, ' ') + "Spring Open Fees and Memos", "",
                                "    Name                 Fees/Memo", "",
                                "  1 Lane, Lou...........,paid $40",
                                "  2 Baker, Bob..........,",
                                "  3 Clark, Cy...........,owes $20",
                                "  4 Dunn, Dee...........,",
                                "  5 Evans, Eve..........,",
                                "  6 Adams, Ann..........,"}));
}

TEST_F(SideReports, ScreenListsPage) {
    // 25 players on the alphabetical screen list: 20 on the first page,
    // PgUp there is ignored, PgDn shows the last five, PgDn there is ignored.
    for (int i = 7; i <= 25; ++i) AddPlayer(t(), (i < 10 ? "Z0" : "Z") + std::to_string(i), 1000);
    RebuildAlphaOrder(t());
    h.SetKeys("S<snap><PgUp><snap><PgDn><snap><PgDn><snap><Esc>");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'A'); }));
    const auto& s = h.Snapshots();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_NE(s[0].find("Adams, Ann"), std::string::npos);
    EXPECT_NE(s[0].find("Z20"), std::string::npos);  // the 20th in alphabetical order
    EXPECT_EQ(s[0].find("Z21"), std::string::npos);
    EXPECT_EQ(s[1], s[0]);
    EXPECT_EQ(s[2].find("Adams, Ann"), std::string::npos);
    EXPECT_NE(s[2].find("Z25"), std::string::npos);
    EXPECT_EQ(s[3], s[2]);
    EXPECT_EQ(t().message_line, "");
}

TEST_F(SideReports, HeadersDialogue) {
    t().time_controls = "G/90";
    // Esc at the title keeps it and still asks for the time controls.
    h.SetKeys("<Esc>40/2, SD/1<Enter>");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'H'); }));
    EXPECT_EQ(t().tournament_title, "Spring Open");
    EXPECT_EQ(t().time_controls, "40/2, SD/1");
    // The first key replaces the title; at most 40 characters are taken.
    h.SetKeys(std::string("City Championship ") + std::string(30, 'x') + "<Enter><Enter>");
    EXPECT_TRUE(h.Run([](App& app) { RunReportEntry(app, 'H'); }));
    EXPECT_EQ(t().tournament_title, "City Championship " + std::string(22, 'x'));
    EXPECT_EQ(t().time_controls, "40/2, SD/1");
    EXPECT_EQ(t().message_line, "");
}

TEST_F(SideReports, WritersTakeAnOpenListing) {
    // The list and card writers ask nothing: handed an open output they
    // write what the dialogues write to a file.
    const std::string alpha = Dump('A');
    const std::string cards = Dump('G', "A3<Enter>");
    Listing out(h.app);
    ASSERT_TRUE(out.OpenPrinter());
    WriteAlphabeticalPairings(h.app, out);
    EXPECT_EQ(h.printer.printed, alpha);
    h.printer.printed.clear();
    ASSERT_TRUE(out.OpenPrinter());
    WritePairingCards(h.app, out, CardRun{true, 0, 3, false});
    EXPECT_EQ(h.printer.printed, cards);
    // A rank out of range writes nothing.
    h.printer.printed.clear();
    ASSERT_TRUE(out.OpenPrinter());
    WritePairingCards(h.app, out, CardRun{false, 7, 3, false});
    EXPECT_EQ(h.printer.printed, "");
    EXPECT_EQ(t().message_line, "Invalid pick.");
    EXPECT_FALSE(out.IsOpen());
}

TEST(SideReportGuards, NoPlayersOrNoCompleteRound) {
    // Called without the menu's guards, the reports show and write nothing
    // and ask nothing.
    for (char letter : std::string("AGUCMP")) {
        Harness h;
        EXPECT_TRUE(h.Run([&](App& app) { RunReportEntry(app, letter); })) << letter;
        EXPECT_EQ(h.tournament->message_line, "") << letter;
    }
    for (char letter : std::string("UCP")) {
        Harness h;
        BuildSideReportEvent(*h.tournament);
        h.tournament->rounds_complete = 0;
        EXPECT_TRUE(h.Run([&](App& app) { RunReportEntry(app, letter); })) << letter;
    }
}

}  // namespace
}  // namespace brevanto::testing
