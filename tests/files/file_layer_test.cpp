// The platform file layer as the data file uses it: the atomic save with
// its failures, reading, DOS-style names and masks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "file_fixtures.h"
#include "platform/files.h"

namespace brevanto::testing {
namespace {

using FileLayer = InTempDir;

// The first save has no file to take permissions from, so it gets the usual 0666 less the umask.
// The second finds a file whose mode was changed to 0640 and must carry that mode over to the new
// contents.
TEST_F(FileLayer, SaveCreatesThenReplaces) {
    EXPECT_EQ(AtomicSave("event.reg", "first"), SaveResult::kSaved);
    EXPECT_EQ(ReadFile("event.reg"), "first");
    // The umask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022, for example, makes the expected mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat("event.reg", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    ::chmod("event.reg", 0640);
    EXPECT_EQ(AtomicSave("event.reg", std::string(100000, 'x')), SaveResult::kSaved);
    EXPECT_EQ(ReadFile("event.reg"), std::string(100000, 'x'));
    ASSERT_EQ(::stat("event.reg", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // a replaced file keeps its permissions
    EXPECT_EQ(EntryCount(), 1);           // no temporary file left behind
}

TEST_F(FileLayer, FailedSaveLeavesOldFileAsItWas) {
    // The explicit length keeps the bytes after the embedded zero: 12 letters and space, three
    // bytes written as escapes, and the literal's own terminating zero make 16.
    const std::string old = std::string("old contents\0\x01\xff", 16);
    WriteFile("event.2A", old);
    struct Case {
        const char* what;
        // In order: how many bytes fit before writing fails (-1 for no limit), whether the flush
        // fails, whether the rename fails.
        WriteFault fault;
    } cases[] = {
        {"disk full at once", {0, false, false}},
        {"disk full midway", {1000, false, false}},
        {"disk full one byte short", {4999, false, false}},
        {"flush fails", {-1, true, false}},
        {"rename fails", {-1, false, true}},
    };
    for (const Case& c : cases) {
        // The new contents are 5000 bytes, so room for 0, 1000 or 4999 runs out while writing.
        // With -1 the writing succeeds and the later step is the one that fails.
        EXPECT_EQ(AtomicSave("event.2A", std::string(5000, 'n'), c.fault), SaveResult::kWriteFailed) << c.what;
        EXPECT_EQ(ReadFile("event.2A"), old) << c.what;
        EXPECT_EQ(EntryCount(), 1) << c.what;
    }
    // Exactly enough room is enough.
    EXPECT_EQ(AtomicSave("event.2A", std::string(5000, 'n'), {5000, false, false}), SaveResult::kSaved);
}

TEST_F(FileLayer, SaveOfPiecesWritesThemInTurnOrNothing) {
    WriteFile("out.txt", "old");
    // Three pieces of 2000 bytes, written as one file.
    auto pieces = [](int fail_at) {
        // The maker is returned and runs after the call to pieces has ended, so it holds fail_at
        // by value; a reference would dangle.
        return [fail_at](const std::function<bool(std::string_view)>& write) {
            for (int i = 0; i < 3; ++i) {
                // With fail_at 2, pieces 0 and 1 (4000 bytes) have already been written when the
                // maker gives up, so the old file must survive a save that was well under way. A
                // fail_at of -1 never matches.
                if (i == fail_at) return false;  // the maker gives up
                // A refused write ends the maker with false, so no later piece is offered. With
                // room for 3000 bytes this happens at the second piece, which would reach 4000.
                if (!write(std::string(2000, static_cast<char>('a' + i)))) return false;
            }
            return true;
        };
    };
    struct Case {
        const char* what;
        int fail_at;
        WriteFault fault;
        SaveResult result;
    } cases[] = {
        {"the space runs out in the second piece", -1, {3000, false, false}, SaveResult::kWriteFailed},
        {"the space runs out at the last byte", -1, {5999, false, false}, SaveResult::kWriteFailed},
        {"the pieces cannot all be made", 2, {}, SaveResult::kWriteFailed},
        {"exactly enough room", -1, {6000, false, false}, SaveResult::kSaved},
    };
    for (const Case& c : cases) {
        // Each case starts from the old contents again, so its outcome does not depend on the case
        // before.
        WriteFile("out.txt", "old");
        EXPECT_EQ(AtomicSavePieces("out.txt", pieces(c.fail_at), c.fault), c.result) << c.what;
        EXPECT_EQ(ReadFile("out.txt"), c.result == SaveResult::kSaved
                                           ? std::string(2000, 'a') + std::string(2000, 'b') + std::string(2000, 'c')
                                           : "old")
            << c.what;
        EXPECT_EQ(EntryCount(), 1) << c.what;
    }
}

TEST_F(FileLayer, SaveThroughLinkReplacesItsTarget) {
    std::filesystem::create_directory("events");
    WriteFile("events/open.reg", "old");
    std::filesystem::create_symlink("events/open.reg", "open.reg");
    EXPECT_EQ(AtomicSave("open.reg", "new"), SaveResult::kSaved);
    // A rename onto the link's own name would put a plain file in place of the link and leave the
    // target old. Both are checked: the link is still a link, and its target has the new bytes.
    EXPECT_TRUE(std::filesystem::is_symlink("open.reg"));
    EXPECT_EQ(ReadFile("events/open.reg"), "new");
}

TEST_F(FileLayer, SaveThatCannotStartReportsOpenFailure) {
    EXPECT_EQ(AtomicSave("nowhere/event.reg", "x"), SaveResult::kOpenFailed);
    std::filesystem::create_directory("adir");
    EXPECT_EQ(AtomicSave("adir", "x"), SaveResult::kOpenFailed);
    EXPECT_EQ(AtomicSave("adir/", "x"), SaveResult::kOpenFailed);
    EXPECT_TRUE(std::filesystem::is_directory("adir"));
    EXPECT_EQ(EntryCount(), 1);
}

// AtomicSave of `name` as the user "nobody" when the tests run as the
// superuser (who may write any file), else as the user running them.
SaveResult SaveAsOrdinaryUser(const std::string& name, const std::string& bytes) {
    if (::geteuid() != 0) return AtomicSave(name, bytes);
    ::chmod(".", 0777);  // the folder lets "nobody" rename into it
    const pid_t child = ::fork();
    // The child leaves through _exit, so the test framework's cleanup and buffered output
    // inherited from the parent do not run a second time. The save's result travels back as the
    // exit status.
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. Status 100 marks a failed switch, apart from the save results.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(static_cast<int>(AtomicSave(name, bytes)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 100) << "could not become nobody";
    return static_cast<SaveResult>(WEXITSTATUS(status));
}

TEST_F(FileLayer, SaveRefusesWhatCouldNotBeOpenedToWrite) {
    // A read-only file: the folder would allow the rename, the file not the write.
    WriteFile("locked.reg", "old");
    ::chmod("locked.reg", 0444);
    EXPECT_EQ(SaveAsOrdinaryUser("locked.reg", "new"), SaveResult::kOpenFailed);
    EXPECT_EQ(ReadFile("locked.reg"), "old");
    // A symbolic link that leads nowhere, or round in a loop, stays a link.
    std::filesystem::create_symlink("gone/open.reg", "dangling.reg");
    // This link names itself, so following it never reaches a file.
    std::filesystem::create_symlink("loop.reg", "loop.reg");
    for (const char* name : {"dangling.reg", "loop.reg"}) {
        EXPECT_EQ(AtomicSave(name, "new"), SaveResult::kOpenFailed) << name;
        EXPECT_TRUE(std::filesystem::is_symlink(name)) << name;
    }
    EXPECT_EQ(EntryCount(), 3);  // no temporary left
}

TEST_F(FileLayer, SaveRemovesTemporariesAKilledSaveLeft) {
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // A temporary is named with a dot, the saved name, a dot and six characters. The first two fit
    // open.reg and must go; the third belongs to other.reg, and the fourth has seven characters at
    // the end, so both stay although they are just as old.
    for (const char* name : {".open.reg.Ab12Cd", ".open.reg.Zz99Zz", ".other.reg.Ab12Cd", ".open.reg.Ab12Cde"}) {
        WriteFile(name, "half");
        std::filesystem::last_write_time(name, an_hour_ago);
    }
    // Its name fits too, but it was written just now; age is what tells an abandoned temporary
    // from one in use.
    WriteFile(".open.reg.Now123", "being written");  // another save, going on
    EXPECT_EQ(AtomicSave("open.reg", "new"), SaveResult::kSaved);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(".")) left.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".open.reg.Ab12Cde", ".open.reg.Now123", ".other.reg.Ab12Cd",
                                              "open.reg"}));
    // None of them is listed by the directory of files.
    std::vector<std::string> listed = FindFiles("*.*", 32);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{".", "..", "open.reg"}));
}

