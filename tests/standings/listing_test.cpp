// Printed standings, cross tables and team standings compared byte for byte
// on a small event (see listing_fixture.h): ranks 1 Adams 1850 AAA, 2 Baker
// 1720 BBB, 3 Clark 1600 AAA, 4 Dunn unrated BBB, 5 Evans 1500 estimated
// " CC"; after three rounds Adams 2.5, Baker 2, the others 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "standings/activities.h"
#include "standings/listing_fixture.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {
namespace {

// Box-drawing characters written as UTF-8 in the expected texts, turned into
// the code page 437 bytes the listings hold.
std::string Cp437(std::string s) {
    // The lookup table is static, so it is built once, on the first call. Each of its keys is a
    // single character that takes three bytes in UTF-8.
    static const std::pair<const char*, char> kBox[] = {
        {"│", '\xB3'}, {"┌", '\xDA'}, {"┐", '\xBF'}, {"└", '\xC0'},
        {"┘", '\xD9'}, {"├", '\xC3'}, {"┤", '\xB4'}, {"─", '\xC4'},
    };
    for (auto [utf8, byte] : kBox) {
        // The 3 is the UTF-8 length of a key and the 1 the single byte put in its place. An
        // inserted byte cannot begin another key, since the keys start with 0xE2, so each pass
        // leaves one match fewer and the search from the front comes to an end.
        for (std::size_t at; (at = s.find(utf8)) != std::string::npos;) s.replace(at, 3, 1, byte);
    }
    return s;
}

// Lines of a listing, each given without its CR LF; "\f" lines are a bare
// form feed glued to the next line.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    // An empty string gives a bare CR LF, which is how the expected texts write a blank line. The
    // comparison is with the whole string, so "\f" must stand as an element of its own; inside a
    // longer line it would get a CR LF after it.
    for (const std::string& l : lines) out += l == "\f" ? l : Cp437(l) + "\r\n";
    return out;
}

// Builds a horizontal frame line. The width is in columns and includes both corners, so 50 gives
// 48 dashes. The result is still UTF-8 and has to pass through Lines before it is compared with a
// listing.
std::string Rule(const char* left, const char* right, int width) {
    std::string s = left;
    for (int i = 0; i < width - 2; ++i) s += "─";
    return s + right;
}

// The 34 blanks centre the 11 characters of the title in 80 columns: (80 - 11) / 2, rounded down.
// This constant must stay above kTeamHeading, which is built from it at start-up; constants like
// these are initialised in the order they are defined in the file.
const std::string kTitle = std::string(34, ' ') + "Spring Open";

// What one run of an activity leaves behind: the text that reached the harness's printer, the last
// message line and the number of print jobs. The job count tells a run that started no job from
// one whose job stayed empty.
struct Outcome {
    std::string printed;
    std::string message;
    int jobs = 0;
};

// Runs one print activity on a fresh small event with the given keys typed. The activity and the
// setup are plain function pointers, so a lambda passed here must not capture anything.
Outcome Printed(const std::string& keys, void (*activity)(App&), void (*setup)(Tournament&) = nullptr,
            bool fourth_round = false) {
    Harness h(keys);
    BuildSmallEvent(*h.tournament, fourth_round);
    // The setup comes after the event is built because building it writes the titles, scores and
    // round counters; changes to those made earlier would be overwritten.
    if (setup) setup(*h.tournament);
    // This has to be EXPECT and not ASSERT: a fatal assertion returns without a value, which does
    // not compile in a function that returns an Outcome.
    EXPECT_TRUE(h.Run(activity));
    return {h.printer.printed, h.tournament->message_line, h.printer.jobs};
}

// Makes nine lines, blank ones included. The page break tests count on that number, so a line
// added here shifts the body_lines values they need.
std::string StandingsHeading(const std::string& kind_line, const std::string& columns) {
    return Lines({"", "", kTitle, "", kind_line, "", "", columns, ""});
}
// Centred like the title: "Standings : spring" has 18 characters, and (80 - 18) / 2 is 31. The
// name after the colon is the event's file base name, not its title.
const std::string kStandingsLine = std::string(31, ' ') + "Standings : spring";

