// A revision is real: an event whose round-2 result was entered wrongly and
// revised on both sides after round 4 ends exactly as the same event entered
// correctly from the start: scores, every tie break, the standings, the cross
// table and the pairing of round 5. Everything goes through the main menu's
// keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/scratch_dir.h"
#include "ui/toolkit.h"
#include "files/data_file.h"
#include "players/activities.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

const char* const kRegistration =
    "x<F2>"
    "Anna<Enter>2100<C-End>Boris<Enter>2000<C-End>Clara<Enter>1900<C-End>"
    "Dmitri<Enter>1800<C-End>Elena<Enter>-1750<C-End>Felix<Enter>1700<C-End>"
    "Greta<Enter>1600<C-End>Hugo<Enter>unr.<C-End><Esc>";

// One round paired automatically, its pairings written to `pairings` and its
// results entered board by board.
std::string Round(const std::string& results, const std::string& pairings) {
    std::string keys = "<F5>y<Enter><S-F8>T" + pairings + "<Enter><F8>";
    for (std::size_t i = 0; i < results.size(); ++i) keys += (i ? "<Down>" : "") + std::string(1, results[i]);
    return keys + "<Esc>";
}

// The reports compared: standings under every tie-break method, the cross
// table, and round 5's pairings; then the program is left.
std::string ReportKeys() {
    std::string keys;
    for (char method : std::string("NHMSCAPO"))
        keys += std::string("<S-F9>Tst") + method + ".txt<Enter>" + method;
    return keys + "<S-F7>Tcross.txt<Enter>" + Round("", "round5.txt") + "<Esc>y";
}

const char* const kReportFiles[] = {"stN.txt", "stH.txt", "stM.txt", "stS.txt", "stC.txt",
                                    "stA.txt", "stP.txt", "stO.txt", "cross.txt", "round5.txt"};

// Rounds 1 and 2, round 2 as entered.
std::string FirstTwoRounds(const std::string& round2) {
    return std::string(kRegistration) + Round("WDLW", "round1.txt") + Round(round2, "round2.txt");
}

// Round 2's board 2 was a win for black; the director entered a win for
// white, and rounds 3 and 4 were paired from that history.
const char* const kRound2 = "WLDW";
const char* const kRound2Mistaken = "WWDW";

class RevisionEvent : public InTempDir {
protected:
    // Runs the keys (the program ends when they run out) and returns the
    // state they left.
    Tournament& Run(const std::string& keys) {
        for (const auto& entry : std::filesystem::directory_iterator(dir())) std::filesystem::remove(entry.path());
        harnesses_.push_back(std::make_unique<Harness>(keys, 7));
        harnesses_.back()->RunProgramToEnd();
        return harnesses_.back()->app.t;
    }
    // Every report file's bytes.
    std::vector<std::string> Reports() {
        std::vector<std::string> files;
        for (const char* name : kReportFiles) files.push_back(ReadFile(name));
        return files;
    }
    std::vector<std::unique_ptr<Harness>> harnesses_;
};

// Round k paired by hand with the games of `played` (the same players and
// colours), and their results entered board by board as the table numbers
// them.
std::string HandRound(const std::string& before, const Tournament& played, int k,
                      const std::function<Tournament&(const std::string&)>& run) {
    std::string keys = "<F5>n<Enter><Enter><Enter>y";
    for (int r = 1; r <= played.player_count; ++r) {
        const RoundEntry& e = played.P(r).rounds[k];
        if (e.color == 1) keys += std::to_string(r) + "<Enter>" + std::to_string(e.opponent) + "<Enter><Enter>";
    }
    keys += "<Enter><Enter><Enter>";
    const Tournament& paired = run(before + keys);
    keys += "<F8>";
    for (int b = 1; b <= paired.board_count; ++b)
        keys += (b > 1 ? "<Down>" : "") + std::string(1, played.P(paired.pairing[b].white).rounds[k].result_code);
    return keys + "<Esc>";
}

