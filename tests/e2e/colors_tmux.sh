#!/usr/bin/env bash
# End-to-end test of the colour settings and the options profile on the
# real terminal: in a private tmux server at 80 x 25 the director opens
# Shift-F6, F, C, steps the normal background up (blue to green) and leaves
# with Ctrl-End; the pane (capture-pane -e) must show the role line and then
# the whole main menu on the new background. A second run starts with
# --profile naming a profile with a red normal background, a third on a
# terminal without colours, where the defaults are the monochrome ones. A
# --profile naming a missing file must end with exit code 2.
#   tests/e2e/colors_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup colors_tmux.sh "the end-to-end colour test" "$@"
pick_term
tmux_conf "$work/tmux.conf" "$term" 0

# A session that keeps the server up between the runs, so that ending one
# run's session never races with starting the next.
T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s keep "sleep 600" || { echo "FAIL: tmux could not start"; exit 1; }
show_pane() { cap -e 2>/dev/null | cat -v; }
# The background in force where the pane first shows the text $1: 41 red,
# 42 green, 44 blue, 47 light grey, 49 the terminal's own. capture-pane -e
# writes an escape only where the attributes change, so every escape before
# the text counts.
background_at() {
    cap -e | awk -v text="$1" '
        { buf = buf $0 "\n" }
        END {
            i = index(buf, text)
            if (!i) { print "none"; exit }
            pre = substr(buf, 1, i - 1)
            bg = "49"
            while (match(pre, /\033\[[0-9;]*m/)) {
                n = split(substr(pre, RSTART + 2, RLENGTH - 3), p, ";")
                pre = substr(pre, RSTART + RLENGTH)
                if (n == 0) bg = "49"
                for (k = 1; k <= n; k++) {
                    v = p[k]
                    if (v == "" || v == "0" || v == "49") bg = "49"
                    else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
                    else if ((v == "48" || v == "38") && p[k + 1] == "5") {
                        if (v == "48") bg = "48;5;" p[k + 2]
                        k += 2
                    }
                }
            }
            print bg
        }'
}
# Waits until the text $1 is shown on background $2.
wait_background() {
    local text="$1" want="$2" i got=""
    for ((i = 0; i < 50; i++)); do
        got="$(background_at "$text")"
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "\"$text\" is on background \"$got\", expected \"$want\""
}
start() {
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s e2e -c "$work" \
        "env TERM='$1' LANG=C.UTF-8 LC_ALL=C.UTF-8 $bin $2; echo brevanto exit status \$?; sleep 600" ||
        fail "tmux could not start"
    wait_for "Press any key to continue." 15
    send Space
    wait_for " Tournament Name : --none."
}

# 1. The colour settings: normal background 1 (blue) one step up to 2 (green).
start "$term" ""
wait_background ": Register players" 44
send S-F6
wait_for "O - Retrieve options profile"
send F
wait_for "C - Change colors"
send C
wait_for "--> Normal text.  Color 15 on color 1"
wait_background "Normal text.  Color 15 on color 1" 44
send B
wait_for "--> Normal text.  Color 15 on color 2"
wait_background "Normal text.  Color 15 on color 2" 42
# The other roles keep their own colours (headers black on light grey).
wait_background "Headers.  Color 0 on color 7" 47
send C-End
wait_for " Tournament Name : --none."
wait_background ": Register players" 42
# Restored after the next activity, still in the new colours.
send F10
wait_for "No players registered."
wait_background ": Save current data" 42
T kill-session -t e2e
echo "PASS: a colour changed in the colour settings is seen on the terminal"

# 2. --profile: a profile with a red normal background read at start-up.
printf 'Normal background color = 4\r\nTournament title = Red Open\r\n' >"$work/red.pro"
start "$term" "--profile red.pro"
wait_for "Profile file read in."
wait_background ": Register players" 41
T kill-session -t e2e
echo "PASS: --profile reads the profile named at start-up"

# 3. A terminal without colours: the monochrome defaults.
if has_terminfo vt100; then
    start vt100 ""
    send S-F6
    wait_for "O - Retrieve options profile"
    send F
    wait_for "C - Change colors"
    send C
    wait_for "--> Normal text.  Color 7 on color 0"
    wait_for "Headers.  Color 0 on color 15"
    T kill-session -t e2e
    echo "PASS: a terminal without colours starts with the monochrome colours"
else
    echo "note: no terminfo for vt100, the monochrome run was not tried"
fi

# 4. A missing profile named on the command line is an error.
out="$("$bin" --profile "$work/missing.pro" 2>&1 </dev/null)"
status=$?
[ "$status" = 2 ] || fail "--profile with a missing file ended with $status, not 2"
grep -qF "missing.pro" <<<"$out" || fail "--profile with a missing file did not name it: $out"
echo "PASS: --profile with a missing file ends with exit code 2"
exit 0
