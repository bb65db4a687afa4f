// brevanto explain and brevanto check over files the whole program saved:
// the boards explained are the boards F5 makes, and check lists exactly the
// boards changed by hand through the results screen's exchange and switch
// and through the pairing dialogue's hand pairings and byes.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "cli/invoke.h"
#include "files/data_file.h"
#include "pairing/explanation.h"
#include "platform/files.h"
#include "support/nine_player_event.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

namespace event = nine_player_event;

// Round 1 paired through every question (the higher-rated player won the
// toss), without its results.
constexpr const char* kPairRound1 = "<F5>n<Enter><Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter>";
constexpr const char* kRound1Results = "<F8>W<Down>D<Down>L<Down>W<Esc>";

class ExplainAndCheck : public InTempDir {
protected:
    // The nine players' event saved before round 1 (ev.reg), once it is
    // paired (ev.1a), after round 2 (ev.2c) and once round 3 is paired
    // automatically (ev.3a).
    void SetUp() override {
        Harness h(std::string(event::kRegister) + "<F3>ev.reg<Enter>" + kPairRound1 + "<F3>ev.1a<Enter>" +
                  kRound1Results + event::kRound2 + "<F3>ev.2c<Enter>" + event::kPairRound3 +
                  "<F3>ev.3a<Enter><Esc>y");
        h.RunProgramToEnd();
        ASSERT_FALSE(ReadFile("ev.3a").empty());
    }
    // Retrieves ev.2c, types `keys` and saves the result as `name`.
    static void Change(const std::string& name, const std::string& keys) {
        Harness h("x<F4>ev.2c<Enter>" + keys + "<F3>" + name + "<Enter><Esc>y");
        h.RunProgramToEnd();
        ASSERT_FALSE(ReadFile(name).empty()) << name;
    }
    static std::unique_ptr<Tournament> Read(const std::string& name) {
        auto t = std::make_unique<Tournament>();
        EXPECT_EQ(DecodeDataFile(ReadFile(name), *t).status, ReadStatus::kOk) << name;
        return t;
    }
};

TEST_F(ExplainAndCheck, ExplainTellsEveryBoardF5Made) {
    // From the file saved before each round: its boards are the ones F5's
    // automatic (round 3) or questioned (round 1) path made.
    for (auto [before, after, extra] : {std::tuple{"ev.2c", "ev.3a", ""}, std::tuple{"ev.reg", "ev.1a", "H"}}) {
        std::vector<std::string> args = {"explain", before};
        if (*extra) args.insert(args.end(), {"--coin-toss", extra});
        Outcome o = Invoke(args);
        ASSERT_EQ(o.code, 0) << before << o.err;
        auto t = Read(after);
        int games = 0;
        for (int j = 1; j <= t->board_count; ++j) {
            const BoardPairing& bp = t->pairing[j];
            if (bp.black == kByeMarker) {
                EXPECT_NE(o.out.find("\nBye\n  " + PlayerLabel(*t, bp.white) + " has a bye"), std::string::npos)
                    << before << o.out;
                continue;
            }
            ++games;
            std::string head = "\nBoard " + std::to_string(bp.board_number) + "\n  " + t->P(bp.white).name.Str() +
                               " (#" + std::to_string(bp.white) + ", ";
            std::size_t at = o.out.find(head);
            ASSERT_NE(at, std::string::npos) << before << ": " << head << "\n" << o.out;
            EXPECT_NE(o.out.find("has white against " + t->P(bp.black).name.Str() + " (#", at), std::string::npos);
        }
        EXPECT_EQ(games, 4);
        // The settings it paired with head the text; nothing was written.
        EXPECT_NE(o.out.find("Settings (the default options):\n  Rating limit for colour exchanges: 100."),
                  std::string::npos);
    }
    EXPECT_FALSE(FileExists("ev.3c"));
    // The same explanation as a page: the blocks as sections, names escaped.
    Outcome page = Invoke({"explain", "ev.2c", "--format", "html"});
    ASSERT_EQ(page.code, 0) << page.err;
    EXPECT_EQ(page.out.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.out.find("<h3>Board 1</h3>"), std::string::npos);
    EXPECT_NE(page.out.find("Felix (#6) floated down"), std::string::npos);
}

TEST_F(ExplainAndCheck, ExplainRefusals) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"explain", "ev.reg"}, 2, "the first round needs the coin toss"},
        {{"explain", "ev.2c", "--coin-toss", "H"}, 2, "--coin-toss applies to the first round only"},
        {{"explain", "ev.reg", "--coin-toss", "X"}, 2, "unknown coin toss X (H or L)"},
        {{"explain", "ev.2c", "--format", "listing"}, 2, "unknown format listing"},
        {{"explain", "ev.2c", "ev.3a"}, 2, "usage: brevanto explain"},
        {{"explain", "nothing.dat"}, 1, "Cannot find nothing.dat."},
        // A file saved while its round is paired but not played.
        {{"explain", "ev.3a"}, 1, "Not all entries from previous rounds are in yet."},
    };
    for (const Case& c : cases) {
        Outcome o = Invoke(c.args);
        EXPECT_EQ(o.code, c.code) << c.args[1] << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
}

