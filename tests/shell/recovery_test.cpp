// The recovery file through the whole program: written after activities
// that change the tournament and when the keys run out, removed by a clean
// quit, kept when data are unsaved, announced at start-up, and a failure
// to write it told once without stopping the work.
#include <gtest/gtest.h>

#include <chrono>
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
    // What the data file does not hold (the tie-break values, the message)
    // is no change.
    t->tie_break_values[1] = 1;
    t->message_line = "shown";
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kUnchanged);
    // Unless the file on disk is no longer the one written: gone, or
    // replaced by another program, it is written again.
    std::filesystem::remove(kRecovery);
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    WriteFile(kRecovery, "another program's");
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    EXPECT_NE(ReadFile(kRecovery), "another program's");
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kUnchanged);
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
    // Start-up tells on the message line, with no key to press; the quit
    // question tells again.
    WriteFile(kRecovery, "left by the last run");
    auto h = Run("x<snap><Esc><snap>y");
    EXPECT_NE(SnapRow(h->Snapshots().at(0), 24).find("Unsaved data of the last run are in brevanto-recovery.old."),
              std::string::npos);
    EXPECT_NE(h->Snapshots().at(1).find("Unsaved data of the last run are in brevanto-recovery.old.  Quit now (y/n)?"),
              std::string::npos);
    EXPECT_EQ(ReadFile("brevanto-recovery.old"), "left by the last run");
    EXPECT_FALSE(FileExists(kRecovery));
}

TEST_F(Recovery, EarlierGenerationsAreKept) {
    // Seven runs, each ended without saving: the five newest files stay.
    auto t = NewTournament();
    for (int run = 1; run <= 7; ++run) {
        WriteFile(kRecovery, "run " + std::to_string(run));
        WriteFile(EventNamePath(kRecovery), EncodeEventName("ev" + std::to_string(run)));
        RecoveryFile file(kRecovery);
        file.Start(*t);
        EXPECT_EQ(file.Kept(), "brevanto-recovery.old");
    }
    const char* kept[] = {"brevanto-recovery.old", "brevanto-recovery.old2", "brevanto-recovery.old3",
                          "brevanto-recovery.old4", "brevanto-recovery.old5"};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(ReadFile(kept[n]), "run " + std::to_string(7 - n)) << kept[n];
        std::string stem;
        EXPECT_TRUE(ReadEventName(kept[n], stem));
        EXPECT_EQ(stem, "ev" + std::to_string(7 - n)) << kept[n];
    }
    EXPECT_FALSE(FileExists("brevanto-recovery.old6"));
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
    auto h = Run(std::string("x<snap>") + (kTwoPlayers + 1));
    EXPECT_NE(h->Snapshots().at(0).find("Unsaved data of the last run are in brevanto-recovery.old."),
              std::string::npos);
    EXPECT_EQ(ReadFile("brevanto-recovery.old"), "left by the last run");
    auto back = Recovered();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->player_count, 2);

    // Retrieved from where the start-up message says: the two players, and
    // this run's file holds them with the third.
    auto again = Run("x<snap><F4>brevanto-recovery.old<Enter><F2>Cleo<Enter><C-End><Esc>");
    EXPECT_NE(SnapRow(again->Snapshots().at(0), 24).find("Unsaved data of the last run are in brevanto-recovery.old."),
              std::string::npos);
    EXPECT_EQ(again->app.t.player_count, 3);
    EXPECT_EQ(Recovered()->player_count, 3);
}

TEST_F(Recovery, AFailureIsToldOnceAndTheWorkGoesOn) {
    // The folder of the recovery file does not exist.
    auto h = Run(std::string(kTwoPlayers) + "<snap><F2>Cleo<Enter><C-End><Esc><snap>", "nowhere/recovery.dat");
    EXPECT_NE(h->Snapshots().at(0).find("Recovery file not written."), std::string::npos);
    EXPECT_EQ(h->Snapshots().at(1).find("Recovery file not written."), std::string::npos);
    EXPECT_EQ(h->app.t.player_count, 3);
}

