#!/usr/bin/env bash
# End-to-end test of F1 on the real program in a private tmux server: with
# no brevintr.doc in the directory it was started in, the program finds the
# text it was built with; PgDn, End and Home page through it and Esc brings
# the main menu back. Then a director's own brevintr.doc in the current
# directory is shown in its place.
#   tests/e2e/introduction_tmux.sh PATH/TO/brevanto
set -u

bin="${1:?usage: introduction_tmux.sh PATH/TO/brevanto}"
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed, so the end-to-end terminal test cannot run."
    exit 0
fi
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
[ -x "$bin" ] || { echo "FAIL: no program at $bin"; exit 1; }

unset TMUX
sock="brevanto-e2e-intro-$$"
work="$(mktemp -d)"
cleanup() {
    tmux -L "$sock" kill-server >/dev/null 2>&1
    tmux -L "$sock-own" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
printf 'set -g status off\nset -sg escape-time 0\n' >"$work/tmux.conf"

T() { tmux -L "$sock" "$@"; }
cap() { T capture-pane -p -t e2e; }
send() { T send-keys -t e2e "$@"; }
fail() {
    echo "FAIL: $*"
    echo "--- the pane:"
    cap 2>/dev/null
    exit 1
}
wait_for() {
    local text="$1" limit="${2:-10}" i
    for ((i = 0; i < limit * 10; i++)); do
        cap 2>/dev/null | grep -qF -- "$text" && return 0
        sleep 0.1
    done
    fail "\"$text\" did not appear within $limit s"
}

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
wait_for "---Page 21---"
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