// --- Standings --------------------------------------------------------------

TEST(PrintedStandings, WithoutTieBreaksRankNumbers) {
    // The first Enter sends the listing to the printer, the second takes the tie break question's
    // default, which is none. Evans is placed by his estimate of 1500 although the rating column
    // shows him as "unr.".
    Outcome r = Printed("<Enter><Enter>", RunPrintStandings);
    EXPECT_EQ(r.message, "Finished dumping.");
    // Equal scores of 1 point by rating: Clark 1600, Evans 1500, Dunn unrated.
    // Opponents are shown by their places in the list.
    EXPECT_EQ(r.printed, StandingsHeading(kStandingsLine, "    Name                rtng rd 1  rd 2  rd 3   TOT") +
                             Lines({
                                 "  1 Adams, Ann..........1850 W  3  W  4  D  2   2.5",
                                 "  2 Baker, Bob..........1720 D  5  X---  D  1   2.0",
                                 "  3 Clark, Cy...........1600 L  1  F---  W  5   1.0",
                                 "  4 Evans, Eve..........unr. B---  L  1  U---   1.0",
                                 "  5 Dunn, Dee...........unr. D  2  H---  L  3   1.0",
                             }));
}

// Solkoff adds up the opponents' scores, with each round an opponent did not play counted as half
// a point. Baker thus enters as 0.5 + 0.5 + 0.5 = 1.5 rather than 2, and Clark gets 2.5 + 1.5 +
// 1.0 = 5.0. The opponent of a forfeited game is included.
TEST(PrintedStandings, SolkoffWithPairNumbers) {
    // With numbering_mode at 1 the opponent numbers are ranks, not places. The two agree in this
    // listing, because the tie breaks put the players back in rank order.
    Outcome r = Printed("<Enter>S", RunPrintStandings, [](Tournament& t) { t.options.numbering_mode = 1; });
    // Solkoff: Clark 5.0, Dunn 3.0, Evans 2.5 (byes and the missed round
    // have no opponent). Numbers are ranks.
    EXPECT_EQ(r.printed,
              StandingsHeading(kStandingsLine, "    Name                rtng rd 1  rd 2  rd 3   TOT Brks") +
                  Lines({
                      "  1 Adams, Ann..........1850 W  3  W  5  D  2   2.5  4.0",
                      "  2 Baker, Bob..........1720 D  4  X---  D  1   2.0  5.0",
                      "  3 Clark, Cy...........1600 L  1  F---  W  4   1.0  5.0",
                      "  4 Dunn, Dee...........unr. D  2  H---  L  3   1.0  3.0",
                      "  5 Evans, Eve..........unr. B---  L  1  U---   1.0  2.5",
                  }));
}

// Opponents from forfeited games are left out here, unlike in Solkoff: Baker's 1655 is (1460 +
// 1850) / 2, without Clark. Working with the doubled sum keeps the half point, so Adams' 3213
// stands for 1606.5 and is shown as 1607. Dunn's 1660 against Clark's 1655 decides their order.
TEST(PrintedStandings, AverageOppositionShownWholeRoundedUp) {
    Outcome r = Printed("<Enter>A", RunPrintStandings);
    // Adams: 2 x (1600 + 1500 + 1720) div 3 = 3213, shown 1607. Dunn's
    // performance 1460 enters for his opponents; Evans keeps his estimate.
    EXPECT_EQ(r.printed,
              StandingsHeading(kStandingsLine, "    Name                rtng rd 1  rd 2  rd 3   TOT Brks") +
                  Lines({
                      "  1 Adams, Ann..........1850 W  5  W  3  D  2   2.5 1607",
                      "  2 Baker, Bob..........1720 D  4  X---  D  1   2.0 1655",
                      "  3 Evans, Eve..........unr. B---  L  1  U---   1.0 1850",
                      "  4 Dunn, Dee...........unr. D  2  H---  L  5   1.0 1660",
                      "  5 Clark, Cy...........1600 L  1  F---  W  4   1.0 1655",
                  }));
}

