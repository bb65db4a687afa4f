// The event's web site from a folder of data files: which files are
// sections, the fixed routes, one read and one build per saved state, and
// the published copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "cli/site.h"
#include "cli/site_command.h"
#include "files/data_file.h"
#include "pairing/engine_events.h"
#include "platform/files.h"
#include "results/board_line.h"
#include "support/scratch_dir.h"

namespace brevanto::testing {
namespace {

namespace fs = std::filesystem;

// An event of `players` after `rounds` rounds, its next round paired.
std::string EventBytes(int players, int rounds, std::uint64_t seed = 3, int teams = 0,
                       const std::string& first_name = "") {
    // The one seed feeds both the event's setup and the results played, so a test can call this
    // twice with equal arguments and check the pages of one event against the state of the other.
    auto t = std::make_unique<Tournament>();
    EventPlan plan{.players = players, .teams = teams, .seed = seed};
    SetupEvent(*t, plan);
    // Rank 1 is renamed before any round is played; an empty first_name leaves the name that
    // SetupEvent gave.
    if (!first_name.empty()) t->P(1).name = first_name;
    SplitMix64 rng{seed};
    PlayRounds(*t, rounds, rng);
    // The round must be opened before it is paired and finished. With rounds = 2 the bytes then
    // hold two played rounds and the pairings of round 3.
    OpenNextRound(*t);
    PairRound(*t);
    FinishPairedRound(*t);
    return EncodeDataFile(*t);
}

// A save as the program makes it: a new file renamed over the old one.
void Save(const std::string& name, const std::string& bytes) {
    // A fatal assertion in a helper returns from the helper only: a failed save is recorded as a
    // failure, but the calling test runs on.
    ASSERT_EQ(AtomicSave(name, bytes), SaveResult::kSaved);
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one character after each match, so overlapping matches would count too;
    // "<tr>" cannot overlap itself.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The rows of the page's table body.
int BodyRows(const std::string& html) {
    // A page without a table body gives -1, which no expected row count can equal, where 0 could
    // pass for an empty table. Rows are counted from the first body to the end of the page, and
    // only those whose tag is a bare "<tr>".
    const std::size_t body = html.find("<tbody>");
    return body == std::string::npos ? -1 : Count(html.substr(body), "<tr>");
}

// The tests save under relative names and open "." as the event's folder, so they depend on the
// base fixture giving each a working directory with no other data files in it.
class SiteTest : public InTempDir {};

TEST_F(SiteTest, OnlyRegularDataFilesThatAreNotRecoveryFilesAreSections) {
    const std::string event = EventBytes(12, 2);
    Save("open.3a", event);
    // This and the recovery names hold a whole valid event, so only the name can keep them out.
    // The text files and the half event below have to be refused for other reasons.
    Save(".open.3a.swp", event);
    Save("brevanto-recovery.dat", event);
    Save("brevanto-recovery.old", event);
    Save("brevanto-recovery-2.dat", event);  // a second run's
    Save("brevanto-recovery.old3", event);
    Save("swiss.pro", "PAGE LENGTH 66\n");
    Save("notes.txt", "not an event");
    Save("broken.2c", event.substr(0, event.size() / 2));
    fs::create_directory("folder.3a");
    // The link leads to a valid section; following it would list the same event twice.
    fs::create_symlink("open.3a", "link.3a");
    Save("reserve.3a", EventBytes(8, 1, 5));

    LiveSite site(".", SiteOptions{});
    std::vector<std::string> names;
    for (const SectionSummary& s : site.Sections()) names.push_back(s.file);
    EXPECT_EQ(names, (std::vector<std::string>{"open.3a", "reserve.3a"}));
    // Being left out of the list is not enough: a refused file must not be reachable by its path
    // either.
    for (const char* refused : {".open.3a.swp", "brevanto-recovery.dat", "brevanto-recovery.old",
                                "brevanto-recovery-2.dat", "brevanto-recovery.old3", "swiss.pro",
                                "notes.txt", "broken.2c", "folder.3a", "link.3a"})
        EXPECT_EQ(site.Find("/s/" + std::string(refused) + "/pairings.html"), nullptr) << refused;
}

TEST_F(SiteTest, RoutesAreFixedAndSectionsAreLookedUpNeverOpenedByTheirPath) {
    Save("open.3a", EventBytes(12, 2));
    // This file really exists beside the event, so a lookup that opened files by their path would
    // have something to find.
    Save("secret.txt", "password");
    LiveSite site(".", SiteOptions{});
    site.AddFixedPage("/poster.html", "<p>poster</p>");
    for (const char* path : {"/", "/index.html", "/poster.html", "/s/open.3a/pairings.html", "/s/open.3a/board.html",
                             "/s/open.3a/standings.html", "/s/open.3a/crosstable.html", "/s/open.3a/results.html"})
        EXPECT_NE(site.Find(path), nullptr) << path;
    // The length is given because a plain literal would end at the NUL: 10 characters of
    // "/s/open.3a", the NUL and 14 of "/pairings.html" make 25.
    const std::string nul("/s/open.3a\0/pairings.html", 25);
    // Most of these are near misses of a valid route. A slash too many, a dot segment or another
    // letter case must fail, so the path has to match as it stands, with no tidying first.
    for (const std::string& path : std::vector<std::string>
         {nul, "/s/open.3a/teams.html",  // not a team event
          "/s/open.3a/", "/s/open.3a", "/s/", "/s/../secret.txt", "/s/open.3a/../../secret.txt", "/secret.txt",
          "/s/./open.3a/pairings.html", "/s/open.3a/pairings.html/", "/s/open.3a//pairings.html",
          "/s/OPEN.3A/pairings.html", "//etc/passwd", "/s/open.3a/index.html",
          "/index.htm", ""})
        EXPECT_EQ(site.Find(path), nullptr) << path;
}

TEST_F(SiteTest, PagesShowEveryRowOfTheReportsAndEscapeEveryName) {
    Save("open.3a", EventBytes(31, 2, 3, 0, "O'Hara & <Co>"));
    Save("club.4a", EventBytes(24, 3, 9, 4));
    LiveSite site(".", SiteOptions{});
    auto t = std::make_unique<Tournament>();
    // Decoding the same event again gives the state from which the expected row counts of the
    // pairings and results are taken; the other three pages need one row for each of the 31
    // players.
    ASSERT_EQ(DecodeDataFile(EventBytes(31, 2, 3, 0, "O'Hara & <Co>"), *t).status, ReadStatus::kOk);

    const std::string pairings = site.Find("/s/open.3a/pairings.html")->html;
    EXPECT_EQ(BodyRows(pairings), static_cast<int>(BuildPairingRows(*t).size()));
    EXPECT_EQ(BodyRows(site.Find("/s/open.3a/board.html")->html), 31);
    EXPECT_EQ(BodyRows(site.Find("/s/open.3a/standings.html")->html), 31);
    EXPECT_EQ(BodyRows(site.Find("/s/open.3a/crosstable.html")->html), 31);
    // Round 3 is paired but not played, so the results page shows round 2.
    EXPECT_EQ(BodyRows(site.Find("/s/open.3a/results.html")->html),
              static_cast<int>(BuildRoundResultRows(*t, 2).size()));
    for (const char* page : {"pairings", "board", "standings", "crosstable", "results"}) {
        // Both checks are needed: a page that escapes the name in one place and writes it raw in
        // another would pass the first alone.
        const std::string html = site.Find("/s/open.3a/" + std::string(page) + ".html")->html;
        EXPECT_NE(html.find("O&#39;Hara &amp; &lt;Co&gt;"), std::string::npos) << page;
        EXPECT_EQ(html.find("<Co>"), std::string::npos) << page;
        // Relative links only, so a published copy works in any folder.
        EXPECT_EQ(html.find("href=\"/"), std::string::npos) << page;
        EXPECT_EQ(html.find("href=\"http"), std::string::npos) << page;
    }
    // The standings carry the usual chain's four columns.
    EXPECT_NE(site.Find("/s/open.3a/standings.html")->html.find("Tie breaks: Modified median, Solkoff, Cumulative"), std::string::npos);
    // A team event has its team standings, linked from its pages.
    ASSERT_NE(site.Find("/s/club.4a/teams.html"), nullptr);
    EXPECT_NE(site.Find("/s/club.4a/pairings.html")->html.find("href=\"teams.html\""), std::string::npos);
    EXPECT_EQ(site.Find("/s/open.3a/pairings.html")->html.find("href=\"teams.html\""), std::string::npos);
    const std::string index = site.Find("/")->html;
    EXPECT_NE(index.find("href=\"s/open.3a/pairings.html\""), std::string::npos);
    EXPECT_NE(index.find("href=\"s/club.4a/pairings.html\""), std::string::npos);
}

TEST_F(SiteTest, ASavedStateIsBuiltOnceAndASaveShowsTheNewStateWhole) {
    // The two states differ in rounds played, 2 and 3, so the round in the heading, 3 or 4, tells
    // which state a page was built from.
    const std::string first = EventBytes(20, 2, 3), second = EventBytes(20, 3, 4);
    Save("open.3a", first);
    LiveSite site(".", SiteOptions{});
    auto before = site.Find("/s/open.3a/pairings.html");
    // What Find returned is compared below, not the text, so a page built again with equal content
    // would fail. It is also held across the next save, to show that a reader keeps the old page.
    ASSERT_NE(before, nullptr);
    // The same state: the very same page, not built again.
    EXPECT_EQ(site.Find("/s/open.3a/pairings.html"), before);
    auto index_before = site.Find("/");
    EXPECT_EQ(site.Find("/"), index_before);

    Save("open.3a", second);
    auto after = site.Find("/s/open.3a/pairings.html");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->etag, before->etag);
    EXPECT_NE(after->html.find("Pairings for round 4"), std::string::npos);
    // The page taken before the save is still the old state, whole.
    EXPECT_NE(before->html.find("Pairings for round 3"), std::string::npos);
    EXPECT_TRUE(before->html.ends_with("</html>\n"));
    // Each page names its own entity tag, the one the poll compares.
    EXPECT_NE(after->html.find("content=\"&quot;"), std::string::npos);
    // The index has a tag of its own, which must change when a section does.
    EXPECT_NE(site.Find("/")->etag, index_before->etag);

    // The same bytes saved again are a new save (a new file): a new tag.
    Save("open.3a", second);
    // A tag worked out from the file's bytes alone would stay equal here.
    EXPECT_NE(site.Find("/s/open.3a/pairings.html")->etag, after->etag);

    // A file that stops being a data file stops being a section.
    Save("open.3a", "garbage");
    // The same LiveSite has served all the states so far, so it must notice the change by itself
    // and drop the section from both the lookup and the list.
    EXPECT_EQ(site.Find("/s/open.3a/pairings.html"), nullptr);
    EXPECT_TRUE(site.Sections().empty());
}

TEST_F(SiteTest, PublishWritesEveryPageAsAFileUnderTheSite) {
    Save("open.3a", EventBytes(16, 2));
    Save("my event.2a", EventBytes(10, 1, 7));
    std::string error;
    std::optional<int> sections = PublishSite(".", "site", SiteOptions{}, error);
    // This tests only that there is a value, and an optional holding 0 would pass, so the count is
    // checked on its own.
    ASSERT_TRUE(sections) << error;
    EXPECT_EQ(*sections, 2);
    LiveSite site(".", SiteOptions{});
    // Both sides get the same default options, so each published file must equal the live page
    // byte for byte. The folder "site" now lies inside the event's folder.
    for (const SiteFile& file : site.AllPages()) {
        // An empty section marks a page of the whole site, kept at the top; pairings.html of
        // open.3a goes to site/s/open.3a/pairings.html.
        const fs::path path = file.section.empty() ? fs::path("site") / file.page
                                                   : fs::path("site") / "s" / file.section / file.page;
        EXPECT_EQ(ReadFile(path.string()), file.content->html) << path;
    }
    // The link percent-encodes the name; the folder is the name itself.
    EXPECT_NE(ReadFile("site/index.html").find("href=\"s/my%20event.2a/pairings.html\""), std::string::npos);
    EXPECT_TRUE(fs::exists("site/s/my event.2a/standings.html"));
    // Published pages never poll.
    EXPECT_EQ(ReadFile("site/s/open.3a/pairings.html").find("fetch("), std::string::npos);
}

TEST_F(SiteTest, ServeArgumentsAreCheckedByTheCommandsOwnTable) {
    // The folder and the plain file are real because the parser checks its argument on the disk:
    // "event" is accepted, "plain.txt" is no folder and "nothere" does not exist.
    fs::create_directory("event");
    Save("plain.txt", "x");
    ServeRequest defaults = ParseServeRequest(std::vector<std::string>{});
    EXPECT_EQ(defaults.folder, ".");
    EXPECT_EQ(defaults.port, 8080);
    EXPECT_EQ(defaults.bind, "");
    EXPECT_EQ(defaults.site.tie_breaks, "MSCO");
    EXPECT_TRUE(defaults.site.live);
    // Port 0 is valid, and the tie break list is stored without commas and in capitals: "s,c"
    // becomes "SC".
    ServeRequest given =
        ParseServeRequest(std::vector<std::string>{"event", "--port", "0", "--bind", "::1", "--tiebreak", "s,c"});
    EXPECT_EQ(given.folder, "event");
    EXPECT_EQ(given.port, 0);
    EXPECT_EQ(given.bind, "::1");
    EXPECT_EQ(given.site.tie_breaks, "SC");
    // 65536 is one above the highest port. The other cases include an option with no value, an
    // empty value, a second folder, an option this command does not take and a profile that does
    // not exist.
    const std::vector<std::vector<std::string>> refused{
        {"--port", "65536"}, {"--port", "x"},      {"--port", "-1"},       {"--port"},
        {"--bind", ""},      {"--tiebreak", "Q"},  {"--tiebreak", "N,S"},  {"event", "event"},
        {"plain.txt"},       {"nothere"},          {"--format", "html"},   {"--profile", "missing.pro"},
    };
    for (const std::vector<std::string>& args : refused)
        EXPECT_THROW(ParseServeRequest(args), Usage) << ::testing::PrintToString(args);
}

TEST(RoundResultRows, EveryPlayerOfTheRoundOnceAndEachGameOnce) {
    auto t = std::make_unique<Tournament>();
    SetupEvent(*t, EventPlan{.players = 15, .seed = 2});  // an odd field: a bye every round
    SplitMix64 rng{2};
    PlayRounds(*t, 3, rng);
    for (int r = 1; r <= 3; ++r) {
        // The multiset keeps repeats. If one player came twice and another not at all, its size
        // would still be 15 but the set's only 14, so both sizes are checked. Seven games and a
        // bye give 7 * 2 + 1 = 15.
        std::multiset<int> seen;
        for (const RoundResultRow& row : BuildRoundResultRows(*t, r)) {
            seen.insert(row.white);
            // A row with no positive black is not a game, and only its white is counted.
            if (row.black > 0) {
                seen.insert(row.black);
                EXPECT_EQ(t->P(row.white).rounds[r].opponent, row.black);
                // A game shares out 2 points between its sides, so a draw is 1 each.
                EXPECT_EQ(row.white_points + row.black_points, 2);
                // A colour of 0 says nothing about the side; otherwise the player listed as white
                // must have a positive one.
                if (t->P(row.white).rounds[r].color != 0) {
                    EXPECT_GT(t->P(row.white).rounds[r].color, 0);
                }
            }
        }
        EXPECT_EQ(seen.size(), 15u) << "round " << r;
        EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 15u) << "round " << r;
    }
}

}  // namespace
}  // namespace brevanto::testing
