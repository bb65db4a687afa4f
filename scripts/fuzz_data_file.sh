#!/usr/bin/env bash
# Builds the data-file reader's fuzz target with clang and libFuzzer and runs
# it for a bounded time (30 seconds unless given), starting from a seed
# corpus the target writes itself. Exits non-zero when the fuzzer finds a
# crash; the input that caused it is left in the build directory.
#   scripts/fuzz_data_file.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
dir=build-fuzz-files
if ! command -v clang++ >/dev/null; then
    echo "fuzz_data_file: clang++ is needed (apt-get install -y clang)" >&2
    exit 2
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVANTO_FUZZ=ON -DBREVANTO_TESTS=OFF -DBREVANTO_BENCH=OFF >/dev/null
cmake --build "$dir" --target data_file_fuzz
corpus="$dir/data_file_corpus"
mkdir -p "$corpus"
BREVANTO_FUZZ_SEEDS="$corpus" "$dir/data_file_fuzz"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/data_file_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$corpus"
