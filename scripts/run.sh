#!/usr/bin/env bash
# Builds Brevanto (installing what the build needs) and starts it in this
# terminal. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target brevanto
exec ./build/brevanto "$@"