TEST_F(FileLayer, SaveUnderTheLongestNames) {
    // The temporary's name must not pass the limit the saved name is within.
    for (std::size_t length : {247u, 248u, 250u, 255u}) {
        const std::string name(length, 'n');
        EXPECT_EQ(AtomicSave(name, "x"), SaveResult::kSaved) << length;
        EXPECT_EQ(AtomicSave(name, "y"), SaveResult::kSaved) << length;
        EXPECT_EQ(ReadFile(name), "y") << length;
    }
    EXPECT_EQ(EntryCount(), 4);
}

TEST_F(FileLayer, ReadsAtMostTheLimit) {
    WriteFile("f", "abcdef");
    std::string out;
    ASSERT_TRUE(ReadFileBytes("f", 100, out));
    EXPECT_EQ(out, "abcdef");
    // A file longer than the limit is cut to it, and the read still counts as a success.
    ASSERT_TRUE(ReadFileBytes("f", 4, out));
    EXPECT_EQ(out, "abcd");
    EXPECT_FALSE(ReadFileBytes("missing", 100, out));
    std::filesystem::create_directory("d");
    EXPECT_FALSE(ReadFileBytes("d", 100, out));
}

TEST_F(FileLayer, ExistenceIsNotReadability) {
    MakeUnreadable("locked");
    WriteFile("plain", "x");
    std::filesystem::create_directory("adir");
    // The entry may be a file without permissions or a socket, so existence cannot be decided by
    // trying to open it.
    EXPECT_TRUE(FileExists("locked"));
    EXPECT_TRUE(FileExists("plain"));
    EXPECT_FALSE(FileExists("missing"));
    EXPECT_FALSE(FileExists("adir"));  // a folder is not a file to read or replace
    std::string out;
    EXPECT_FALSE(ReadFileBytes("locked", 100, out));
}

