#!/usr/bin/env bash
# Builds Brevanto (installing what the build needs) in the repository and
# starts it in this terminal, in the directory this script was called from:
# the data files, profiles and listings the director writes land there, not
# in the source tree. Arguments are passed to the program.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
(
    cd "$repo"
    scripts/deps.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --target brevanto
)
exec "$repo/build/brevanto" "$@"
