// The command line: reports identical to the interactive dumps, the text and
// web forms of the same figures, the TRF export read back by an independent
// reader, and every refusal with its exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <regex>
#include <sstream>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/invoke.h"
#include "cli/help.h"
#include "cli/html_page.h"
#include "cli/reports.h"
#include "cli/trf_export.h"
#include "files/data_file.h"
#include "files/file_fixtures.h"
#include "files/profile.h"
#include "model/text.h"
#include "platform/files.h"
#include "reports/format.h"
#include "cli/trf_reader.h"
#include "support/nine_player_event.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

namespace event = nine_player_event;

// The nine players' event: round 3 is dumped and saved once paired
// (event.3a), then its results are entered, the event saved (event.3c) and
// its standings (Solkoff and none) and cross table dumped.
std::string EventScript() {
    return std::string(event::kRegister) + event::kRound1 + event::kRound2 + event::kPairRound3 +
           "<S-F8>Tround3.txt<Enter><F3>event.3a<Enter>" + event::kRound3Results +
           "<F3>event.3c<Enter><S-F9>Tfinal.txt<Enter>S<S-F9>Tplain.txt<Enter>N<S-F7>Tcross.txt<Enter><Esc>y";
}

class CommandLine : public InTempDir {
protected:
    void SetUp() override {
        Harness h(EventScript(), 5);
        h.RunProgramToEnd();
        ASSERT_FALSE(ReadFile("event.3c").empty());
    }
    // What the whole program dumps to a text file when the director starts
    // it (swiss.pro read, if there is one), retrieves `data_file` and types
    // `keys` (the report's key, "T", then `answers` after the file name).
    static std::string InteractiveDump(const std::string& data_file, const std::string& keys,
                                       const std::string& answers = "") {
        Harness h("x<F4>" + data_file + "<Enter>" + keys + "Tdump.txt<Enter>" + answers + "<Esc>y");
        h.RunProgramToEnd();
        std::string bytes = ReadFile("dump.txt");
        std::filesystem::remove("dump.txt");
        return bytes;
    }
};

TEST_F(CommandLine, ListingFormatIsTheInteractiveDump) {
    struct Case {
        std::vector<std::string> args;
        const char* dump;
    } cases[] = {
        {{"report", "standings", "event.3c", "--tiebreak", "S", "--format", "listing"}, "final.txt"},
        {{"report", "standings", "event.3c", "--tiebreak", "s", "--format", "listing"}, "final.txt"},
        {{"report", "standings", "event.3c", "--format", "listing"}, "plain.txt"},
        {{"report", "crosstable", "event.3c", "--format", "listing"}, "cross.txt"},
        {{"report", "pairings", "event.3a", "--format", "listing"}, "round3.txt"},
    };
    for (const Case& c : cases) {
        Outcome o = Invoke(c.args);
        EXPECT_EQ(o.code, 0) << c.dump << o.err;
        EXPECT_EQ(o.out, ReadFile(c.dump)) << c.dump;
    }
}

TEST_F(CommandLine, AlphaAndCardsListingsAreTheInteractiveDumps) {
    // The report options' own dialogues on the retrieved file: the list, and
    // cards for all players with the rows typed (above 8, no padding).
    struct Case {
        std::vector<std::string> args;
        const char* data_file;
        const char* keys;
        const char* answers;
    } cases[] = {
        {{"report", "alpha", "event.3a", "--format", "listing"}, "event.3a", "<S-F6>RA", ""},
        {{"report", "alpha", "event.3c", "--format", "listing"}, "event.3c", "<S-F6>RA", ""},
        // The default rows: the three rounds paired.
        {{"report", "cards", "event.3a", "--format", "listing"}, "event.3a", "<S-F6>RG", "A3<Enter>"},
        {{"report", "cards", "event.3c", "--rows", "12", "--format", "listing"}, "event.3c", "<S-F6>RG",
         "A12<Enter>n"},
        {{"report", "cards", "event.3c", "--rows", "0", "--format", "listing"}, "event.3c", "<S-F6>RG", "A0<Enter>"},
    };
    for (const Case& c : cases) {
        const std::string what = c.args[1] + " " + c.data_file + " " + c.answers;
        const std::string dump = InteractiveDump(c.data_file, c.keys, c.answers);
        ASSERT_FALSE(dump.empty()) << what;
        Outcome o = Invoke(c.args);
        EXPECT_EQ(o.code, 0) << what << o.err;
        EXPECT_EQ(o.out, dump) << what;
    }
    // Before round 1 a card still gets one round row.
    auto t = NewTournament();
    AddPlayer(*t, "Ada", 2000);
    AddPlayer(*t, "Bea", 1900);
    ASSERT_EQ(AtomicSave("players.reg", EncodeDataFile(*t)), SaveResult::kSaved);
    Outcome fresh = Invoke({"report", "cards", "players.reg"});
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_EQ(fresh.out, Invoke({"report", "cards", "players.reg", "--rows", "1"}).out);
    EXPECT_NE(fresh.out.find("\u2502 1 \u2502"), std::string::npos) << fresh.out;
    EXPECT_EQ(fresh.out.find("\u2502 2 \u2502"), std::string::npos) << fresh.out;
}

// A profile with a title and time controls, pages of 20 lines ejected with
// form feeds, extra spacing and the cross table sorted by name.
std::string ProfileBytes(const std::string& title, const std::string& time_controls) {
    ProfileSettings settings;
    SetOptionDefaults(settings.options, false);
    settings.options.page_eject = 1;
    settings.options.lines_per_page = 20;
    settings.options.extra_spacing = 1;
    settings.options.cross_table_sort = 1;
    settings.title = title;
    settings.time_controls = time_controls;
    return EncodeProfile(settings);
}

