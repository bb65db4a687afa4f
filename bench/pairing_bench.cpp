// Time to pair one round: open fields, accelerated first rounds and team
// events (10 teams) of 100 to kMaxPlayers players, at rounds 1, 4 and 8.
// Each iteration restores the state before the round (untimed) and times
// opening the round and the engine's run. "allocs" counts heap allocations
// made inside the timed part (it should stay 0: the engine works in the
// tournament's own storage). The bench signature is printed first.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "../tests/pairing/engine_events.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see
// that the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace brevanto::testing {
namespace {

// The state one round's pairing changes, kept to put back between runs.
struct Saved {
    std::vector<PlayerRecord> players;
    std::array<BoardPairing, kPairingCapacity + 1> pairing;
    std::array<std::int16_t, kByeListSize + 1> bye_list;
    std::int16_t board_count, next_board, next_bye_slot, bye_count, results_entered;
    std::int16_t rounds_complete, current_round, reentry_count, new_reentry_count;

    explicit Saved(const Tournament& t)
        : pairing(t.pairing),
          bye_list(t.bye_list),
          board_count(t.board_count),
          next_board(t.next_board),
          next_bye_slot(t.next_bye_slot),
          bye_count(t.bye_count),
          results_entered(t.results_entered),
          rounds_complete(t.rounds_complete),
          current_round(t.current_round),
          reentry_count(t.reentry_count),
          new_reentry_count(t.new_reentry_count) {
        for (int r = 1; r <= t.player_count; ++r) players.push_back(t.P(r));
    }
    void Restore(Tournament& t) const {
        for (int r = 1; r <= t.player_count; ++r) t.P(r) = players[r - 1];
        t.pairing = pairing;
        t.bye_list = bye_list;
        t.board_count = board_count;
        t.next_board = next_board;
        t.next_bye_slot = next_bye_slot;
        t.bye_count = bye_count;
        t.results_entered = results_entered;
        t.rounds_complete = rounds_complete;
        t.current_round = current_round;
        t.reentry_count = reentry_count;
        t.new_reentry_count = new_reentry_count;
    }
};

enum Kind { kOpen, kAccelerated, kTeams };

void PairOneRound(benchmark::State& state) {
    int players = static_cast<int>(state.range(0));
    int round = static_cast<int>(state.range(1));
    auto kind = static_cast<Kind>(state.range(2));
    EventPlan plan{.players = players,
                   .teams = kind == kTeams ? 10 : 0,
                   .accelerated = kind == kAccelerated,
                   .seed = static_cast<std::uint64_t>(players * 100 + round)};
    auto t = std::make_unique<Tournament>();
    SetupEvent(*t, plan);
    SplitMix64 rng{plan.seed};
    PlayRounds(*t, round - 1, rng);
    Saved before(*t);
    t->pairing_note.reserve(80);

    long allocations = 0;
    int notes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before.Restore(*t);
        long start = g_allocations.load();
        state.ResumeTiming();
        OpenNextRound(*t);
        PairRound(*t);
        benchmark::DoNotOptimize(t->next_board);
        state.PauseTiming();
        allocations += g_allocations.load() - start;
        notes += !t->pairing_note.empty();
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["note"] = benchmark::Counter(static_cast<double>(notes), benchmark::Counter::kAvgIterations);
}

void Args(benchmark::internal::Benchmark* b) {
    for (int kind : {kOpen, kAccelerated, kTeams})
        for (int players : {100, 200, 400, 600, kMaxPlayers})
            for (int round : {1, 4, 8}) {
                if (kind == kAccelerated && round != 1) continue;
                b->Args({players, round, kind});
            }
    b->ArgNames({"players", "round", "kind"});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PairOneRound)->Apply(Args);

}  // namespace
}  // namespace brevanto::testing

int main(int argc, char** argv) {
    std::printf("pairing signature 0x%016llx\n",
                static_cast<unsigned long long>(brevanto::testing::PairingSignature()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