TEST_F(ExplainAndCheck, CheckFindsNothingInTheProgramsOwnRounds) {
    // Round 3 paired automatically, and round 1 through the questions with
    // a coin toss the file does not keep.
    for (auto [before, after] : {std::pair{"ev.2c", "ev.3a"}, std::pair{"ev.reg", "ev.1a"}}) {
        Outcome o = Invoke({"check", before, after});
        EXPECT_EQ(o.code, 0) << before << o.err << o.out;
        EXPECT_EQ(o.out, "Every board is as the program pairs it.\n");
    }
}

TEST_F(ExplainAndCheck, CheckListsTheResultsScreensExchangeAndSwitch) {
    // Round 3 is 7-8, 6-1, 4-2, 9-3 and a bye for 5. On the results screen
    // the director switches board 1's colours and exchanges Anna and Boris
    // (board 2's and board 3's black players).
    Change("exch.3a", "<F5>y<Enter><F8>S<Right>S<Down>S<Down>S<Esc>");
    Outcome o = Invoke({"check", "ev.2c", "exch.3a"});
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_EQ(o.out,
              "Board 1: Hugo (#8) - Greta (#7): colours switched; the program gives white to Greta (#7).\n"
              "Board 2: Felix (#6) - Boris (#2) (an exchange with board 3); the program pairs Felix (#6) - Anna (#1) "
              "and Dmitri (#4) - Boris (#2).\n"
              "Board 3: Dmitri (#4) - Anna (#1) (an exchange with board 2); the program pairs Dmitri (#4) - Boris (#2) "
              "and Felix (#6) - Anna (#1).\n"
              "Some boards differ from the program's pairing.\n");
    // An exchange with the player on the bye list moves the bye.
    Change("bye.3a", "<F5>y<Enter><F8><Down><Down><Down><Right>S<Down><Left>S<Esc>");
    o = Invoke({"check", "ev.2c", "bye.3a"});
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_EQ(o.out,
              "Board 4: Ivan (#9) - Elena (#5); the program pairs Ivan (#9) - Clara (#3) and a bye for Elena (#5).\n"
              "Bye: Clara (#3); the program pairs Ivan (#9) - Clara (#3).\n"
              "Some boards differ from the program's pairing.\n");
}

TEST_F(ExplainAndCheck, CheckPlacesHandPairingsAndByesFirst) {
    // Anna - Boris paired by hand and a half-point bye for Clara: the
    // program pairs the other six as the director's round has them.
    Change("hand.3a", "<F5>n<Enter><Enter><Enter>y1<Enter>2<Enter><Enter><Enter>y3<Enter>H<Enter><Enter><Enter>");
    Outcome o = Invoke({"check", "ev.2c", "hand.3a"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out,
              "Board 1: Anna (#1) - Boris (#2), paired by hand.\n"
              "Bye: Clara (#3), given by hand.\n"
              "Every board is as the program pairs it.\n");
    // The odd player's bye given by hand to the player the program would
    // have chosen counts as the program's own; to another, as a hand bye.
    Change("samebye.3a", "<F5>n<Enter><Enter><Enter><Enter>y5<Enter>F<Enter><Enter><Enter>");
    o = Invoke({"check", "ev.2c", "samebye.3a"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "Every board is as the program pairs it.\n");
}

TEST_F(ExplainAndCheck, CheckRefusesFilesThatAreNotOneRoundApart) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"check", "ev.reg", "ev.3a"}, "AFTER is at round 3, not at round 1"},
        {{"check", "ev.3a", "ev.3a"}, "BEFORE cannot be paired"},
        {{"check", "ev.2c", "nothing.3a"}, "Cannot find nothing.3a."},
        {{"check", "ev.2c"}, "usage: brevanto check"},
        {{"check", "ev.2c", "ev.3a", "-o", "x"}, "unknown option -o"},
    };
    for (const Case& c : cases) {
        Outcome o = Invoke(c.args);
        EXPECT_EQ(o.code, 2) << c.args[1] << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
    // Another event one round earlier (a player renamed), and the same
    // event with an earlier round changed, are not one event one round apart.
    for (auto [change, message] :
         {std::pair{0, "the two files do not hold the same players"}, std::pair{1, "round 1 of Anna differs"}}) {
        auto t = Read("ev.2c");
        if (change == 0) t->P(9).name = "Zed";
        if (change == 1) t->P(1).rounds[1].color = static_cast<std::int16_t>(-t->P(1).rounds[1].color);
        ASSERT_EQ(AtomicSave("other.2c", EncodeDataFile(*t)), SaveResult::kSaved);
        Outcome o = Invoke({"check", "other.2c", "ev.3a"});
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find(message), std::string::npos) << o.err;
    }
}

}  // namespace
}  // namespace brevanto::testing
