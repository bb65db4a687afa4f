// The introduction viewer: paging in both of its modes, the text it is
// given in bad shapes, where it is looked for; and the shipped text itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

#include "introduction/introduction.h"
#include "platform/files.h"
#include "shell/main_menu.h"
#include "standings/tie_breaks.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

std::string Footer(int page, bool paged) {
    std::string s = "  ---Page " + std::to_string(page) + (paged ? "---          PgUp/PgDn" : "---            PgUp/PgDn") +
                    "   Home = Top   End = Bottom   ESC = Quit";
    return s + std::string(80 - s.size(), ' ');
}

std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

// `count` numbered lines of `width` characters ("0001xxxx..."), LF ends.
std::string NumberedText(int count, int width) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        char number[12];  // room for any int, so the call cannot truncate
        std::snprintf(number, sizeof number, "%04d", i);
        text += std::string(number) + std::string(static_cast<std::size_t>(width - 4), 'x') + "\n";
    }
    return text;
}

class Introduction : public InTempDir {
protected:
    // Runs the viewer on ./brevintr.doc with `keys` (a <snap> before each
    // key to look at) in a fresh harness; returns the snapshots.
    std::vector<std::string> View(const std::string& keys) {
        h = std::make_unique<Harness>(keys);
        EXPECT_TRUE(h->Run([](App& app) { ShowIntroduction(app, {"brevintr.doc"}); }));
        return h->Snapshots();
    }
    const Tournament& t() const { return *h->tournament; }
    static std::string Row(const std::string& snap, int row) {
        std::istringstream in(snap);
        std::string line;
        for (int r = 1; r <= row; ++r) std::getline(in, line);
        return line;
    }
    std::unique_ptr<Harness> h;
};

TEST_F(Introduction, PagesOfAShortText) {
    // 30 lines: page 1 holds 1-24, page 2 25-30, pages 3 to 21 are empty;
    // End goes to page 2, the last with text.
    WriteFile("brevintr.doc", NumberedText(30, 10));
    auto s = View("<snap><PgDn><snap><End><snap><PgUp><snap><PgUp><snap><Enter><snap><End><PgDn><snap>x<F3><Esc>");
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(Row(s[0], 1), Padded("0001xxxxxx"));
    EXPECT_EQ(Row(s[0], 24), Padded("0024xxxxxx"));
    EXPECT_EQ(Row(s[0], 25), Footer(1, false));
    EXPECT_EQ(Row(s[1], 1), Padded("0025xxxxxx"));
    EXPECT_EQ(Row(s[1], 6), Padded("0030xxxxxx"));
    EXPECT_EQ(Row(s[1], 7), Padded(""));
    EXPECT_EQ(s[2], s[1]);                               // End: page 2
    EXPECT_EQ(s[3], s[0]);                               // PgUp
    EXPECT_EQ(Row(s[4], 1), Padded(""));                 // PgUp on page 1: page 21
    EXPECT_EQ(Row(s[4], 25), Footer(21, false));
    EXPECT_EQ(s[5], s[0]);                               // Enter is PgDn, 21 wraps to 1
    EXPECT_EQ(Row(s[6], 25), Footer(3, false));          // PgDn after End: the empty page 3
    EXPECT_EQ(h->ScreenText(), s[6]);                     // other keys change nothing
    EXPECT_EQ(t().message_line, "");

    // Read page by page (30 lines of 2000 characters are too big for the
    // memory the text may take), End goes to the same page 2.
    WriteFile("brevintr.doc", NumberedText(30, 2000));
    s = View("<End><snap><PgUp><snap><End><snap><Esc>");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(Row(s[0], 25), Footer(2, true));
    EXPECT_EQ(Row(s[0], 1).substr(0, 4), "0025");
    EXPECT_EQ(Row(s[1], 1).substr(0, 4), "0001");
    EXPECT_EQ(s[2], s[0]);
}