TEST_F(Recovery, TheActivitysOwnMessageStays) {
    // A failing recovery file no longer covers what the activity said; the
    // quit question says the unsaved data are in no file.
    auto h = Run(std::string(kTwoPlayers) + "<F3><Esc><snap><Esc><snap>n", "nowhere/recovery.dat");
    EXPECT_NE(SnapRow(h->Snapshots().at(0), 24).find("Save cancelled."), std::string::npos);
    EXPECT_NE(h->Snapshots().at(1).find("Unsaved data are in no file.  Quit now (y/n)?"), std::string::npos);
    // Saved, nothing is lost: the plain question.
    auto saved = Run(std::string(kTwoPlayers) + "<F3>ev<Enter><Esc><snap>n", "nowhere/recovery.dat");
    EXPECT_NE(saved->Snapshots().at(0).find("Quit now (y/n)?"), std::string::npos);
    EXPECT_EQ(saved->Snapshots().at(0).find("Unsaved data"), std::string::npos);
    // A kept-aside file from the last run leaves a pairing's own message.
    WriteFile(kRecovery, "left by the last run");
    auto paired = Run(std::string(kTwoPlayers) + "<F5>y<Enter>");
    EXPECT_EQ(paired->app.t.message_line.rfind("Pairs set.", 0), 0u) << paired->app.t.message_line;
}

TEST_F(Recovery, ARecoveredEventKeepsItsName) {
    // Saved as "open", then a third player unsaved when the keys run out.
    Run(std::string(kTwoPlayers) + "<F3>open<Enter><F2>Cleo<Enter><C-End><Esc>");
    std::string stem;
    ASSERT_TRUE(ReadEventName(kRecovery, stem));
    EXPECT_EQ(stem, "open");
    // The next run keeps both aside and reads them back: the heading and
    // the name offered are the event's, and its data count as unsaved.
    auto h = Run("x<F4>brevanto-recovery.old<Enter><snap>");
    const Tournament& t = h->app.t;
    EXPECT_EQ(t.player_count, 3);
    EXPECT_EQ(t.file_base_name.Str(), "open");
    EXPECT_EQ(DefaultSaveName(t), "open.reg");
    EXPECT_EQ(t.data_saved, 0);
    EXPECT_NE(SnapRow(h->Snapshots().at(0), 1).find("Tournament Name : open."), std::string::npos);
    // A plain data file beside no name file is read as it always was.
    WriteFile("other.reg", ReadFile("brevanto-recovery.old"));
    auto plain = Run("x<F4>other.reg<Enter>");
    EXPECT_EQ(plain->app.t.file_base_name.Str(), "other");
    EXPECT_EQ(plain->app.t.data_saved, 1);
}

TEST_F(Recovery, AResetEventIsKeptAsideNotRemoved) {
    // Unsaved players, then F4 of a file that cannot be decoded after the
    // director declined to save: the event is in no data file, so its
    // recovery file is kept aside, and the quit question says where.
    WriteFile("bad.3A", "not a data file");
    auto h = Run(std::string(kTwoPlayers) + "<F4>nbad.3A<Enter><Esc><snap>y");
    EXPECT_EQ(h->app.t.player_count, 0);
    EXPECT_NE(h->Snapshots().at(0).find("Unsaved data are kept in brevanto-recovery.old.  Quit now (y/n)?"),
              std::string::npos);
    EXPECT_FALSE(FileExists(kRecovery));
    auto kept = NewTournament();
    ASSERT_EQ(DecodeDataFile(ReadFile("brevanto-recovery.old"), *kept).status, ReadStatus::kOk);
    EXPECT_EQ(kept->player_count, 2);
    // Saved first, the same F4 removes it: the event is in "ev".
    std::filesystem::remove("brevanto-recovery.old");
    Run(std::string(kTwoPlayers) + "<F3>ev<Enter><F4>bad.3A<Enter>");
    EXPECT_FALSE(FileExists(kRecovery));
    EXPECT_FALSE(FileExists("brevanto-recovery.old"));
    // Saved at F4's own question before going on, the same: nothing is kept
    // aside as unsaved, and the quit question says nothing of it.
    auto saved = Run(std::string(kTwoPlayers) + "<F4>yev2<Enter>bad.3A<Enter><Esc><snap>y");
    EXPECT_TRUE(FileExists("ev2"));
    EXPECT_FALSE(FileExists(kRecovery));
    EXPECT_FALSE(FileExists("brevanto-recovery.old"));
    EXPECT_EQ(saved->Snapshots().at(0).find("Unsaved data"), std::string::npos);
}