TEST(PrintedStandings, BeforeAnyCompleteRoundHasNoRoundColumns) {
    // The round entries and scores stay in the records; the zero in rounds_complete alone keeps
    // them out of the listing. The players come in rank order, so Dunn stands before Evans despite
    // the estimate, and each row ends with the blank after the rating.
    Outcome r = Printed("<Enter>H", RunPrintStandings, [](Tournament& t) {
        t.rounds_complete = 0;
        t.current_round = 1;
    });
    EXPECT_EQ(r.printed, StandingsHeading(kStandingsLine, "    Name                rtng  TOT Brks") +
                             Lines({
                                 "  1 Adams, Ann..........1850 ",
                                 "  2 Baker, Bob..........1720 ",
                                 "  3 Clark, Cy...........1600 ",
                                 "  4 Dunn, Dee...........unr. ",
                                 "  5 Evans, Eve..........unr. ",
                             }));
}

// The blank is moved for display but not for sorting. "CC " begins with a letter and puts Evans
// last, at place 5, while " CC" in the next test begins with a blank and puts him first. Both
// print as the same right-aligned code.
TEST(PrintedStandings, PaddedTeamCodeRightAligned) {
    // Registration pads a code with blanks: the column aligns the code itself.
    Outcome r = Printed("<Enter>CTN", RunPrintStandings, [](Tournament& t) {
        // A team tournament is asked two more questions before the tie break. In "CTN" the C picks
        // the players' listing over the team totals, the T sorts it by team and the N declines tie
        // breaks.
        t.team_tournament = 1;
        t.P(5).team_code = "CC ";
    });
    EXPECT_NE(r.printed.find("  5 Evans, Eve..........  CC B---  L  1  U---   1.0\r\n"), std::string::npos)
        << r.printed;
}

TEST(PrintedStandings, TeamTournamentSortedByTeam) {
    // Teams come in code order and the players of a team by score, so Adams stands before Clark.
    // The opponent numbers follow the new places: Adams' three opponents Clark, Evans and Baker
    // become 3, 1 and 4.
    Outcome r = Printed("<Enter>CTN", RunPrintStandings, [](Tournament& t) { t.team_tournament = 1; });
    EXPECT_EQ(r.printed, StandingsHeading(std::string(27, ' ') + "Listings by Team : spring",
                                          "    Name                team rd 1  rd 2  rd 3   TOT") +
                             Lines({
                                 "  1 Evans, Eve..........  CC B---  L  2  U---   1.0",
                                 "  2 Adams, Ann.......... AAA W  3  W  1  D  4   2.5",
                                 "  3 Clark, Cy........... AAA L  2  F---  W  5   1.0",
                                 "  4 Baker, Bob.......... BBB D  5  X---  D  2   2.0",
                                 "  5 Dunn, Dee........... BBB D  4  H---  L  3   1.0",
                             }));
}

// With page_eject on, the listing also opens with a form feed, which does not count as a line. The
// heading is not repeated on the second page.
TEST(PrintedStandings, PageBreaksWhenTheCountReachesBodyLines) {
    Outcome r = Printed("<Enter>N", RunPrintStandings, [](Tournament& t) {
        t.options.page_eject = 1;
        t.options.body_lines = 11;
    });
    // 9 heading lines and two players make 11: the third player starts a
    // page (other listings would wait for 12).
    EXPECT_EQ(r.printed, "\f" + StandingsHeading(kStandingsLine, "    Name                rtng rd 1  rd 2  rd 3   TOT") +
                             Lines({
                                 "  1 Adams, Ann..........1850 W  3  W  4  D  2   2.5",
                                 "  2 Baker, Bob..........1720 D  5  X---  D  1   2.0",
                                 "\f",
                                 "  3 Clark, Cy...........1600 L  1  F---  W  5   1.0",
                                 "  4 Evans, Eve..........unr. B---  L  1  U---   1.0",
                                 "  5 Dunn, Dee...........unr. D  2  H---  L  3   1.0",
                             }));
}

