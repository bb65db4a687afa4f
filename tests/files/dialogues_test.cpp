// Save, retrieve and the directory of files through key scripts.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/main_menu.h"
#include "ui/toolkit.h"
#include "files/activities.h"
#include "files/data_dialogues.h"
#include "files/data_file.h"
#include "file_fixtures.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

// Row (1..25) of a snapshot.
// The dialogue line (columns 9..71 of row 23), between the frame's sides.
std::string DialogueText(const std::string& row) {
    // The side is a character of several bytes in UTF-8. Searching for it as a string and skipping
    // side.size() bytes keeps the cut from falling inside it.
    const std::string side = "║";
    std::size_t from = row.find(side);
    if (from == std::string::npos) return row;
    from += side.size();
    return row.substr(from, row.rfind(side) - from);
}

// Blanks are taken off at the end only. The expected dialogue texts start with a blank, and that
// one has to stay.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The tests work with relative names and count the directory's entries, so they rely on starting
// in an empty directory of their own.
class FileDialogues : public InTempDir {
protected:
    // A harness holding the mid-round tournament.
    static std::unique_ptr<Harness> WithEvent(const std::string& keys) {
        // The event replaces the harness's whole tournament and counts as unsaved. A retrieve
        // therefore begins with the question whether to save first, which is why many scripts for
        // it start with "n".
        auto h = std::make_unique<Harness>(keys);
        *h->tournament = std::move(*MidRoundTournament());
        return h;
    }
};

TEST_F(FileDialogues, DefaultNameTellsTheRound) {
    struct Case {
        int current, complete;
        const char* name;
    } cases[] = {{0, 0, "open.reg"}, {2, 1, "open.2A"}, {2, 2, "open.2C"}};
    for (const Case& c : cases) {
        // The snapshot comes before Enter and shows the default as offered. Enter alone then
        // accepts it, so the file name in the message and on the disk is the default itself.
        Harness h("<snap><Enter>");
        Tournament& t = *h.tournament;
        t.file_stem = "open";
        // The base name is needed as well as the stem: with an empty one DefaultSaveName offers
        // nothing and Enter would cancel.
        t.file_base_name = "open";
        t.current_round = static_cast<std::int16_t>(c.current);
        t.rounds_complete = static_cast<std::int16_t>(c.complete);
        // Cleared first, so that the 1 found after the run must come from the save.
        t.data_saved = 0;
        ASSERT_TRUE(h.Run(RunSave));
        // The default stands at column 31 of the dialogue line.
        EXPECT_EQ(Trimmed(DialogueText(SnapRow(h.Snapshots()[0], 23))),
                  std::string(" Enter name of file to save : ") + c.name);
        EXPECT_EQ(t.message_line, std::string(c.name) + " saved to disk.");
        EXPECT_EQ(ReadFile(c.name), EncodeDataFile(t));
        EXPECT_EQ(t.data_saved, 1);
    }
}

// Enter cancels when there is no default to accept, and Esc cancels even when there is one.
// Neither may leave a file or a recent name behind.
TEST_F(FileDialogues, NoDefaultBeforeAnyFile) {
    Harness h("<Enter>");
    ASSERT_TRUE(h.Run(RunSave));
    EXPECT_EQ(h.tournament->message_line, "Save cancelled.");
    Harness esc("<Esc>");
    esc.tournament->file_stem = esc.tournament->file_base_name = "open";
    ASSERT_TRUE(esc.Run(RunSave));
    EXPECT_EQ(esc.tournament->message_line, "Save cancelled.");
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(esc.tournament->recent_count, 0);
}