TEST_F(CommandLine, ProfileShapesTheReportsAsInTheInteractiveProgram) {
    // The event saved under a profile: the title and time controls it set
    // are saved with the tournament.
    WriteFile("swiss.pro", ProfileBytes("Spring Open", "G/60;+5"));
    Harness h(std::string(event::kRegister) + event::kRound1 + event::kRound2 + event::kPairRound3 +
              "<F3>cup.3a<Enter><Esc>y");
    h.RunProgramToEnd();
    ASSERT_FALSE(ReadFile("cup.3a").empty());

    TrfFile trf = ReadTrf(Invoke({"export", "trf", "cup.3a"}).out);
    EXPECT_EQ(trf.headers["012"], "SPRING OPEN");  // a profile's text is read in capitals
    EXPECT_EQ(trf.headers["122"], "G/60;+5");
    Outcome text = Invoke({"report", "pairings", "cup.3a"});
    EXPECT_NE(text.out.find("SPRING OPEN"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Time controls : G/60;+5"), std::string::npos) << text.out;
    Outcome page = Invoke({"report", "crosstable", "cup.3a", "--format", "html"});
    EXPECT_NE(page.out.find("<h1>SPRING OPEN</h1>"), std::string::npos);

    // Under another profile, every listing is what the program dumps after
    // F4: that profile's layout, the titles the data file holds.
    WriteFile("swiss.pro", ProfileBytes("Other Title", "G/5"));
    struct Case {
        const char* kind;
        const char* keys;
        const char* answers;
    } cases[] = {
        {"pairings", "<S-F8>", ""},
        {"standings", "<S-F9>", "N"},
        {"crosstable", "<S-F7>", ""},
        {"alpha", "<S-F6>RA", ""},
    };
    for (const Case& c : cases) {
        const std::string dump = InteractiveDump("cup.3a", c.keys, c.answers);
        EXPECT_NE(dump.find('\f'), std::string::npos) << c.kind;  // the profile's page ejection
        EXPECT_EQ(dump.find("OTHER TITLE"), std::string::npos) << c.kind;
        Outcome o = Invoke({"report", c.kind, "cup.3a", "--format", "listing"});
        EXPECT_EQ(o.code, 0) << c.kind << o.err;
        EXPECT_EQ(o.out, dump) << c.kind;
        // The same profile named with --profile from elsewhere.
        std::filesystem::rename("swiss.pro", "other.pro");
        EXPECT_EQ(Invoke({"report", c.kind, "cup.3a", "--format", "listing", "--profile", "other.pro"}).out, dump)
            << c.kind;
        // Without a profile, the default layout.
        EXPECT_NE(Invoke({"report", c.kind, "cup.3a", "--format", "listing"}).out, dump) << c.kind;
        std::filesystem::rename("other.pro", "swiss.pro");
    }
}

TEST_F(CommandLine, ProfileThatCannotBeTakenIsAUsageError) {
    WriteFile("bad.pro", "{ a comment }\r\nLines per page = 2x\r\n");
    WriteFile("kept.txt", "old");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"report", "standings", "event.3c", "--profile", "missing.pro", "-o", "kept.txt"},
         "cannot find the profile missing.pro"},
        {{"export", "trf", "event.3c", "--profile", "."}, "cannot find the profile ."},
        {{"report", "standings", "event.3c", "--profile"}, "--profile needs a value"},
        {{"export", "trf", "event.3c", "--profile", "bad.pro", "-o", "kept.txt"},
         "the profile bad.pro: Error reading profile at line 2."},
        // Before the data file is looked at.
        {{"report", "crosstable", "missing.3c", "--profile", "bad.pro"},
         "the profile bad.pro: Error reading profile at line 2."},
    };
    for (const Case& c : cases) {
        Outcome o = Invoke(c.args);
        EXPECT_EQ(o.code, 2) << c.message << ": " << o.err;
        EXPECT_TRUE(o.out.empty());
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    // A swiss.pro the reader stops on is refused too, rather than a report
    // in the default layout.
    std::filesystem::copy_file("bad.pro", "swiss.pro");
    Outcome o = Invoke({"report", "standings", "event.3c"});
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("the profile swiss.pro: Error reading profile at line 2."), std::string::npos) << o.err;
    EXPECT_EQ(ReadFile("kept.txt"), "old");
}

TEST_F(CommandLine, TeamEventInMidRoundListingsAreTheInteractiveDumps) {
    // A team event with round 3 half entered: a pending board, an adjourned
    // one, a bye given by hand, a withdrawn player, a title.
    ASSERT_EQ(AtomicSave("mid.3a", EncodeDataFile(*MidRoundTournament())), SaveResult::kSaved);
    struct Case {
        std::vector<std::string> args;
        const char* keys;
        const char* answers;
    } cases[] = {
        {{"pairings"}, "<S-F8>", ""},
        {{"standings", "--tiebreak", "M"}, "<S-F9>", "CSM"},
        {{"crosstable"}, "<S-F7>", ""},
        {{"teams"}, "<S-F9>", "T<Enter>"},
        {{"alpha"}, "<S-F6>RA", ""},
        {{"cards"}, "<S-F6>RG", "A3<Enter>"},
    };
    for (const Case& c : cases) {
        const std::string dump = InteractiveDump("mid.3a", c.keys, c.answers);
        ASSERT_FALSE(dump.empty()) << c.args[0];
        // Every heading but the cards' carries the title the file holds.
        if (c.args[0] != "cards") {
            EXPECT_NE(dump.find("Spring Open 2027"), std::string::npos) << c.args[0];
        }
        std::vector<std::string> args{"report", c.args[0], "mid.3a", "--format", "listing"};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        Outcome o = Invoke(args);
        EXPECT_EQ(o.code, 0) << c.args[0] << o.err;
        EXPECT_EQ(o.out, dump) << c.args[0];
    }
}

