// Whole-process cost of pairing the next round of a full event: the program
// started on a 998-player data file after four complete rounds, retrieving
// it, pairing round 5 and saving it (a headless run from a key script, then
// quit), against a process that only reads the same file and writes it back
// durably (a temporary file, fsync and rename, as a save does). Both run as
// whole processes (spawned and waited for), side by side in one run, timed by
// the wall clock. The last line printed is the ratio of the two (the target
// is 1.6 or less).
//
// Run it from a build directory:
//   cmake --build build --target file_cycle_bench brevanto
//   build/file_cycle_bench            # both benchmarks, then the ratio
// It works in a fresh temporary directory, removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/pairing/engine_events.h"
#include "files/data_file.h"
#include "platform/files.h"

extern char** environ;

namespace brevanto::testing {
namespace {

constexpr const char* kEventFile = "event.4C";
constexpr const char* kPairedFile = "paired.5A";
constexpr const char* kScript = "cycle.keys";
// Past the title page; F4 retrieve; F5 automatic pairing, ready; F3 save
// under a new name; quit.
constexpr const char* kKeys = "x<F4>event.4C<Enter><F5>y<Enter><F3>paired.5A<Enter><Esc>y";

std::string g_self;     // this benchmark's own executable (the copy process)
std::string g_program;  // the program's executable

// Spawns the command, output to /dev/null, and waits; true on exit code 0.
bool RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RetrievePairSave(benchmark::State& state) {
    const std::vector<std::string> cmd = {g_program, "--keys", kScript, "--seed", "1"};
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(kPairedFile);  // a new name each time: no overwrite question
        state.ResumeTiming();
        if (!RunProcess(cmd)) state.SkipWithError("the program failed");
    }
    // The run did what it is timed for: round 5 paired and saved.
    std::string bytes;
    auto paired = std::make_unique<Tournament>();
    if (!ReadFileBytes(kPairedFile, kMaxDataFileBytes, bytes) ||
        DecodeDataFile(bytes, *paired).status != ReadStatus::kOk || paired->current_round != 5 ||
        paired->board_count < kMaxPlayers / 2)
        state.SkipWithError("the paired event was not saved");
}

void ReadWriteBack(benchmark::State& state) {
    const std::vector<std::string> cmd = {g_self, "--copy-back", kEventFile};
    for (auto _ : state)
        if (!RunProcess(cmd)) state.SkipWithError("the copy process failed");
}

BENCHMARK(RetrievePairSave)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ReadWriteBack)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

// Keeps the fastest repetition of each benchmark (the least disturbed by
// other work on the machine) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            double ms = r.GetAdjustedRealTime();
            auto it = best.find(name);
            if (it == best.end() || ms < it->second) best[name] = ms;
        }
    }
    std::map<std::string, double> best;
};

// The event: 998 players, four rounds paired and played, saved after the
// fourth round's results.
bool WriteEvent() {
    auto t = std::make_unique<Tournament>();
    EventPlan plan{.players = kMaxPlayers, .seed = 15};
    SetupEvent(*t, plan);
    SplitMix64 rng{plan.seed};
    PlayRounds(*t, 4, rng);
    if (AtomicSave(kEventFile, EncodeDataFile(*t)) != SaveResult::kSaved) return false;
    std::ofstream(kScript) << kKeys;
    return true;
}

}  // namespace
}  // namespace brevanto::testing

int main(int argc, char** argv) {
    using namespace brevanto;
    // The process measured against: read the file, write it back durably.
    if (argc == 3 && std::string(argv[1]) == "--copy-back") {
        std::string bytes;
        if (!ReadFileBytes(argv[2], kMaxDataFileBytes, bytes)) return 1;
        return AtomicSave(argv[2], bytes) == SaveResult::kSaved ? 0 : 1;
    }
    namespace fs = std::filesystem;
    testing::g_self = fs::canonical("/proc/self/exe").string();
    testing::g_program = (fs::path(testing::g_self).parent_path() / "brevanto").string();
    if (!fs::exists(testing::g_program)) {
        std::fprintf(stderr, "no program at %s (build the brevanto target)\n", testing::g_program.c_str());
        return 1;
    }
    char dir_template[] = "/tmp/brevanto-cycle-XXXXXX";
    if (!::mkdtemp(dir_template)) return 1;
    const fs::path old = fs::current_path();
    fs::current_path(dir_template);
    if (!testing::WriteEvent()) {
        std::fprintf(stderr, "cannot write the event file\n");
        return 1;
    }
    std::printf("event file %s: %ju bytes\n", testing::kEventFile,
                static_cast<std::uintmax_t>(fs::file_size(testing::kEventFile)));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    testing::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    fs::current_path(old);
    fs::remove_all(dir_template);
    auto& best = reporter.best;
    if (best.count("RetrievePairSave") && best.count("ReadWriteBack")) {
        std::printf("retrieve-pair-save %.3f ms, read-write-back %.3f ms, ratio %.2f (target 1.60 or less)\n",
                    best["RetrievePairSave"], best["ReadWriteBack"],
                    best["RetrievePairSave"] / best["ReadWriteBack"]);
    }
    return 0;
}
