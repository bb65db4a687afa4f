#!/usr/bin/env bash
# The README opens with a picture of the main screen (docs/main-screen.png,
# made by scripts/readme_picture.sh from the real program in tmux). This test
# keeps it true without comparing pixels: the program's main screen, captured
# from a private tmux server now, must be the text the picture was drawn
# from (kept inside the PNG), and the README must show that picture first.
# Where Chromium is installed the picture is drawn again from the capture,
# which must give a PNG of the same size holding the same text.
#   tests/e2e/readme_picture.sh PATH/TO/brevanto
set -u
lib="$(dirname "$0")/lib"
. "$lib/tmux_lib.sh"
. "$lib/screen_picture.sh"
e2e_setup readme_picture.sh "the README picture test" "$@"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
picture="$repo/docs/main-screen.png"
tmux_conf "$work/tmux.conf" tmux-256color 0

[ -f "$picture" ] || fail "no docs/main-screen.png"
first_image="$(grep -m1 -o '!\[[^]]*\]([^)]*)' "$repo/README.md")"
[ "$first_image" = "![The main screen](docs/main-screen.png)" ] ||
    fail "the README's first picture is not docs/main-screen.png (found: $first_image)"
picture_text "$picture" >"$work/shown.txt" || fail "docs/main-screen.png holds no screen text"

mkdir -p "$work/run"
capture_main_screen "$work/run"
if ! cmp -s "$work/shown.txt" "$work/run/screen.txt"; then
    diff "$work/shown.txt" "$work/run/screen.txt"
    fail "the README picture shows another main screen than the program's: run scripts/readme_picture.sh and commit docs/main-screen.png"
fi

render_picture "$work/run" "$work/again.png"
case $? in
    0)
        picture_text "$work/again.png" | cmp -s - "$work/run/screen.txt" || fail "a picture drawn again does not hold the screen's text"
        size() { head -c 24 "$1" | tail -c 8 | od -An -tx1 | tr -d ' \n'; }  # IHDR width and height
        [ "$(size "$work/again.png")" = "$(size "$picture")" ] || fail "a picture drawn again has another size"
        echo "PASS: the README picture is the main screen (drawn again too)" ;;
    77) echo "PASS: the README picture is the main screen (Chromium is not installed: not drawn again)" ;;
    *) fail "Chromium could not draw the picture again" ;;
esac
