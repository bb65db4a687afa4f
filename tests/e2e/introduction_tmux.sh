#!/usr/bin/env bash
# End-to-end test of F1 on the real program in a private tmux server: with
# no brevintr.doc in the directory it was started in, the program finds the
# text it was built with; PgDn, End (to the last page of text) and Home page
# through it and Esc brings the main menu back. Then a director's own brevintr.doc in the current
# directory is shown in its place.
#   tests/e2e/introduction_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup introduction_tmux.sh "the end-to-end terminal test" "$@"
e2e_servers+=("$sock-own")
tmux_conf "$work/tmux.conf" "" 0

start() {
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s e2e -c "$1" \
        "env TERM=screen LANG=C.UTF-8 LC_ALL=C.UTF-8 '$bin'; exec sleep 600" || fail "tmux could not start"
    wait_for "Press any key to continue." 15
    send Space
    wait_for " Tournament Name : --none."
}

mkdir -p "$work/empty" "$work/own"
start "$work/empty"
send F1
wait_for "BREVANTO  --  Introduction"
wait_for "---Page 1---            PgUp/PgDn   Home = Top   End = Bottom   ESC = Quit"
send PageDown
wait_for "---Page 2---"
wait_for "1. WHAT BREVANTO IS"
send End
wait_for "---Page 18---"
wait_for "10. OPTIONS"
send Home
wait_for "---Page 1---"
send Escape
wait_for "F1  : Introduction"
cap | grep -qF -- "---Page" && fail "the introduction is still shown"
T kill-server >/dev/null 2>&1
sock="$sock-own"  # a server of its own: the first one may still be exiting

printf 'A text of our own.\n' >"$work/own/brevintr.doc"
start "$work/own"
send F1
wait_for "A text of our own."
send Escape
wait_for "F1  : Introduction"
echo "PASS: introduction viewer"