// Nine heading lines and two players with an empty line each make 13, so the break falls before
// Clark. If the empty lines were not counted, 13 would be reached only after the fourth player.
// The form feed follows the empty line and does not replace it.
TEST(PrintedStandings, ExtraSpacingAddsACountedEmptyLine) {
    Outcome r = Printed("<Enter>N", RunPrintStandings, [](Tournament& t) {
        t.options.extra_spacing = 1;
        t.options.page_eject = 1;
        t.options.body_lines = 13;
    });
    EXPECT_EQ(r.printed, "\f" + StandingsHeading(kStandingsLine, "    Name                rtng rd 1  rd 2  rd 3   TOT") +
                             Lines({
                                 "  1 Adams, Ann..........1850 W  3  W  4  D  2   2.5",
                                 "",
                                 "  2 Baker, Bob..........1720 D  5  X---  D  1   2.0",
                                 "",
                                 "\f",
                                 "  3 Clark, Cy...........1600 L  1  F---  W  5   1.0",
                                 "",
                                 "  4 Evans, Eve..........unr. B---  L  1  U---   1.0",
                                 "",
                                 "  5 Dunn, Dee...........unr. D  2  H---  L  3   1.0",
                                 "",
                             }));
}

// Esc is tried at each question in turn. At the tie break question of an ordinary event it leaves
// no message; at the two team questions, the kind of listing and the sort order, it leaves
// "Cancelled.".
TEST(PrintedStandings, CancelledQuestionsCloseTheOutputUnwritten) {
    Outcome menu = Printed("<Enter><Esc>", RunPrintStandings);
    EXPECT_EQ(menu.jobs, 0);  // no print job is started for nothing
    EXPECT_EQ(menu.printed, "");
    EXPECT_EQ(menu.message, "");
    Outcome kind = Printed("<Enter><Esc>", RunPrintStandings, [](Tournament& t) { t.team_tournament = 1; });
    EXPECT_EQ(kind.printed, "");
    EXPECT_EQ(kind.message, "Cancelled.");
    Outcome sort = Printed("<Enter>C<Esc>", RunPrintStandings, [](Tournament& t) { t.team_tournament = 1; });
    EXPECT_EQ(sort.printed, "");
    EXPECT_EQ(sort.message, "Cancelled.");
    Outcome none = Printed("<Enter><Enter>", RunPrintStandings, [](Tournament& t) { t.player_count = 0; });
    EXPECT_EQ(none.printed, "");
    EXPECT_EQ(none.message, "No players registered.");
}

