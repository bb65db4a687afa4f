// Whole-process costs against their floor, a plain C process (bench/floor.c)
// that reads a data file and writes it back durably (open/read/close,
// open/write/fsync/close, rename, the folder's fsync), which is the least a
// save of that file can cost:
// - retrieve-pair-save: the program started on a 998-player data file after
//   four complete rounds, retrieving it, pairing round 5 and saving it (a
//   headless run from a key script, then quit), against the floor on that file;
// - every command-line report of a 998-player, 14-round event (pairings,
//   standings, cross table, alphabetical list, pairing cards as text; the
//   standings and cross table as HTML; the TRF export), each written with
//   -o, against the floor on that event's file and against `cat` of it.
// Every command runs as a whole process (spawned and waited for), timed by
// the wall clock, each job in turn with its floor (and `cat`) 101 times. The
// last lines printed are the medians and the ratios, each taken pair by pair
// (targets: 1.4 for retrieve-pair-save, 2 for each report).
//
// Run it from a Release build directory:
//   cmake --build build --target file_cycle_bench brevanto brevanto_floor
//   build/file_cycle_bench            # every benchmark, then the ratios
//   build/file_cycle_bench --write-events DIR   # only writes the event files
//                                     # and the key script, for profiling
// It works in a fresh temporary directory, removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
constexpr const char* kLongEvent = "long.14C";  // 998 players, 14 rounds complete
// Past the title page; F4 retrieve; F5 automatic pairing, ready; F3 save
// under a new name; quit.
constexpr const char* kKeys = "x<F4>event.4C<Enter><F5>y<Enter><F3>paired.5A<Enter><Esc>y";

std::string g_program;  // the program's executable
std::string g_floor;    // the C floor's executable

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
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Wall seconds of one run of the command; negative when it failed.
double WallSeconds(const std::vector<std::string>& cmd) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = RunProcess(cmd);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return ok ? took.count() : -1;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each job runs in turn with the commands it is measured against (its
// floor; for the reports also `cat` of the data file and the floor of the
// report's own output, which is the data file's floor unless the report
// writes much more than the file holds), one after the other in every
// iteration, so a machine that speeds up or slows down during the run moves
// both sides of each ratio alike; the ratios are taken pair by pair.
struct Paired {
    std::vector<double> job;
    // Per yardstick: its times and the job's ratios to them.
    std::map<std::string, std::vector<double>> times, ratios;
};
std::map<std::string, Paired> g_paired;

using Yardsticks = std::vector<std::pair<std::string, std::vector<std::string>>>;

void TimePaired(benchmark::State& state, const std::string& name, const std::vector<std::string>& job,
                const Yardsticks& yardsticks, void (*before)()) {
    Paired& p = g_paired[name];
    for (auto _ : state) {
        if (before) before();
        const double a = WallSeconds(job);
        bool failed = a < 0;
        std::vector<double> b;
        for (const auto& [what, cmd] : yardsticks) {
            b.push_back(WallSeconds(cmd));
            failed = failed || b.back() < 0;
        }
        if (failed) {
            state.SkipWithError("a command failed");
            break;
        }
        state.SetIterationTime(a);
        p.job.push_back(a);
        for (std::size_t i = 0; i < yardsticks.size(); ++i) {
            p.times[yardsticks[i].first].push_back(b[i]);
            p.ratios[yardsticks[i].first].push_back(a / b[i]);
        }
    }
}

// A new name each time: no overwrite question.
void RemovePaired() { std::remove(kPairedFile); }

void RetrievePairSave(benchmark::State& state) {
    TimePaired(state, "retrieve-pair-save", {g_program, "--keys", kScript, "--seed", "1"},
               {{"floor", {g_floor, kEventFile}}}, RemovePaired);
    // The run did what it is timed for: round 5 paired and saved.
    std::string bytes;
    auto paired = std::make_unique<Tournament>();
    if (!ReadFileBytes(kPairedFile, kMaxDataFileBytes, bytes) ||
        DecodeDataFile(bytes, *paired).status != ReadStatus::kOk || paired->current_round != 5 ||
        paired->board_count < kMaxPlayers / 2)
        state.SkipWithError("the paired event was not saved");
}

// The command-line reports of the 14-round event, each written to a file
// (text unless a format is named), with what each is measured against.
struct ReportJob {
    const char* name;
    std::vector<std::string> args;  // after the program's name
};
const std::vector<ReportJob>& ReportJobs() {
    static const std::vector<ReportJob> jobs = {
        {"report pairings", {"report", "pairings", kLongEvent, "-o", "out.txt"}},
        {"report standings", {"report", "standings", kLongEvent, "-o", "out.txt"}},
        {"report crosstable", {"report", "crosstable", kLongEvent, "-o", "out.txt"}},
        {"report alpha", {"report", "alpha", kLongEvent, "-o", "out.txt"}},
        {"report cards", {"report", "cards", kLongEvent, "-o", "out.txt"}},
        {"report standings html", {"report", "standings", kLongEvent, "--format", "html", "-o", "out.html"}},
        {"report crosstable html", {"report", "crosstable", kLongEvent, "--format", "html", "-o", "out.html"}},
        {"export trf", {"export", "trf", kLongEvent, "-o", "out.trf"}},
    };
    return jobs;
}

void Report(benchmark::State& state, const ReportJob& job) {
    std::vector<std::string> cmd = {g_program};
    cmd.insert(cmd.end(), job.args.begin(), job.args.end());
    // One run first, to learn how much the report writes.
    std::error_code ec;
    const auto size = RunProcess(cmd) ? std::filesystem::file_size(job.args.back(), ec) : 0;
    if (ec || size == 0) {
        state.SkipWithError("the report wrote nothing");
        return;
    }
    TimePaired(state, job.name, cmd,
               {{"floor", {g_floor, kLongEvent}},
                {"cat", {"cat", kLongEvent}},
                {"output floor", {g_floor, kLongEvent, std::to_string(size), "floor-out"}}},
               nullptr);
}

// 101 turns each (an odd count, so the median is one of them).
template <typename... Args>
void WholeProcess(const char* name, void (*f)(benchmark::State&, Args...), Args... args) {
    benchmark::RegisterBenchmark(name, f, args...)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(101);
}

void RegisterJobs() {
    WholeProcess("retrieve-pair-save", RetrievePairSave);
    for (const ReportJob& job : ReportJobs()) WholeProcess<const ReportJob&>(job.name, Report, job);
}

// The events: 998 players, four rounds paired and played, saved after the
// fourth round's results; and the same field through 14 rounds.
bool WriteEvents() {
    auto t = std::make_unique<Tournament>();
    EventPlan plan{.players = kMaxPlayers, .seed = 15};
    SetupEvent(*t, plan);
    SplitMix64 rng{plan.seed};
    PlayRounds(*t, 4, rng);
    if (AtomicSave(kEventFile, EncodeDataFile(*t)) != SaveResult::kSaved) return false;
    PlayRounds(*t, 10, rng);
    if (t->rounds_complete != 14 || AtomicSave(kLongEvent, EncodeDataFile(*t)) != SaveResult::kSaved) return false;
    std::ofstream(kScript) << kKeys;
    return true;
}

}  // namespace
}  // namespace brevanto::testing

