#!/usr/bin/env bash
# Builds the live server's request-handling libFuzzer target with clang and
# runs it for a bounded time (20 seconds unless given), starting from a seed
# corpus the target writes itself and the inputs earlier runs found
# (fuzz/seeds/serve_request/). Exits non-zero when the fuzzer finds a
# fault; the input that caused it is left in the build directory.
#   scripts/fuzz_serve_request.sh [seconds]
. "$(dirname "$0")/fuzz_lib.bash"
fuzz_build serve_request_fuzz build-fuzz-serve
fuzz_self_seed serve_request_fuzz
fuzz_kept_seeds serve_request
fuzz_run serve_request_fuzz "${1:-20}" -max_len=8192
