# Shared steps of the bounded fuzz runners (scripts/fuzz_NAME.sh, each of
# which sources this file; its name keeps it out of their glob). A runner
#   fuzz_build TARGET DIR    builds the libFuzzer target TARGET with clang in
#                            DIR (BREVANTO_FUZZ_DIR overrides it) and makes
#                            the seed folder $corpus
#   fuzz_self_seed TARGET    lets the target write its own seeds there
#   fuzz_kept_seeds NAME     adds the inputs kept in fuzz/seeds/NAME/ (what
#                            earlier runs found), so every run tries them
#   fuzz_run TARGET SECONDS [LIBFUZZER OPTIONS...]
#                            runs it for SECONDS from $corpus under the
#                            sanitizers; a crash ends the runner non-zero
#                            with the input left in DIR.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fuzz_build() {
    local target="$1"
    dir="${BREVANTO_FUZZ_DIR:-$2}"
    scripts/deps.sh --fuzz
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBREVANTO_FUZZ=ON -DBREVANTO_TESTS=OFF -DBREVANTO_BENCH=OFF >/dev/null
    cmake --build "$dir" --target "$target"
    corpus="$dir/${target%_fuzz}_corpus"
    mkdir -p "$corpus"
}

fuzz_self_seed() {
    BREVANTO_FUZZ_SEEDS="$corpus" "$dir/$1"
}

fuzz_kept_seeds() {
    cp fuzz/seeds/"$1"/* "$corpus"/
}

fuzz_run() {
    local target="$1" seconds="$2"
    shift 2
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$dir/$target" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$dir/" -print_final_stats=1 "$@" "$corpus"
}
