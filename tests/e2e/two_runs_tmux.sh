#!/usr/bin/env bash
# Two runs of the program in one folder, side by side on real terminals (a
# director running two sections): each writes a recovery file of its own
# (the second says which), a save in one removes nothing the other relies
# on, a third run started meanwhile moves no live file aside, and a hang-up
# of the second leaves its own players in its own file.
#   tests/e2e/two_runs_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup two_runs_tmux.sh "the test of two runs in one folder" "$@"
pick_term
tmux_conf "$work/tmux.conf" "$term" 0
for w in a b c; do
    cat >"$work/run-$w.sh" <<EOS
echo \$\$ >"$work/pid-$w"
"$bin"
echo "brevanto exit status \$?"
exec sleep 600
EOS
done

# Starts run $1 in a session of that name and waits for the main menu.
start() {
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s "$1" -c "$work" \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh '$work/run-$1.sh'" || fail "tmux could not start run $1"
    pane="$1"
    wait_for "Press any key to continue." 15
    send x
    wait_for "Quit Brevanto"
}
# Registers player $2 as rank $3 in run $1 and goes back to the main menu.
register() {
    pane="$1"
    send F2
    wait_for "Name"
    send "$2" C-End
    wait_for "  $3 $2"
    send Escape
    wait_for "Quit Brevanto"
}
holds() { [ -f "$work/$1" ] && grep -qa "$2" "$work/$1"; }
program_pid() { pgrep -P "$(cat "$work/pid-$1")" -x "$(basename "$bin")" | head -n 1; }

start a
register a Anna 1
holds brevanto-recovery.dat Anna || fail "the first run wrote no recovery file"

start b
cap | grep -qF "Another run is here: this run's recovery file is brevanto-recovery-2.dat." ||
    fail "the second run does not say which recovery file is its own"
register b Boris 1
holds brevanto-recovery-2.dat Boris || fail "the second run did not write its own file"
holds brevanto-recovery.dat Anna || fail "the second run's write replaced the first run's file"

# A save in the first run removes its own file, not the second's.
pane=a
send F3
wait_for "Enter name of file to save"
send secta Enter
wait_for "secta saved to disk."
[ -e "$work/brevanto-recovery.dat" ] && fail "the save left the first run's recovery file"
holds brevanto-recovery-2.dat Boris || fail "a save in the first run removed the second's file"

# A third run while both live keeps nobody's file aside.
start c
cap | grep -qF "brevanto-recovery-3.dat" || fail "the third run does not name a file of its own"
ls "$work" | grep -q '\.old' && fail "the third run moved a live file aside"

# The second run hung up: its players are in its own file.
pid="$(program_pid b)"
[ -n "$pid" ] || fail "no second run to hang up"
register b Cleo 2
kill -HUP "$pid"
pane=b
wait_for "brevanto exit status" 10
cap | grep -qF "unsaved data are in brevanto-recovery-2.dat." || fail "the second run's closing line names no file"
holds brevanto-recovery-2.dat Cleo || fail "the hang-up did not bring the second run's file up to date"
for s in a b c; do T kill-session -t "$s" >/dev/null 2>&1; done
echo "PASS: two runs in one folder keep a recovery file each"
exit 0