TEST_F(Introduction, BothModesShowTheSamePages) {
    // 504 lines of 79 characters and LF fill the 40320 bytes of the text in
    // memory exactly; one more line makes the file too big for it, and the
    // viewer reads it page by page. Line 505 is never shown.
    const std::string keys = "<snap><PgDn><snap><End><snap><PgUp><snap><Home><snap><PgUp><snap><PgDn><snap><Esc>";
    for (bool paged : {false, true}) {
        WriteFile("brevintr.doc", NumberedText(paged ? 505 : 504, 79));
        auto s = View(keys);
        ASSERT_EQ(s.size(), 7u);
        const int first_line[] = {1, 25, 481, 457, 1, 481, 1};
        const int page[] = {1, 2, 21, 20, 1, 21, 1};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(Row(s[static_cast<std::size_t>(i)], 1).substr(0, 4), std::to_string(10000 + first_line[i]).substr(1))
                << "paged " << paged << " snapshot " << i;
            EXPECT_EQ(Row(s[static_cast<std::size_t>(i)], 25), Footer(page[i], paged)) << "paged " << paged << " snapshot " << i;
        }
        EXPECT_EQ(Row(s[2], 24).substr(0, 4), "0504");
    }
}

TEST_F(Introduction, BadTexts) {
    // A line of 100 characters shows its first 80; CR LF line ends are taken.
    WriteFile("brevintr.doc", std::string(80, 'a') + std::string(20, 'b') + "\r\nsecond\r\n");
    auto s = View("<snap><Esc>");
    EXPECT_EQ(Row(s[0], 1), std::string(80, 'a'));
    EXPECT_EQ(Row(s[0], 2), Padded("second"));

    // An empty file: empty pages. A file of every byte value and no line
    // end, megabytes long: its first 80 bytes, read page by page.
    for (const std::string& text : {std::string(), std::string(3 << 20, '\x01')}) {
        WriteFile("brevintr.doc", text);
        s = View("<snap><PgDn><snap><Esc>");
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(Row(s[0], 2), Padded(""));
        EXPECT_EQ(Row(s[0], 25), Footer(1, !text.empty()));
        EXPECT_EQ(Row(s[1], 1), Padded(""));
        EXPECT_EQ(t().message_line, "");
        EXPECT_FALSE(t().io_error_pending);
    }
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    WriteFile("brevintr.doc", binary + binary);
    s = View("<snap><Esc>");
    EXPECT_EQ(t().message_line, "");
}

TEST_F(Introduction, WhereTheTextIsLookedFor) {
    Harness missing;
    EXPECT_TRUE(missing.Run([](App& app) { ShowIntroduction(app, {"brevintr.doc", "nowhere/brevintr.doc"}); }));
    EXPECT_EQ(missing.tournament->message_line, "Cannot find brevintr.doc.");
    // A directory of that name is not the text.
    std::filesystem::create_directory("brevintr.doc");
    EXPECT_EQ(FindIntroduction({"brevintr.doc"}), "");
    std::filesystem::remove("brevintr.doc");
    // The current directory first, then the places after it.
    std::filesystem::create_directory("share");
    WriteFile("share/brevintr.doc", "installed\n");
    EXPECT_EQ(FindIntroduction({"brevintr.doc", "share/brevintr.doc"}), "share/brevintr.doc");
    WriteFile("brevintr.doc", "local\n");
    EXPECT_EQ(FindIntroduction({"brevintr.doc", "share/brevintr.doc"}), "brevintr.doc");
    EXPECT_EQ(IntroductionPlaces().front(), "brevintr.doc");
}

// The data folder is the first candidate holding the text (an unknown
// program folder is skipped), else the one named for when none does.
TEST_F(Introduction, DataFolderIsTheFirstHoldingTheText) {
    std::filesystem::create_directories("beside");
    std::filesystem::create_directories("configured");
    EXPECT_EQ(FirstDataFolder({"", "beside", "configured"}, "configured"), "configured");
    WriteFile("configured/brevintr.doc", "configured\n");
    EXPECT_EQ(FirstDataFolder({"", "beside", "configured"}, "x"), "configured");
    WriteFile("beside/brevintr.doc", "beside\n");
    EXPECT_EQ(FirstDataFolder({"", "beside", "configured"}, "x"), "beside");
    // The program's own folder comes first among the candidates.
    EXPECT_EQ(DataFolderCandidates().front(),
              (std::filesystem::path(ProgramFolder()) / ".." / "share" / "brevanto").lexically_normal().string());
}

