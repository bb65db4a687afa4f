#!/usr/bin/env bash
# The README's five-minute first event, as the key script it names
# (docs/first-event.keys): four players registered, round 1 paired and its
# results entered, the standings dumped to a file, the event saved and
# retrieved. Checks each outcome the README tells of.
#   tests/e2e/first_event.sh PATH/TO/brevanto
set -u
bin="${1:?usage: first_event.sh PATH/TO/brevanto}"
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
repo="$(cd "$(dirname "$0")/../.." && pwd)"
keys="$repo/docs/first-event.keys"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

grep -qF "docs/first-event.keys" "$repo/README.md" || fail "the README does not name docs/first-event.keys"
cd "$work" || exit 1
"$bin" --keys "$keys" --screen-out screen >out.log 2>&1 || fail "the key script did not run: $(cat out.log)"
[ "$(grep -c '^ *[1-4] [A-Z][a-z]*\.\.\.' stand.txt)" -eq 4 ] || fail "stand.txt does not list the four players"
grep -q "rd 1" stand.txt || fail "stand.txt has no round 1 column"
[ -s first.1c ] || fail "first.1c was not saved"
# What the message line said after each step, as the README tells it.
for told in "Pairs set." "Finished dumping." "first.1c saved to disk." "4 players through 1 round(s) read in."; do
    grep -qF "$told" screen || fail "the program did not say \"$told\""
    grep -qF "$told" "$repo/README.md" || fail "the README does not say \"$told\""
done
echo "PASS: the README's first event"