TEST_F(FileDialogues, TypedNamesSetStemAndBase) {
    // The folder must exist, because a save does not create it; a missing one ends in "Error
    // opening file."
    std::filesystem::create_directory("tour");
    // name is the text as the dialogue takes it, file the path it leads to on the disk. The drive
    // letter goes and backslashes become slashes for the disk only, while the message, the stem
    // and the recent name keep the typed form. The "*" in the second case is not accepted by the
    // prompt.
    struct Case {
        const char* keys;
        const char* name;
        const char* file;
        const char* stem;
        const char* base;
    } cases[] = {
        {"c:\\tour\\open.5c<Enter>", "c:\\tour\\open.5c", "tour/open.5c", "c:\\tour\\open", "open"},
        {"tour/sp*ring.reg<Enter>", "tour/spring.reg", "tour/spring.reg", "tour/spring", "spring"},
    };
    for (const Case& c : cases) {
        Harness h(c.keys);
        ASSERT_TRUE(h.Run(RunSave));
        Tournament& t = *h.tournament;
        EXPECT_EQ(t.message_line, std::string(c.name) + " saved to disk.");
        EXPECT_TRUE(std::filesystem::exists(c.file)) << c.file;
        EXPECT_EQ(t.file_stem, c.stem);
        EXPECT_EQ(t.file_base_name, c.base);
        EXPECT_EQ(t.recent_files[1], c.name);
    }
}

TEST_F(FileDialogues, OverwriteAsked) {
    WriteFile("open.3A", "old");
    auto h = WithEvent("open.3A<Enter><snap>n");
    ASSERT_TRUE(h->Run(RunSave));
    EXPECT_EQ(Trimmed(SnapRow(h->Snapshots()[0], 25)), Centered("Overwrite old open.3A (y/n)?"));
    EXPECT_EQ(h->tournament->message_line, "Save cancelled.");
    EXPECT_EQ(ReadFile("open.3A"), "old");
    EXPECT_EQ(h->tournament->data_saved, 0);
    // A refused overwrite changes nothing in the event either: the names are set only once the
    // save goes ahead.
    EXPECT_TRUE(h->tournament->file_stem.Empty());

    h->SetKeys("open.3A<Enter>y");
    ASSERT_TRUE(h->Run(RunSave));
    EXPECT_EQ(h->tournament->message_line, "open.3A saved to disk.");
    EXPECT_EQ(ReadFile("open.3A"), EncodeDataFile(*h->tournament));
}

TEST_F(FileDialogues, UnreadableFileIsAskedAboutAndNotRead) {
    // The file exists but cannot be opened. Save must still treat it as an old file and ask, and
    // retrieve must report that it cannot open it and not that it cannot find it.
    MakeUnreadable("locked.3A");
    auto h = WithEvent("locked.3A<Enter><snap>n");
    ASSERT_TRUE(h->Run(RunSave));
    EXPECT_EQ(Trimmed(SnapRow(h->Snapshots()[0], 25)), Centered("Overwrite old locked.3A (y/n)?"));
    EXPECT_EQ(h->tournament->message_line, "Save cancelled.");
    EXPECT_TRUE(FileExists("locked.3A"));

    // Marked as saved so that the question about saving first does not come up and the keys go
    // straight to the name prompt.
    h->tournament->data_saved = 1;
    h->SetKeys("locked.3A<Enter>");
    ASSERT_TRUE(h->Run(RunRetrieve));
    EXPECT_EQ(h->tournament->message_line, "Cannot open locked.3A.");
    EXPECT_EQ(h->tournament->player_count, 8);  // nothing read, nothing reset
}

TEST_F(FileDialogues, UnixPathsAtTheDataFilePrompts) {
    std::filesystem::create_directory("events");
    auto h = WithEvent("events/open.3A<Enter>");
    ASSERT_TRUE(h->Run(RunSave));
    EXPECT_EQ(h->tournament->message_line, "events/open.3A saved to disk.");
    h->tournament->data_saved = 1;
    // The same file under its DOS spelling. It was saved with a slash, so finding it shows that
    // both spellings lead to one path.
    h->SetKeys("c:\\events\\open.3A<Enter>");
    ASSERT_TRUE(h->Run(RunRetrieve));
    EXPECT_EQ(h->tournament->message_line, "8 players through 2 round(s) read in.");
}

