// The options profile: the bytes written, every reading rule, and the read
// and save dialogues on real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "ui/toolkit.h"
#include "files/activities.h"
#include "options/options_menu.h"
#include "files/profile.h"
#include "files/profile_dialogues.h"
#include "shell/main_menu.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// Gives the settings that the format tests start from and compare against. SetOptionDefaults fills
// only the options; the title and the time controls stay as ProfileSettings constructs them. Each
// call returns a new copy, so a test may change its own freely.
ProfileSettings Defaults() {
    ProfileSettings s;
    SetOptionDefaults(s.options, false);
    return s;
}

// These bytes serve three ways: as what EncodeProfile must write for the defaults, as input that
// must read back to the defaults, and as what SaveProfile must leave on disk. The order of the
// lines, the CR LF ends and the blank after "=" on the empty text lines all count, since the
// comparisons are of whole strings.
const char* const kDefaultProfile =
    "Rating difference limit = 100\r\n"
    "Default bye value = 1\r\n"
    "Bye strictness = MEDIUM\r\n"
    "Cross table lines = OFF\r\n"
    "Extra spacing = OFF\r\n"
    "Numbering mode = RANK NUMBERS\r\n"
    "Auto-resort mode = ON\r\n"
    "Tournament title = \r\n"
    "Time controls = \r\n"
    "Page ejection = OFF\r\n"
    "Lines per page = 66\r\n"
    "Cross table sort = PAIR\r\n"
    "Normal text color = 15\r\n"
    "Normal background color = 1\r\n"
    "Highlighted text color = 14\r\n"
    "Highlighted background color = 1\r\n"
    "Header text color = 0\r\n"
    "Header background color = 7\r\n"
    "Warning text color = 4\r\n"
    "Warning background color = 7\r\n";

// Every setting away from its default.
ProfileSettings Changed() {
    ProfileSettings s = Defaults();
    Options& o = s.options;
    o.rating_limit = 250;
    // The stored value is not the printed one: 1 is written "1/2", and 0 is written "0".
    o.bye_value = 1;
    o.bye_strictness = 2;
    o.cross_table_lines = 1;
    o.extra_spacing = 1;
    o.numbering_mode = 1;
    o.auto_resort = 0;
    o.page_eject = 1;
    o.lines_per_page = 70;
    // The profile has no line for body_lines. Reading "Lines per page = 70" sets it to 65, so this
    // must go with the 70 above or the whole-settings comparison after a round trip fails.
    o.body_lines = 65;
    // 0 is written PAIR, 1 ALPHA and 2 RANK.
    o.cross_table_sort = 2;
    o.normal_text = 31, o.normal_back = -1;
    o.lighted_text = 2, o.lighted_back = 3;
    o.header_text = 4, o.header_back = 5;
    // Negative and very large colours are there to show that neither writing nor reading clamps
    // them. 32767 still reads back, while ReadingRules shows a limit of 40000 being ignored.
    o.warning_text = -300, o.warning_back = 32767;
    // Mixed case on purpose: the writer keeps it and the reader turns it into capitals, so only
    // the round trip changes the text.
    s.title = "Spring Open";
    s.time_controls = "G/90 d5";
    return s;
}

// The first comparison fixes the order and number of lines, so the changed profile need only be
// searched for single lines. Each searched line ends in CR LF, so a value with anything after it
// would not match.
TEST(ProfileFormat, WritesTheTwentyLinesExactly) {
    EXPECT_EQ(EncodeProfile(Defaults()), kDefaultProfile);
    const std::string changed = EncodeProfile(Changed());
    for (const char* line : {"Default bye value = 1/2\r\n", "Bye strictness = STRICT\r\n",
                             "Cross table lines = ON\r\n", "Numbering mode = PAIR NUMBERS\r\n",
                             "Auto-resort mode = OFF\r\n", "Tournament title = Spring Open\r\n",
                             "Time controls = G/90 d5\r\n", "Cross table sort = RANK\r\n",
                             "Normal background color = -1\r\n", "Warning text color = -300\r\n"})
        EXPECT_NE(changed.find(line), std::string::npos) << line;
    // The three-way settings have one word each that neither Defaults() nor Changed() writes: "0",
    // RELAXED and ALPHA.
    ProfileSettings zero = Defaults();
    zero.options.bye_value = 0;
    zero.options.bye_strictness = 0;
    zero.options.cross_table_sort = 1;
    const std::string z = EncodeProfile(zero);
    EXPECT_NE(z.find("Default bye value = 0\r\n"), std::string::npos);
    EXPECT_NE(z.find("Bye strictness = RELAXED\r\n"), std::string::npos);
    EXPECT_NE(z.find("Cross table sort = ALPHA\r\n"), std::string::npos);
}

