#!/usr/bin/env bash
# Builds the options profile reader's libFuzzer target with clang and runs
# it for a bounded time (20 seconds unless given), starting from a seed
# corpus the target writes itself. Exits non-zero when the fuzzer finds a
# fault; the input that caused it is left in the build directory.
#   scripts/fuzz_profile.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
dir="${BREVANTO_FUZZ_DIR:-build-fuzz-profile}"
scripts/deps.sh --fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVANTO_FUZZ=ON -DBREVANTO_TESTS=OFF -DBREVANTO_BENCH=OFF >/dev/null
cmake --build "$dir" --target profile_fuzz
corpus="$dir/profile_corpus"
mkdir -p "$corpus"
BREVANTO_FUZZ_SEEDS="$corpus" "$dir/profile_fuzz"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/profile_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$corpus"
