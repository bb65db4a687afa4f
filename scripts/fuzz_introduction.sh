#!/usr/bin/env bash
# Builds the introduction viewer's fuzz target with clang and libFuzzer and
# runs it for a bounded time (25 seconds unless given). Exits non-zero when
# the fuzzer finds a crash; the input that caused it is left in the build
# directory.
#   scripts/fuzz_introduction.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
dir=build-fuzz-intro
if ! command -v clang++ >/dev/null; then
    echo "fuzz_introduction: clang++ is needed (apt-get install -y clang)" >&2
    exit 2
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVANTO_FUZZ=ON -DBREVANTO_TESTS=OFF -DBREVANTO_BENCH=OFF >/dev/null
cmake --build "$dir" --target introduction_fuzz
corpus="$dir/introduction_corpus"
mkdir -p "$corpus"
printf '\x05\x01\x02\x03\x04\x00line one\nline two\r\n' > "$corpus/seed_short"
printf '\x13\x00\x01\x00\x03\x05page by page\n' > "$corpus/seed_paged"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/introduction_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$corpus"