TEST_F(RevisionEvent, RevisedRoundTwoEqualsTheCorrectEvent) {
    // The event as it went: the mistake, then rounds 3 and 4 paired by the
    // program and played.
    const std::string mistaken_keys = FirstTwoRounds(kRound2Mistaken) + Round("DWWL", "round3.txt") +
                                      Round("LWDW", "round4.txt");
    const Tournament& played = Run(mistaken_keys + ReportKeys());
    const auto unrevised = Reports();

    // The two players of the mistaken game, and what each should have had.
    const Tournament& right = Run(FirstTwoRounds(kRound2) + "<Esc>y");
    std::vector<std::pair<int, char>> mends;
    for (int r = 1; r <= played.player_count; ++r) {
        char should = right.P(r).rounds[2].result_code;
        ASSERT_EQ(right.P(r).rounds[2].opponent, played.P(r).rounds[2].opponent);
        if (played.P(r).rounds[2].result_code != should) mends.emplace_back(r, should);
    }
    ASSERT_EQ(mends.size(), 2u);

    // Revised after round 4, each side on his own form: result row, round 2.
    // The first form asks whether the opponent's entry is to match, answered
    // n; the second then finds both sides agreeing and asks nothing.
    auto revise = [](int rank, char result) {
        return "<S-F5>" + std::to_string(rank) + "<Enter><Up><Up><Tab>" + std::string(1, result) + "<C-End>";
    };
    std::string revisions;
    for (const auto& [rank, result] : mends) revisions += revise(rank, result) + (revisions.empty() ? "n" : "");
    const Tournament& revised_state = Run(mistaken_keys + revisions + ReportKeys());
    const auto revised = Reports();

    // One form alone, answering y (Enter): the opponent's entry is mirrored.
    Run(mistaken_keys + revise(mends[0].first, mends[0].second) + "<Enter>" + ReportKeys());
    const auto mirrored = Reports();

    // The same games entered correctly from the start: round 2 right, rounds
    // 3 and 4 paired by hand as they were played.
    auto run = [&](const std::string& keys) -> Tournament& { return Run(keys); };
    std::string correct_keys = FirstTwoRounds(kRound2);
    correct_keys += HandRound(correct_keys, played, 3, run);
    correct_keys += HandRound(correct_keys, played, 4, run);
    const Tournament& correct_state = Run(correct_keys + ReportKeys());
    const auto correct = Reports();

    for (std::size_t i = 0; i < correct.size(); ++i) {
        ASSERT_FALSE(correct[i].empty()) << kReportFiles[i];
        EXPECT_EQ(revised[i], correct[i]) << kReportFiles[i];
        EXPECT_EQ(mirrored[i], correct[i]) << kReportFiles[i];
    }
    EXPECT_NE(unrevised[0], correct[0]);  // the mistake showed before the revision
    EXPECT_NE(unrevised.back(), correct.back());  // and round 5 would have been paired otherwise
    for (const auto& [rank, result] : mends) EXPECT_EQ(revised_state.P(rank).rounds[2].result_code, result);
    for (int r = 1; r <= correct_state.player_count; ++r) {
        EXPECT_EQ(revised_state.P(r).name, correct_state.P(r).name);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(revised_state.P(r).score_after_round[k], correct_state.P(r).score_after_round[k])
                << r << " " << k;
            EXPECT_EQ(revised_state.P(r).rounds[k].opponent, correct_state.P(r).rounds[k].opponent);
            EXPECT_EQ(revised_state.P(r).rounds[k].color, correct_state.P(r).rounds[k].color);
        }
    }
}

// One side of a game of the round under way revised (the director will
// revise the other next): the state is saved, read back and the round played
// to its end. Needs the validity rule that lets the table and one player's
// entry disagree; skipped where the build's check does not have it yet.
TEST_F(RevisionEvent, OneSideOfTheCurrentRoundSavedReadBackAndPlayedOn) {
    const std::string start =
        "x<F2>Ash<Enter>2000<C-End>Beech<Enter>1900<C-End>Cedar<Enter>1800<C-End>Dogwood<Enter>1700<C-End><Esc>" +
        Round("WW", "round1.txt") + "<F5>y<Enter>";
    const Tournament& paired = Run(start);
    ASSERT_EQ(paired.current_round, 2);
    const int was = paired.P(1).rounds[2].opponent;
    int other = 2;
    while (other == was) ++other;
    // Ash's opponent of round 2, on his form only.
    const std::string form = "1<Enter><Up><Up><Up><Up><Tab>" + RightAligned(other, 3) + "<C-End>";
    const std::string revision = "<S-F5>" + form;
    // The revision alone first, outside the main loop (whose debug check
    // would stop a build without the rule).
    Harness alone(form);
    ASSERT_EQ(DecodeDataFile(EncodeDataFile(paired), alone.app.t).status, ReadStatus::kOk);
    ASSERT_TRUE(alone.Run(RunRevisePlayerData));
    ASSERT_EQ(alone.app.t.P(1).rounds[2].opponent, other);
    // A one-sided revision is a state the program reaches, so it must be valid.
    ASSERT_TRUE(CheckInvariants(alone.app.t, nullptr)) << "the validity check refuses a one-sided revision";

    const Tournament& t = Run(start + revision + "<F3>half.2a<Enter><F4>nhalf.2a<Enter><F8>W<Down>D<Esc>");
    EXPECT_EQ(t.file_stem.Str(), "half");
    EXPECT_EQ(t.rounds_complete, 2);
    EXPECT_EQ(t.P(1).rounds[2].opponent, other);
    std::string why;
    EXPECT_TRUE(CheckInvariants(t, &why)) << why;
}

}  // namespace
}  // namespace brevanto::testing
