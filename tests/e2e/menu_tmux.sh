#!/usr/bin/env bash
# End-to-end test of the real terminal back end: starts the program in a
# private tmux server at 80 x 25, types real keys at it (the terminal's own
# sequences for function keys, Shift-F-keys, arrows, Escape) and checks what
# the pane shows: the main menu's texts, the highlight bar moving, the quit
# question, and that "y" ends the program with exit code 0 and the terminal
# given back. The scenario runs with the program's TERM set to tmux's own
# type, to screen and to linux, and once more inside GNU screen when that is
# installed.
#   tests/e2e/menu_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup menu_tmux.sh "the end-to-end terminal test" "$@"
pick_term
tmux_conf "$work/tmux.conf" "$term" 0

# The program runs under a shell that reports its exit code and stays, so
# the pane can be looked at after the program has ended.
# With BREVANTO_E2E_SCREEN set, the program runs inside GNU screen inside
# tmux (screen announces itself to the program as TERM=screen...).
cat >"$work/run.sh" <<EOF
if [ -n "\${BREVANTO_E2E_SCREEN:-}" ]; then
    rm -f "$work/status"
    screen -c "$work/screenrc" sh "$work/inner.sh"
    cat "$work/status"
else
    before="\$(stty -g)"
    sh "$work/prog.sh"
    status=\$?
    if [ "\$(stty -g)" = "\$before" ]; then echo "terminal mode restored"; else echo "terminal mode changed"; fi
    echo "brevanto exit status \$status"
fi
exec sleep 600
EOF
cat >"$work/prog.sh" <<EOF
ulimit -c 0
echo \$\$ >"$work/pid"
exec "$bin"
EOF
cat >"$work/inner.sh" <<EOF
"$bin"
echo "brevanto exit status \$?" >"$work/status"
EOF
printf 'startup_message off\nautodetach off\nmaptimeout 10\n' >"$work/screenrc"

pane_label() { echo " (TERM=${inner:-?} inside tmux${under_screen:+, under screen})"; }

entries=("Introduction" "Register players" "Save current data" "Retrieve data" "Make pairings"
    "Directory of files" "Show cross table" "Show pairings/Enter results" "Show standings"
    "Withdraw/Delete/Reenter" "Revise player data" "Other options" "Print/Dump cross table"
    "Print/Dump pairings" "Print/Dump standings" "Quit Brevanto")

# True when the pane shows the whole main menu, with the cursor hidden.
menu_shown() {
    local screen e
    screen="$(cap)"
    grep -qF " Tournament Name : --none." <<<"$screen" || return 1
    grep -qF "Active Players : 0." <<<"$screen" || return 1
    for e in "${entries[@]}"; do grep -qF -- ": $e" <<<"$screen" || return 1; done
    grep -qF "Quit now" <<<"$screen" && return 1
    [ "$(T display -p -t e2e '#{cursor_flag}')" = 0 ]
}

