// brevanto export uscf: a whole simulated event of three sections read back
// by an independent dBase reader that checks every figure against the
// program's standings, and every refusal of the command with its message
// and nothing written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "cli/invoke.h"
#include "files/data_file.h"
#include "platform/files.h"
#include "rating/event_file.h"
#include "rating/rating_fixture.h"
#include "rating/simulated_event.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {
namespace {

namespace fs = std::filesystem;

// The exit code of a shell command.
int Shell(const std::string& command) {
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A command
    // ended by a signal has no exit code and gives -1, which cannot equal a code the tests expect.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class UscfExport : public InTempDir {
protected:
    // The entries of the scratch folder, to show that nothing was written.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        // A set, so two listings compare equal in whatever order the directory returns its
        // entries. It holds the names at the top level, without looking into subfolders.
        for (const auto& e : fs::directory_iterator(dir())) names.insert(e.path().filename().string());
        return names;
    }
};

// Unlike the tests below, which call the command through Invoke, this one runs the built program
// in a shell. The summary and the warnings go to files, because the checking script takes the
// summary as an argument and the warnings explain a failure.
TEST_F(UscfExport, AnIndependentReaderAgreesWithEveryFigureOfAThreeSectionEvent) {
    ASSERT_TRUE(simulated_event::SaveEvent());
    WriteFile("event.txt", simulated_event::kEventFile);
    const std::string binary = BREVANTO_BINARY;
    ASSERT_EQ(Shell("'" + binary +
                    "' export uscf blitz.5c reserve.5c open.4c --event event.txt -o report >summary.txt 2>warnings.txt"),
              0)
        << ReadFile("warnings.txt");
    std::string standings;
    // The standings are made from the same data files and listed in the same order as in the
    // export, so the first standings file belongs to section 1. Each name is added with a blank
    // before it, ready to be put into the command line.
    for (const char* file : {"blitz.5c", "reserve.5c", "open.4c"}) {
        const std::string name = std::string("standings-") + file + ".txt";
        ASSERT_EQ(Shell("'" + binary + "' report standings " + file + " >" + name), 0);
        standings += " " + name;
    }
    // The name without a comma is advice, once per section.
    EXPECT_NE(ReadFile("warnings.txt").find("player Kim Lee (pair 7): the name has no comma"), std::string::npos);
    const int code = Shell("/usr/bin/python3 '" BREVANTO_SOURCE_DIR
                           "/tests/rating/check_rating_report.py' report summary.txt" + standings + " >check.txt 2>&1");
    // Exit code 77 is taken as the script's sign that it cannot run here, and a machine without
    // this Python skips as well. The skip has to come before the check for 0, or both would count
    // as failures.
    if (code == 77 || !fs::exists("/usr/bin/python3")) GTEST_SKIP() << ReadFile("check.txt");
    EXPECT_EQ(code, 0) << ReadFile("check.txt");
    // 13 blitz players, 31 + 2 late entrants in the reserve and 998 in the open make 1044.
    // Checking the count as well as the differences shows that no player was passed over.
    EXPECT_NE(ReadFile("check.txt").find("1044 players in 3 sections read; 0 differences"), std::string::npos)
        << ReadFile("check.txt");
}

