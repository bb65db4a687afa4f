#!/usr/bin/env bash
# scripts/run.sh builds in the repository but starts the program in the
# directory it was called from. Runs a copy of the script in a scratch
# repository whose deps.sh, cmake and program are stand-ins: the stand-in
# program reports the directory it was started in and its arguments.
#   tests/e2e/run_script.sh PATH/TO/brevanto   (the program is not used)
set -u
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

repo="$work/repo"
mkdir -p "$repo/scripts" "$repo/build" "$work/bin" "$work/caller"
cp "$here/../../scripts/run.sh" "$repo/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' >"$repo/scripts/deps.sh"
# The stand-in cmake records where it ran (the build must run in the repository).
printf '#!/bin/sh\npwd >>"%s/cmake.dirs"\n' "$work" >"$work/bin/cmake"
printf '#!/bin/sh\necho "started in $(pwd) with $*"\n' >"$repo/build/brevanto"
chmod +x "$repo/scripts/deps.sh" "$work/bin/cmake" "$repo/build/brevanto"

out="$(cd "$work/caller" && PATH="$work/bin:$PATH" bash ../repo/scripts/run.sh one two)" || fail "run.sh failed: $out"
[ "$out" = "started in $work/caller with one two" ] || fail "program started as: $out"
[ "$(sort -u "$work/cmake.dirs")" = "$repo" ] || fail "cmake ran in: $(cat "$work/cmake.dirs")"

# From the repository root (the README's example) it starts there, as before.
out="$(cd "$repo" && PATH="$work/bin:$PATH" bash scripts/run.sh)" || fail "run.sh failed from the root: $out"
[ "$out" = "started in $repo with " ] || fail "program started as: $out"
echo "PASS: run.sh builds in the repository and starts the program in the caller's directory"