TEST_F(Introduction, F1OnTheMainMenuFindsTheShippedText) {
    // No brevintr.doc here: the program falls back to the copy it was
    // built with (or the installed one).
    Harness program("<Enter><F1><snap><Esc>");
    auto snaps = program.RunProgramToEnd();
    ASSERT_GE(snaps.size(), 1u);
    EXPECT_NE(Row(snaps[0], 1).find("BREVANTO  --  Introduction"), std::string::npos);
    EXPECT_EQ(Row(snaps[0], 25), Footer(1, false));
}

// The shipped text: within the viewer's limits (ASCII, 75 columns, so it
// reads the same in any terminal and printed), and it covers what a
// director needs (every main-menu key, every tie-break method, the files
// and the printer setting).
TEST(IntroductionText, FitsAndCovers) {
    std::ifstream in(std::string(BREVANTO_SOURCE_DIR) + "/data/brevintr.doc", std::ios::binary);
    ASSERT_TRUE(in);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        ++count;
        EXPECT_LE(line.size(), 75u) << "line " << count;
        for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "line " << count;
    }
    EXPECT_LE(count, kIntroLines);
    EXPECT_LE(text.size(), kIntroMemoryBytes);  // shown from memory
    for (const MenuEntry& e : kMainMenu) {
        std::string label(e.label);
        while (label.back() == ' ') label.pop_back();
        EXPECT_NE(text.find("\n  " + label + " "), std::string::npos) << label;
    }
    for (const char* needle : {"Shift-F1", "BREVANTO_PRINTER", "swiss.pro", "club.txt", ".reg", "No tie breaks",
                               "Harkness/Median", "Modified median", "Solkoff", "Cumulative scores",
                               "Average opposition", "Performance ratings of opposition",
                               "Opposition cumulative scores", "always cuts both"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

// What the text tells a director must hold: its contents name the pages the
// sections start on and the page End goes to, the file names it gives are
// ones the program offers (their round letters upper case), and the faults
// it once had stay out.
TEST(IntroductionText, TellsTheProgramAsItIs) {
    std::ifstream in(std::string(BREVANTO_SOURCE_DIR) + "/data/brevintr.doc", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    // "     4. Pairing a round....... 7" names the page "4. PAIRING A ROUND"
    // starts on.
    const std::regex entry(R"(^ +(\d+)\. ([A-Za-z ,]+?)\.{3,} *(\d+)$)");
    int entries = 0, last_contents_page = 0;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        ++entries;
        std::string heading = m[1].str() + ". " + m[2].str();
        for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto at = std::find(lines.begin(), lines.end(), heading);
        ASSERT_NE(at, lines.end()) << heading;
        const int page = static_cast<int>(at - lines.begin()) / kIntroPageLines + 1;
        EXPECT_EQ(page, std::stoi(m[3].str())) << heading;
        last_contents_page = std::max(last_contents_page, page);
    }
    EXPECT_EQ(entries, 10);
    // End goes to the last page of text, and the text says so.
    EXPECT_NE(text.find("End: the last page."), std::string::npos);
    EXPECT_EQ(text.find("page 21"), std::string::npos);
    EXPECT_GE((static_cast<int>(lines.size()) + kIntroPageLines - 1) / kIntroPageLines, last_contents_page);

    // A data file name with its round: the letter as the save offers it.
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\.\d{1,2}[ac]\b)")));
    // Phrases are looked for with the line breaks and indents as blanks.
    std::string prose;
    for (char c : text)
        if (c != ' ' && c != '\n')
            prose += c;
        else if (!prose.empty() && prose.back() != ' ')
            prose += ' ';
    for (const char* said : {"Ctrl-End", "negative number", "computer", "first save offers no name",
                             "case-sensitive", "Pairs set. Unable to maintain Swiss system rules.",
                             "each player's best single upset", "except H", "66-line",
                             "the time controls are printed under it on the"})
        EXPECT_NE(prose.find(said), std::string::npos) << said;
    for (const char* fault : {"never meet twice", "ten largest single upsets", "Each report asks first"})
        EXPECT_EQ(prose.find(fault), std::string::npos) << fault;
}

}  // namespace
}  // namespace brevanto::testing