TEST(ProfileFormat, SavedProfileReadsBackWithTitlesInCapitals) {
    // Reading starts from the defaults, so a changed value in the result can only have come from
    // the text.
    ProfileSettings read = Defaults();
    ProfileRead r = DecodeProfile(EncodeProfile(Changed()), read);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.colors_read);
    ProfileSettings want = Changed();
    want.title = "SPRING OPEN";
    want.time_controls = "G/90 D5";
    EXPECT_TRUE(read == want);
    // Ejection off comes back off.
    ProfileSettings back = Changed();
    // The other direction starts from changed settings, so every default has to be set by its
    // line. The empty title and time control lines must clear "Spring Open" and "G/90 d5", not
    // leave them standing.
    EXPECT_TRUE(DecodeProfile(kDefaultProfile, back).ok());
    EXPECT_TRUE(back == Defaults());
}

// One line read over the defaults, and what it changed.
TEST(ProfileFormat, ReadingRules) {
    // The checks are lambdas without captures, which convert to plain function pointers; a check
    // can therefore look only at the settings passed to it.
    struct Case {
        const char* line;
        void (*check)(const ProfileSettings&);
    } cases[] = {
        {"rating difference limit = 50", [](const ProfileSettings& s) { EXPECT_EQ(s.options.rating_limit, 50); }},
        {"LIMIT=  +75  extra words", [](const ProfileSettings& s) { EXPECT_EQ(s.options.rating_limit, 75); }},
        {"Lines per page = 70",
         [](const ProfileSettings& s) {
             // One line sets two fields: the page length as given and the body length derived from
             // it, here 65 for 70.
             EXPECT_EQ(s.options.lines_per_page, 70);
             EXPECT_EQ(s.options.body_lines, 65);
         }},
        {"Default bye value = 1/2", [](const ProfileSettings& s) { EXPECT_EQ(s.options.bye_value, 1); }},
        {"Default bye value = 0", [](const ProfileSettings& s) { EXPECT_EQ(s.options.bye_value, 0); }},
        {"Default bye value = half", [](const ProfileSettings& s) { EXPECT_EQ(s.options.bye_value, 2); }},
        {"Bye strictness = relaxed", [](const ProfileSettings& s) { EXPECT_EQ(s.options.bye_strictness, 0); }},
        {"Bye strictness = whatever", [](const ProfileSettings& s) { EXPECT_EQ(s.options.bye_strictness, 2); }},
        {"Cross table sort = rank", [](const ProfileSettings& s) { EXPECT_EQ(s.options.cross_table_sort, 2); }},
        {"Cross table sort = alpha", [](const ProfileSettings& s) { EXPECT_EQ(s.options.cross_table_sort, 1); }},
        {"Cross table sort = ???", [](const ProfileSettings& s) { EXPECT_EQ(s.options.cross_table_sort, 0); }},
        {"Numbering mode = pair", [](const ProfileSettings& s) { EXPECT_EQ(s.options.numbering_mode, 1); }},
        {"Page ejection = on", [](const ProfileSettings& s) { EXPECT_EQ(s.options.page_eject, 1); }},
        {"Extra spacing = OFF", [](const ProfileSettings& s) { EXPECT_EQ(s.options.extra_spacing, 0); }},
        {"Auto-resort mode = no", [](const ProfileSettings& s) { EXPECT_EQ(s.options.auto_resort, 0); }},
        // Keywords count only before the "=": TIME in a title is a title.
        {"Tournament title =   Time Trouble Open   ",
         [](const ProfileSettings& s) {
             // Were TIME in the value taken as a keyword, the text would land in time_controls, so
             // both fields are checked.
             EXPECT_EQ(s.title, "TIME TROUBLE OPEN");
             EXPECT_EQ(s.time_controls, "");
         }},
        {"Time controls = 40/2, SD/1", [](const ProfileSettings& s) { EXPECT_EQ(s.time_controls, "40/2, SD/1"); }},
        // No "=": the whole line is the value.
        {"  title spring", [](const ProfileSettings& s) { EXPECT_EQ(s.title, "TITLE SPRING"); }},
        // A text is cut to 40 characters.
        {"Tournament title = 12345678901234567890123456789012345678901234567890",
         [](const ProfileSettings& s) { EXPECT_EQ(s.title, "1234567890123456789012345678901234567890"); }},
        // The latest keyword of the table wins.
        {"TIME TITLE = x", [](const ProfileSettings& s) { EXPECT_EQ(s.time_controls, "X"); }},
        // Any whole number is a colour.
        {"Normal text color = -7", [](const ProfileSettings& s) { EXPECT_EQ(s.options.normal_text, -7); }},
        // Ignored: comments, no keyword, a number too large for the setting.
        {"{Rating difference limit = 5", [](const ProfileSettings& s) { EXPECT_TRUE(s == Defaults()); }},
        {"Favourite colour = blue", [](const ProfileSettings& s) { EXPECT_TRUE(s == Defaults()); }},
        {"Rating difference limit = 40000", [](const ProfileSettings& s) { EXPECT_TRUE(s == Defaults()); }},
        {"Lines per page = -32767", [](const ProfileSettings& s) { EXPECT_TRUE(s == Defaults()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // New defaults for each line keep one case from hiding or causing the result of another.
        ProfileSettings s = Defaults();
        bool colors = false;
        // Applied and ignored lines share this table, so the outcome is only required not to be an
        // error; the check of the case tells the two apart.
        EXPECT_NE(ApplyProfileLine(c.line, s, colors), LineOutcome::kError);
        c.check(s);
    }
}

TEST(ProfileFormat, ColourLinesOfTheFirstThreeRolesAreReported) {
    // The first element names std::pair and the braced ones after it take that type, as the list
    // must have a single element type. A normal or header colour sets colors_read; a warning
    // colour or a page length does not.
    for (auto [line, counts] : {std::pair{"Normal text color = 1", true}, {"Header background color = 2", true},
                                {"Warning text color = 3", false}, {"Lines per page = 60", false}}) {
        ProfileSettings s = Defaults();
        EXPECT_EQ(DecodeProfile(line, s).colors_read, counts) << line;
    }
}

TEST(ProfileFormat, BadNumberStopsAndKeepsNothing) {
    ProfileSettings s = Defaults();
    const ProfileRead r = DecodeProfile(
        "Rating difference limit = 10\r\nExtra spacing = ON\r\n{ a comment\r\n\r\n"
        "Normal text color = WHITE\r\nLines per page = 20\r\n",
        s);
    EXPECT_EQ(r.error_line, 5);
    EXPECT_FALSE(r.colors_read);
    EXPECT_TRUE(s == Defaults());
}

TEST(ProfileFormat, LinesInAnyOrderAndEndingsAndJunk) {
    ProfileSettings s = Defaults();
    // The keywords are in mixed case and the line ends in a bare LF; the next line holds no
    // keyword and is passed over without an error.
    std::string bytes = "cross TABLE sort = alpha\nthis line names nothing\r\n";
    bytes += std::string("\x00\xff\x1a\x80 garbage = 12\r\n", 16);
    bytes += std::string(500, 'x') + "LIMIT = 7\n";  // one long line: only its start counts
    // Only 80 characters of a line count: the ON beyond them is not seen.
    bytes += "Page ejection = OFF" + std::string(70, ' ') + "ON\r\n";
    bytes += "Rating difference limit = 42";  // the last line has no line end
    ASSERT_TRUE(DecodeProfile(bytes, s).ok());
    EXPECT_EQ(s.options.cross_table_sort, 1);
    EXPECT_EQ(s.options.rating_limit, 42);
    // "Page ejection = OFF" is 19 characters, so with 70 blanks the ON starts at character 90,
    // past the 80 that count.
    EXPECT_EQ(s.options.page_eject, 0);
}

// --- The dialogues, on files in a scratch directory ---

class ProfileDialogues : public InTempDir {};

TEST_F(ProfileDialogues, SaveWritesTheFileAndAsksBeforeReplacing) {
    // The file does not exist yet, so the name alone completes the save and no question is asked.
    Harness h("my.pro<Enter>");
    ASSERT_TRUE(h.Run([](App& a) { SaveProfile(a); }));
    EXPECT_EQ(ReadFile("my.pro"), kDefaultProfile);
    EXPECT_EQ(h.tournament->message_line, "");

    // Memory and file now differ, so an unwanted write after "n" would show in the file.
    h.tournament->options.rating_limit = 300;
    // The snapshot is taken between Enter and "n", while the question is still on the screen.
    h.SetKeys("my.pro<Enter><snap>n");
    ASSERT_TRUE(h.Run([](App& a) { SaveProfile(a); }));
    EXPECT_NE(h.Snapshots().back().find("  Overwrite old my.pro (y/n)?"), std::string::npos);
    EXPECT_EQ(h.tournament->message_line, "Cancelled.");
    EXPECT_EQ(ReadFile("my.pro"), kDefaultProfile);

    h.SetKeys("my.pro<Enter>y");
    ASSERT_TRUE(h.Run([](App& a) { SaveProfile(a); }));
    EXPECT_NE(ReadFile("my.pro").find("Rating difference limit = 300\r\n"), std::string::npos);
}

TEST_F(ProfileDialogues, FailedSaveLeavesTheOldProfileAsItWas) {
    // SaveProfile never writes a comment or a bare LIMIT, so a file partly or wholly rewritten
    // cannot pass for the old one.
    WriteFile("old.pro", "{ kept by hand\r\nLIMIT = 5\r\n");
    // Whichever fault is set, the result must be the same: the error message, the old bytes, and
    // old.pro as the only entry in the directory.
    for (WriteFault fault : {WriteFault{10, false, false}, WriteFault{-1, true, false}, WriteFault{-1, false, true}}) {
        Harness h("old.pro<Enter>y");
        ASSERT_TRUE(h.Run([&](App& app) { SaveProfile(app, fault); }));
        EXPECT_EQ(h.tournament->message_line, "Error writing to file.");
        EXPECT_EQ(ReadFile("old.pro"), "{ kept by hand\r\nLIMIT = 5\r\n");
        EXPECT_EQ(EntryCount(), 1);  // no temporary file left behind
    }
    // A name that is a directory: nothing can be created there.
    std::filesystem::create_directory("dir.pro");
    // No "y" is in the keys: for a directory the dialogue ends with the open error after the name.
    Harness h("dir.pro<Enter>");
    ASSERT_TRUE(h.Run([](App& a) { SaveProfile(a); }));
    EXPECT_EQ(h.tournament->message_line, "Error opening file.");
}

TEST_F(ProfileDialogues, NamePromptCancelsAndRefusesFileNameCharacters) {
    // Escape and an empty name both cancel, and neither may create a file.
    for (const char* keys : {"<Esc>", "<Enter>"}) {
        Harness h(keys);
        ASSERT_TRUE(h.Run([](App& a) { SaveProfile(a); }));
        EXPECT_EQ(h.tournament->message_line, "Cancelled.");
        EXPECT_EQ(EntryCount(), 0);
    }
    // The "*" and "?" are dropped from the name and the rest is kept, so the save goes to abc.pro.
    Harness h("a*b?c.pro<Enter>");
    ASSERT_TRUE(h.Run([](App& a) { SaveProfile(a); }));
    EXPECT_TRUE(std::filesystem::exists("abc.pro"));
}

TEST_F(ProfileDialogues, ReadOutcomes) {
    WriteFile("good.pro", "Extra spacing = ON\r\nTournament title = Club Championship\r\n");
    WriteFile("bad.pro", "Extra spacing = ON\r\nLines per page = sixty\r\n");
    struct Case {
        const char* keys;
        const char* message;
        int extra_spacing;
    } cases[] = {
        {"good.pro<Enter>", "Profile file read in.", 1},
        {"bad.pro<Enter>", "Error reading profile at line 2.", 0},
        {"none.pro<Enter>", "Cannot find none.pro.", 0},
        {"<Esc>", "Cancelled.", 0},
    };
    for (const Case& c : cases) {
        Harness h(c.keys);
        ASSERT_TRUE(h.Run(ReadProfile));
        EXPECT_EQ(h.tournament->message_line, c.message) << c.keys;
        EXPECT_EQ(h.tournament->options.extra_spacing, c.extra_spacing) << c.keys;
    }
    Harness h("good.pro<Enter>");
    ASSERT_TRUE(h.Run(ReadProfile));
    EXPECT_EQ(h.tournament->tournament_title, "CLUB CHAMPIONSHIP");
}

TEST_F(ProfileDialogues, LongFileIsReadAcrossItsPieces) {
    // Lines that straddle the reader's 4 KiB pieces, and a CR LF split by one.
    std::string bytes(4094, 'x');
    // The y line starts at offset 4117 (4094 + 2 + 21) and runs past 8192 and 12288, so it spans
    // several pieces. The last setting has no line end and must be taken when the file ends.
    bytes += "\r\nLines per page = 70\r\n" + std::string(10000, 'y') + "\nPage ejection = ON";
    WriteFile("long.pro", bytes);
    Harness h("long.pro<Enter>");
    ASSERT_TRUE(h.Run(ReadProfile));
    EXPECT_EQ(h.tournament->message_line, "Profile file read in.");
    EXPECT_EQ(h.tournament->options.lines_per_page, 70);
    EXPECT_EQ(h.tournament->options.page_eject, 1);
}

TEST_F(ProfileDialogues, StartupReadsSwissProSilentlyWhenMissing) {
    // Unlike ReadProfile, which reports "Cannot find", the startup read leaves the message line
    // empty when there is no file.
    Harness none;
    ReadStartupProfile(none.app);
    EXPECT_EQ(none.tournament->message_line, "");
    WriteFile("swiss.pro", "Normal text color = 2\r\nNormal background color = 4\r\n");
    Harness h("x");
    h.RunProgramToEnd();
    // The defaults are 15 and 1, so 2 and 4 show that a full program run took its colours from
    // swiss.pro without a prompt.
    EXPECT_EQ(h.tournament->options.normal_text, 2);
    EXPECT_EQ(h.tournament->options.normal_back, 4);
}

TEST_F(ProfileDialogues, HeadlessRunReadsTheProfileNamedForIt) {
    WriteFile("swiss.pro", "Extra spacing = ON\r\n");
    WriteFile("other.pro", "Rating difference limit = 5\r\n");
    // Both profiles exist, so the run has to prefer the one named here. The snapshots go to
    // screen.txt, which is read back below.
    HeadlessRun run;
    run.screen_out = "screen.txt";
    run.profile = "other.pro";
    // Shift-F6, P shows the limit read from other.pro.
    EXPECT_EQ(RunHeadless("x<snap><S-F6>P<snap>", run), 0);
    const std::string screens = ReadFile("screen.txt");
    EXPECT_NE(screens.find(Centered("Profile file read in.")), std::string::npos);
    // The default limit is 100, so the 5 on the screen can only come from other.pro.
    EXPECT_NE(screens.find("L - Ratings difference limit for improved colors  [5]"), std::string::npos);
}

}  // namespace
}  // namespace brevanto::testing