TEST_F(CommandLine, TextIsTheListingInUtf8WithLineFeeds) {
    // The default format.
    Outcome o = Invoke({"report", "standings", "event.3c", "--tiebreak", "S"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, ListingToText(ReadFile("final.txt")));
    EXPECT_EQ(o.out.find('\r'), std::string::npos);
    EXPECT_NE(o.out.find("  1 Greta...............1600 W  9  W  4  D  2   2.5  4.5\n"), std::string::npos);

    // Code page 437 (a half sign, a box rule), page breaks and line ends.
    EXPECT_EQ(ListingToText("\f\r\n 2 [\xAB] x\r\n\xC4\xC4\r\n\f"), "\n 2 [\u00BD] x\n\u2500\u2500\n");

    // Converted a piece at a time, the same text, wherever the pieces end:
    // a CR LF or a run of CRs across the end of a piece included.
    for (std::string listing : {std::string("\f\r\n 2 [\xAB] x\r\n\xC4\xC4\r\n\f"), std::string("a\r\r\r\nb\r"),
                                std::string("\r\n\r\n\xC4\r"), std::string()}) {
        for (std::size_t slice = 1; slice <= listing.size() + 1; ++slice) {
            std::string pieces;
            EXPECT_TRUE(ListingToTextPieces(listing, [&](std::string_view piece) {
                pieces += piece;
                return true;
            }, slice));
            EXPECT_EQ(pieces, ListingToText(listing)) << slice;
        }
    }
    // A writer that fails ends it.
    int calls = 0;
    EXPECT_FALSE(ListingToTextPieces(std::string(10, 'x'), [&](std::string_view) { return ++calls, false; }, 3));
    EXPECT_EQ(calls, 1);
}

TEST_F(CommandLine, OutputFileHoldsWhatStandardOutputGets) {
    Outcome to_stdout = Invoke({"report", "crosstable", "event.3c"});
    Outcome to_file = Invoke({"report", "crosstable", "event.3c", "-o", "cross.out"});
    ASSERT_EQ(to_file.code, 0) << to_file.err;
    EXPECT_TRUE(to_file.out.empty());
    EXPECT_EQ(ReadFile("cross.out"), to_stdout.out);
}

TEST_F(CommandLine, FifoNamesRefusedWithoutWaiting) {
    ::alarm(60);  // a FIFO opened to read would wait for a writer for ever
    ASSERT_EQ(::mkfifo("pipe.3c", 0644), 0);
    Outcome data = Invoke({"report", "standings", "pipe.3c"});
    EXPECT_EQ(data.code, 1);
    EXPECT_NE(data.err.find("Cannot open pipe.3c."), std::string::npos) << data.err;
    ASSERT_EQ(::mkfifo("swiss.pro", 0644), 0);
    Outcome profile = Invoke({"report", "standings", "event.3c"});
    EXPECT_EQ(profile.code, 2);
    EXPECT_NE(profile.err.find("cannot read the profile swiss.pro"), std::string::npos) << profile.err;
    ::alarm(0);
}

TEST_F(CommandLine, RefusalsAndTheirExitCodes) {
    WriteFile("short.3c", ReadFile("event.3c").substr(0, 700));
    WriteFile("kept.txt", "old");
    auto none = NewTournament();
    ASSERT_EQ(AtomicSave("empty.reg", EncodeDataFile(*none)), SaveResult::kSaved);
    AddPlayer(*none, "Ada", 2000);
    ASSERT_EQ(AtomicSave("players.reg", EncodeDataFile(*none)), SaveResult::kSaved);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{}, 2, "no command"},
        {{"frobnicate"}, 2, "unknown command frobnicate"},
        {{"report"}, 2, "report needs a kind"},
        {{"report", "ratings", "event.3c"}, 2, "unknown report kind ratings"},
        {{"report", "standings"}, 2, "usage: brevanto report"},
        {{"report", "standings", "event.3c", "extra"}, 2, "usage: brevanto report"},
        {{"report", "standings", "event.3c", "--tiebreak", "Q"}, 2, "unknown tie breaks Q (letters of NHMSCAPO"},
        {{"report", "standings", "event.3c", "--tiebreak", "SH"}, 2, "unknown tie breaks SH"},
        {{"report", "standings", "event.3c", "--tiebreak", "S,H,S"}, 2, "unknown tie breaks S,H,S"},
        {{"report", "standings", "event.3c", "--tiebreak", "N,S"}, 2, "unknown tie breaks N,S"},
        {{"report", "standings", "event.3c", "--tiebreak"}, 2, "--tiebreak needs a value"},
        {{"report", "crosstable", "event.3c", "--tiebreak", "S"}, 2, "--tiebreak applies to the standings"},
        {{"report", "standings", "event.3c", "--format", "pdf"}, 2, "unknown format pdf"},
        {{"report", "standings", "event.3c", "--rows", "3"}, 2, "--rows applies to the pairing cards only"},
        {{"report", "cards", "event.3c", "--rows"}, 2, "--rows needs a value"},
        {{"report", "cards", "event.3c", "--rows", "25"}, 2, "round rows from 0 to 24, not 25"},
        {{"report", "cards", "event.3c", "--rows", "-1"}, 2, "round rows from 0 to 24, not -1"},
        {{"report", "cards", "event.3c", "--rows", "3x"}, 2, "round rows from 0 to 24, not 3x"},
        {{"report", "cards", "event.3c", "--tiebreak", "S"}, 2, "--tiebreak applies to the standings"},
        {{"report", "cards", "event.3c", "--format", "html"}, 2, "the cards report has no html form"},
        {{"report", "standings", "event.3c", "--verbose"}, 2, "unknown option --verbose"},
        {{"export", "csv", "event.3c"}, 2, "unknown export format csv"},
        {{"export", "trf"}, 2, "usage: brevanto export trf"},
        {{"export", "trf", "event.3c", "--rounds", "2"}, 2, "--rounds takes the number of rounds, 3 to 14 here, not 2"},
        {{"export", "trf", "event.3c", "--rounds", "15"}, 2, "--rounds takes the number of rounds, 3 to 14 here, not 15"},
        {{"export", "trf", "event.3c", "--rounds", "x"}, 2, "not x"},
        {{"export", "trf", "event.3c", "--rounds"}, 2, "--rounds needs a value"},
        {{"report", "standings", "event.3c", "--rounds", "5"}, 2, "unknown option --rounds"},
        {{"export", "trf", "event.3c", "--format", "html"}, 2, "unknown option --format"},
        {{"--version", "x"}, 2, "--version takes nothing"},
        {{"report", "standings", "event.3c", "-o", "./event.3c"}, 2, "the output ./event.3c is the data file itself"},
        {{"export", "trf", "event.3c", "-o", "event.3c"}, 2, "the output event.3c is the data file itself"},
        // The data file: retrieve's own reasons.
        {{"report", "standings", "missing.3c"}, 1, "Cannot find missing.3c."},
        {{"report", "standings", "."}, 1, "Cannot open .."},  // a folder is there, and is no file
        {{"export", "trf", "short.3c"}, 1, ReadErrorMessage(ReadStatus::kStateError)},
        // Nothing to show, and an output that cannot be written.
        {{"report", "teams", "event.3c", "-o", "kept.txt"}, 1, "Not a team tournament."},
        {{"report", "alpha", "players.reg", "-o", "kept.txt"}, 1, "No data to show."},
        {{"report", "alpha", "players.reg", "--format", "html"}, 1, "No data to show."},
        {{"report", "cards", "empty.reg", "-o", "kept.txt"}, 1, "No players registered."},
        {{"report", "standings", "event.3c", "-o", "no/such/dir/x.txt"}, 1, "cannot write no/such/dir/x.txt"},
        {{"export", "trf", "event.3c", "-o", "."}, 1, "cannot write ."},
    };
    for (const Case& c : cases) {
        Outcome o = Invoke(c.args);
        std::string what = c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(o.code, c.code) << what << ": " << o.err;
        EXPECT_TRUE(o.out.empty()) << what;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << what << ": " << o.err;
        // One line, naming the program.
        EXPECT_EQ(o.err.rfind("brevanto: ", 0), 0u) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    EXPECT_EQ(ReadFile("kept.txt"), "old");
    EXPECT_EQ(DecodeDataFile(ReadFile("event.3c"), *NewTournament()).status, ReadStatus::kOk);
    EXPECT_FALSE(std::filesystem::exists("no"));
    // Nothing but the files this test made (no temporary left behind).
    EXPECT_EQ(EntryCount(), 10);
}