int main(int argc, char** argv) {
    using namespace brevanto;
    namespace fs = std::filesystem;
    if (argc == 3 && std::string(argv[1]) == "--write-events") {
        fs::current_path(argv[2]);
        return testing::WriteEvents() ? 0 : 1;
    }
    const fs::path self = fs::canonical("/proc/self/exe");
    testing::g_program = (self.parent_path() / "brevanto").string();
    testing::g_floor = (self.parent_path() / "brevanto_floor").string();
    for (const std::string& exe : {testing::g_program, testing::g_floor}) {
        if (!fs::exists(exe)) {
            std::fprintf(stderr, "no program at %s (build the brevanto and brevanto_floor targets)\n", exe.c_str());
            return 1;
        }
    }
    char dir_template[] = "/tmp/brevanto-cycle-XXXXXX";
    if (!::mkdtemp(dir_template)) return 1;
    const fs::path old = fs::current_path();
    fs::current_path(dir_template);
    if (!testing::WriteEvents()) {
        std::fprintf(stderr, "cannot write the event files\n");
        return 1;
    }
    std::printf("event files: %s %ju bytes, %s %ju bytes\n", testing::kEventFile,
                static_cast<std::uintmax_t>(fs::file_size(testing::kEventFile)), testing::kLongEvent,
                static_cast<std::uintmax_t>(fs::file_size(testing::kLongEvent)));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    testing::RegisterJobs();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    fs::current_path(old);
    fs::remove_all(dir_template);
    std::printf("medians of paired runs (the job, then each yardstick and the ratio to it, taken pair by pair):\n");
    std::vector<std::pair<std::string, double>> targets = {{"retrieve-pair-save", 1.4}};
    for (const testing::ReportJob& job : testing::ReportJobs()) targets.push_back({job.name, 2});
    for (const auto& [name, target] : targets) {
        testing::Paired& p = testing::g_paired[name];
        if (p.job.empty()) continue;
        std::printf("%-23s %6.2f ms", name.c_str(), 1e3 * testing::Median(p.job));
        for (const char* what : {"floor", "cat", "output floor"}) {
            if (!p.times.count(what)) continue;
            std::printf("; %s %5.2f ms: %.2f", what, 1e3 * testing::Median(p.times[what]),
                        testing::Median(p.ratios[what]));
            if (std::string_view(what) == "floor") std::printf(" (target %.1f)", target);
        }
        std::printf("\n");
    }
    return 0;
}
