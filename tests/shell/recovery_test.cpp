// The recovery file through the whole program: written after activities
// that change the tournament and when the keys run out, removed by a clean
// quit, kept when data are unsaved, announced at start-up, and a failure
// to write it told once without stopping the work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/data_file.h"
#include "files/profile.h"
#include "platform/files.h"
#include "shell/main_menu.h"
#include "shell/recovery.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

constexpr const char* kRecovery = "brevanto-recovery.dat";
const char* const kTwoPlayers = "x<F2>Anna<Enter>2000<C-End>Boris<Enter>1900<C-End><Esc>";

class Recovery : public InTempDir {
protected:
    // The program run to the end of `keys` with the recovery file on.
    std::unique_ptr<Harness> Run(const std::string& keys, const std::string& path = kRecovery) {
        auto h = std::make_unique<Harness>(keys);
        h->app.recovery_path = path;
        h->RunProgramToEnd();
        return h;
    }
    // The recovery file read back.
    std::unique_ptr<Tournament> Recovered() {
        auto t = NewTournament();
        if (DecodeDataFile(ReadFile(kRecovery), *t).status != ReadStatus::kOk) return nullptr;
        return t;
    }
};

TEST_F(Recovery, KeysRunningOutInsideAnActivityLeaveWhatIsInMemory) {
    // Round 1 paired, one result typed, the keys end on the results screen.
    auto h = Run(std::string(kTwoPlayers) + "<F5>y<Enter><F8>W");
    auto back = Recovered();
    ASSERT_TRUE(back);
    EXPECT_EQ(EncodeDataFile(*back), EncodeDataFile(h->app.t));
    EXPECT_EQ(back->results_entered, 1);
    EXPECT_EQ(back->P(back->pairing[1].white).rounds[1].result_code, 'W');
}

TEST_F(Recovery, QuitRemovesItOnlyWhenEverythingIsSaved) {
    struct Case {
        const char* what;
        std::string keys;
        bool kept;
        std::string message = "";  // left by the last activity, when it tells what happened
    } cases[] = {
        {"saved, then quit", std::string(kTwoPlayers) + "<F3>ev<Enter><Esc>y", false, "ev saved to disk."},
        {"unsaved, then quit", std::string(kTwoPlayers) + "<F3>ev2<Enter><F2>Cleo<Enter><C-End><Esc><Esc>y", true},
        // Read back from the recovery file itself, that file is the only copy.
        {"retrieved from it, then quit", std::string(kTwoPlayers) + "<F4>n" + kRecovery + "<Enter><Esc>y", true,
         "2 players through 0 round(s) read in."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(kRecovery);
        auto h = Run(c.keys);
        EXPECT_EQ(FileExists(kRecovery), c.kept);
        if (!c.message.empty()) {
            EXPECT_EQ(h->app.t.message_line, c.message);
        }
        if (c.kept) {
            auto back = Recovered();
            ASSERT_TRUE(back);
            EXPECT_EQ(EncodeDataFile(*back), EncodeDataFile(h->app.t));
        }
    }
}

TEST_F(Recovery, WrittenOnlyWhenWhatItHoldsChanged) {
    auto t = NewTournament();
    RecoveryFile file(kRecovery);
    file.Start(*t);
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kUnchanged);  // the empty start is not written
    EXPECT_FALSE(FileExists(kRecovery));
    AddPlayer(*t, "Anna", 2000);
    t->data_saved = 0;  // as registration leaves it
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    std::filesystem::remove(kRecovery);
    // What the data file does not hold (the standings order, the message)
    // is no change.
    t->standings_order[1] = 1;
    t->message_line = "shown";
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kUnchanged);
    EXPECT_FALSE(FileExists(kRecovery));
    t->P(1).rating = 2010;
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    EXPECT_TRUE(FileExists(kRecovery));
    // Saved to a data file: nothing to recover, the file goes; the next
    // change brings it back.
    t->data_saved = 1;
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kUnchanged);
    EXPECT_FALSE(FileExists(kRecovery));
    t->data_saved = 0;
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    EXPECT_TRUE(FileExists(kRecovery));
}

TEST_F(Recovery, AStateThatWouldNotReadBackKeepsTheLastFileThatDoes) {
    auto t = NewTournament();
    RecoveryFile file(kRecovery);
    file.Start(*t);
    AddPlayer(*t, "Anna", 2000);
    AddPlayer(*t, "Boris", 1900);
    t->data_saved = 0;
    ASSERT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    const std::string good = ReadFile(kRecovery);
    // Broken on purpose: Boris named as his own opponent.
    t->current_round = 1;
    t->P(2).rounds[1].opponent = 2;
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kFailed);
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kStillFailing);
    EXPECT_EQ(ReadFile(kRecovery), good);
    ASSERT_TRUE(Recovered());
    // Mended, it is written again.
    t->P(2).rounds[1].opponent = 0;
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    EXPECT_EQ(EncodeDataFile(*Recovered()), EncodeDataFile(*t));
}

TEST_F(Recovery, ALeftOverFileIsAnnouncedAndKept) {
    WriteFile(kRecovery, "left by the last run");
    auto h = Run("x<snap><Esc>y");
    EXPECT_NE(h->Snapshots().at(0).find("Unsaved data of the last run are in brevanto-recovery.dat."),
              std::string::npos);
    // Nothing was done in this run: the left-over file is not touched.
    EXPECT_EQ(ReadFile(kRecovery), "left by the last run");
}

