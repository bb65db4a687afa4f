#!/usr/bin/env bash
# Builds the introduction viewer's fuzz target with clang and libFuzzer and
# runs it for a bounded time (25 seconds unless given). Exits non-zero when
# the fuzzer finds a crash; the input that caused it is left in the build
# directory.
#   scripts/fuzz_introduction.sh [seconds]
. "$(dirname "$0")/fuzz_lib.bash"
fuzz_build introduction_fuzz build-fuzz-intro
printf '\x05\x01\x02\x03\x04\x00line one\nline two\r\n' > "$corpus/seed_short"
printf '\x13\x00\x01\x00\x03\x05page by page\n' > "$corpus/seed_paged"
fuzz_run introduction_fuzz "${1:-25}" -max_len=4096
