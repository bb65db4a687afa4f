#!/usr/bin/env bash
# Builds the data-file reader's fuzz target with clang and libFuzzer and runs
# it for a bounded time (30 seconds unless given), starting from a seed
# corpus the target writes itself and the inputs earlier runs found
# (fuzz/seeds/data_file/). Exits non-zero when the fuzzer finds a
# crash; the input that caused it is left in the build directory.
#   scripts/fuzz_data_file.sh [seconds]
. "$(dirname "$0")/fuzz_lib.bash"
fuzz_build data_file_fuzz build-fuzz-files
fuzz_self_seed data_file_fuzz
fuzz_kept_seeds data_file
fuzz_run data_file_fuzz "${1:-30}" -max_len=16384