TEST_F(FileDialogues, AStateThatWouldNotReadBackIsNotSaved) {
    // Broken on purpose, each a way the reader would refuse the file.
    struct Case {
        const char* what;
        void (*breaks)(Tournament&);
        const char* message;
    } cases[] = {
        {"a player his own opponent", [](Tournament& t) { t.P(2).rounds[1].opponent = 2; },
         "Not saved (damaged data: player 2 round 1 opponent out of range)."},
        {"results past the boards",
         [](Tournament& t) { t.results_entered = static_cast<std::int16_t>(t.board_count + 1); },
         "Not saved (damaged data: round counter out of range)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("open.3A", "the last good copy");
        // The "y" agrees to overwrite. The old file must survive even so, because the refusal
        // comes before anything is replaced.
        auto h = WithEvent("open.3A<Enter>y");
        Tournament& t = *h->tournament;
        c.breaks(t);
        ASSERT_TRUE(h->Run(RunSave));
        EXPECT_EQ(t.message_line, c.message);
        EXPECT_EQ(ReadFile("open.3A"), "the last good copy");
        EXPECT_EQ(EntryCount(), 1);  // no temporary left either
        EXPECT_EQ(t.data_saved, 0);
    }
}

TEST_F(FileDialogues, FailedSaveKeepsOldFile) {
    WriteFile("open.3A", "the last good copy");
    auto h = WithEvent("open.3A<Enter>y");
    // SaveTournament is called directly here, since RunSave has no way to pass the WriteFault that
    // makes the write fail.
    ASSERT_TRUE(h->Run([](App& app) { SaveTournament(app, WriteFault{2048, false, false}); }));
    Tournament& t = *h->tournament;
    EXPECT_EQ(t.message_line, "Error writing to file.");
    EXPECT_EQ(ReadFile("open.3A"), "the last good copy");
    EXPECT_EQ(EntryCount(), 1);
    EXPECT_EQ(t.data_saved, 0);
    EXPECT_EQ(t.file_base_name, "open");  // the names follow the attempt

    h->SetKeys("nodir\\open.3A<Enter>");
    // The failed write above left "open" in both names. They are emptied so that the check below
    // can tell whether a file that could not be opened sets them: unlike a failed write, it must
    // not.
    t.file_stem = t.file_base_name = "";
    ASSERT_TRUE(h->Run(RunSave));
    EXPECT_EQ(t.message_line, "Error opening file.");
    EXPECT_TRUE(t.file_stem.Empty());
    EXPECT_EQ(t.data_saved, 0);
}

TEST_F(FileDialogues, SavedEventRetrievedWhole) {
    auto h = WithEvent("open.3A<Enter>");
    ASSERT_TRUE(h->Run(RunSave));
    const std::string file = EncodeDataFile(*h->tournament);
    // The event is emptied in between, so what the checks find afterwards must come from the file.
    // No question about saving comes up, and the script starts at the name prompt.
    ResetTournament(*h->tournament, 0);
    // Set after the event was saved. If the reader touched the options, this 1 would not be there
    // at the end.
    h->tournament->options.bye_value = 1;
    h->SetKeys("<snap>open.3A<Enter>");
    ASSERT_TRUE(h->Run(RunRetrieve));
    Tournament& t = *h->tournament;
    EXPECT_EQ(Trimmed(SnapRow(h->Snapshots()[0], 25)), Centered("HOME = Recently-used filenames    F6 = Directory"));
    EXPECT_EQ(Trimmed(DialogueText(SnapRow(h->Snapshots()[0], 23))), " Enter name of file to read:");
    EXPECT_EQ(t.message_line, "8 players through 2 round(s) read in.");
    EXPECT_EQ(EncodeDataFile(t), file);
    EXPECT_EQ(t.file_stem, "open");
    EXPECT_EQ(t.file_base_name, "open");
    EXPECT_EQ(t.data_saved, 1);
    EXPECT_EQ(t.options.bye_value, 1);  // options are not in the file
    EXPECT_TRUE(CheckInvariants(t, nullptr));
}

// A name that differs from one file on the disk only in case reads that
// file, and the event takes the name as the disk spells it; with several
// such files, or only a folder, the name is not found.
TEST_F(FileDialogues, RetrieveIgnoresCaseWhenOneFileMatches) {
    std::filesystem::create_directory("tour");
    std::filesystem::create_directory("sub.3c");
    const std::string file = EncodeDataFile(*MidRoundTournament());
    // "two.3c" and "TWO.3C" have to be two files, so the test needs a file system that tells case
    // apart. "Two.3c" then matches both and is ambiguous, while "two.3c" has an exact match and is
    // read.
    for (const char* name : {"Open.3C", "tour/Open.3C", "two.3c", "TWO.3C"})
        ASSERT_EQ(AtomicSave(name, file), SaveResult::kSaved) << name;
    // recent is the name on the disk when a file was read, and the name as typed when none was
    // found. The drive and folder stay as typed; in the second case only OPEN.3c turns into
    // Open.3C.
    struct Case {
        const char* typed;
        const char* message;
        const char* stem;  // "" = nothing read
        const char* recent;
    } cases[] = {
        {"open.3c", "8 players through 2 round(s) read in.", "Open", "Open.3C"},
        {"c:\\tour\\OPEN.3c", "8 players through 2 round(s) read in.", "c:\\tour\\Open", "c:\\tour\\Open.3C"},
        {"Two.3c", "Cannot find Two.3c.", "", "Two.3c"},
        {"two.3c", "8 players through 2 round(s) read in.", "two", "two.3c"},  // the exact name first
        {"SUB.3C", "Cannot find SUB.3C.", "", "SUB.3C"},
    };
    for (const Case& c : cases) {
        Harness h(std::string(c.typed) + "<Enter>");
        ASSERT_TRUE(h.Run(RunRetrieve)) << c.typed;
        const Tournament& t = *h.tournament;
        EXPECT_EQ(t.message_line, c.message) << c.typed;
        EXPECT_EQ(t.file_stem.Str(), c.stem) << c.typed;
        EXPECT_EQ(t.recent_files[1].Str(), c.recent) << c.typed;
    }
}

TEST_F(FileDialogues, CautionOffersSaveFirst) {
    // The "y" leads into the save dialogue, which takes "saved.3A" and Enter. Back at the retrieve
    // prompt Home brings up the newest recent name, the one just saved, and Enter reads it.
    auto h = WithEvent("<snap>ysaved.3A<Enter><Home><Enter>");
    ASSERT_TRUE(h->Run(RunRetrieve));
    EXPECT_EQ(Trimmed(DialogueText(SnapRow(h->Snapshots()[0], 23))),
              " Caution:  Save current data before going on (y/n)?");
    EXPECT_EQ(h->tournament->message_line, "8 players through 2 round(s) read in.");
    EXPECT_TRUE(std::filesystem::exists("saved.3A"));

    auto no = WithEvent("n<Esc>");
    ASSERT_TRUE(no->Run(RunRetrieve));
    EXPECT_EQ(no->tournament->message_line, "Retrieve cancelled.");
    EXPECT_EQ(no->tournament->player_count, 8);
    // The single entry is saved.3A from the first half: answering "n" wrote no file.
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileDialogues, HomeCyclesRecentNames) {
    // Home goes from the newest name to the older ones and starts again at the newest after the
    // last. With two names the third press shows the first one again.
    Harness h("<Home><snap><Home><snap><Home><snap><Esc>");
    Tournament& t = *h.tournament;
    RememberFileName(t, "first.reg");
    RememberFileName(t, "second.2C");
    ASSERT_TRUE(h.Run(RunRetrieve));
    const char* shown[] = {"second.2C", "first.reg", "second.2C"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Trimmed(DialogueText(SnapRow(h.Snapshots()[i], 23))),
                  std::string(" Enter name of file to read: ") + shown[i]);
    EXPECT_EQ(t.message_line, "Retrieve cancelled.");

    // The key that ends the choice decides what is read.
    struct Case {
        const char* keys;
        const char* message;
    } cases[] = {
        {"<Home><Home><Enter>", "Cannot find first.reg."},
        {"<Home><BS>x<Enter>", "Cannot find second.2x."},
        {"<Home>z<Enter>", "Cannot find z."},
        // A character no file name takes is no first key.
        {"?*z<Enter>", "Cannot find z."},
        {"<Home>*<Enter>", "Cannot find second.2C."},
        {"<Home><Right>1<Enter>", "Cannot find second.2C1."},
        {"<Enter>", "Retrieve cancelled."},
    };
    for (const Case& c : cases) {
        // A retrieve that finds no file still adds its name to the list. Starting each case with
        // the same two names keeps Home pointing at second.2C.
        t.recent_count = 0;
        RememberFileName(t, "first.reg");
        RememberFileName(t, "second.2C");
        h.SetKeys(c.keys);
        ASSERT_TRUE(h.Run(RunRetrieve)) << c.keys;
        EXPECT_EQ(t.message_line, c.message) << c.keys;
    }
    // The name read is remembered, even when the file is not found.
    EXPECT_EQ(t.recent_count, 2);
    h.SetKeys("<Home><BS>x<Enter>");
    ASSERT_TRUE(h.Run(RunRetrieve));
    EXPECT_EQ(t.recent_count, 3);
    EXPECT_EQ(t.recent_files[1], "second.2x");
}

TEST_F(FileDialogues, ResetInThreeSpellings) {
    for (const char* word : {"reset", "Reset", "RESET"}) {
        // A file with the keyword as its name lies in the directory. The word must still reset the
        // event, and the file must be neither read nor changed.
        WriteFile(word, "keep me");
        auto h = WithEvent(std::string("n") + word + "<Enter>");
        h->tournament->file_stem = h->tournament->file_base_name = "open";
        ASSERT_TRUE(h->Run(RunRetrieve));
        Tournament& t = *h->tournament;
        EXPECT_EQ(t.message_line, "Data has been reset.") << word;
        EXPECT_EQ(t.player_count, 0);
        EXPECT_TRUE(t.file_stem.Empty());
        // The keyword is no file name, so it does not enter the recent list.
        EXPECT_EQ(t.recent_count, 0);
        EXPECT_TRUE(CheckInvariants(t, nullptr));
        EXPECT_EQ(ReadFile(word), "keep me");
    }
    // Only three spellings count. This one is taken as a file name, is not found, and leaves the
    // eight players in place.
    auto h = WithEvent("nreSet<Enter>");
    ASSERT_TRUE(h->Run(RunRetrieve));
    EXPECT_EQ(h->tournament->message_line, "Cannot find reSet.");
    EXPECT_EQ(h->tournament->player_count, 8);
}

TEST_F(FileDialogues, DamagedFileLeavesEmptyTournament) {
    auto t = MidRoundTournament();
    const std::string good = EncodeDataFile(*t);
    std::string bad_count = good, bad_rank = good;
    // The player count follows the three bytes of the version field. Both of its bytes are set to
    // FF.
    bad_count[3] = bad_count[4] = static_cast<char>(0xFF);  // a player count of -1
    // The offset skips the version field, state, adjourned games and boards, then the 115 bytes of
    // the first record that come before its rounds. Rank 9 does not exist among eight players.
    bad_rank[3 + 500 + 108 + 6 * kMaxBoards + 115] = 9;  // rank 1's first opponent
    // The cuts are placed by block: 2 bytes end inside the version field, 400 inside the state, 30
    // bytes before the titles inside the last player, and one byte before the end inside the
    // titles.
    struct Case {
        std::string bytes;
        const char* message;
    } cases[] = {
        {good.substr(0, 2), "Error reading from file.  Data reset."},
        {good.substr(0, 400), "Error reading from file.  Data reset."},
        {good.substr(0, good.size() - 80 - 30), "Error reading player data.  Data reset."},
        {good.substr(0, good.size() - 1), "Error reading tournament titles.  Data reset."},
        {bad_count, "Error reading from file.  Data reset."},
        {bad_rank, "Error reading player data.  Data reset."},
    };
    for (const Case& c : cases) {
        WriteFile("bad.3A", c.bytes);
        auto h = WithEvent("nbad.3A<Enter>");
        ASSERT_TRUE(h->Run(RunRetrieve));
        Tournament& x = *h->tournament;
        EXPECT_EQ(x.message_line, c.message) << c.bytes.size();
        // Once the file has been opened and refused, the old event is gone too; the message's
        // "Data reset." is meant literally. The empty event still has to pass the check on the
        // whole state.
        EXPECT_EQ(x.player_count, 0);
        EXPECT_EQ(x.current_round, 0);
        EXPECT_TRUE(x.file_base_name.Empty());
        EXPECT_TRUE(x.tournament_title.Empty());
        EXPECT_TRUE(CheckInvariants(x, nullptr));
        // The emptied event counts as saved, so the next retrieve has nothing to ask about.
        EXPECT_EQ(x.data_saved, 1);
    }
    // A file that is not there changes nothing.
    auto h = WithEvent("nmissing.3A<Enter>");
    ASSERT_TRUE(h->Run(RunRetrieve));
    EXPECT_EQ(h->tournament->message_line, "Cannot find missing.3A.");
    EXPECT_EQ(h->tournament->player_count, 8);
    EXPECT_EQ(h->tournament->recent_files[1], "missing.3A");
}

TEST_F(FileDialogues, DirectoryFromRetrievePrompt) {
    WriteFile("open.reg", EncodeDataFile(*NewTournament()));
    WriteFile("notes.txt", "");
    // F6 asks for a mask, lists the files and returns to the name prompt with the list still on
    // the screen. The snapshot catches that moment, before the name is typed.
    Harness h("<F6>*.reg<Enter><snap>open.reg<Enter>");
    ASSERT_TRUE(h.Run(RunRetrieve));
    const std::string& snap = h.Snapshots()[0];
    EXPECT_EQ(Trimmed(SnapRow(snap, 7)), "open.reg");
    // The second row is empty because "*.reg" leaves out notes.txt and the two directory entries.
    EXPECT_EQ(Trimmed(SnapRow(snap, 8)), "");
    EXPECT_EQ(Trimmed(DialogueText(SnapRow(snap, 23))), " Enter name of file to read:");
    EXPECT_EQ(h.tournament->message_line, "0 players through 0 round(s) read in.");
}

TEST_F(FileDialogues, DirectoryListsFirst32InFourColumns) {
    // With the long name, "." and ".." there are 43 names for 32 places, eight rows of four.
    for (int i = 0; i < 40; ++i) WriteFile("f" + std::to_string(100 + i) + ".reg", "");
    WriteFile("a-very-long-file-name-indeed.2A", "");
    Harness h("<Enter><snap>x");
    ASSERT_TRUE(h.Run(RunDirectory));
    const std::string& snap = h.Snapshots()[0];
    int names = 0;
    for (int row = 7; row <= 14; ++row) {
        std::string r = SnapRow(snap, row);
        for (int col : {1, 20, 40, 60}) {
            // A cell reaches up to the next column. The first one is 19 wide because the second
            // starts at column 20; the others take 20.
            std::string cell = Trimmed(r.substr(col - 1, col == 1 ? 19 : col == 20 ? 20 : 20));
            if (!cell.empty()) ++names;
        }
    }
    // "." and ".." take their places like any name.
    EXPECT_EQ(names, 32);
    EXPECT_EQ(Trimmed(SnapRow(snap, 15)), "");
    EXPECT_EQ(Trimmed(DialogueText(SnapRow(snap, 23))), "         Press any key to return to the main menu.");

    Harness wait("<Enter>");
    // The script has no key left after the list is shown, so the run ends while the dialogue is
    // still waiting and returns false.
    EXPECT_FALSE(wait.Run(RunDirectory));  // it waits for a key

    Harness regs("*.reg<Enter><snap>x");
    WriteFile("g.reg", "");
    ASSERT_TRUE(regs.Run(RunDirectory));
    std::string all;
    for (int row = 7; row <= 14; ++row) all += SnapRow(regs.Snapshots()[0], row);
    EXPECT_EQ(all.find(".2A"), std::string::npos);
    // The names ".." and "a-very-long-file-name-indeed.2A" do not end in ".reg"; the mask applies
    // to directory entries as well.
    EXPECT_EQ(all.find(".."), std::string::npos);

    Harness esc("<Esc>");
    esc.tournament->message_line = "old";
    // Esc at the mask prompt leaves at once. The old message must be cleared on this way out too.
    EXPECT_TRUE(esc.Run(RunDirectory));  // no key wait
    EXPECT_EQ(esc.tournament->message_line, "");
}

TEST_F(FileDialogues, LongNamesCutAndDirectoriesListed) {
    std::filesystem::create_directory("tour");
    WriteFile("tour/a-very-long-file-name-indeed.2A", "");
    Harness h("c:\\tour\\<Enter><snap>x");
    ASSERT_TRUE(h.Run(RunDirectory));
    std::string all;
    // The bar between the rows keeps the end of one row and the start of the next from reading as
    // one name.
    for (int row = 7; row <= 14; ++row) all += SnapRow(h.Snapshots()[0], row) + "|";
    // The name is cut to 20 characters. The blank after "nam" shows that the cut is there, and the
    // search for the next letter below must fail.
    EXPECT_NE(all.find("a-very-long-file-nam "), std::string::npos);
    EXPECT_EQ(all.find("a-very-long-file-name"), std::string::npos);
}

TEST_F(FileDialogues, MaskWithAnyDotIsTakenAsTyped) {
    // Only a mask without any "." gets "*.*"; a dot in a directory's name
    // counts too, so "t.95\open" names one file.
    std::filesystem::create_directory("t.95");
    WriteFile("t.95/open", "");
    WriteFile("t.95/opening.reg", "");
    struct Case {
        const char* mask;
        bool lists_opening;
    };
    const Case cases[] = {{"t.95\\open", false}, {"t.95\\", true}};
    for (const Case& c : cases) {
        Harness h(std::string(c.mask) + "<Enter><snap>x");
        ASSERT_TRUE(h.Run(RunDirectory)) << c.mask;
        std::string all;
        for (int row = 7; row <= 14; ++row) all += SnapRow(h.Snapshots()[0], row) + "|";
        // The blank after "open" matters: without it "opening.reg" would satisfy the search as
        // well.
        EXPECT_NE(all.find("open "), std::string::npos) << c.mask;
        EXPECT_EQ(all.find("opening.reg") != std::string::npos, c.lists_opening) << c.mask;
    }
}

// Save and retrieve from the main menu; debug builds check the whole state
// after each activity.
TEST_F(FileDialogues, FromTheMainMenu) {
    // F3 saves under the typed name "open" and F4 retrieves. Home offers the name just saved, so
    // the second half depends on the first having remembered it. No players were entered, hence
    // the zeros in the message.
    Harness h("x<F3>open<Enter><F4><Home><Enter><snap>");
    auto snaps = h.RunProgramToEnd();
    ASSERT_GE(snaps.size(), 1u);
    EXPECT_EQ(SnapRow(snaps[0], 1).substr(0, 24), " Tournament Name : open.");
    EXPECT_EQ(Trimmed(SnapRow(snaps[0], 24)), Trimmed(Centered("0 players through 0 round(s) read in.")));
}

}  // namespace
}  // namespace brevanto::testing
