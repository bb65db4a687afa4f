// What the recovery file costs after an activity at the full table (998
// players, five rounds played): a write after a change (encode, compare,
// write through a temporary file and a rename, no fsync), the check alone
// when nothing changed, and for comparison the director's durable save of
// the same bytes and the validity check every read and activity runs.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../tests/pairing/engine_events.h"
#include "files/data_file.h"
#include "platform/files.h"
#include "shell/recovery.h"

namespace brevanto::testing {
namespace {

// A scratch folder for the files, removed at the end.
struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brevanto-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::unique_ptr<Tournament> FullEvent() {
    auto t = std::make_unique<Tournament>();
    SetupEvent(*t, EventPlan{.players = kMaxPlayers, .seed = 998});
    SplitMix64 rng{998};
    PlayRounds(*t, 5, rng);
    // Results entered since the last save: what the recovery file is for
    // (with everything saved it writes nothing at all).
    t->data_saved = 0;
    return t;
}

void RecoveryWriteAfterChange(benchmark::State& state) {
    Scratch scratch;
    auto t = FullEvent();
    RecoveryFile file((scratch.dir / kRecoveryFileName).string());
    file.Start(*t);
    for (auto _ : state) {
        ++t->P(1).rating;  // one result-like change per activity
        benchmark::DoNotOptimize(file.Write(*t));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(EncodeDataFile(*t).size()));
}
BENCHMARK(RecoveryWriteAfterChange)->Unit(benchmark::kMicrosecond);

void RecoveryWriteUnchanged(benchmark::State& state) {
    Scratch scratch;
    auto t = FullEvent();
    RecoveryFile file((scratch.dir / kRecoveryFileName).string());
    file.Start(*t);
    for (auto _ : state) benchmark::DoNotOptimize(file.Write(*t));
}
BENCHMARK(RecoveryWriteUnchanged)->Unit(benchmark::kMicrosecond);

void DurableSave(benchmark::State& state) {
    Scratch scratch;
    auto t = FullEvent();
    const std::string path = (scratch.dir / "event.6A").string();
    for (auto _ : state) benchmark::DoNotOptimize(AtomicSave(path, EncodeDataFile(*t)));
}
BENCHMARK(DurableSave)->Unit(benchmark::kMicrosecond);

void ValidityCheck(benchmark::State& state) {
    auto t = FullEvent();
    for (auto _ : state) benchmark::DoNotOptimize(CheckInvariants(*t, nullptr));
}
BENCHMARK(ValidityCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brevanto::testing

BENCHMARK_MAIN();
