#!/usr/bin/env bash
# Builds the fuzz target of the player text readers with clang and libFuzzer,
# runs it for a bounded time (20 seconds unless given), starting from a seed
# corpus the target writes itself. Exits non-zero when the fuzzer finds a
# crash; the input that caused it is left in the build directory.
#   scripts/fuzz_player_text.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
dir=build-fuzz-players
if ! command -v clang++ >/dev/null; then
    echo "fuzz_player_text: clang++ is needed (apt-get install -y clang)" >&2
    exit 2
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVANTO_FUZZ=ON -DBREVANTO_TESTS=OFF -DBREVANTO_BENCH=OFF >/dev/null
cmake --build "$dir" --target player_text_fuzz
corpus="$dir/player_text_corpus"
mkdir -p "$corpus"
BREVANTO_FUZZ_SEEDS="$corpus" "$dir/player_text_fuzz"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/player_text_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$corpus"
