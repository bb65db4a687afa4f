#!/usr/bin/env bash
# End-to-end test of the terminal's character set in a private tmux server.
# Under a locale of ISO-8859-1 (built into the scratch folder with localedef)
# the program draws in that set: the frames in ASCII stand-ins with every
# column in place, and a name typed in Latin-1 bytes comes back as those
# bytes, never as UTF-8. Under LANG=C it falls back on UTF-8 and draws the
# box lines.
#   tests/e2e/charset_tmux.sh PATH/TO/brevanto
set -u

. "$(dirname "$0")/lib/tmux_lib.sh"
e2e_setup charset_tmux.sh "the character-set terminal test" "$@"
e2e_servers+=("$sock-c")
tmux_conf "$work/tmux.conf" "" 0

if ! command -v localedef >/dev/null 2>&1 || [ ! -e /usr/share/i18n/charmaps/ISO-8859-1.gz ] ||
    ! mkdir -p "$work/locale" || ! localedef -i en_US -f ISO-8859-1 "$work/locale/en_US.ISO-8859-1" >/dev/null 2>&1; then
    echo "SKIP: no ISO-8859-1 locale can be built here (localedef and the locales package's sources)."
    exit 77
fi

# Starts the program under the locale settings $1 in a fresh pane, in a
# folder of its own, its raw output going to $2, and waits for the main menu.
start() {
    mkdir -p "$2.d"
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s e2e -c "$2.d" \
        "read go; exec env TERM=screen $1 '$bin'; exec sleep 600" || fail "tmux could not start"
    T pipe-pane -o -t e2e "cat >>'$2'" || fail "tmux could not pipe the pane"
    send Enter
    wait_for "Press any key to continue." 15
    send Space
    wait_for "Tournament Name : --none."
}

start "LOCPATH='$work/locale' LANG=en_US.ISO-8859-1 LC_ALL=en_US.ISO-8859-1" "$work/latin1.raw"
cap | grep -qxF "            #-----------------------------------------------------#" ||
    fail "the menu's frame is not drawn in ASCII stand-ins"
cap | grep -qxF "            |    F2  : Register players                           |" ||
    fail "a menu row has its frame sides out of place"
send F2
wait_for "Press CNTL-END to register this player."
send -H 4e fa f1 65 7a 2c 20 41 6e 61  # "Núñez, Ana" in ISO-8859-1
send C-End
wait_for "  1 N"
cap | grep -qxF "                  |      Name [                    ]        |" ||
    fail "the registration form's frame is out of place"
LC_ALL=C grep -qF $'N\xfa\xf1ez, Ana' "$work/latin1.raw" || fail "the name was not drawn in ISO-8859-1"
LC_ALL=C grep -q $'[\xc2-\xf4][\x80-\xbf]' "$work/latin1.raw" && fail "the program wrote UTF-8 to an ISO-8859-1 terminal"
T kill-server >/dev/null 2>&1

sock="$sock-c"
start "LANG=C LC_ALL=C" "$work/c.raw"
cap | grep -qF "┌─────" || fail "LANG=C does not fall back on UTF-8 box lines"
LC_ALL=C grep -qF $'\xe2\x94\x8c' "$work/c.raw" || fail "LANG=C wrote no UTF-8"
echo "PASS: the terminal's character set"