TEST_F(Recovery, TheStartUpProfileIsNoUnsavedData) {
    // Options read from swiss.pro at start-up are where the run starts from:
    // looking around and then hanging up leaves no recovery file for the
    // next start to announce.
    ProfileSettings settings;
    SetOptionDefaults(settings.options, false);
    settings.options.extra_spacing = 1;
    settings.title = "Spring Open";
    WriteFile(kStartupProfile, EncodeProfile(settings));
    auto h = Run("x<F6><Enter>x<F1><Esc><S-F9><Esc>");
    EXPECT_EQ(h->app.t.options.extra_spacing, 1);
    EXPECT_FALSE(FileExists(kRecovery));
    // A change of the director's own after it is written as usual.
    Run("x<F2>Anna<Enter>2000<C-End><Esc>");
    EXPECT_TRUE(FileExists(kRecovery));
}

TEST_F(Recovery, ALeftOverFileIsMovedAsideBeforeThisRunWritesItsOwn) {
    WriteFile(kRecovery, "left by the last run");
    auto h = Run(std::string(kTwoPlayers) + "<snap>");
    EXPECT_NE(h->Snapshots().at(0).find("Unsaved data of the last run are in brevanto-recovery.old."),
              std::string::npos);
    EXPECT_EQ(ReadFile("brevanto-recovery.old"), "left by the last run");
    auto back = Recovered();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->player_count, 2);

    // Retrieved first, as the start-up message asks: nothing to keep aside.
    std::filesystem::remove("brevanto-recovery.old");
    auto again = Run(std::string("x<F4>") + kRecovery + "<Enter><F2>Cleo<Enter><C-End><Esc>");
    EXPECT_EQ(again->app.t.player_count, 3);
    EXPECT_FALSE(FileExists("brevanto-recovery.old"));
}

TEST_F(Recovery, AFailureIsToldOnceAndTheWorkGoesOn) {
    // The folder of the recovery file does not exist.
    auto h = Run(std::string(kTwoPlayers) + "<snap><F2>Cleo<Enter><C-End><Esc><snap>", "nowhere/recovery.dat");
    EXPECT_NE(h->Snapshots().at(0).find("Recovery file not written."), std::string::npos);
    EXPECT_EQ(h->Snapshots().at(1).find("Recovery file not written."), std::string::npos);
    EXPECT_EQ(h->app.t.player_count, 3);
}

TEST_F(Recovery, AnEndInsideThePairingDialogueKeepsTheStateBeforeIt) {
    // Keys end after a bye given by hand, before the confirmation: a cancel
    // would take the bye back, and so does the recovery file.
    auto h = Run(std::string(kTwoPlayers) + "<F3>ev<Enter><F2>Cleo<Enter><C-End><Esc>"
                 "<F5>nn<Enter>y3<Enter>f<Enter>");
    ASSERT_EQ(h->app.t.bye_count, 1) << "the keys did not reach the bye";
    auto back = Recovered();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->player_count, 3);
    EXPECT_EQ(back->bye_count, 0);
    EXPECT_EQ(back->pairing_open, 0);
    for (int r = 1; r <= back->player_count; ++r) EXPECT_EQ(back->P(r).score, 0);
}

TEST_F(Recovery, ASaveAfterAnActivityWritesTheStateItReusesFromTheRecoveryFile) {
    // Each save follows an activity whose state the recovery file has just
    // encoded; the saved file must be exactly the state saved, the second
    // time too (after a save, a change, and a save under another name).
    auto h = Run(std::string(kTwoPlayers) + "<F3>ev.reg<Enter><F2>Cleo<Enter>1800<C-End><Esc><F3>ev2.reg<Enter>");
    auto saved = NewTournament();
    ASSERT_EQ(DecodeDataFile(ReadFile("ev2.reg"), *saved).status, ReadStatus::kOk);
    EXPECT_EQ(saved->player_count, 3);
    EXPECT_EQ(ReadFile("ev2.reg"), EncodeDataFile(h->app.t));
}

// A terminal that is hung up once its keys are used up: it runs the exit
// hook the program set, as the terminal's signal handler does, and ends the
// run with the hook's answer.
class HungUpKeys : public ScriptKeySource {
public:
    using ScriptKeySource::ScriptKeySource;
    struct HungUp {
        std::string fate;
    };
    void SetExitHook(std::function<std::string()> hook) override { hook_ = std::move(hook); }
    int NextKey(const Screen& screen) override {
        if (!Exhausted()) return ScriptKeySource::NextKey(screen);
        auto hook = std::move(hook_);
        hook_ = nullptr;
        throw HungUp{hook ? hook() : std::string("no exit hook")};
    }

private:
    std::function<std::string()> hook_;
};

TEST_F(Recovery, AHangUpInsideAnActivityWritesWhatIsInMemory) {
    // Hung up in the registration form, a new player just stored: no
    // activity has ended since, so only the exit hook can have written him.
    auto events = ParseKeyScript(std::string(kTwoPlayers) + "<F2>Cleo<Enter>1800<C-End>", nullptr);
    ASSERT_TRUE(events);
    HungUpKeys keys(*events);
    Console con(keys);
    auto t = NewTournament();
    RecordingPrinter printer;
    NoWaitClock clock;
    Random rng(1);
    App app{*t, con, printer, clock, rng};
    app.recovery_path = kRecovery;
    std::string fate;
    try {
        RunProgram(app);
        FAIL() << "the run did not reach the hang-up";
    } catch (const HungUpKeys::HungUp& h) {
        fate = h.fate;
    }
    EXPECT_EQ(fate, std::string("unsaved data are in ") + kRecovery);
    auto back = Recovered();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->player_count, 3);
    EXPECT_EQ(EncodeDataFile(*back), EncodeDataFile(*t));
}

}  // namespace
}  // namespace brevanto::testing
