# Shared set-up of the tmux end-to-end tests, sourced by each of them (this
# folder is not globbed as a test). After
#   . "$(dirname "$0")/lib/tmux_lib.sh"
#   e2e_setup NAME WHAT "$@"
# the script has: $bin (the program, absolute), $work (a scratch folder
# removed at the end), $sock (a private tmux server, killed at the end, as
# is every server named in the array e2e_servers) and these helpers:
#   T ARGS...           tmux on the private server
#   cap [ARGS...]       the pane $pane (default e2e) as text
#   send KEYS...        keys typed at the pane $pane
#   fail MESSAGE        says what failed, shows the pane and exits 1
#   wait_for TEXT [S]   waits at most S seconds (10) until the pane shows TEXT
#   has_terminfo TYPE   true when a terminfo entry for TYPE exists
#   pick_term           sets $term to a type tmux can announce, or fails
#   tmux_conf FILE TERM ESCAPE_TIME   writes a tmux configuration (an empty
#                       TERM or ESCAPE_TIME leaves tmux's own default)
# A script that looks at its pane otherwise redefines cap (and show_pane,
# which fail calls to show it; pane_label adds to fail's heading).

# Checks the call and the tools, then makes the scratch folder and the
# private server's name. NAME is the script's name for its usage line, WHAT
# what the skip message says cannot run.
e2e_setup() {
    local name="$1" what="$2"
    shift 2
    bin="${1:?usage: $name PATH/TO/brevanto}"
    if ! command -v tmux >/dev/null 2>&1; then
        echo "SKIP: tmux is not installed, so $what cannot run."
        exit 77
    fi
    case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
    [ -x "$bin" ] || { echo "FAIL: no program at $bin"; exit 1; }
    unset TMUX  # the test may itself be run inside tmux
    sock="brevanto-${name%.sh}-$$"
    e2e_servers=("$sock")
    work="$(mktemp -d)"
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    local s
    for s in "${e2e_servers[@]}"; do tmux -L "$s" kill-server >/dev/null 2>&1; done
    rm -rf "$work"
}

pane=e2e
T() { tmux -L "$sock" "$@"; }
cap() { T capture-pane -p -t "$pane" "$@"; }
send() { T send-keys -t "$pane" "$@"; }
show_pane() { cap 2>/dev/null; }
pane_label() { :; }
fail() {
    echo "FAIL: $*"
    echo "--- the pane$(pane_label):"
    show_pane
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

has_terminfo() {
    if command -v infocmp >/dev/null 2>&1 && infocmp "$1" >/dev/null 2>&1; then
        return 0
    fi
    local d
    for d in "$HOME/.terminfo" /etc/terminfo /lib/terminfo /usr/share/terminfo; do
        [ -e "$d/${1:0:1}/$1" ] && return 0
    done
    return 1
}

pick_term() {
    local t
    term=""
    for t in tmux-256color screen-256color screen; do
        if has_terminfo "$t"; then term="$t"; return 0; fi
    done
    echo "FAIL: no terminfo entry for tmux-256color, screen-256color or screen (install ncurses-term)"
    exit 1
}

tmux_conf() {
    local file="$1" type="$2" escape_time="$3"
    {
        [ -z "$type" ] || printf 'set -g default-terminal "%s"\n' "$type"
        printf 'set -g status off\n'
        [ -z "$escape_time" ] || printf 'set -sg escape-time %s\n' "$escape_time"
    } >"$file"
}