// A dump that ends before its first line (a later question cancelled, no
// players) leaves the disk as it was: an old file keeps its text whether
// overwrite or append was chosen, and a new name is not created.
TEST(PrintedStandings, DumpEndingBeforeItsFirstLineTouchesNoFile) {
    // In the keys, T and a name choose a text file. O for overwrite or A for append is typed only
    // for old.txt, because that question comes up only when the file already exists; for new.txt
    // the next key already answers the following question.
    struct Case {
        const char* keys;
        void (*activity)(App&);
        void (*setup)(Tournament&);
        const char* message;
    } cases[] = {
        {"Told.txt<Enter>O<Esc>", RunPrintStandings, nullptr, ""},
        {"Told.txt<Enter>A<Esc>", RunPrintStandings, nullptr, ""},
        {"Tnew.txt<Enter><Esc>", RunPrintStandings, nullptr, ""},
        {"Told.txt<Enter>O<Esc>", RunPrintStandings, [](Tournament& t) { t.team_tournament = 1; }, "Cancelled."},
        {"Tnew.txt<Enter><Enter>", RunPrintStandings, [](Tournament& t) { t.player_count = 0; },
         "No players registered."},
        {"Told.txt<Enter>O", RunPrintCrossTable, [](Tournament& t) { t.player_count = 0; },
         "No players registered."},
        {"Tnew.txt<Enter>", RunPrintCrossTable, [](Tournament& t) { t.player_count = 0; },
         "No players registered."},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case gets a scratch folder of its own, and a file
        // left by one case cannot affect the next.
        ScratchDir dir;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the activity opens the same file. Binary mode here and in the reading below keeps
        // the CR LF as it is.
        std::ofstream("old.txt", std::ios::binary) << "the old listing\r\n";
        Outcome r = Printed(c.keys, c.activity, c.setup);
        EXPECT_EQ(r.message, c.message) << c.keys;
        std::ifstream in("old.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old listing\r\n") << c.keys;
        EXPECT_FALSE(std::filesystem::exists("new.txt")) << c.keys;
    }
}

// The abort comes after the heading has gone out, so the heading stays printed. That sets it apart
// from a cancelled question, which prints nothing and has a different message.
TEST(PrintedStandings, EscTypedAheadStopsBeforeTheFirstPlayer) {
    Outcome r = Printed("<Enter>N<now><Esc>", RunPrintStandings);
    EXPECT_EQ(r.message, "Dumping aborted.");
    EXPECT_EQ(r.printed, StandingsHeading(kStandingsLine, "    Name                rtng rd 1  rd 2  rd 3   TOT"));
}

// --- Team standings -----------------------------------------------------------

const std::string kTeamHeading = Lines({"", "", kTitle, "", "      Team Standings : spring", "", "",
                                        "Place    Team    Score"});

// The number typed after T limits how many of a team's best scores count: with 2, AAA has 2.5 + 1
// = 3.5, and with all three players 4.5. BBB has two players, so its total is 3.0 either way. The
// expected text starts with the heading itself although page_eject is on.
TEST(PrintedTeamStandings, BestTwoOrWholeTeamNeverStartingWithAFormFeed) {
    // Evans joins AAA: AAA has three players, 2.5, 1 and 1 points.
    auto setup = [](Tournament& t) {
        t.team_tournament = 1;
        t.options.page_eject = 1;
        t.P(5).team_code = "AAA";
    };
    Outcome two = Printed("<Enter>T2<Enter>", RunPrintStandings, setup);
    EXPECT_EQ(two.message, "Finished dumping.");
    EXPECT_EQ(two.printed, kTeamHeading + Lines({
                                              "  1       AAA      3.5",
                                              "  2       BBB      3.0",
                                          }));
    // An empty answer and a typed 0 both mean the whole team.
    for (const char* keys : {"<Enter>T<Enter>", "<Enter>T0<Enter>"}) {
        Outcome whole = Printed(keys, RunPrintStandings, setup);
        EXPECT_EQ(whole.printed, kTeamHeading + Lines({
                                                    "  1       AAA      4.5",
                                                    "  2       BBB      3.0",
                                                }))
            << keys;
    }
}

// AAA has Adams' 3.5 and Clark's 1.5, which makes 5.0. The pending game between Baker and Evans
// adds nothing to BBB or CC. The cross table differs here: its totals stop at the last complete
// round.
TEST(PrintedTeamStandings, TotalsIncludeTheRoundInProgress) {
    Outcome r = Printed("<Enter>T<Enter>", RunPrintStandings, [](Tournament& t) { t.team_tournament = 1; }, true);
    // Adams' round-4 win and Clark's half-point bye are in AAA's total; the
    // blank code of " CC" is dropped in the team column.
    EXPECT_EQ(r.printed, kTeamHeading + Lines({
                                            "  1       AAA      5.0",
                                            "  2       BBB      3.0",
                                            "  3       CC       1.0",
                                        }));
}