TEST_F(Recovery, AStartClearsWhatKilledWritesLeftAndTheWritesThenDoNot) {
    // A write ended by a kill leaves its temporary: the next run's start
    // removes those nothing has written for a minute, for the file and its
    // name file, and leaves a recent one (a write going on) and others'.
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const char* const stale[] = {".brevanto-recovery.dat.Ab12Cd", ".brevanto-recovery.dat.name.Zz99Zz"};
    const char* const kept[] = {".brevanto-recovery.dat.Now123", ".ev.reg.Ab12Cd"};
    for (const char* name : stale) WriteFile(name, "half");
    for (const char* name : kept) WriteFile(name, "half");
    for (const char* name : {stale[0], stale[1], kept[1]}) std::filesystem::last_write_time(name, an_hour_ago);
    auto t = NewTournament();
    RecoveryFile file(kRecovery);
    file.Start(*t);
    for (const char* name : stale) EXPECT_FALSE(FileExists(name)) << name;
    for (const char* name : kept) EXPECT_TRUE(FileExists(name)) << name;
    // Its writes after that leave nothing of their own behind.
    AddPlayer(*t, "Anna", 2000);
    t->data_saved = 0;
    EXPECT_EQ(file.Write(*t), RecoveryFile::Outcome::kWritten);
    int temporaries = 0;
    for (const auto& e : std::filesystem::directory_iterator("."))
        temporaries += e.path().filename().string().rfind(".brevanto-recovery.dat.", 0) == 0 &&
                       e.path().filename().string() != ".brevanto-recovery.dat.lock";
    EXPECT_EQ(temporaries, 1);  // the write going on
}

TEST_F(Recovery, TwoRunsInOneFolderEachWriteTheirOwn) {
    auto first = NewTournament(), second = NewTournament();
    RecoveryFile a(kRecovery);
    a.Start(*first);
    RecoveryFile b(kRecovery);
    b.Start(*second);
    EXPECT_EQ(a.Path(), kRecovery);
    EXPECT_FALSE(a.SharesFolder());
    EXPECT_EQ(b.Path(), "brevanto-recovery-2.dat");
    EXPECT_TRUE(b.SharesFolder());
    AddPlayer(*first, "Anna", 2000);
    AddPlayer(*second, "Boris", 1900);
    first->data_saved = second->data_saved = 0;
    EXPECT_EQ(a.Write(*first), RecoveryFile::Outcome::kWritten);
    EXPECT_EQ(b.Write(*second), RecoveryFile::Outcome::kWritten);
    {
        // A third run while both live: a name of its own, and it moves
        // nobody's live file.
        RecoveryFile c(kRecovery);
        c.Start(*NewTournament());
        EXPECT_EQ(c.Path(), "brevanto-recovery-3.dat");
        EXPECT_TRUE(c.Kept().empty());
    }
    EXPECT_FALSE(FileExists("brevanto-recovery.old"));
    EXPECT_FALSE(FileExists("brevanto-recovery-2.old"));
    // A save in the first removes its own file only.
    first->data_saved = 1;
    a.Write(*first);
    EXPECT_FALSE(FileExists(kRecovery));
    auto back = NewTournament();
    ASSERT_EQ(DecodeDataFile(ReadFile("brevanto-recovery-2.dat"), *back).status, ReadStatus::kOk);
    EXPECT_EQ(back->P(1).name.Str(), "Boris");
    // A file at its name that is not the one it wrote is not its to remove.
    second->data_saved = 1;
    WriteFile("brevanto-recovery-2.dat", "someone else's");
    b.Write(*second);
    EXPECT_EQ(ReadFile("brevanto-recovery-2.dat"), "someone else's");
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
