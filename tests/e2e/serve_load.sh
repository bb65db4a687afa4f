#!/usr/bin/env bash
# The live pairings page of a 998-player section under load: wrk with 64
# connections for 10 seconds while the director's file is saved again
# every 100 ms (a new file renamed over the old, as the program saves),
# alternating two states of the event. No request may fail, every answer
# must be 200 and one state's page whole (tests/e2e/lib/whole_page.lua),
# and the server must stop cleanly afterwards. BREVANTO_LOAD_SECONDS
# shortens or lengthens the run. Without wrk (scripts/deps.sh --real
# installs it) the test is skipped with exit code 77.
#   tests/e2e/serve_load.sh PATH/TO/brevanto
set -u
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/serve_lib.sh"
need_serve_tools wrk curl
seconds="${BREVANTO_LOAD_SECONDS:-10}"

mkdir -p event
"$make_event" a.5a --players 998 --rounds 4 --paired || { echo "FAIL: make_event"; exit 1; }
"$make_event" b.5a --players 998 --rounds 4 --paired --seed 16 || { echo "FAIL: make_event"; exit 1; }
cp a.5a event/open.5a
start_server event
page="${url}s/open.5a/pairings.html"
curl -sf "$page" -o a.html || { echo "FAIL: the page of state A"; exit 1; }
cp b.5a event/.save && mv -f event/.save event/open.5a
for _ in $(seq 50); do curl -sf "$page" -o b.html && ! cmp -s a.html b.html && break; sleep 0.1; done

# The saves, every 100 ms until wrk is done.
(
    state=a
    while [ ! -e wrk.done ]; do
        cp "$state.5a" event/.save && mv -f event/.save event/open.5a
        state=$([ "$state" = a ] && echo b || echo a)
        sleep 0.1
    done
) &
saver=$!
wrk -t 4 -c 64 -d "${seconds}s" --timeout 5s -s "$here/lib/whole_page.lua" "$page" -- a.html b.html >wrk.out 2>&1
touch wrk.done
wait "$saver"
cat wrk.out
check "wrk ran" grep -q "Requests/sec" wrk.out
check "no socket errors" bash -c '! grep -q "Socket errors" wrk.out'
check "no answer other than 200 or 304" bash -c '! grep -q "Non-2xx" wrk.out'
check "every page whole: one saved state, never half of two" grep -q "torn 0, not 200 0, tag not on the page 0" wrk.out
check "pages were checked" bash -c '[ "$(sed -n "s/^whole pages \([0-9]*\),.*/\1/p" wrk.out)" -gt 1000 ]'
check "the saves were seen (pages of both states)" [ -s b.html ]
check "the server still serves" curl -sf "$url" -o /dev/null
finish