# The entry under the highlight bar: the one menu row whose colour changes
# (the escape sequences of capture-pane -e) differ from every other row's.
highlighted() {
    local screen e line sig i n found=""
    screen="$(cap -e)"
    local -a sigs=()
    for e in "${entries[@]}"; do
        line="$(grep -F -- ": $e" <<<"$screen" | head -n 1)"
        sigs+=("$(grep -o $'\e\\[[0-9;]*m' <<<"$line" | tr -d '\n' | od -An -c | tr -d ' \n')")
    done
    for ((i = 0; i < ${#entries[@]}; i++)); do
        n=0
        for sig in "${sigs[@]}"; do [ "$sig" = "${sigs[$i]}" ] && n=$((n + 1)); done
        if [ "$n" = 1 ]; then
            [ -n "$found" ] && { echo "?"; return; }
            found="${entries[$i]}"
        fi
    done
    echo "${found:-?}"
}

# Waits until the menu is back with the bar on entry $1. An activity that
# asks something first is left with Escape (answering "n" should the quit
# question come up); the menu with the bar elsewhere fails at once.
back_to_menu() {
    local want="$1" i s1 s2 h
    for ((i = 0; i < 40; i++)); do
        sleep 0.2
        s1="$(cap)"
        sleep 0.2
        s2="$(cap)"
        [ "$s1" = "$s2" ] || continue
        if grep -qF "Quit now (y/n)?" <<<"$s2"; then
            send n
            continue
        fi
        if menu_shown; then
            h="$(highlighted)"
            [ "$h" = "$want" ] && return 0
            fail "the bar is on \"$h\", expected \"$want\""
        fi
        send Escape
    done
    fail "the main menu did not come back with the bar on \"$want\""
}

expect_bar() {
    local want="$1" i h
    for ((i = 0; i < 50; i++)); do
        h="$(highlighted)"
        [ "$h" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the bar is on \"$h\", expected \"$want\""
}

# One run of the whole scenario with the program's TERM set to $1 (tmux
# itself sends the same bytes whatever that is, which checks that the
# decoder reads them under each family, and that the colours of an
# 8-colour terminal still show the bar); with $2 = screen, the program runs
# inside GNU screen, which translates the keys and redraws on its own.
scenario() {
    local inner="$1" under_screen="${2:-}" i size
    rm -f "$work/printer.out"
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s e2e -c "$work" \
        "env TERM='$inner' LANG=C.UTF-8 LC_ALL=C.UTF-8 BREVANTO_PRINTER='$work/printer.out' BREVANTO_E2E_SCREEN='$under_screen' sh '$work/run.sh'" ||
        fail "tmux could not start"
    size="$(T display -p -t e2e '#{pane_width}x#{pane_height}')"
    [ "$size" = "80x25" ] || fail "the pane is $size, not 80x25"

    # Title page, then any key.
    wait_for "Press any key to continue." 15
    send Space
    wait_for " Tournament Name : --none."
    menu_shown || fail "the main menu is not complete"
    cap | grep -qF "F1  : Introduction" || fail "no \"F1  : Introduction\""
    cap | grep -qF "Shift-F9 : Print/Dump standings" || fail "no \"Shift-F9 : Print/Dump standings\""
    cap | grep -qF "╔" && fail "unexpected double frame"
    cap | grep -qF "┌" || fail "the menu frame is not drawn with box characters"
    expect_bar "Introduction"

    # Arrows move the bar, with the wrap-around at both ends.
    send Down
    expect_bar "Register players"
    send Up
    expect_bar "Introduction"
    send Up
    expect_bar "Quit Brevanto"
    send Down
    expect_bar "Introduction"

    # Too small a terminal: a request to enlarge it, keys ignored meanwhile;
    # back at 80 x 25 the menu is redrawn whole.
    T resize-window -t e2e -x 70 -y 20
    wait_for "Please enlarge the terminal to at least 80 x 25 (now 70 x 20)."
    send Down
    sleep 0.3
    T resize-window -t e2e -x 80 -y 25
    for ((i = 0; i < 50; i++)); do menu_shown && break; sleep 0.1; done
    menu_shown || fail "the menu was not redrawn after the terminal grew again"
    expect_bar "Introduction"

    # Function keys select and run their entry; with no players these two end
    # at once with "No players registered." and the bar stays on them.
    send F10
    back_to_menu "Withdraw/Delete/Reenter"
    send F7
    back_to_menu "Show cross table"
    # Shift-F-keys: Shift-F6 runs "Other options" (left with Escape).
    send S-F6
    back_to_menu "Other options"
    # Shift-F1 ejects a page on the printer (here a file) and leaves the bar.
    send S-F1
    for ((i = 0; i < 50; i++)); do
        [ -s "$work/printer.out" ] && break
        sleep 0.1
    done
    [ "$(od -An -tx1 "$work/printer.out" 2>/dev/null | tr -d ' \n')" = "0c" ] ||
        fail "Shift-F1 did not send one form feed to the printer"
    back_to_menu "Other options"

    # Escape asks the quit question; "n" returns to the intact menu.
    send Escape
    wait_for "Quit now (y/n)?"
    [ "$(cap | grep -c '[^ ]')" = 1 ] || fail "the quit question is not alone on the screen"
    send n
    for ((i = 0; i < 50; i++)); do menu_shown && break; sleep 0.1; done
    menu_shown || fail "the menu did not come back after \"n\""
    expect_bar "Other options"

    # Escape, then "y": the program ends with exit code 0 and the terminal is
    # given back (cursor shown, alternate screen left where there is one).
    send Escape
    wait_for "Quit now (y/n)?"
    send y
    wait_for "brevanto exit status" 10
    cap | grep -qF "brevanto exit status 0" || fail "the program did not end with exit code 0"
    [ -n "$under_screen" ] || cap | grep -qF "terminal mode restored" || fail "the terminal mode was not restored"
    [ "$(T display -p -t e2e '#{cursor_flag}')" = 1 ] || fail "the cursor was not shown again"
    if infocmp -1 "$inner" 2>/dev/null | grep -q 'smcup='; then
        [ "$(T display -p -t e2e '#{alternate_on}')" = 0 ] || fail "the alternate screen was not left"
        cap | grep -qF "Quit now" && fail "the program's screen is still shown after quitting"
    fi
    T kill-session -t e2e >/dev/null 2>&1
    if [ -n "$under_screen" ]; then
        echo "PASS: main menu in GNU screen inside tmux"
    else
        echo "PASS: main menu in tmux (TERM=$inner inside, tmux as $term)"
    fi
}

# A signal sent to the program while it waits for a key ends it with the
# terminal restored and the signal's usual exit status ($2; "crash": any
# failure, since a sanitizer may report the crash and end the program).
signal_scenario() {
    local sig="$1" want="$2" inner="$term" i
    rm -f "$work/pid"
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s e2e -c "$work" \
        "env LANG=C.UTF-8 LC_ALL=C.UTF-8 sh '$work/run.sh'" || fail "tmux could not start"
    wait_for "Press any key to continue." 15
    kill "-$sig" "$(cat "$work/pid")" || fail "no program to send SIG$sig to"
    wait_for "brevanto exit status" 10
    if [ "$want" = crash ]; then
        # Killed by the signal, or ended by a sanitizer's report of it.
        cap | grep -q "brevanto exit status [1-9]" || fail "SIG$sig: the program did not fail"
    else
        cap | grep -qF "brevanto exit status $want" || fail "SIG$sig: exit status is not $want"
    fi
    cap | grep -qF "terminal mode restored" || fail "SIG$sig: the terminal mode was not restored"
    [ "$(T display -p -t e2e '#{cursor_flag}')" = 1 ] || fail "SIG$sig: the cursor was not shown again"
    [ "$(T display -p -t e2e '#{alternate_on}')" = 0 ] || fail "SIG$sig: the alternate screen was not left"
    T kill-session -t e2e >/dev/null 2>&1
    echo "PASS: SIG$sig restores the terminal"
}

for inner in "$term" screen linux; do
    has_terminfo "$inner" || { echo "note: no terminfo for $inner, not tried"; continue; }
    scenario "$inner"
done
if command -v screen >/dev/null 2>&1; then
    scenario "$term" screen
else
    echo "note: GNU screen is not installed, not tried"
fi
signal_scenario TERM 143
signal_scenario HUP 129
signal_scenario SEGV crash
exit 0