TEST(PrintedTeamStandings, EqualTotalsInCodeOrderAndUnsortedBeforeTheFirstRound) {
    Outcome tied = Printed("<Enter>T<Enter>", RunPrintStandings, [](Tournament& t) {
        t.team_tournament = 1;
        // Scores are kept in half points, so 5 is 2.5. Only the running score is changed, not the
        // scores after each round, which shows that the team totals are taken from the running
        // score.
        t.P(2).score = 5;  // BBB 2.5 + 1 ties AAA
    });
    EXPECT_EQ(tied.printed, kTeamHeading + Lines({
                                               "  1       AAA      3.5",
                                               "  2       BBB      3.5",
                                               "  3       CC       1.0",
                                           }));
    // The teams' players alternate in rank order, so AAA and BBB are each listed twice, with one
    // player's score per line. Once a round is complete, a team's players are brought together
    // first.
    Outcome unsorted = Printed("<Enter>T<Enter>", RunPrintStandings, [](Tournament& t) {
        t.team_tournament = 1;
        t.rounds_complete = 0;
    });
    // Rank order, one entry per run of consecutive players with one code.
    EXPECT_EQ(unsorted.printed, kTeamHeading + Lines({
                                                   "  1       AAA      2.5",
                                                   "  2       BBB      2.0",
                                                   "  3       AAA      1.0",
                                                   "  4       BBB      1.0",
                                                   "  5       CC       1.0",
                                               }));
}

// --- Cross table ----------------------------------------------------------------

std::string CrossHeading(const std::string& columns) {
    // Makes eight lines, one fewer than the standings heading, because a single blank line
    // separates the kind line from the columns. The page break test below depends on this count.
    return Lines({"", "", kTitle, "", std::string(30, ' ') + "Cross Table : spring", "", columns, ""});
}

// Each player takes two rows: the opponents by rank, then the scores after each round. The letter
// before an opponent is the colour, so W is White here, while in the standings it is a win.
// Forfeits show as X or F before the score, full and half-point byes both as "bye", and a missed
// round as dashes.
TEST(PrintedCrossTable, LinesOffWithARoundInProgress) {
    // A single Enter is enough because the cross table asks for no tie break after the output is
    // chosen.
    Outcome r = Printed("<Enter>", RunPrintCrossTable, nullptr, true);
    EXPECT_EQ(r.message, "Finished dumping.");
    // Round 4's opponents are shown; its score cell is blank and the total
    // is the score after round 3.
    EXPECT_EQ(r.printed, CrossHeading("    Name/Rating/ID/Team rd1   rd2   rd3   rd4    tot") +
                             Lines({
                                 "  1 Adams, Ann..........W  3  B  5  W  2  W  4  ",
                                 "    1850   12345678 AAA  1.0   2.0   2.5         2.5",
                                 "  2 Baker, Bob..........B  4  W  3  B  1  W  5  ",
                                 "    1720   87654321 BBB  0.5  X1.5   2.0         2.0",
                                 "  3 Clark, Cy...........B  1  B  2  W  4  bye   ",
                                 "    1600            AAA  0.0  F0.0   1.0         1.0",
                                 "  4 Dunn, Dee...........W  2  bye   B  3  B  1  ",
                                 "    unr.            BBB  0.5   1.0   1.0         1.0",
                                 "  5 Evans, Eve..........bye   W  1  ----  B  2  ",
                                 "    unr.            CC   1.0   1.0   1.0         1.0",
                             }));
}

