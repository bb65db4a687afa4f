// The listing frame and the destination dialogues, on a small report of
// numbered lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>


#include "ui/toolkit.h"
#include "reports/listing.h"
#include "results/round_fixture.h"

namespace brevanto::testing {
namespace {

// Two heading lines, then one line per item.
void SmallReport(App& app, Listing& out, int items) {
    out.BeginListing();
    out.Line("H1");
    out.Line("H2");
    out.SetHeadingLines(2);
    for (int i = 1; i <= items; ++i) {
        if (!out.BeforeItem()) return;
        out.Line(std::to_string(i));
        out.ItemSpacing();
    }
    out.EndListing();
    (void)app;
}

std::string RunSmallReport(Harness& h, int items) {
    Listing out(h.app);
    EXPECT_TRUE(out.OpenPrinter());
    SmallReport(h.app, out, items);
    return h.printer.printed;
}

TEST(ListingFrame, PageEjectionByLineCount) {
    struct Case {
        int eject, lines_per_page, body_lines, extra_spacing;
        const char* expected;
    } cases[] = {
        // No ejection: no form feed at all, whatever the count.
        {0, 4, -1, 0, "H1\r\nH2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"},
        // A form feed first; a page break when the count passes 2.
        {1, 7, 2, 0, "\fH1\r\nH2\r\n1\r\n\f2\r\n3\r\n4\r\n\f5\r\n"},
        // Page length 5 or less: a form feed before every item.
        {1, 5, 0, 0, "\fH1\r\nH2\r\n\f1\r\n\f2\r\n\f3\r\n\f4\r\n\f5\r\n"},
        // Extra spacing: an empty line after each item, counted.
        {1, 9, 4, 1, "\fH1\r\nH2\r\n1\r\n\r\n2\r\n\r\n\f3\r\n\r\n4\r\n\r\n5\r\n\r\n"},
    };
    for (const Case& c : cases) {
        Harness h;
        Options& o = h.tournament->options;
        o.page_eject = static_cast<std::uint8_t>(c.eject);
        o.lines_per_page = static_cast<std::int16_t>(c.lines_per_page);
        o.body_lines = static_cast<std::int16_t>(c.body_lines);
        o.extra_spacing = static_cast<std::uint8_t>(c.extra_spacing);
        EXPECT_EQ(RunSmallReport(h, 5), c.expected) << "body lines " << c.body_lines;
        EXPECT_EQ(h.tournament->message_line, "Finished dumping.");
    }
}

TEST(ListingFrame, TypedAheadKeysAndEscAbort) {
    Harness h("<now>x<now><F3><now><Esc>");
    EXPECT_EQ(RunSmallReport(h, 5), "H1\r\nH2\r\n1\r\n2\r\n");  // Esc before item 3
    EXPECT_EQ(h.tournament->message_line, "Dumping aborted.");
    // A key that was not typed ahead is left for later.
    Harness later("<Esc>");
    EXPECT_EQ(RunSmallReport(later, 2), "H1\r\nH2\r\n1\r\n2\r\n");
    EXPECT_EQ(later.tournament->message_line, "Finished dumping.");
}

// A printer that stops taking text after a number of writes.
class FailingPrinter : public Printer {
public:
    explicit FailingPrinter(int good_writes) : left_(good_writes) {}
    bool Ready() override { return true; }
    bool Open() override { return true; }
    bool Write(std::string_view bytes) override {
        ++writes;
        if (left_-- <= 0) return false;
        printed.append(bytes);
        return true;
    }
    bool Close() override { return true; }
    std::string printed;
    int writes = 0;

private:
    int left_;
};

TEST(ListingFrame, WriteFailureIsReportedNotFinished) {
    {
        // The printer goes away during item 1: nothing more is tried.
        Harness h;
        FailingPrinter port(5);
        App app{h.app.t, h.app.con, port, h.app.clock, h.app.rng};
        Listing out(app);
        ASSERT_TRUE(out.OpenPrinter());
        SmallReport(app, out, 5);
        EXPECT_EQ(h.tournament->message_line, "Printer error.");
        EXPECT_EQ(port.printed, "H1\r\nH2\r\n1");
        EXPECT_EQ(port.writes, 6);
        EXPECT_FALSE(out.IsOpen());
    }
    {
        // Disk full: the failure shows when the buffered text is written.
        Harness h;
        Listing out(h.app);
        ASSERT_TRUE(out.OpenFile("/dev/full", false));
        SmallReport(h.app, out, 3);
        EXPECT_EQ(h.tournament->message_line, "I/O failure.");
    }
    {
        // A job the spooler refuses at the end.
        Harness h;
        class RefusingPrinter : public RecordingPrinter {
            bool Close() override { return false; }
        } port;
        App app{h.app.t, h.app.con, port, h.app.clock, h.app.rng};
        Listing out(app);
        ASSERT_TRUE(out.OpenPrinter());
        SmallReport(app, out, 2);
        EXPECT_EQ(h.tournament->message_line, "Printer error.");
    }
}

TEST(ListingFrame, ProgressLineAndFullScreenAfterBegin) {
    Harness h;
    Listing out(h.app);
    ASSERT_TRUE(out.OpenPrinter());
    out.BeginListing();
    EXPECT_NE(h.Row(23).find("           Dumping....  Hit ESC to abort."), std::string::npos);
    EXPECT_EQ(h.app.scr().Window().left, 1);
    EXPECT_EQ(h.app.scr().Window().bottom, 25);
    out.Abandon();
    EXPECT_FALSE(out.IsOpen());
}

TEST(Pickers, PickDestinationKeys) {
    struct Case {
        const char* keys;
        OutputDestination expected;
    } cases[] = {
        {"<Enter>", OutputDestination::kScreen},
        {"<Down><F5>xs", OutputDestination::kScreen},
        {"p", OutputDestination::kPrinter},
        {"<Left>T", OutputDestination::kTextFile},
        {"<Esc>", OutputDestination::kCancelled},
    };
    for (const Case& c : cases) {
        Harness h(std::string("<snap>") + c.keys);
        OutputDestination got = OutputDestination::kScreen;
        ASSERT_TRUE(h.Run([&](App& app) { got = PickDestination(app); })) << c.keys;
        EXPECT_EQ(got, c.expected) << c.keys;
        EXPECT_NE(h.Snapshots()[0].find("    S - Screen   P - Printer   T - Textfile   ESC - Cancel"), std::string::npos);
        EXPECT_NE(h.Snapshots()[0].find("Pick a destination. [S]"), std::string::npos);
        EXPECT_EQ(h.Row(25), std::string(80, ' '));  // the prompt line is cleared
    }
}

TEST(Pickers, OpenListingOutputMessages) {
    ScratchDir dir;
    {
        Harness h;
        h.printer.ready = false;
        Listing out(h.app);
        EXPECT_FALSE(OpenListingOutput(h.app, OutputDestination::kPrinter, out));
        EXPECT_EQ(h.tournament->message_line, "Printer error.");
        EXPECT_EQ(h.printer.jobs, 0);
    }
    {
        // The pairing cards' wording has no full stop.
        Harness h("<Esc>");
        Listing out(h.app);
        EXPECT_FALSE(OpenListingOutput(h.app, OutputDestination::kTextFile, out, "Dump cancelled"));
        EXPECT_EQ(h.tournament->message_line, "Dump cancelled");
    }
    {
        // Refused file-name characters are not taken after the first key; a
        // slash is (a listing may go to another folder).
        Harness h("a*b/c?d<Enter>");
        DumpFileChoice f;
        ASSERT_TRUE(h.Run([&](App& app) { f = AskDumpFile(app); }));
        EXPECT_EQ(f.name, "ab/cd");
        EXPECT_FALSE(f.cancelled);
        EXPECT_FALSE(f.append);
        EXPECT_NE(h.Row(23).find(" Enter name of file to dump to:  ab/cd"), std::string::npos);
    }
}

std::string ReadWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Pickers, DumpFileNamesTypedAsOnDos) {
    ScratchDir dir;
    std::filesystem::create_directory("lists");
    {
        Harness h("c:\\lists\\out.txt<Enter>");
        Listing out(h.app);
        ASSERT_TRUE(h.Run([&](App& app) { ASSERT_TRUE(OpenListingOutput(app, OutputDestination::kTextFile, out)); }));
        out.Line("first");
        EXPECT_TRUE(out.EndListing());
    }
    EXPECT_EQ(ReadWholeFile("lists/out.txt"), "first\r\n");
    {
        // The existing file is found under the same name: A appends.
        Harness h("c:\\lists\\out.txt<Enter>A");
        Listing out(h.app);
        ASSERT_TRUE(h.Run([&](App& app) { ASSERT_TRUE(OpenListingOutput(app, OutputDestination::kTextFile, out)); }));
        out.Line("second");
        EXPECT_TRUE(out.EndListing());
    }
    EXPECT_EQ(ReadWholeFile("lists/out.txt"), "first\r\nsecond\r\n");
    {
        // A Unix path names the same file; O overwrites it.
        Harness h("lists/out.txt<Enter>O");
        Listing out(h.app);
        ASSERT_TRUE(h.Run([&](App& app) { ASSERT_TRUE(OpenListingOutput(app, OutputDestination::kTextFile, out)); }));
        out.Line("third");
        EXPECT_TRUE(out.EndListing());
    }
    EXPECT_EQ(ReadWholeFile("lists/out.txt"), "third\r\n");
}

TEST(Pickers, EjectPage) {
    Harness h;
    EXPECT_TRUE(EjectPage(h.app));
    EXPECT_EQ(h.printer.printed, "\f");
    h.printer.ready = false;
    EXPECT_FALSE(EjectPage(h.app));
    EXPECT_EQ(h.printer.printed, "\f");
}

// A screen list of `last` players in a window of 21 rows, as the list
// reports drive the pager; returns the first player of each page shown.
std::vector<int> PageStarts(const std::string& keys, int last) {
    Harness h(keys);
    std::vector<int> starts;
    h.Run([&](App& app) {
        SetWindow(app, Rect{2, 3, 79, 23});
        app.scr().ClearWindow();
        int next = 1;
        bool done = false;
        bool page_start = true;
        while (!done) {
            if (next <= last) {
                if (page_start) starts.push_back(next);
                page_start = false;
                app.scr().Write("player " + std::to_string(next) + "\r\n");
                ++next;
            }
            int before = next;
            ScreenPager(app, next, done, last);
            if (app.scr().WhereY() == 1 && app.scr().WhereX() == 1) page_start = true;
            if (next != before) page_start = true;
        }
    });
    return starts;
}

TEST(ScreenPager, PagingKeys) {
    // PgDn through 50 players, then PgUp from the short last page: back 40
    // from the entry after the last one shown.
    EXPECT_EQ(PageStarts("<PgDn><PgDn><PgUp><Esc>", 50), (std::vector<int>{1, 21, 41, 11}));
    // PgUp on the first page, PgDn on the last and letters are ignored.
    EXPECT_EQ(PageStarts("<PgUp>xn<PgDn><PgDn><PgDn><Esc>", 30), (std::vector<int>{1, 21}));
    // PgUp from the second full page shows the first.
    EXPECT_EQ(PageStarts("<PgDn><PgUp><Esc>", 45), (std::vector<int>{1, 21, 1}));
}

}  // namespace
}  // namespace brevanto::testing
