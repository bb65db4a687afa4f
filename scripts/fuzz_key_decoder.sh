#!/usr/bin/env bash
# Builds the key decoder's libFuzzer target with clang and runs it for a
# bounded time (20 seconds unless given), from a few seed sequences. Exits
# non-zero when the fuzzer finds a fault; the input that caused it is left
# in the build directory.
#   scripts/fuzz_key_decoder.sh [seconds]
. "$(dirname "$0")/fuzz_lib.bash"
fuzz_build key_decoder_fuzz build-fuzz-keys
# Seeds: the first byte picks the terminal family, then real sequences, so
# the fuzzer starts inside the table (0xFF n is a pause of n ms).
printf '\000\033OP\033[1;2P\033[15;2~' >"$corpus/seed_xterm"
printf '\001\033[23~\033[11^\033[8^' >"$corpus/seed_rxvt"
printf '\002\033[[A\033[25~\033\377\060' >"$corpus/seed_linux"
printf '\003\033[1;5F\303\251\033c' >"$corpus/seed_screen"
fuzz_run key_decoder_fuzz "${1:-20}"
