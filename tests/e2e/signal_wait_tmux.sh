#!/usr/bin/env bash
# End-to-end test of a termination request while the program waits in a
# system call: the printer is a FIFO whose reader never reads, and whose
# buffer is already full, so the form feed of Shift-F1 blocks in write().
# SIGTERM must end the run after the recovery file is written.
#   tests/e2e/signal_wait_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup signal_wait_tmux.sh "the test of a signal during a blocked write" "$@"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }
pane=sig
pick_term
tmux_conf "$work/tmux.conf" "$term" 0
mkfifo "$work/lpt"
# Holds the FIFO open for reading without ever reading, and fills its buffer.
cat >"$work/stall.py" <<'EOS'
import fcntl, os, sys, time
path = sys.argv[1]
r = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
w = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
try:
    fcntl.fcntl(w, 1031, 4096)  # F_SETPIPE_SZ: the smallest buffer
except OSError:
    pass
try:
    while True:
        os.write(w, b"x" * 512)
except BlockingIOError:
    pass
open(sys.argv[2], "w").write("full\n")
time.sleep(600)
EOS
python3 "$work/stall.py" "$work/lpt" "$work/full" &
stall=$!
e2e_cleanup_stall() { kill "$stall" 2>/dev/null; e2e_cleanup; }
trap e2e_cleanup_stall EXIT
for _ in $(seq 50); do [ -e "$work/full" ] && break; sleep 0.1; done
[ -e "$work/full" ] || fail "the FIFO could not be filled"

cat >"$work/run.sh" <<EOS
echo \$\$ >"$work/pid"
BREVANTO_PRINTER="$work/lpt" "$bin"
echo "brevanto exit status \$?"
exec sleep 600
EOS
T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s sig -c "$work" \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh '$work/run.sh'" || fail "tmux could not start"
wait_for "Press any key to continue." 15
send x
wait_for "Quit Brevanto"
send F2
wait_for "Name"
send Ann C-End
wait_for "  1 Ann"
send Escape
wait_for "Quit Brevanto"
pid="$(pgrep -P "$(cat "$work/pid")" -x "$(basename "$bin")" | head -n 1)"
[ -n "$pid" ] || fail "no program to end"
send S-F1
# The program is now waiting in write() for the FIFO's reader.
for _ in $(seq 30); do
    grep -q '^State:.*S' "/proc/$pid/status" 2>/dev/null && grep -qE 'pipe_write|wait_woken|pipe' "/proc/$pid/wchan" 2>/dev/null && break
    sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
wait_for "brevanto exit status" 10
cap | grep -qF "brevanto: ended by SIGTERM; unsaved data are in brevanto-recovery.dat." ||
    fail "the closing line does not say where the unsaved data are"
grep -qa "Ann" "$work/brevanto-recovery.dat" || fail "the recovery file does not hold the registered player"
T kill-session -t sig >/dev/null 2>&1
echo "PASS: SIGTERM ends a run waiting in a blocked write, after the recovery write"
exit 0
