// The rating report's deciding logic: time controls and their rating
// system, names in ASCII, the event file, the cells of every kind of round,
// the whole-report check with every problem at once, and the folder of
// dBase files written together.
#include <gtest/gtest.h>

#include <filesystem>

#include "rating/ascii_text.h"
#include "rating/report_folder.h"
#include "rating/time_control.h"
#include "rating/rating_fixture.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {
namespace {

namespace fs = std::filesystem;

// Parsing comes first, then the spelling and the system are both taken from the parsed value. The
// rows sit on both sides of each limit: main minutes plus the delay or increment give 60 + 5 = 65
// for dual and 61 + 5 = 66 for regular, 30 for dual and 25 for quick, 5 for blitz and 4 for
// nothing. Changing a limit should break one row of such a pair.
TEST(TimeControl, UsualSpellingsAreReadAndWrittenAsUsChessSpellsThem) {
    struct Case {
        const char* typed;
        const char* written;
        // The letter RatingSystem gives, or the zero character (not the digit '0') for a control
        // that cannot be rated. Such a control still parses and has a spelling; refusing it is
        // left to the report's check.
        char system;
    } cases[] = {
        {"G/60 d5", "G/60;d5", 'D'},           // 65 minutes in all: dual
        {"Game/60, d/5", "G/60;d5", 'D'},
        {"G/61;d5", "G/61;d5", 'R'},           // 66: regular
        {"40/120, SD/30", "40/120,SD/30;d0", 'R'},
        {"40/90,SD/30;d5", "40/90,SD/30;d5", 'R'},
        {"40/90, G/30 d5", "40/90,SD/30;d5", 'R'},
        {"G/45+15", "G/45;+15", 'D'},
        {"g/90 +30", "G/90;+30", 'R'},
        {"G/60 inc 30", "G/60;+30", 'R'},
        {"SD/60", "G/60;d0", 'D'},
        {"G/25;d5", "G/25;d5", 'D'},           // 30: dual
        {"G/20;d5", "G/20;d5", 'Q'},           // 25: quick
        {"G/5;d6", "G/5;d6", 'Q'},             // 11, first control 5 minutes
        {"G/4;+25", "G/4;+25", 0},             // 29, but a first control under 5
        {"G/5;+5", "G/5;+5", 'D'},             // 10: blitz, sent as dual
        {"G/3;+2", "G/3;+2", 'D'},             // 5: blitz
        {"G/2;+2", "G/2;+2", 0},               // 4: too fast to rate
    };
    for (const Case& c : cases) {
        std::optional<TimeControl> tc = ParseTimeControl(c.typed);
        // ASSERT, not EXPECT: the next lines dereference the optional, which must not happen when
        // it is empty.
        ASSERT_TRUE(tc) << c.typed;
        // The spelling fills in what was left out. A control without a delay gets ";d0", so
        // "SD/60" becomes "G/60;d0", and a final "G/30" after a first control is written "SD/30".
        EXPECT_EQ(SpellTimeControl(*tc), c.written) << c.typed;
        EXPECT_EQ(RatingSystem(*tc), c.system) << c.typed;
    }
    // Refused rather than guessed at: an empty text, units in words, a first control with no
    // sudden death after it, a delay without its number or with an unknown letter, 0 and 1000
    // minutes, a delay given twice or together with an increment, and the controls in the wrong
    // order.
    for (const char* refused : {"", "60 minutes", "40/120", "G/60 d", "G/60;x5", "G/0", "G/1000", "G/60;d5;d5",
                                "SD/30, 40/90", "G/60 d5 +5"})
        EXPECT_FALSE(ParseTimeControl(refused)) << refused;
}

// The input bytes are code page 437, where \x81 is a u with umlaut and \xE1 a sharp s. The sharp s
// becomes two letters, so a name can grow. Blanks at the ends go, and "smith ,  john" ends with a
// single blank after the comma. The literal is split before "ez" because the compiler would
// otherwise read the e as another digit of the hex escape.
TEST(AsciiText, NamesAreFoldedToPlainCapitalsInLastFirstOrder) {
    struct Case {
        const char* cp437;
        const char* written;
        // Whether the name came as last, first. A name without a comma is still accepted with its
        // words in the order given; the flag is what lets the report warn about it.
        bool comma;
    } cases[] = {
        {"M\x81ller, J\x81rgen", "MULLER, JURGEN", true},
        {"smith ,  john", "SMITH, JOHN", true},
        {"Strau\xE1, Anna", "STRAUSS, ANNA", true},
        {"\xA5\xA3\xA4""ez", "NUNEZ", false},
        {"  Lee Wong ", "LEE WONG", false},
    };
    for (const Case& c : cases) {
        std::optional<ReportName> name = ReportPlayerName(c.cp437);
        ASSERT_TRUE(name) << c.written;
        EXPECT_EQ(name->text, c.written);
        EXPECT_EQ(name->has_comma, c.comma) << c.written;
    }
    EXPECT_FALSE(ReportPlayerName("Half \xAB Man"));  // the one-half sign has no letter
    // \xC4 is a line-drawing character in code page 437. One character without a plain letter
    // makes the whole name unusable; it is not dropped or replaced by a blank.
    EXPECT_FALSE(ReportPlayerName("Box \xC4"));
    EXPECT_FALSE(ReportPlayerName("Greek \xE0"));  // alpha
    // Unlike ReportPlayerName, this keeps small letters small. The bytes \xC3\xA3 are one a with
    // tilde in UTF-8 but would be two characters in code page 437, so UTF-8 has to be tried before
    // the code page.
    EXPECT_EQ(FoldTypedText("S\xC3\xA3o Paulo Open"), "Sao Paulo Open");  // UTF-8 as typed in a text file
    // A lone \x82 is not valid UTF-8, so the text is read as code page 437, where it is an e with
    // acute accent.
    EXPECT_EQ(FoldTypedText("Caf\x82"), "Cafe");                          // code page 437
    EXPECT_FALSE(FoldTypedText("Euro \xE2\x82\xAC Open"));                // no plain letter, no code page 437
}

// The lines mix what a hand-typed file may hold: CRLF ends, a comment, an empty line, extra blanks
// inside labels and around values, and small letters. The affiliate, state and scholastic letter
// come out in capitals, while the event name keeps its case.
TEST(EventFile, LabelsAreMatchedIgnoringCaseAndBlanks) {
    const std::string bytes =
        "# an event\r\n"
        "  event   NAME = Winter Open  \r\n"
        "\r\n"
        "affiliate=a1234567\r\n"
        "CHIEF TD = 20000001\r\n"
        "Other TDs = 20000003 , 20000004\r\n"
        "state = il\r\n"
        "First day = 2026-01-10\r\n"
        "Last day = 2026-01-11\r\n"
        "Scholastic = j\r\n"
        "Section u1800.5c = Under 1800\r\n"
        "Time Control  u1800.5c = G/60 d5\r\n"
        "Country =\r\n";
    // The second argument is the list of data files being exported. "Section" and "Time control"
    // lines must name one of them, and the name becomes the key of the two maps.
    EventFile ev = ReadEventFile(bytes, {"open.5c", "u1800.5c"});
    // The macro evaluates the streamed text only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(ev.problems.empty()) << ev.problems.front();
    EXPECT_EQ(ev.event_name, "Winter Open");
    EXPECT_EQ(ev.affiliate, "A1234567");
    EXPECT_EQ(ev.chief_td, "20000001");
    EXPECT_EQ(ev.other_tds, (std::vector<std::string>{"20000003", "20000004"}));
    EXPECT_EQ(ev.state, "IL");
    EXPECT_EQ(ev.first_day, (CivilDate{2026, 1, 10}));
    EXPECT_EQ(ev.scholastic, 'J');
    EXPECT_EQ(ev.section_names.at("u1800.5c"), "Under 1800");
    // Kept as typed, not as "G/60;d5": reading the event file does not interpret the time control.
    // The report's check does that later and can then name the section in its message.
    EXPECT_EQ(ev.time_controls.at("u1800.5c"), "G/60 d5");
    EXPECT_TRUE(ev.country.empty());  // not given: USA
}

// Labels ignore case but data file names do not, which is why "OPEN.5C" is refused where "open.5c"
// is given. A bare "Section" without a file name is an unknown label, and for a list such as Other
// TDs the message quotes just the bad entry.
TEST(EventFile, EveryBadLineIsAProblemNamingItsLine) {
    struct Case {
        const char* line;
        // The beginning of the expected message. Rows that stop early leave the advice after it
        // free to change.
        const char* problem;
    } cases[] = {
        {"Affiliate = 1234567", "line 1: Affiliate is \"1234567\": write \"A\" and seven digits"},
        {"Affiliate = A123456X", "line 1: Affiliate is \"A123456X\""},
        {"Chief TD = 1234567", "line 1: Chief TD is \"1234567\": write eight digits"},
        {"Assistant chief TD = 1234567a", "line 1: Assistant chief TD is \"1234567a\""},
        {"Other TDs = 20000003, 2000", "line 1: Other TDs has \"2000\""},
        {"Colour = red", "line 1: unknown label \"Colour\""},
        {"Section = Open", "line 1: unknown label \"Section\""},
        {"just some words", "line 1: no \"=\""},
        {"First day = 2026-02-30", "line 1: First day is \"2026-02-30\": write a date as YYYY-MM-DD"},
        {"Last day = 01/11/2026", "line 1: Last day is \"01/11/2026\""},
        {"Scholastic = X", "line 1: Scholastic is \"X\""},
        {"State = New York", "line 1: State is \"New York\""},
        {"Section other.5c = Open", "line 1: \"other.5c\" is none of the data files given (open.5c)"},
        {"Time control OPEN.5C = G/60", "line 1: \"OPEN.5C\" is none of the data files given"},
    };
    for (const Case& c : cases) {
        EventFile ev = ReadEventFile(c.line, {"open.5c"});
        // Exactly one problem, although these files lack the affiliate, the directors and often
        // the dates: the reader judges the lines that are there, and missing fields are reported
        // when the report is built.
        ASSERT_EQ(ev.problems.size(), 1u) << c.line;
        // rfind with position 0 can match at the start alone, so this tests for a prefix.
        EXPECT_EQ(ev.problems[0].rfind(c.problem, 0), 0u) << ev.problems[0];
    }
    EventFile twice = ReadEventFile("City = A\n#\ncity = B\nJunk\n", {"open.5c"});
    ASSERT_EQ(twice.problems.size(), 2u);
    EXPECT_EQ(twice.problems[0], "line 3: \"city\" was given already on line 1");
    EXPECT_EQ(twice.problems[1].rfind("line 4: ", 0), 0u);
}

TEST(EventFile, JunkLongLinesAndMissingFieldsAreProblemsNotFaults) {
    // A long line, bytes that are no text, a line of only "=", a value
    // alone: each a problem on its own line, the rest of the file read.
    std::string junk = "City = " + std::string(100000, 'x') + "\n";  // long: the report's check refuses it
    // The length is given because the bytes begin with a zero, which would end a plain C string at
    // once: three bytes, a blank, "binary" and the line end make 11.
    junk += std::string("\x00\xFF\x01 binary\n", 11);
    junk += "=\n";
    junk += "= A1234567\n";
    junk += "Affiliate = A1234567\n";
    EventFile ev = ReadEventFile(junk, {"open.5c"});
    ASSERT_EQ(ev.problems.size(), 3u);
    EXPECT_EQ(ev.problems[0].rfind("line 2: no \"=\"", 0), 0u);
    EXPECT_EQ(ev.problems[1].rfind("line 3: unknown label \"\"", 0), 0u);
    EXPECT_EQ(ev.problems[2].rfind("line 4: \"\" was given already on line 3", 0), 0u);
    EXPECT_EQ(ev.affiliate, "A1234567");
    // The reader keeps the long value whole and reports no problem for it; the limit of 21
    // characters belongs to the report's check below.
    EXPECT_EQ(ev.city.size(), 100000u);
    auto t = SmallSection();
    // This event file has nothing but a city, so the missing fields are problems as well. The two
    // checks below look at the last problem in the list, where the length of the city is reported.
    RatingReport rep = Build({{"open.5c", t.get()}}, "City = " + std::string(100000, 'x') + "\n");
    // The message quotes the first 40 characters and "...", yet gives the full length, so an
    // enormous value cannot flood the output.
    EXPECT_NE(rep.problems.back().find("event file: City \"" + std::string(40, 'x') + "...\" is 100000"), std::string::npos);
    EXPECT_NE(rep.problems.back().find("is 100000 characters long, more than the report's 21"), std::string::npos);
}

TEST(EventFile, TheTemplateReadsWithoutProblemsAndFilledInGivesTheEvent) {
    EXPECT_TRUE(ReadEventFile(EventFileTemplate(), {}).problems.empty());
    std::string filled = EventFileTemplate();
    // "Affiliate =" is 11 characters, so the label is replaced together with its sign. If the
    // template spelled it otherwise, find would return npos and replace would throw, failing the
    // test.
    filled.replace(filled.find("Affiliate =") , 11, "Affiliate = A7654321");
    EventFile ev = ReadEventFile(filled, {});
    EXPECT_TRUE(ev.problems.empty());
    EXPECT_EQ(ev.affiliate, "A7654321");
    // Nothing but the affiliate was changed, so the country and the scholastic letter come from
    // the template as it stands.
    EXPECT_EQ(ev.country, "USA");
    EXPECT_EQ(ev.scholastic, 'N');
}

// The cells of one player's record (after the seven fixed fields).
std::vector<std::string> CellsOf(const RatingReport& rep, std::size_t record) {
    // Table 2 holds the players of all sections one after another, so in a report of two
    // five-player sections record 5 is the first player of the second. A refused report has no
    // tables; at() then throws instead of reading past the end.
    const std::vector<std::string>& r = rep.tables.at(2).records.at(record);
    return {r.begin() + 7, r.end()};
}

// A played round's cell is the result, the opponent's pair number and the player's own colour, so
// "W3W" for Adams must appear as "L1B" for Cole. A round without a game has 0 for the opponent and
// no colour.
TEST(RatingReport, EachKindOfRoundHasItsCell) {
    auto t = SmallSection();
    RatingReport rep = Build({{"open.5c", t.get()}}, GoodEventFile());
    ASSERT_TRUE(rep.problems.empty()) << rep.problems.front();
    using V = std::vector<std::string>;
    EXPECT_EQ(CellsOf(rep, 0), (V{"W3W", "H0"}));  // a win with White, a half-point bye
    EXPECT_EQ(CellsOf(rep, 1), (V{"D4W", "F0"}));  // a draw, lost by forfeit
    EXPECT_EQ(CellsOf(rep, 2), (V{"L1B", "X0"}));
    EXPECT_EQ(CellsOf(rep, 3), (V{"D2B", "U0"}));
    EXPECT_EQ(CellsOf(rep, 4), (V{"U0", "B0"}));   // a late entrant's missed round and his credit
    const std::vector<std::string>& adams = rep.tables[2].records[0];
    EXPECT_EQ(adams[0], "");           // event id: US Chess assigns it
    // The section number, counted from 1 in the order the data files are given.
    EXPECT_EQ(adams[1], "1");
    EXPECT_EQ(adams[2], "1");
    EXPECT_EQ(adams[3], "12345671");
    EXPECT_EQ(adams[4], "ADAMS, ANN");
    EXPECT_EQ(adams[5], "");           // the member's state comes from US Chess's records
    EXPECT_EQ(adams[6], "2100");
    // An unrated player's field is left empty, not written as 0.
    EXPECT_EQ(rep.tables[2].records[3][6], "");  // unrated
    ASSERT_EQ(rep.summary.size(), 1u);
    // A game is counted once though it stands in two records: W3W with L1B, and D4W with D2B, make
    // 2. The byes are H0 and B0, while a U0 counts as neither bye nor forfeit. Forfeits are
    // counted per player, so the one forfeited board gives F0 and X0, 2 in all.
    EXPECT_EQ(rep.summary[0].games, 2);
    EXPECT_EQ(rep.summary[0].byes, 2);
    EXPECT_EQ(rep.summary[0].forfeits, 2);
    EXPECT_EQ(rep.summary[0].time_control, "G/90;d5");
    EXPECT_EQ(rep.summary[0].rating_system, 'R');
}

TEST(RatingReport, EventAndSectionRecordsCarryTheEventFile) {
    auto open = SmallSection("Open");
    auto reserve = SmallSection("Reserve");
    // With the data file's own control removed, the one in the event file has to be used.
    reserve->time_controls = "";
    RatingReport rep = Build({{"open.5c", open.get()}, {"res.5c", reserve.get()}},
                             GoodEventFile() + "Section res.5c = Under 1600\nTime control res.5c = G/30 d5\n"
                                               "Scholastic = S\n");
    ASSERT_TRUE(rep.problems.empty()) << rep.problems.front();
    // The order is fixed, and the tests rely on it by index: the event, then the sections, then
    // the players.
    ASSERT_EQ(rep.tables.size(), 3u);
    EXPECT_EQ(rep.tables[0].file_name, "THEXPORT.DBF");
    EXPECT_EQ(rep.tables[0].records[0],
              (std::vector<std::string>{"2C", "BREVANTO 0", "", "Winter Open", "2", "20260110", "20260111",
                                        "A1234567", "Springfield", "IL", "62701", "USA", "N", "20000001",
                                        "20000002", "20000003,20000004"}));
    // One record per data file. The second takes its name from the event file's Section line, not
    // from the title "Reserve", and "G/30 d5" adds up to 35 minutes and so to dual.
    ASSERT_EQ(rep.tables[1].records.size(), 2u);
    EXPECT_EQ(rep.tables[1].records[1],
              (std::vector<std::string>{"", "2", "Under 1600", "D", "G/30;d5", "20000001", "20000002", "S", "2", "5",
                                        "20260110", "20260111", "S", "N", "0", "N"}));
    EXPECT_EQ(rep.tables[1].records[0][2], "Open");  // the data file's title
    EXPECT_EQ(rep.tables[2].records.size(), 10u);
    EXPECT_EQ(rep.tables[2].records[5][1], "2");
}

// A dBase table has one set of columns for all its records, so the longest section decides how
// many round columns there are. Players of the two-round section get "U0" in the third, just as
// for a round they did not play.
TEST(RatingReport, ShorterSectionsArePaddedToTheLongest) {
    auto open = SmallSection();
    auto three = SmallSection("Three");
    // The last argument is the first player's score in half points, and that player has White: 2
    // gives "W2W" for pair 1 in round 3, and 0 is a loss for pair 3 against pair 4.
    Game(*three, 3, 1, 2, 2);
    Game(*three, 3, 3, 4, 0);
    NoGame(*three, 3, 5, 'U', 0);
    Complete(*three, 3);
    RatingReport rep = Build({{"a.5c", open.get()}, {"b.5c", three.get()}}, GoodEventFile());
    ASSERT_TRUE(rep.problems.empty()) << rep.problems.front();
    EXPECT_EQ(rep.tables[2].fields.back().name, "D_RND03");
    EXPECT_EQ(CellsOf(rep, 0), (std::vector<std::string>{"W3W", "H0", "U0"}));
    EXPECT_EQ(CellsOf(rep, 5), (std::vector<std::string>{"W3W", "H0", "W2W"}));
}

// A double blitz round fills two cells, with the colours exchanged between the two games. The data
// holds just the total for the round, so the two results have to be worked out from it; the
// opponent's cells must then be the exact mirror.
TEST(RatingReport, DoubleBlitzRoundsAreTwoGamesMirroredFromTheFirstListed) {
    auto t = NewTournament();
    t->double_blitz = 1;
    t->tournament_title = "Blitz";
    t->time_controls = "G/5 d0";
    Member(*t, "Adams, Ann", 2100, "12345671");
    Member(*t, "Baker, Bob", 1900, "12345672");
    Member(*t, "Cole, Cy", 1700, "12345673");
    // Rounds 1 to 5: Adams (listed first: no colour, the lower number)
    // scores 2-0, 1.5-0.5, 1-1, 0.5-1.5, 0-2; Cole's byes are worth 1 point,
    // a half point, then the whole round.
    const int adams_points[] = {4, 3, 2, 1, 0};
    const char bye_codes[] = {'B', 'H', 'B', 'U', 'B'};
    // Also in half points. The cells follow these values and not the letter alone: three rounds
    // have the code B, but 2 gives "B0","U0", 4 gives "B0","B0" and 3 gives "B0","H0".
    const int bye_points[] = {2, 1, 4, 0, 3};
    for (int r = 1; r <= 5; ++r) {
        Game(*t, r, 1, 2, adams_points[r - 1]);
        NoGame(*t, r, 3, bye_codes[r - 1], bye_points[r - 1]);
    }
    // Round 6, the current round's board lists Baker first: he wins 2-0.
    Game(*t, 6, 2, 1, 4);
    NoGame(*t, 6, 3, 'H', 1);
    // Boards are numbered from 1. Entry 1 puts Baker before Adams, and this order must win over
    // the lower number: with Adams taken as first listed, his cells for round 6 would be L2W, L2B
    // instead of the expected L2B, L2W.
    t->board_count = 2;
    t->pairing[1] = {2, 1, 1};
    t->pairing[2] = {3, kByeMarker, 0};
    Complete(*t, 6);
    RatingReport rep = Build({{"blitz.5c", t.get()}}, GoodEventFile());
    ASSERT_TRUE(rep.problems.empty()) << rep.problems.front();
    using V = std::vector<std::string>;
    // The better result is put in the first game: 3 half points become a win and a draw (W2W,
    // D2B), 1 becomes a draw and a loss (D2W, L2B). An even match, 2, is written as a win and a
    // loss, not as two draws.
    EXPECT_EQ(CellsOf(rep, 0), (V{"W2W", "W2B", "W2W", "D2B", "W2W", "L2B", "D2W", "L2B", "L2W", "L2B",
                                  "L2B", "L2W"}));
    EXPECT_EQ(CellsOf(rep, 1), (V{"L1B", "L1W", "L1B", "D1W", "L1B", "W1W", "D1B", "W1W", "W1B", "W1W",
                                  "W1W", "W1B"}));
    EXPECT_EQ(CellsOf(rep, 2), (V{"B0", "U0", "H0", "U0", "B0", "B0", "U0", "U0", "B0", "H0", "H0", "U0"}));
    EXPECT_EQ(rep.tables[1].records[0][8], "12");  // rounds reported
    EXPECT_EQ(rep.tables[1].records[0][3], "D");   // blitz goes as dual
    // Six matches of two games, counted once for both players; Cole's byes add none.
    EXPECT_EQ(rep.summary[0].games, 12);
}

// What each mutation of a good two-section event makes the check say.
struct Refusal {
    const char* what;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // All the inputs of the check are passed, so a row can change any of them.
    void (*mutate)(Tournament& open, Tournament& reserve, std::string& event_file, CivilDate& today);
    std::string problem;  // a part of the one problem it gives
};

// Removes the first occurrence. The text must be present: otherwise find returns npos and erase
// throws.
void Drop(std::string& text, const std::string& line) { text.erase(text.find(line), line.size()); }

const Refusal kRefusals[] = {
    {"no affiliate", [](Tournament&, Tournament&, std::string& e, CivilDate&) { Drop(e, "Affiliate = A1234567\n"); },
     "event file: no Affiliate: write Affiliate = A and seven digits"},
    {"no chief director", [](Tournament&, Tournament&, std::string& e, CivilDate&) { Drop(e, "Chief TD = 20000001\n"); },
     "event file: no Chief TD"},
    {"no first day", [](Tournament&, Tournament&, std::string& e, CivilDate&) { Drop(e, "First day = 2026-01-10\n"); },
     "event file: no First day"},
    {"dates out of order", [](Tournament&, Tournament&, std::string& e, CivilDate&) { e += "First day = 2026-01-12\n"; Drop(e, "First day = 2026-01-10\n"); },
     "event file: Last day 2026-01-11 is before First day 2026-01-12"},
    {"after today", [](Tournament&, Tournament&, std::string&, CivilDate& today) { today = {2026, 1, 10}; },
     "event file: Last day 2026-01-11 is after today (2026-01-10)"},
    {"a bad line", [](Tournament&, Tournament&, std::string& e, CivilDate&) { e += "Zip code = 62701\n"; },
     "event file line 11: unknown label \"Zip code\""},
    {"no id", [](Tournament& o, Tournament&, std::string&, CivilDate&) { o.P(2).uscf_id = "        "; },
     "section 1 Open (open.5c), player Baker, Bob (pair 2): no US Chess id"},
    {"a short id", [](Tournament&, Tournament& r, std::string&, CivilDate&) { r.P(3).uscf_id = "1234    "; },
     "section 2 Reserve (res.5c), player Cole, Cy (pair 3): the US Chess id \"1234\" is not eight digits"},
    {"an id twice", [](Tournament& o, Tournament&, std::string&, CivilDate&) { o.P(4).uscf_id = "12345671"; },
     "player Dunn, Di (pair 4): the US Chess id 12345671 is also player Adams, Ann (pair 1)'s"},
    {"a round open", [](Tournament& o, Tournament&, std::string&, CivilDate&) { o.current_round = 3; o.pairing_open = 1; },
     "section 1 Open (open.5c): round 3 is still open"},
    {"a result missing", [](Tournament&, Tournament& r, std::string&, CivilDate&) { r.P(4).rounds[2].result_code = ' '; },
     "player Dunn, Di (pair 4): round 2 has no result"},
    {"sides disagree", [](Tournament& o, Tournament&, std::string&, CivilDate&) { o.P(3).rounds[1].points = 2; },
     "player Adams, Ann (pair 1): round 1 against player Cole, Cy (pair 3) is recorded differently"},
    {"a name too long", [](Tournament& o, Tournament&, std::string&, CivilDate&) { o.P(5).name = std::string(16, '\xE1') + ", Ed"; },
     "the name " + std::string(32, 'S') + ", ED is longer than the report's 30 characters"},
    {"a name with no letters", [](Tournament& o, Tournament&, std::string&, CivilDate&) { o.P(5).name = "Eady \xAB"; },
     "the name has a character with no plain letter"},
    {"a section name too long", [](Tournament&, Tournament&, std::string& e, CivilDate&) { e += "Section res.5c = The Reserve Section For Under 1600\n"; },
     "section 2 (res.5c): the section name \"The Reserve Section For Under 1600\" is 34 characters long"},
    {"an event name too long", [](Tournament&, Tournament&, std::string& e, CivilDate&) { e += "Event name = The Springfield Winter Open Championship\n"; Drop(e, "Event name = Winter Open\n"); },
     "the event name \"The Springfield Winter Open Championship\" is 40 characters long, more than the report's 35"},
    {"a time control unread", [](Tournament&, Tournament& r, std::string&, CivilDate&) { r.time_controls = "ninety minutes"; },
     "section 2 Reserve (res.5c): the time control \"ninety minutes\" of the data file cannot be read: write Time "
     "control res.5c = ... in the event file (G/60;d5"},
    {"no time control", [](Tournament&, Tournament& r, std::string&, CivilDate&) { r.time_controls = ""; },
     "section 2 Reserve (res.5c): no time control in the data file"},
    {"a control not ratable", [](Tournament&, Tournament&, std::string& e, CivilDate&) { e += "Time control res.5c = G/2 d2\n"; },
     "the time control G/2;d2 is not ratable"},
    {"no round played", [](Tournament&, Tournament& r, std::string&, CivilDate&) { r.current_round = r.rounds_complete = 0; },
     "section 2 Reserve (res.5c): no round is complete"},
};

TEST(RatingReport, EveryRefusalIsNamedAndTheyAreListedTogether) {
    for (const Refusal& c : kRefusals) {
        // The mutations change the sections in place, so each row needs fresh ones.
        auto open = SmallSection("Open");
        auto reserve = SmallSection("Reserve");
        std::string event_file = GoodEventFile();
        CivilDate today = kToday;
        c.mutate(*open, *reserve, event_file, today);
        RatingReport rep = Build({{"open.5c", open.get()}, {"res.5c", reserve.get()}}, event_file, today);
        // Exactly one: a fault must not set off further complaints about the same thing. Being an
        // ASSERT, it also guards the index below.
        ASSERT_EQ(rep.problems.size(), 1u) << c.what << (rep.problems.empty() ? "" : ": " + rep.problems[0]);
        EXPECT_NE(rep.problems[0].find(c.problem), std::string::npos) << c.what << ": " << rep.problems[0];
        // A refused report carries no tables, so there is nothing that could be written by
        // mistake.
        EXPECT_TRUE(rep.tables.empty()) << c.what;
    }
    // All of them at once: every one is listed.
    auto open = SmallSection("Open");
    auto reserve = SmallSection("Reserve");
    std::string event_file = GoodEventFile();
    CivilDate today = kToday;
    std::size_t expected = 0;
    // These rows touch different things (the affiliate, two ids, a result, a time control), so
    // none of them hides or removes another's problem and the count must equal the number of rows.
    for (const Refusal& c : {kRefusals[0], kRefusals[6], kRefusals[7], kRefusals[10], kRefusals[16]}) {
        c.mutate(*open, *reserve, event_file, today);
        ++expected;
    }
    RatingReport rep = Build({{"open.5c", open.get()}, {"res.5c", reserve.get()}}, event_file, today);
    EXPECT_EQ(rep.problems.size(), expected);
}

TEST(RatingReport, AdviceThatDoesNotBlockIsAWarning) {
    auto t = SmallSection();
    t->P(4).name = "Di Dunn";
    Game(*t, 1, 2, 4, 2);
    // These two calls turn the round 1 game into a forfeit, with the last argument naming the
    // opponent. Baker already lost round 2 by forfeit, so he too is left without a game.
    NoGame(*t, 1, 2, 'X', 2, 4);
    NoGame(*t, 1, 4, 'F', 0, 2);  // Dunn: a forfeit and an unplayed round, no game
    Complete(*t, 2);
    RatingReport rep = Build({{"open.5c", t.get()}}, GoodEventFile());
    ASSERT_TRUE(rep.problems.empty()) << rep.problems.front();
    std::vector<std::string> expected = {
        "section 1 Open (open.5c), player Baker, Bob (pair 2): played no game",
        "section 1 Open (open.5c), player Di Dunn (pair 4): the name has no comma, so it is written as it stands "
        "(DI DUNN); US Chess expects LAST, FIRST",
        "section 1 Open (open.5c), player Di Dunn (pair 4): played no game",
        "section 1 Open (open.5c), player Eady, Ed (pair 5): played no game",
    };
    // The whole list is compared, so the order counts as well: by pair number, and for Dunn the
    // name before the missing games.
    EXPECT_EQ(rep.warnings, expected);
    EXPECT_EQ(rep.tables[2].records[3][4], "DI DUNN");
}

class ReportFolder : public InTempDir {};

TEST_F(ReportFolder, TheThreeFilesHaveTheHeaderAndRecordsOfDbaseThree) {
    auto t = SmallSection();
    RatingReport rep = Build({{"open.5c", t.get()}}, GoodEventFile());
    // An empty string means success; otherwise the text says what failed. The date given here is
    // the one expected in the header bytes below.
    ASSERT_EQ(WriteReportFolder("report", rep.tables, {2026, 2, 1}), "");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("report")) names.push_back(e.path().filename().string());
    // The order in which a directory is listed is unspecified.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"TDEXPORT.DBF", "THEXPORT.DBF", "TSEXPORT.DBF"}));
    EXPECT_EQ(EntryCount(), 1);  // no temporary folder left beside it