// The cells of each table row of a page, tags dropped.
std::vector<std::vector<std::string>> TableRows(const std::string& html) {
    std::vector<std::vector<std::string>> rows;
    std::regex row_re("<tr>(.*?)</tr>"), cell_re("<t[dh][^>]*>(.*?)</t[dh]>"), tag_re("<[^>]*>");
    for (auto r = std::sregex_iterator(html.begin(), html.end(), row_re); r != std::sregex_iterator(); ++r) {
        std::string inner = (*r)[1];
        std::vector<std::string> cells;
        for (auto c = std::sregex_iterator(inner.begin(), inner.end(), cell_re); c != std::sregex_iterator(); ++c)
            cells.push_back(std::regex_replace((*c)[1].str(), tag_re, " "));
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(CommandLine, PageShowsTheListingsFigures) {
    Outcome o = Invoke({"report", "standings", "event.3c", "--tiebreak", "S", "--format", "html"});
    ASSERT_EQ(o.code, 0) << o.err;
    const std::string& html = o.out;
    // Self-contained, printable, with header cells.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    for (const char* outside : {"<script", "src=", "href=", "url(", "@import"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;

    auto rows = TableRows(html);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"No.", "Name", "Rating", "Rd 1", "Rd 2", "Rd 3", "Total", "Solkoff"}));
    // Every player line of the interactive dump, field by field.
    std::istringstream listing(ReadFile("final.txt"));
    std::regex line_re(R"(^ *(\d+) (\w+)\.*(\d+|unr\.) (.)(...)  (.)(...)  (.)(...)  +([\d.]+) +([\d.]+)\r$)");
    std::string line;
    std::size_t matched = 0;
    auto cell = [](std::string code, std::string rest) {
        rest.erase(0, rest.find_first_not_of(' '));
        return code + (rest == "---" ? "---" : " " + rest);
    };
    while (std::getline(listing, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, line_re)) continue;
        ++matched;
        ASSERT_LT(matched, rows.size());
        EXPECT_EQ(rows[matched], (std::vector<std::string>{m[1], m[2], m[3], cell(m[4], m[5]), cell(m[6], m[7]),
                                                           cell(m[8], m[9]), m[10], m[11]}))
            << line;
    }
    EXPECT_EQ(matched, 9u);
}

// The player lines of a three-round standings listing: name -> the texts
// after the round cells (the total, then each tie-break column), in order.
std::vector<std::pair<std::string, std::vector<std::string>>> StandingsFigures(const std::string& listing) {
    std::vector<std::pair<std::string, std::vector<std::string>>> players;
    std::istringstream in(listing);
    std::string line;
    const std::regex player_re(R"(^ *\d+ \w+\.+(\d+|unr\.) .*\r?$)");
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!std::regex_match(line, player_re)) continue;
        std::string name = line.substr(4, 20);
        name.erase(name.find_first_of(". "));
        std::vector<std::string> figures;
        for (std::size_t at = 29 + 3 * 6; at < line.size(); at += 5) figures.push_back(line.substr(at, 4));
        players.emplace_back(name, figures);
    }
    return players;
}

