// Names that are not plain files, wherever the program reads a file: a FIFO
// nobody writes to, a folder, a symbolic link loop, a dangling link. Each is
// refused at once (a FIFO opened to read would wait for a writer for ever);
// an alarm ends the test run if anything hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/profile_dialogues.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "support/scratch_dir.h"
#include "support/test_support.h"

namespace brevanto::testing {
namespace {

class SpecialFiles : public InTempDir {
protected:
    void SetUp() override {
        ::alarm(60);  // a hang ends the run instead of stalling it
        ASSERT_EQ(::mkfifo("fifo", 0644), 0);
        std::filesystem::create_directory("folder");
        std::filesystem::create_symlink("loop", "loop");
        std::filesystem::create_symlink("nowhere", "dangling");
        WriteFile("plain", "text");
    }
    void TearDown() override { ::alarm(0); }
};

TEST_F(SpecialFiles, OnlyARegularFileOpensForReading) {
    for (const char* name : {"fifo", "folder", "loop", "dangling", "/dev/null", "missing"}) {
        EXPECT_FALSE(OpenRegularFile(name)) << name;
        std::string bytes;
        EXPECT_FALSE(ReadFileBytes(name, 100, bytes)) << name;
    }
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes("plain", 100, bytes));
    EXPECT_EQ(bytes, "text");
    // "Cannot find" only where nothing is.
    for (const char* name : {"fifo", "folder", "loop", "plain"}) EXPECT_TRUE(NameTaken(name)) << name;
    for (const char* name : {"dangling", "missing", "plain/x"}) EXPECT_FALSE(NameTaken(name)) << name;
}

TEST_F(SpecialFiles, RetrieveSaysCannotOpen) {
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"fifo", "Cannot open fifo."},
        {"folder", "Cannot open folder."},
        {"loop", "Cannot open loop."},
        {"dangling", "Cannot find dangling."},
    };
    for (const Case& c : cases) {
        Harness h(std::string("x<F4>") + c.name + "<Enter>");
        h.RunProgramToEnd();
        EXPECT_EQ(h.app.t.message_line, c.message);
    }
}

TEST_F(SpecialFiles, ProfilesClubAndPreregistrationFilesRefused) {
    // swiss.pro as a FIFO at start-up: the program comes up.
    ASSERT_EQ(::rename("fifo", "swiss.pro"), 0);
    Harness start("x<snap>");
    start.RunProgramToEnd();
    EXPECT_NE(start.Snapshots().at(0).find("Error opening file."), std::string::npos);

    Harness profile;
    EXPECT_FALSE(ReadProfileFile(profile.app, "swiss.pro", "swiss.pro", false));
    EXPECT_EQ(profile.app.t.message_line, "Error opening file.");

    ASSERT_EQ(::rename("swiss.pro", "club.txt"), 0);
    Harness club("x<F2><C-F1><snap> <Esc><Esc>");
    club.RunProgramToEnd();
    EXPECT_NE(club.Snapshots().at(0).find("Cannot read club.txt.  Press any key."), std::string::npos);

    Harness import("x<F2><C-F2>yclub.txt<Enter><snap> <Esc>");
    import.RunProgramToEnd();
    EXPECT_NE(import.Snapshots().at(0).find("Cannot read club.txt.  Press any key."), std::string::npos);
}

TEST_F(SpecialFiles, PrinterPathOpenedWithoutWaiting) {
    struct Case {
        const char* target;
        bool opens;
    } cases[] = {
        {"fifo", false},     // nobody reads it
        {"folder", false},
        {"plain", true},     // a file the listings go into
        {"/dev/null", true}, // a character device
    };
    for (const Case& c : cases) {
        PortPrinter printer(c.target);
        EXPECT_EQ(printer.Open(), c.opens) << c.target;
        if (c.opens) {
            EXPECT_TRUE(printer.Write("x"));
            EXPECT_TRUE(printer.Close());
        }
    }
    EXPECT_EQ(ReadFile("plain"), "textx");
}

}  // namespace
}  // namespace brevanto::testing