    const std::string d = ReadFile("report/TDEXPORT.DBF");
    // Low byte first, as dBase stores its numbers: the header length 321 is 0x41, 0x01. The casts
    // matter because char may be signed, and a byte above 127 would otherwise turn negative and
    // spoil the sum.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8; };
    const std::size_t fields = 7 + 2;
    EXPECT_EQ(d[0], 3);
    EXPECT_EQ(d[1], 126);  // 2026 - 1900
    EXPECT_EQ(d[2], 2);
    EXPECT_EQ(d[3], 1);
    EXPECT_EQ(u16(4), 5);                           // records
    EXPECT_EQ(u16(8), 32 + 32 * fields + 1);        // header length
    // The leading 1 is the deletion mark in front of each record, then come the seven fixed fields
    // and 7 characters for each of the two rounds: 77 in all.
    EXPECT_EQ(u16(10), 1 + 12 + 2 + 4 + 8 + 30 + 2 + 4 + 7 + 7);  // record length
    // The field descriptors follow the 32-byte header, 32 bytes each, with the name at 0, the type
    // at 11 and the length at 16.
    EXPECT_EQ(d.substr(32, 10), std::string("D_EVENT_ID"));
    EXPECT_EQ(d[32 + 11], 'C');
    EXPECT_EQ(d[32 + 16], 12);
    EXPECT_EQ(d[32 + 32 * fields], '\x0D');
    const std::size_t first = 32 + 32 * fields + 1;
    // The first blank is the mark of a record that is not deleted. The empty event id fills 12
    // blanks, and the numbers are text set to the left: "1 " and "1   ".
    EXPECT_EQ(d.substr(first, 1 + 12 + 2 + 4 + 8), " " + std::string(12, ' ') + "1 1   12345671");
    EXPECT_EQ(d.substr(first + 1 + 12 + 2 + 4 + 8, 30), "ADAMS, ANN" + std::string(20, ' '));
    EXPECT_EQ(d.back(), '\x1A');
    // 321 for the header, 5 records of 77 and the end mark: 707 bytes.
    EXPECT_EQ(d.size(), first + 5 * u16(10) + 1);
}

TEST_F(ReportFolder, AFailureLeavesNoHalfReportAndAnEmptyFolderIsTaken) {
    auto t = SmallSection();
    RatingReport rep = Build({{"open.5c", t.get()}}, GoodEventFile());
    // The last argument makes the write, or in the next line the final rename, fail on purpose.
    // After both, the scratch folder must be empty: neither the report nor a temporary folder may
    // remain.
    EXPECT_NE(WriteReportFolder("report", rep.tables, kToday, {.fail_write = true}), "");
    EXPECT_NE(WriteReportFolder("report", rep.tables, kToday, {.fail_rename = true}), "");
    EXPECT_EQ(EntryCount(), 0);
    fs::create_directory("report");
    EXPECT_EQ(WriteReportFolder("report", rep.tables, kToday), "");
    EXPECT_TRUE(fs::exists("report/THEXPORT.DBF"));
    // A folder that is there and holds something is never replaced.
    EXPECT_NE(WriteReportFolder("report", rep.tables, kToday), "");
    EXPECT_EQ(EntryCount(), 1);
    // A missing parent folder is not created; the call fails instead.
    EXPECT_NE(WriteReportFolder("missing/report", rep.tables, kToday), "");
}

}  // namespace
}  // namespace brevanto::testing