TEST_F(CommandLine, TieBreakChainSortsByEachMethodInTurn) {
    Outcome o = Invoke({"report", "standings", "event.3c", "--tiebreak", "m,S,C,O", "--format", "listing"});
    ASSERT_EQ(o.code, 0) << o.err;
    std::vector<std::string> lines;
    std::istringstream in(o.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The dump's heading with the chain named under it, one column a method.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[4], Centered("Standings : event") + "\r");
    // Too long to centre, so written whole.
    EXPECT_EQ(lines[5], "Tie breaks: Modified median, Solkoff, Cumulative scores, Opposition cumulative scores\r");
    EXPECT_EQ(lines[6], "\r");
    EXPECT_EQ(lines[8], "    Name                rtng rd 1  rd 2  rd 3   TOT    M    S    C    O\r");

    // Each column holds what that method alone lists for the player.
    auto chain = StandingsFigures(o.out);
    ASSERT_EQ(chain.size(), 9u);
    const std::string methods = "MSCO";
    for (std::size_t i = 0; i < methods.size(); ++i) {
        Outcome single = Invoke({"report", "standings", "event.3c", "--tiebreak", std::string(1, methods[i]),
                                 "--format", "listing"});
        ASSERT_EQ(single.code, 0) << single.err;
        std::map<std::string, std::string> alone;
        for (const auto& [name, figures] : StandingsFigures(single.out)) alone[name] = figures.at(1);
        for (const auto& [name, figures] : chain) {
            ASSERT_EQ(figures.size(), 5u) << name;
            EXPECT_EQ(figures[i + 1], alone.at(name)) << methods[i] << " " << name;
        }
    }
    // Sorted by the total, then each column in turn.
    for (std::size_t k = 1; k < chain.size(); ++k) {
        std::vector<double> before, after;
        for (const std::string& f : chain[k - 1].second) before.push_back(std::stod(f));
        for (const std::string& f : chain[k].second) after.push_back(std::stod(f));
        EXPECT_GE(before, after) << chain[k - 1].first << " before " << chain[k].first;
    }
    // Felix and Hugo have 2.5 points and 4.5 cumulative each: cumulative
    // alone leaves them in rank order, Solkoff next puts Hugo (3.5) first,
    // and the short line is centred.
    auto first_three = [](const std::string& listing) {
        std::vector<std::string> v;
        for (const auto& [name, figures] : StandingsFigures(listing))
            if (v.size() < 3) v.push_back(name);
        return v;
    };
    Outcome c_alone = Invoke({"report", "standings", "event.3c", "--tiebreak", "C", "--format", "listing"});
    Outcome c_then_s = Invoke({"report", "standings", "event.3c", "--tiebreak", "C,S", "--format", "listing"});
    EXPECT_EQ(first_three(c_alone.out), (std::vector<std::string>{"Greta", "Felix", "Hugo"}));
    EXPECT_EQ(first_three(c_then_s.out), (std::vector<std::string>{"Greta", "Hugo", "Felix"}));
    EXPECT_NE(c_then_s.out.find("\r\n" + Centered("Tie breaks: Cumulative scores, Solkoff") + "\r\n"), std::string::npos);

    // The text form is the same listing; the page has the same columns and
    // says after which round it is.
    Outcome text = Invoke({"report", "standings", "event.3c", "--tiebreak", "M,S,C,O"});
    EXPECT_EQ(text.out, ListingToText(o.out));
    Outcome html = Invoke({"report", "standings", "event.3c", "--tiebreak", "M,S,C,O", "--format", "html"});
    ASSERT_EQ(html.code, 0) << html.err;
    EXPECT_NE(html.out.find("<p>after round 3</p>\n<p>Tie breaks: Modified median, Solkoff, Cumulative scores, "
                            "Opposition cumulative scores</p>\n"),
              std::string::npos);
    EXPECT_NE(Invoke({"report", "crosstable", "event.3c", "--format", "html"}).out.find("<p>after round 3</p>"),
              std::string::npos);
    auto rows = TableRows(html.out);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"No.", "Name", "Rating", "Rd 1", "Rd 2", "Rd 3", "Total",
                                                 "Modified median", "Solkoff", "Cumulative scores",
                                                 "Opposition cumulative scores"}));
    for (std::size_t k = 0; k < chain.size(); ++k) {
        EXPECT_EQ(rows[k + 1][1], chain[k].first);
        for (std::size_t i = 0; i < 5; ++i) {
            std::string figure = chain[k].second[i];
            figure.erase(0, figure.find_first_not_of(' '));
            EXPECT_EQ(rows[k + 1][6 + i], figure) << chain[k].first;
        }
    }
}

TEST_F(CommandLine, PageEscapesNamesAndTitles) {
    auto t = NewTournament();
    t->tournament_title = "Rock & <Roll> Open";
    AddPlayer(*t, "<b>O'Neil & Co</b>", 1800);
    AddPlayer(*t, "M\x81ller \"Kid\"", 1700);  // CP437 u-umlaut
    ASSERT_EQ(AtomicSave("names.reg", EncodeDataFile(*t)), SaveResult::kSaved);
    for (const char* kind : {"standings", "crosstable"}) {
        Outcome o = Invoke({"report", kind, "names.reg", "--format", "html"});
        ASSERT_EQ(o.code, 0) << o.err;
        EXPECT_NE(o.out.find("&lt;b&gt;O&#39;Neil &amp; Co&lt;/b&gt;"), std::string::npos) << kind;
        EXPECT_NE(o.out.find("M\u00FCller &quot;Kid&quot;"), std::string::npos) << kind;
        EXPECT_NE(o.out.find("<h1>Rock &amp; &lt;Roll&gt; Open</h1>"), std::string::npos) << kind;
        EXPECT_EQ(o.out.find("<b>"), std::string::npos) << kind;
    }
}

// The one-pass escaping: entities at either end and side by side, runs of
// CP437 letters and glyphs converted between them, and text that needs
// nothing; bytes taken as they are keep their high bytes.
TEST(HtmlText, EscapesAndConvertsInOnePass) {
    struct Case {
        std::string_view in, cp437, bytes;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Plain name, 2100", "Plain name, 2100", "Plain name, 2100"},
        {"&<>\"'", "&amp;&lt;&gt;&quot;&#39;", "&amp;&lt;&gt;&quot;&#39;"},
        {"<start", "&lt;start", "&lt;start"},
        {"end>", "end&gt;", "end&gt;"},
        {"M\x81ller & \x94\x84", "M\u00FCller &amp; \u00F6\u00E4", "M\x81ller &amp; \x94\x84"},
        {"\x81&\x81", "\u00FC&amp;\u00FC", "\x81&amp;\x81"},
        {"a\tb\x01" "c\x7f", "a\tb\u263A" "c\u2302", "a\tb\x01" "c\x7f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlText(c.in), c.cp437) << c.in;
        EXPECT_EQ(HtmlEscaped(c.in), c.bytes) << c.in;
        std::string out = "<td>";
        AppendHtmlText(out, c.in);
        EXPECT_EQ(out, "<td>" + std::string(c.cp437)) << c.in;
    }
}

// A listing's cell on a page: trimmed, inner runs of blanks made one, and
// escaped and converted like any text.
TEST(HtmlText, CellTextTrimsAndCollapsesBlanks) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"      ", ""},
        {"W466  ", "W466"},
        {"W  9  ", "W 9"},
        {" 3.0  ", "3.0"},
        {"F10.0 ", "F10.0"},
        {"  a   b c  ", "a b c"},
        {"\x81  &  <", "\u00FC &amp; &lt;"},
        {"AB\x94 ", "AB\u00F6"},
    };
    for (const auto& [in, shown] : cases) {
        std::string out = "<td>";
        AppendCellText(out, in);
        EXPECT_EQ(out, "<td>" + std::string(shown)) << in;
    }
}

