#!/usr/bin/env bash
# The live pages of a 998-player section in real headless Chromium: the
# server runs on a free loopback port over a private folder; a phone's
# window (390 x 844) and a desktop one must show every board and every
# player, no text wider than the phone, type readable without zooming, the
# search by part of a name; and a page left open must update itself within
# 5 seconds of a save (tests/e2e/lib/live_pages.py drives the browser over
# its DevTools pipe). The poster prints on one page with the QR code and the
# address. Then the published copy opens from the disk.
# Without Chromium or python3 (scripts/deps.sh --real installs them) the
# test is skipped with exit code 77.
#   tests/e2e/serve_browser.sh PATH/TO/brevanto
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/serve_lib.sh"
need_serve_tools python3
browser=""
for b in chromium chromium-browser; do command -v "$b" >/dev/null 2>&1 && { browser="$b"; break; }; done
[ -n "$browser" ] || { echo "SKIPPED: Chromium is not installed; scripts/deps.sh --real installs it."; exit 77; }

"$make_event" open.5a --players 998 --rounds 4 --paired --title "Winter Open" || { echo "FAIL: make_event"; exit 1; }
"$make_event" next.6a --players 998 --rounds 5 --paired --title "Winter Open" || { echo "FAIL: make_event"; exit 1; }
mkdir -p event && mv open.5a event/
start_server event
python3 "$here/lib/live_pages.py" "$browser" "$url" open.5a "$work/event/open.5a" "$work/next.6a" || fail=1

# The poster prints on one page with its QR code and the address.
flags=(--headless --disable-gpu --no-first-run --disable-dev-shm-usage --user-data-dir="$work/profile")
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
timeout 60 "$browser" "${flags[@]}" --no-pdf-header-footer --print-to-pdf="$work/poster.pdf" "${url}poster.html" \
    >/dev/null 2>&1
check "the poster prints" [ -s poster.pdf ]
if command -v pdftotext >/dev/null 2>&1; then
    check "the poster is one page" bash -c "pdfinfo poster.pdf | grep -q '^Pages: *1$'"
    pdftotext poster.pdf poster.txt
    check "the poster shows the address" grep -qF "$url" poster.txt
fi
curl -sf "${url}poster.html" -o poster.html
check "the poster holds the QR code as SVG" grep -q '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ' poster.html

# The published copy: the same pages as files, opened without the server.
"$bin" publish event -o site >publish.out || { echo "FAIL: publish"; cat publish.out; exit 1; }
timeout 60 "$browser" "${flags[@]}" --dump-dom "file://$work/site/s/open.5a/pairings.html" >published.dom 2>/dev/null
check "the published pairings open from the disk with every board" \
    [ "$(grep -o '<tr>' published.dom | wc -l)" -eq 500 ]
timeout 60 "$browser" "${flags[@]}" --dump-dom "file://$work/site/index.html" >index.dom 2>/dev/null
check "the published index links the section relatively" grep -q 'href="s/open.5a/pairings.html"' index.dom
finish
