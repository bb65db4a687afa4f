#!/usr/bin/env bash
# Builds the options profile reader's libFuzzer target with clang and runs
# it for a bounded time (20 seconds unless given), starting from a seed
# corpus the target writes itself. Exits non-zero when the fuzzer finds a
# fault; the input that caused it is left in the build directory.
#   scripts/fuzz_profile.sh [seconds]
. "$(dirname "$0")/fuzz_lib.bash"
fuzz_build profile_fuzz build-fuzz-profile
fuzz_self_seed profile_fuzz
fuzz_run profile_fuzz "${1:-20}" -max_len=4096
