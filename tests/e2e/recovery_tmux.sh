#!/usr/bin/env bash
# End-to-end test of the recovery file on a real terminal: a hang-up in the
# middle of the registration form leaves the tournament as it is in memory
# in brevanto-recovery.dat in the current directory, and the next start
# keeps it aside as brevanto-recovery.old and says so on row 24.
#   tests/e2e/recovery_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup recovery_tmux.sh "the recovery file's end-to-end test" "$@"
pane=rec
pick_term
tmux_conf "$work/tmux.conf" "$term" 0
cat >"$work/run.sh" <<EOS
echo \$\$ >"$work/pid"
"$bin"
echo "brevanto exit status \$?"
exec sleep 600
EOS

start() {
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s rec -c "$work" \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh '$work/run.sh'" || fail "tmux could not start"
    wait_for "Press any key to continue." 15
    send x
    wait_for "Quit Brevanto"
}

# The shell's pid file names the shell, which the program replaces by exec
# only in part: find the program itself among the shell's children.
program_pid() { pgrep -P "$(cat "$work/pid")" -x "$(basename "$bin")" | head -n 1; }

start
[ -e "$work/brevanto-recovery.dat" ] && fail "a recovery file exists before anything was done"
send F2
wait_for "Name"
send Ann C-End
wait_for "  1 Ann"  # registered: the roster lists him
pid="$(program_pid)"
[ -n "$pid" ] || fail "no program to hang up"
kill -HUP "$pid"
wait_for "brevanto exit status" 10
cap | grep -qF "brevanto: ended by SIGHUP (hangup); unsaved data are in brevanto-recovery.dat." ||
    fail "the closing line does not say where the unsaved data are"
# Version bytes, state, adjourned games, 499 boards, one player, two titles.
size=$((3 + 500 + 108 + 6 * 499 + 269 + 80))
[ -f "$work/brevanto-recovery.dat" ] || fail "SIGHUP inside the registration form left no recovery file"
[ "$(stat -c %s "$work/brevanto-recovery.dat")" = "$size" ] || fail "the recovery file is not one player's tournament"
head -c 3 "$work/brevanto-recovery.dat" | od -An -tu1 | grep -qE '^ *100 +100 +100 *$' || fail "the recovery file is not a data file"
grep -qa "Ann" "$work/brevanto-recovery.dat" || fail "the registered player is not in the recovery file"
T kill-session -t rec >/dev/null 2>&1

start
cap | grep -qF "Unsaved data of the last run are in brevanto-recovery.old." ||
    fail "the start-up does not tell of the recovery file kept aside"
send F4
wait_for "Enter name of file to read"
send brevanto-recovery.old Enter
wait_for "1 players through 0 round(s) read in."
T kill-session -t rec >/dev/null 2>&1
echo "PASS: a hang-up leaves the recovery file, and the next start tells of it"
exit 0