TEST_F(CommandLine, PairingsPageHasEveryBoardOfTheListing) {
    Outcome o = Invoke({"report", "pairings", "event.3a", "--format", "html"});
    ASSERT_EQ(o.code, 0) << o.err;
    auto rows = TableRows(o.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Board", "White", "Result", "Black"}));
    std::istringstream listing(ReadFile("round3.txt"));
    std::regex game(R"(^ +(\d+) \[ \] (\w+) +(\d+) \[ \] (\w+) +(\d+)\r$)");
    std::regex bye(R"(^ +(\d+) \[(.)\] (\w+) +bye +\r$)");
    std::vector<std::vector<std::string>> expected{rows[0]};
    for (std::string line; std::getline(listing, line);) {
        std::smatch m;
        if (std::regex_match(line, m, game))
            expected.push_back({m[5], m[1].str() + " " + m[2].str(), "", m[3].str() + " " + m[4].str()});
        else if (std::regex_match(line, m, bye))
            expected.push_back({"", m[1].str() + " " + m[3].str(), m[2], "bye"});  // the bye's point
    }
    EXPECT_EQ(expected.size(), 6u);  // four games and a bye
    EXPECT_EQ(rows, expected);
}

TEST_F(CommandLine, AlphaPageHasEveryLineOfTheListing) {
    Outcome page = Invoke({"report", "alpha", "event.3a", "--format", "html"});
    ASSERT_EQ(page.code, 0) << page.err;
    EXPECT_NE(page.out.find("Alphabetical Pairings List for round 3"), std::string::npos);
    std::vector<std::vector<std::string>> expected{{"No.", "Name", "Color", "Board", "Opponent"}};
    std::istringstream listing(Invoke({"report", "alpha", "event.3a"}).out);
    std::regex line_re(R"(^ *(\d+)  (\w+)\.+  ([WB-])   +(\d+|-)   (.+)$)");
    for (std::string line; std::getline(listing, line);) {
        std::smatch m;
        if (std::regex_match(line, m, line_re)) expected.push_back({m[1], m[2], m[3], m[4], m[5]});
    }
    EXPECT_EQ(expected.size(), 10u);  // every player
    EXPECT_EQ(TableRows(page.out), expected);
}

TEST_F(CommandLine, TeamEventReports) {
    auto t = NewTournament();
    t->team_tournament = 1;
    // Before round 1 the table keeps rank order, so each team is together.
    AddPlayer(*t, "Ada", 2000, "NOR");
    AddPlayer(*t, "Bea", 1900, "NOR");
    AddPlayer(*t, "Cid", 1800, "EST");
    ASSERT_EQ(AtomicSave("teams.reg", EncodeDataFile(*t)), SaveResult::kSaved);

    Outcome text = Invoke({"report", "teams", "teams.reg"});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("Place    Team    Score\n  1       NOR      0.0\n  2       EST      0.0\n"),
              std::string::npos)
        << text.out;
    Outcome page = Invoke({"report", "teams", "teams.reg", "--format", "html"});
    ASSERT_EQ(page.code, 0) << page.err;
    EXPECT_EQ(TableRows(page.out), (std::vector<std::vector<std::string>>{
                                       {"Place", "Team", "Score"}, {"1", "NOR", "0.0"}, {"2", "EST", "0.0"}}));
    Outcome standings = Invoke({"report", "standings", "teams.reg", "--format", "html"});
    ASSERT_EQ(standings.code, 0) << standings.err;
    EXPECT_EQ(TableRows(standings.out)[0], (std::vector<std::string>{"No.", "Name", "Team"}));
}

