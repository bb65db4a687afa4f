// The printer taken from the environment: with BREVANTO_PRINTER unset the
// system spooler is asked for a default printer only when something is
// first printed, never at start-up. Stand-in lpstat and lp commands on PATH
// record being asked and what they were sent.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/scratch_dir.h"

namespace brevanto {
namespace {

// Sets an environment variable (or unsets it) for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Script(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
}

TEST(PrinterFromEnvironment, SpoolerAskedAtTheFirstPrintOnly) {
    struct Case {
        const char* lpstat;  // what the stand-in lpstat does
        bool ready;
    } cases[] = {
        {"echo 'system default destination: office'", true},
        {"echo 'no system default destination'", false},
        {"exit 1", false},
    };
    for (const Case& c : cases) {
        testing::ScratchDir dir;
        const std::string d = dir.path().string();
        ::mkdir((d + "/bin").c_str(), 0755);
        Script(d + "/bin/lpstat", "echo asked >>'" + d + "/probes'\n" + c.lpstat);
        Script(d + "/bin/lp", "cat >'" + d + "/spooled'");
        const std::string path = d + "/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
        ScopedEnv no_setting("BREVANTO_PRINTER", nullptr);
        ScopedEnv on_path("PATH", path.c_str());

        auto printer = PrinterFromEnvironment();
        EXPECT_EQ(Slurp(d + "/probes"), "") << c.lpstat;  // nothing asked at start-up
        EXPECT_EQ(printer->Ready(), c.ready) << c.lpstat;
        EXPECT_EQ(printer->Ready(), c.ready) << c.lpstat;
        EXPECT_EQ(printer->Open(), c.ready) << c.lpstat;
        if (c.ready) {
            EXPECT_TRUE(printer->Write("page\r\n"));
            EXPECT_TRUE(printer->Close());
            EXPECT_EQ(Slurp(d + "/spooled"), "page\r\n");
        }
        EXPECT_EQ(Slurp(d + "/probes"), "asked\n") << c.lpstat;  // asked once
    }
}

}  // namespace
}  // namespace brevanto
