#!/usr/bin/env bash
# Builds the fuzz target of the player text readers with clang and libFuzzer,
# runs it for a bounded time (20 seconds unless given), starting from a seed
# corpus the target writes itself. Exits non-zero when the fuzzer finds a
# crash; the input that caused it is left in the build directory.
#   scripts/fuzz_player_text.sh [seconds]
. "$(dirname "$0")/fuzz_lib.bash"
fuzz_build player_text_fuzz build-fuzz-players
fuzz_self_seed player_text_fuzz
fuzz_kept_seeds player_text
fuzz_run player_text_fuzz "${1:-20}" -max_len=8192