TEST_F(UscfExport, TheSummaryShowsEachSection) {
    auto t = SmallSection();
    ASSERT_EQ(AtomicSave("open.2c", EncodeDataFile(*t)), SaveResult::kSaved);
    WriteFile("event.txt", GoodEventFile());
    Outcome o = Invoke({"export", "uscf", "open.2c", "--event", "event.txt", "-o", "report"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out,
              "Rating report written to report: THEXPORT.DBF, TSEXPORT.DBF, TDEXPORT.DBF\n"
              " 1 Open                           R G/90;d5\n"
              "   2 rounds, 5 players, 2 games, 2 byes, 2 forfeits\n");
    // A warning goes to the error output and leaves the exit code at 0 and the report written.
    EXPECT_EQ(o.err, "brevanto: warning: section 1 Open (open.2c), player Eady, Ed (pair 5): played no game\n");
    EXPECT_TRUE(fs::exists("report/TDEXPORT.DBF"));
}

TEST_F(UscfExport, TheTemplateIsPrinted) {
    Outcome o = Invoke({"export", "uscf", "--event-template"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, EventFileTemplate());
}

TEST_F(UscfExport, EveryRefusalHasItsMessageAndWritesNothing) {
    auto t = SmallSection();
    ASSERT_EQ(AtomicSave("open.2c", EncodeDataFile(*t)), SaveResult::kSaved);
    // The same tournament under a second name, so both sections hold the same ids. The last case
    // still reports just 2 problems, both from the event file.
    ASSERT_EQ(AtomicSave("res.2c", EncodeDataFile(*t)), SaveResult::kSaved);
    WriteFile("event.txt", GoodEventFile());
    WriteFile("bad-event.txt", GoodEventFile() + "Colour = red\nScholastic = Q\n");
    // One byte over the limit. The text is a single comment line, so its size is the one thing
    // there is to refuse.
    WriteFile("huge-event.txt", std::string(kMaxEventFileBytes + 1, '#'));
    fs::create_directory("full");
    WriteFile("full/x", "x");
    // Taken after all the files above are in place; the cases are compared with this state, so
    // anything added to the set-up has to come before it.
    const std::set<std::string> before = Entries();
    struct Case {
        std::vector<std::string> args;
        // 2 when the command line itself is refused, including an unsuitable output folder; 1 when
        // a named file cannot be found, is too large or holds problems.
        int code;
        // The start of the error output. The last case spells out the whole list of problems and
        // the first warning after it, which fixes their order.
        const char* message;
    } cases[] = {
        {{"export", "uscf", "open.2c", "--event", "event.txt"}, 2,
         "brevanto: usage: brevanto export uscf DATAFILE... [--event EVENTFILE] [-o FOLDER] [--event-template]"},
        {{"export", "uscf", "open.2c", "-o", "report"}, 2, "brevanto: usage: brevanto export uscf"},
        {{"export", "uscf", "--event", "event.txt", "-o", "report"}, 2, "brevanto: usage: brevanto export uscf"},
        {{"export", "uscf", "open.2c", "--event"}, 2, "brevanto: --event needs a value"},
        {{"export", "uscf", "open.2c", "--event", "event.txt", "-o", "report", "--tiebreak", "S"}, 2,
         "brevanto: unknown option --tiebreak"},
        {{"export", "uscf", "open.2c", "open.2c", "--event", "event.txt", "-o", "report"}, 2,
         "brevanto: the data file open.2c is named twice"},
        {{"export", "uscf", "open.2c", "--event", "event.txt", "-o", "open.2c"}, 2,
         "brevanto: the output open.2c is the input file open.2c"},
        {{"export", "uscf", "open.2c", "--event", "event.txt", "-o", "event.txt"}, 2,
         "brevanto: the output event.txt is the input file event.txt"},
        {{"export", "uscf", "open.2c", "--event", "event.txt", "-o", "bad-event.txt"}, 2,
         "brevanto: the output bad-event.txt is a file, not a folder"},
        {{"export", "uscf", "open.2c", "--event", "event.txt", "-o", "full"}, 2,
         "brevanto: the folder full is not empty: name a new folder"},
        {{"export", "uscf", "--event-template", "open.2c"}, 2, "brevanto: --event-template takes nothing else"},
        {{"export", "pdf", "open.2c"}, 2, "brevanto: unknown export format pdf (one of trf, uscf)"},
        {{"export", "uscf", "none.2c", "--event", "event.txt", "-o", "report"}, 1, "brevanto: Cannot find none.2c."},
        {{"export", "uscf", "open.2c", "--event", "none.txt", "-o", "report"}, 1, "brevanto: Cannot find none.txt."},
        {{"export", "uscf", "open.2c", "--event", "huge-event.txt", "-o", "report"}, 1,
         "brevanto: the event file huge-event.txt is larger than 64 KiB"},
        {{"export", "uscf", "open.2c", "res.2c", "--event", "bad-event.txt", "-o", "report"}, 1,
         "brevanto: the rating report was not written; 2 problems to mend first:\n"
         "  event file line 11: unknown label \"Colour\" (brevanto export uscf --event-template lists the labels)\n"
         "  event file line 12: Scholastic is \"Q\": write N (not scholastic), S, P or J (the scholastic level US "
         "Chess names)\n"
         "brevanto: warning: section 1 Open (open.2c), player Eady, Ed (pair 5): played no game\n"},
    };
    // All cases run in the same folder without cleaning up in between, so a file left behind by
    // one would also fail the cases after it. The joined arguments in the failure text tell which
    // one came first.
    for (const Case& c : cases) {
        Outcome o = Invoke(c.args);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(o.code, c.code) << line << o.err;
        EXPECT_EQ(o.err.rfind(c.message, 0), 0u) << line << "\n" << o.err;
        EXPECT_EQ(o.out, "") << line;
        EXPECT_EQ(Entries(), before) << line;
    }
}

}  // namespace
}  // namespace brevanto::testing