TEST(PrintedCrossTable, LinesOnWithARoundInProgress) {
    Outcome r = Printed("<Enter>", RunPrintCrossTable, [](Tournament& t) { t.options.cross_table_lines = 1; }, true);
    // The width of 50 is two borders, 24 columns for the number and name, and six for each of the
    // four rounds. The total stands outside the frame, so it is not part of the width.
    const std::string mid = Rule("├", "┤", 50);
    EXPECT_EQ(r.printed, CrossHeading("     Name/Rating/ID/Team rd1   rd2   rd3   rd4     tot") +
                             Lines({
                                 Rule("┌", "┐", 50),
                                 "│  1 Adams, Ann..........W  3  B  5  W  2  W  4  │",
                                 "│    1850   12345678 AAA  1.0   2.0   2.5        │ 2.5",
                                 mid,
                                 "│  2 Baker, Bob..........B  4  W  3  B  1  W  5  │",
                                 "│    1720   87654321 BBB  0.5  X1.5   2.0        │ 2.0",
                                 mid,
                                 "│  3 Clark, Cy...........B  1  B  2  W  4  bye   │",
                                 "│    1600            AAA  0.0  F0.0   1.0        │ 1.0",
                                 mid,
                                 "│  4 Dunn, Dee...........W  2  bye   B  3  B  1  │",
                                 "│    unr.            BBB  0.5   1.0   1.0        │ 1.0",
                                 mid,
                                 "│  5 Evans, Eve..........bye   W  1  ----  B  2  │",
                                 "│    unr.            CC   1.0   1.0   1.0        │ 1.0",
                                 Rule("└", "┘", 50),
                             }));
}

// With lines on, extra spacing doubles the rule between two players instead of adding an empty
// line. The last player is followed by the closing rule alone.
TEST(PrintedCrossTable, LinesOnExtraSpacingInStandingsOrder) {
    Outcome r = Printed("<Enter>", RunPrintCrossTable, [](Tournament& t) {
        t.options.cross_table_lines = 1;
        t.options.extra_spacing = 1;
        t.options.cross_table_sort = 2;
        // The 3 is in half points. It changes both Clark's cell for round 3 and his total, since
        // the total is the score after the last complete round; his running score stays at 1.
        t.P(3).score_after_round[3] = 3;  // Clark 1.5 ahead of the others on 1
    });
    // One round fewer than in the test before makes the frame six columns narrower: 2 + 24 + 3 x 6
    // = 44.
    const std::string mid = Rule("├", "┤", 44);
    EXPECT_EQ(r.printed, CrossHeading("     Name/Rating/ID/Team rd1   rd2   rd3     tot") +
                             Lines({
                                 Rule("┌", "┐", 44),
                                 "│  1 Adams, Ann..........W  3  B  5  W  2  │",
                                 "│    1850   12345678 AAA  1.0   2.0   2.5  │ 2.5",
                                 mid, mid,
                                 "│  2 Baker, Bob..........B  4  W  3  B  1  │",
                                 "│    1720   87654321 BBB  0.5  X1.5   2.0  │ 2.0",
                                 mid, mid,
                                 "│  3 Clark, Cy...........B  1  B  2  W  4  │",
                                 "│    1600            AAA  0.0  F0.0   1.5  │ 1.5",
                                 mid, mid,
                                 "│  4 Dunn, Dee...........W  2  bye   B  3  │",
                                 "│    unr.            BBB  0.5   1.0   1.0  │ 1.0",
                                 mid, mid,
                                 "│  5 Evans, Eve..........bye   W  1  ----  │",
                                 "│    unr.            CC   1.0   1.0   1.0  │ 1.0",
                                 Rule("└", "┘", 44),
                             }));
}

