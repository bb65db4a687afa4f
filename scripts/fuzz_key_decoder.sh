#!/usr/bin/env bash
# Builds the key decoder's libFuzzer target with clang and runs it for a
# bounded time (20 seconds unless given), from a few seed sequences. Exits
# non-zero when the fuzzer finds a fault; the input that caused it is left
# in the build directory.
#   scripts/fuzz_key_decoder.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
dir="${BREVANTO_FUZZ_DIR:-build-fuzz-keys}"
scripts/deps.sh --fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVANTO_FUZZ=ON -DBREVANTO_TESTS=OFF -DBREVANTO_BENCH=OFF >/dev/null
cmake --build "$dir" --target key_decoder_fuzz
corpus="$dir/key_decoder_corpus"
mkdir -p "$corpus"
# Seeds: the first byte picks the terminal family, then real sequences, so
# the fuzzer starts inside the table (0xFF n is a pause of n ms).
printf '\000\033OP\033[1;2P\033[15;2~' >"$corpus/seed_xterm"
printf '\001\033[23~\033[11^\033[8^' >"$corpus/seed_rxvt"
printf '\002\033[[A\033[25~\033\377\060' >"$corpus/seed_linux"
printf '\003\033[1;5F\303\251\033c' >"$corpus/seed_screen"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/key_decoder_fuzz" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$dir/" -print_final_stats=1 "$corpus"