TEST_F(FileLayer, MayWriteTouchesNothing) {
    WriteFile("old.txt", "kept");
    std::filesystem::create_directory("adir");
    EXPECT_TRUE(MayWrite("old.txt"));
    EXPECT_TRUE(MayWrite("new.txt"));
    EXPECT_TRUE(MayWrite("adir/new.txt"));
    EXPECT_FALSE(MayWrite("adir"));
    EXPECT_FALSE(MayWrite("nodir/new.txt"));
    EXPECT_EQ(ReadFile("old.txt"), "kept");
    // The two are old.txt and adir. A check that tried out new.txt by creating it would leave a
    // third.
    EXPECT_EQ(EntryCount(), 2);  // nothing created
}

TEST(FileNames, DosNamesMappedBelowCurrentDirectory) {
    struct Case {
        const char* name;
        const char* local;
    } cases[] = {
        {"open.reg", "open.reg"},
        {"c:\\tour\\open.5c", "tour/open.5c"},
        {"C:open.reg", "open.reg"},
        {"\\tour\\open", "tour/open"},
        {"c:/tour/x", "tour/x"},
        {"tour\\open", "tour/open"},
        {"/home/td/open.reg", "/home/td/open.reg"},
        {"../open.reg", "../open.reg"},
    };
    // A drive letter and the separator after it are dropped, as is a leading backslash, and
    // backslashes become slashes. A path that starts with a forward slash stays absolute.
    for (const Case& c : cases) EXPECT_EQ(LocalPath(c.name), c.local) << c.name;
}

TEST(FileNames, MasksMatchAsOnDos) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "open.reg", true},  {"*.*", "README", true},  {"*.*", ".", true},
        {"*.*", "..", true},        {"*.reg", "open.reg", true}, {"*.reg", "open.2A", false},
        {"*.REG", "open.reg", true}, {"*.reg", ".", false},     {"open.*", "open", true},
        {"open.*", "opener", false}, {"?pen.*", "open.2c", true}, {"o*n.2?", "open.2A", true},
        {"o*n.2?", "open.2", false}, {"*", "x.y", true},        {"*.r", "a.reg", false},
    };
    // Case is ignored, and ".*" also fits a name without an extension, so "open.*" takes "open". A
    // "?" after the dot needs a character, so "o*n.2?" refuses "open.2"; extensions are compared
    // whole, so "*.r" refuses "a.reg".
    for (const Case& c : cases) EXPECT_EQ(MaskMatches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(FileLayer, FindFilesLimitedAndInDirectories) {
    for (int i = 0; i < 40; ++i) WriteFile("f" + std::to_string(100 + i) + ".reg", "");
    WriteFile("other.2A", "");
    std::filesystem::create_directory("tour");
    WriteFile("tour/open.5c", "");
    WriteFile("tour/open.reg", "");

    // There are 44 matches, so the limit is what ends the list.
    EXPECT_EQ(FindFiles("*.*", 32).size(), 32u);
    auto regs = FindFiles("*.reg", 100);
    // The open.reg inside tour is not counted: the search stays in one directory.
    EXPECT_EQ(regs.size(), 40u);
    auto all = FindFiles("*.*", 100);
    EXPECT_EQ(all.size(), 40u + 2 + 2);  // with other.2A, tour, "." and ".."
    EXPECT_NE(std::find(all.begin(), all.end(), "."), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), ".."), all.end());

    auto in_tour = FindFiles("c:\\tour\\*.*", 32);
    std::sort(in_tour.begin(), in_tour.end());
    // Names come back without the directory that was in the mask.
    EXPECT_EQ(in_tour, (std::vector<std::string>{".", "..", "open.5c", "open.reg"}));
    EXPECT_EQ(FindFiles("tour/*.5c", 32), (std::vector<std::string>{"open.5c"}));
    // A missing directory gives an empty list, without even the "." and ".." that an existing one
    // gives for "*.*".
    EXPECT_TRUE(FindFiles("nowhere\\*.*", 32).empty());
    EXPECT_TRUE(FindFiles("*.xyz", 32).empty());
}

}  // namespace
}  // namespace brevanto::testing