// The records still hold three rounds, but with both counters at zero no round column is printed
// and the total is 0.0 instead of the stored score.
TEST(PrintedCrossTable, BeforeTheFirstPairingLinesOnAndOff) {
    auto no_rounds = [](Tournament& t) {
        t.rounds_complete = 0;
        t.current_round = 0;
        t.player_count = 2;
        // With lines off the extra spacing is an empty line after every player, the last one
        // included.
        t.options.extra_spacing = 1;
    };
    Outcome off = Printed("<Enter>", RunPrintCrossTable, no_rounds);
    EXPECT_EQ(off.printed, CrossHeading("    Name/Rating/ID/Team  tot") + Lines({
                                                                           "  1 Adams, Ann..........",
                                                                           "    1850   12345678 AAA  0.0",
                                                                           "",
                                                                           "  2 Baker, Bob..........",
                                                                           "    1720   87654321 BBB  0.0",
                                                                           "",
                                                                       }));
    // The same state with lines on, but without extra spacing, so a single rule separates the
    // players. The frame shrinks to 2 + 24 = 26 columns.
    Outcome on = Printed("<Enter>", RunPrintCrossTable, [](Tournament& t) {
        t.rounds_complete = 0;
        t.current_round = 0;
        t.player_count = 2;
        t.options.cross_table_lines = 1;
    });
    EXPECT_EQ(on.printed, CrossHeading("     Name/Rating/ID/Team   tot") + Lines({
                                                                            "┌────────────────────────┐",
                                                                            "│  1 Adams, Ann..........│",
                                                                            "│    1850   12345678 AAA │ 0.0",
                                                                            "├────────────────────────┤",
                                                                            "│  2 Baker, Bob..........│",
                                                                            "│    1720   87654321 BBB │ 0.0",
                                                                            "└────────────────────────┘",
                                                                        }));
}

// A player's two rows count as two lines towards body_lines. After the form feed the count starts
// again, so Baker and Clark, with four rows together, share the second page.
TEST(PrintedCrossTable, APageBreakNeverSplitsAPlayersTwoRows) {
    Outcome r = Printed("<Enter>", RunPrintCrossTable, [](Tournament& t) {
        t.options.page_eject = 1;
        t.options.body_lines = 10;
        // Shortening the list does not touch the opponents: Adams' row still shows rank 5 although
        // that player is not printed.
        t.player_count = 3;
    });
    // 8 heading lines and Adams' two rows reach 10: Baker starts a page.
    EXPECT_EQ(r.printed, "\f" + CrossHeading("    Name/Rating/ID/Team rd1   rd2   rd3    tot") +
                             Lines({
                                 "  1 Adams, Ann..........W  3  B  5  W  2  ",
                                 "    1850   12345678 AAA  1.0   2.0   2.5   2.5",
                                 "\f",
                                 "  2 Baker, Bob..........B  4  W  3  B  1  ",
                                 "    1720   87654321 BBB  0.5  X1.5   2.0   2.0",
                                 "  3 Clark, Cy...........B  1  B  2  W  4  ",
                                 "    1600            AAA  0.0  F0.0   1.0   1.0",
                             }));
}

// The place of the colour letter is left blank, so the opponent numbers keep their columns.
TEST(PrintedCrossTable, DoubleBlitzHasNoColourLetters) {
    Outcome r = Printed("<Enter>", RunPrintCrossTable, [](Tournament& t) {
        t.double_blitz = 1;
        t.player_count = 1;
        t.P(1).rounds[1].result_code = 'X';
        // Ten points or more need the column where a one-digit score has its blank or its X.
        // "X10.5" therefore uses up one of the two blanks that follow a cell, and 11.5 still
        // starts in its own column.
        t.P(1).score_after_round[1] = 21;  // 10.5 after a forfeit win
        t.P(1).score_after_round[2] = 23;
        // 25 half points give the total of 12.5. The running score is left at 2.5, so a total
        // taken from there would fail the comparison.
        t.P(1).score_after_round[3] = 25;
    });
    EXPECT_EQ(r.printed, CrossHeading("    Name/Rating/ID/Team rd1   rd2   rd3    tot") +
                             Lines({
                                 "  1 Adams, Ann..........   3     5     2  ",
                                 "    1850   12345678 AAA X10.5 11.5  12.5  12.5",
                             }));
}

}  // namespace
}  // namespace brevanto::testing
