#!/usr/bin/env bash
# End-to-end test of Escape under tmux's default escape-time (500 ms): tmux
# passes Escape followed quickly by a key on as Alt with that key, which the
# program must take as Escape and then the key. The program runs in a tmux
# server left at its defaults; a client of that server is attached inside a
# second tmux, whose send-keys types at the client as a keyboard would. At
# the main menu: Escape and "z" typed together (the quit question stays up),
# Escape and "n" typed together (the quit question, then back
# to the menu), Escape and "y" typed together (the program ends, exit code 0).
# A lone Escape still asks the question once tmux has let it through.
#   tests/e2e/escape_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup escape_tmux.sh "the end-to-end terminal test" "$@"
inner="$sock-in"   # runs the program, escape-time left at its default
outer="$sock-out"  # holds the client that the keys are typed at
e2e_servers=("$outer" "$inner")
pick_term
tmux_conf "$work/inner.conf" "$term" ""
tmux_conf "$work/outer.conf" "$term" 0
cat >"$work/run.sh" <<EOF2
"$bin"
echo "brevanto exit status \$?"
exec sleep 600
EOF2

I() { tmux -L "$inner" "$@"; }
O() { tmux -L "$outer" "$@"; }
cap() { I capture-pane -p -t esc 2>/dev/null; }
type_keys() { O send-keys -t client "$@"; }
pane_label() { echo " of the program"; }
menu_shown() { cap | grep -qF " Tournament Name : --none." && ! cap | grep -qF "Quit now"; }
wait_menu() {
    local i
    for ((i = 0; i < 50; i++)); do menu_shown && return 0; sleep 0.1; done
    fail "the main menu did not come back"
}

I -f "$work/inner.conf" new-session -d -x 80 -y 25 -s esc -c "$work" \
    "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh '$work/run.sh'" || fail "tmux could not start"
wait_time="$(I show-options -sv escape-time)"
[ "$wait_time" = 500 ] || fail "tmux's escape-time is $wait_time, not its default of 500"
O -f "$work/outer.conf" new-session -d -x 80 -y 25 -s client \
    "env TMUX= tmux -L '$inner' attach -t esc" || fail "the client could not start"
for ((i = 0; i < 50; i++)); do
    [ "$(I list-clients 2>/dev/null | wc -l)" -ge 1 ] && break
    sleep 0.1
done
[ "$(I list-clients | wc -l)" -ge 1 ] || fail "the client did not attach"

wait_for "Press any key to continue." 15
type_keys Space
wait_for " Tournament Name : --none."
wait_menu

# Escape and "z" together arrive as Alt-z: the question must stay up, since
# "z" does not answer it; an ignored Alt key would leave the menu as it was.
type_keys Escape z
wait_for "Quit now (y/n)?" 5
type_keys n
wait_menu

# Escape and "n" together arrive as Alt-n: the question, answered at once by
# "n", so the menu is back.
type_keys Escape n
sleep 0.3
wait_menu

# A lone Escape, let through after tmux's wait: the question; then "n".
type_keys Escape
wait_for "Quit now (y/n)?" 5
type_keys n
wait_menu

# Escape and "y" together arrive as Alt-y: the program ends.
type_keys Escape y
wait_for "brevanto exit status" 10
cap | grep -qF "brevanto exit status 0" || fail "the program did not end with exit code 0"
echo "PASS: Escape typed quickly before a key under tmux's default escape-time"