TEST_F(CommandLine, TrfIsReadBackColumnByColumn) {
    Outcome o = Invoke({"export", "trf", "event.3c"});
    ASSERT_EQ(o.code, 0) << o.err;
    TrfFile trf = ReadTrf(o.out);
    EXPECT_TRUE(trf.errors.empty()) << ::testing::PrintToString(trf.errors);
    EXPECT_EQ(trf.headers["012"], "event");
    EXPECT_EQ(trf.headers["062"], "9");
    EXPECT_EQ(trf.headers["072"], "7");  // Elena's estimate and Ivan are not rated
    EXPECT_EQ(trf.headers["092"], "Swiss system, US Chess rules");
    EXPECT_EQ(trf.headers.count("122"), 0u);  // no time controls were set
    EXPECT_EQ(trf.headers["XXR"], "4");       // three rounds paired
    EXPECT_EQ(ReadTrf(Invoke({"export", "trf", "event.3c", "--rounds", "7"}).out).headers["XXR"], "7");
    ASSERT_EQ(trf.players.size(), 9u);

    // Places and points are those of the standings without tie breaks.
    std::map<std::string, std::pair<int, std::string>> standings;
    std::istringstream plain(ReadFile("plain.txt"));
    std::regex line_re(R"(^ *(\d+) (\w+)\..* ([ \d]\d\.\d)\r$)");
    for (std::string line; std::getline(plain, line);) {
        std::smatch m;
        if (std::regex_match(line, m, line_re)) standings[m[2]] = {std::stoi(m[1]), m[3]};
    }
    ASSERT_EQ(standings.size(), 9u);

    const char* names[] = {"Anna", "Boris", "Clara", "Dmitri", "Elena", "Felix", "Greta", "Hugo", "Ivan"};
    for (std::size_t i = 0; i < 9; ++i) {
        const TrfPlayer& p = trf.players[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(p.start_rank, static_cast<int>(i) + 1);
        EXPECT_EQ(p.name, names[i]);
        EXPECT_EQ(p.rating.has_value(), p.name != "Elena" && p.name != "Ivan");
        EXPECT_EQ(p.rank, standings[p.name].first);
        EXPECT_EQ(p.points, standings[p.name].second);
        ASSERT_EQ(p.rounds.size(), 3u);
        int halves = 0;
        for (std::size_t r = 0; r < 3; ++r) {
            const TrfRound& g = p.rounds[r];
            halves += g.result == '1' || g.result == 'F' ? 2 : g.result == '=' ? 1 : 0;
            if (g.opponent == 0) {
                EXPECT_EQ(g.colour, '-');
                EXPECT_EQ(g.result, 'F');  // the full-point bye of each round
                continue;
            }
            // The opponent's block of that round names this player back, with
            // the other colour and the other side of the result.
            const TrfRound& back = trf.players[static_cast<std::size_t>(g.opponent - 1)].rounds[r];
            EXPECT_EQ(back.opponent, p.start_rank);
            EXPECT_EQ(back.colour, g.colour == 'w' ? 'b' : 'w');
            EXPECT_EQ(back.result, g.result == '1' ? '0' : g.result == '0' ? '1' : '=');
        }
        EXPECT_EQ(FormatHalves(halves, 4, 1), p.points);
    }
    EXPECT_EQ(trf.players[6].rating, 1600);
}

TEST(TrfExport, EveryResultCodeAndTheNameColumns) {
    auto t = NewTournament();
    AddPlayer(*t, "M\x81ller", 2000);  // UTF-8 in the file: 7 bytes
    AddPlayer(*t, "Berg", 1900);
    AddPlayer(*t, "Cruz", -1800);  // an estimate: no rating column
    AddPlayer(*t, "Dahl", 0);
    t->tournament_title = "Club Cup";
    t->time_controls = "G/90;+30";
    t->current_round = t->rounds_complete = 2;
    auto set = [&](int p, int r, int opp, int colour, int points, char code) {
        RoundEntry& e = t->P(p).rounds[r];
        e.opponent = static_cast<std::int16_t>(opp);
        e.color = static_cast<std::int16_t>(colour);
        e.points = static_cast<std::int16_t>(points);
        e.result_code = code;
        t->P(p).score_after_round[r] = static_cast<std::int16_t>(t->P(p).score_after_round[r - 1] + points);
        t->P(p).score = t->P(p).score_after_round[r];
    };
    // Round 1: a forfeit and a draw marked as forfeited; round 2: a half-point
    // bye, a round not played, and a played game.
    set(1, 1, 2, 1, 2, 'X');
    set(2, 1, 1, -1, 0, 'F');
    set(3, 1, 4, 1, 1, 'Z');
    set(4, 1, 3, -1, 1, 'Z');
    set(1, 2, 0, 0, 1, 'H');
    set(2, 2, 0, 0, 0, 'U');
    set(3, 2, 4, -1, 2, 'W');
    set(4, 2, 3, 1, 0, 'L');
    TrfFile trf = ReadTrf(ExportTrf(*t, DefaultTrfRounds(*t)));
    EXPECT_TRUE(trf.errors.empty()) << ::testing::PrintToString(trf.errors);
    EXPECT_EQ(trf.headers["012"], "Club Cup");
    EXPECT_EQ(trf.headers["XXR"], "3");  // two rounds paired, one more to come
    EXPECT_EQ(trf.headers["072"], "2");
    EXPECT_EQ(trf.headers["122"], "G/90;+30");
    ASSERT_EQ(trf.players.size(), 4u);
    EXPECT_EQ(trf.players[0].name, "M\u00FCller");
    EXPECT_EQ(trf.players[0].rating, 2000);
    EXPECT_FALSE(trf.players[2].rating.has_value());
    EXPECT_FALSE(trf.players[3].rating.has_value());
    auto block = [&](int p, int r) {
        const TrfRound& g = trf.players[static_cast<std::size_t>(p - 1)].rounds[static_cast<std::size_t>(r - 1)];
        return std::to_string(g.opponent) + g.colour + g.result;
    };
    EXPECT_EQ(block(1, 1), "2w+");
    EXPECT_EQ(block(2, 1), "1b-");
    EXPECT_EQ(block(3, 1), "4wD");
    EXPECT_EQ(block(4, 1), "3bD");
    EXPECT_EQ(block(1, 2), "0-H");
    EXPECT_EQ(block(2, 2), "0-Z");
    EXPECT_EQ(block(3, 2), "4b1");
    EXPECT_EQ(block(4, 2), "3w0");
    EXPECT_EQ(trf.players[0].points, " 1.5");
    EXPECT_EQ(trf.players[2].points, " 1.5");
    // Places without tie breaks: 1.5 Müller (2000) before 1.5 Cruz, then Dahl, Berg.
    EXPECT_EQ(trf.players[0].rank, 1);
    EXPECT_EQ(trf.players[2].rank, 2);
}

// Every letter beyond ASCII that code page 437 has, in three names: each
// takes two or three bytes in UTF-8 and one column, so the rating and the
// rounds after the name stay in their columns. A withdrawn player has the
// next round marked as a known absence.
TEST(TrfExport, ColumnsCountCharactersAndAWithdrawnPlayerIsNotPaired) {
    auto t = NewTournament();
    AddPlayer(*t, "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93", 2000);
    AddPlayer(*t, "\x94\x95\x96\x97\x98\x99\x9A\x9F\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xE0\xE1\xE2\xE3", 1900);
    AddPlayer(*t, "\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xED\xEE\xFC, Ana", 1800);
    AddPlayer(*t, "N\xA3\xA4""ez, Ana", 1700);
    t->current_round = t->rounds_complete = 1;
    auto game = [&](int w, int b, char wc, char bc, int wp) {
        RoundEntry& ew = t->P(w).rounds[1];
        RoundEntry& eb = t->P(b).rounds[1];
        ew = RoundEntry{};
        ew.opponent = static_cast<std::int16_t>(b);
        ew.color = 1;
        ew.result_code = wc;
        ew.points = static_cast<std::int16_t>(wp);
        eb.opponent = static_cast<std::int16_t>(w);
        eb.color = -1;
        eb.result_code = bc;
        eb.points = static_cast<std::int16_t>(2 - wp);
        t->P(w).score = t->P(w).score_after_round[1] = ew.points;
        t->P(b).score = t->P(b).score_after_round[1] = eb.points;
    };
    game(1, 3, 'W', 'L', 2);
    game(4, 2, 'D', 'D', 1);
    t->P(2).withdrawn = 1;
    ++t->withdraw_count;

    TrfFile trf = ReadTrf(ExportTrf(*t, DefaultTrfRounds(*t)));
    EXPECT_TRUE(trf.errors.empty()) << ::testing::PrintToString(trf.errors);
    EXPECT_EQ(trf.headers["XXR"], "2");
    ASSERT_EQ(trf.players.size(), 4u);
    const char* names[] = {"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC"
                           "\u00C4\u00C5\u00C9\u00E6\u00C6\u00F4",
                           "\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u0192\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1"
                           "\u00AA\u00BA\u03B1\u00DF\u0393\u03C0",
                           "\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u03C6\u03B5\u207F, Ana",
                           "N\u00FA\u00F1ez, Ana"};
    const int ratings[] = {2000, 1900, 1800, 1700};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(trf.players[i].name, names[i]);
        EXPECT_EQ(trf.players[i].rating, ratings[i]);
    }
    EXPECT_EQ(trf.players[0].points, " 1.0");
    ASSERT_EQ(trf.players[0].rounds.size(), 1u);
    EXPECT_EQ(trf.players[0].rounds[0].opponent, 3);
    EXPECT_EQ(trf.players[0].rounds[0].result, '1');
    // Round 2: the withdrawn player (rank 2) is a zero-point bye; the others
    // have no entry yet, which is what a peer engine pairs.
    ASSERT_EQ(trf.players[1].rounds.size(), 2u);
    EXPECT_EQ(trf.players[1].rounds[0].result, '=');
    EXPECT_EQ(trf.players[1].rounds[1].opponent, 0);
    EXPECT_EQ(trf.players[1].rounds[1].colour, '-');
    EXPECT_EQ(trf.players[1].rounds[1].result, 'Z');
    for (std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(trf.players[i].rounds.size(), 1u) << i;

    // With every round of the event played there is no next round to mark.
    TrfFile last = ReadTrf(ExportTrf(*t, 1));
    EXPECT_EQ(last.headers["XXR"], "1");
    EXPECT_EQ(last.players[1].rounds.size(), 1u);
}

TEST(TrfExport, ResultLetters) {
    auto t = NewTournament();
    struct Case {
        char code, letter, blitz_letter;
    } cases[] = {
        {'W', '1', '='}, {'D', '=', '0'}, {'L', '0', '0'}, {'&', ' ', '1'}, {'$', ' ', '1'}, {'X', '+', '+'},
        {'F', '-', '-'}, {'Z', 'D', 'D'}, {'B', 'F', 'F'}, {'H', 'H', 'H'}, {'U', 'Z', 'Z'}, {' ', ' ', ' '},
    };
    for (const Case& c : cases) {
        t->double_blitz = 0;
        EXPECT_EQ(TrfResult(*t, c.code), c.letter) << c.code;
        t->double_blitz = 1;
        EXPECT_EQ(TrfResult(*t, c.code), c.blitz_letter) << c.code;
    }
}

TEST(CommandLineHelp, NamesEveryModeOptionAndSetting) {
    Outcome help = Invoke({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const ReportKind& kind : ReportKinds()) EXPECT_NE(help.out.find(kind.name), std::string::npos) << kind.name;
    for (const char* word : {"export trf", "--tiebreak", "--rows N", "--rounds N", "--format listing", "--format text", "--format html", "-o FILE",
                             "--keys", "--profile", "BREVANTO_PRINTER", "swiss.pro", "brevintr.doc", "Exit codes"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // The data-file names it gives are the ones the save offers: the round's
    // letter upper case, since names are case-sensitive.
    EXPECT_NE(help.out.find("open.3C"), std::string::npos);
    EXPECT_FALSE(std::regex_search(help.out, std::regex(R"(\.\d{1,2}[ac]\b)"))) << help.out;
    Outcome version = Invoke({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("brevanto \\d+\\.\\d+\\.\\d+\n"))) << version.out;
}

// The help and the man page are written from the tables that parse: every
// option of every mode is in both, and the man page the build wrote holds
// the very sections the tables give.
TEST(CommandLineHelp, HelpAndManPageComeFromTheParsingTables) {
    const std::string help = HelpText();
    const std::string man = ManOptions();
    std::vector<const Command*> modes{&InteractiveMode()};
    for (const Command* command : Commands()) modes.push_back(command);
    for (const Command* mode : modes) {
        EXPECT_NE(help.find(UsageLine(*mode).substr(0, 20)), std::string::npos) << mode->name;
        for (const Option* option : mode->options) {
            EXPECT_NE(help.find("  " + std::string(option->name) + " "), std::string::npos) << option->name;
            std::string roff;
            for (char c : option->name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(man.find(roff), std::string::npos) << option->name;
        }
    }
    std::string page;
    ASSERT_TRUE(ReadFileBytes((std::filesystem::path(BREVANTO_BINARY).parent_path() / "brevanto.1").string(),
                              1 << 20, page));
    for (const std::string& section : {ManSynopsis(), ManModes(), ManOptions()})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    EXPECT_EQ(page.find("generated:"), std::string::npos);
}

// The interactive program's options go through the same parser as the
// commands' and refuse what it refuses.
TEST(InteractiveProgram, OptionsGoThroughTheSameParser) {
    std::ostringstream quiet;
    std::optional<ProgramOptions> o =
        ParseProgramOptions({"--keys", "-", "--screen-out", "s.txt", "--seed", "42", "--attr-out", "a.txt"}, quiet);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->keys, "-");
    EXPECT_EQ(o->screen_out, "s.txt");
    EXPECT_EQ(o->attr_out, "a.txt");
    EXPECT_TRUE(o->seeded);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_TRUE(o->profile.empty());
    o = ParseProgramOptions({}, quiet);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->seeded);
    EXPECT_TRUE(quiet.str().empty());

    ScratchDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--keys"}, "--keys needs a value"},
        {{"--seed", "x"}, "--seed takes a number, not x"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"frobnicate"}, "unknown command frobnicate"},
        {{"--profile", "missing.pro"}, "cannot find the profile missing.pro"},
        {{"--profile", ""}, "the profile file name is empty"},
        {{"--tiebreak", "S"}, "unknown option --tiebreak"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_FALSE(ParseProgramOptions(c.args, err)) << c.message;
        EXPECT_EQ(err.str(), "brevanto: " + std::string(c.message) + " (brevanto --help)\n");
    }
}

}  // namespace
}  // namespace brevanto::testing
