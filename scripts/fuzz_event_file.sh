#!/usr/bin/env bash
# Builds the rating report's event file reader's libFuzzer target with clang
# and runs it for a bounded time (20 seconds unless given), starting from a
# seed corpus the target writes itself. Exits non-zero when the fuzzer finds
# a fault; the input that caused it is left in the build directory.
#   scripts/fuzz_event_file.sh [seconds]
. "$(dirname "$0")/fuzz_lib.bash"
fuzz_build event_file_fuzz build-fuzz-event-file
fuzz_self_seed event_file_fuzz
fuzz_run event_file_fuzz "${1:-20}" -max_len=8192
