#!/usr/bin/env bash
# Makes the README's picture of the main screen, docs/main-screen.png: the
# program started in a private tmux server at 80 x 25, its main screen
# captured with its colours and drawn by headless Chromium, the screen's text
# kept inside the PNG. tests/e2e/readme_picture.sh fails when the main screen
# no longer matches that text; run this script then and commit the picture.
#   scripts/readme_picture.sh [PATH/TO/brevanto]   (default build/brevanto)
set -u
repo="$(cd "$(dirname "$0")/.." && pwd)"
. "$repo/tests/e2e/lib/tmux_lib.sh"
. "$repo/tests/e2e/lib/screen_picture.sh"
e2e_setup readme_picture.sh "the picture" "${1:-$repo/build/brevanto}"
tmux_conf "$work/tmux.conf" tmux-256color 0
mkdir -p "$work/run"
capture_main_screen "$work/run"
render_picture "$work/run" "$work/main-screen.png"
case $? in
    0) ;;
    77) echo "Chromium is not installed (scripts/deps.sh --real installs it)."; exit 1 ;;
    *) echo "Chromium could not draw the picture."; exit 1 ;;
esac
cp "$work/main-screen.png" "$repo/docs/main-screen.png"
echo "Wrote docs/main-screen.png"
