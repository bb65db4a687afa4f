# The README's picture of the main screen, shared by the script that makes
# it (scripts/readme_picture.sh) and the test that keeps it true
# (tests/e2e/readme_picture.sh). Sourced after tmux_lib.sh and e2e_setup.
#   capture_main_screen DIR   starts the program in tmux in DIR (80 x 25) and
#                             leaves the main screen in DIR/screen.txt (text)
#                             and DIR/screen.ansi (text and colours)
#   render_picture DIR PNG    draws DIR/screen.ansi in headless Chromium as
#                             PNG, the screen's text kept inside it
#   picture_text PNG          prints the screen text a picture holds
# The text goes into the PNG as an iTXt chunk right after the header, so the
# test reads what the picture shows without comparing pixels.

picture_keyword="Brevanto main screen"

capture_main_screen() {
    local dir="$1"
    T -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s e2e -c "$dir" \
        "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$bin'; exec sleep 600" || fail "tmux could not start"
    wait_for "Press any key to continue." 15
    send Space
    wait_for "Escape   : Quit Brevanto"
    sleep 0.3  # the last cells drawn
    cap >"$dir/screen.txt"
    cap -e >"$dir/screen.ansi"
}

# The capture with colours as an HTML page of 80 x 25 cells, the terminal's
# colour numbers (ANSI order) in the PC's palette; each row is padded to 80
# columns in the colours it ends with.
screen_html() {
    LC_ALL=C awk '
    BEGIN {
        split("000000 aa0000 00aa00 aa5500 0000aa aa00aa 00aaaa aaaaaa 555555 ff5555 55ff55 ffff55 5555ff ff55ff 55ffff ffffff", rgb, " ")
        fg = 7; bg = 0; bold = 0; rev = 0
        print "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
        print "body{margin:0;background:#000}pre{margin:0;font:16px \"DejaVu Sans Mono\",monospace;line-height:normal}"
        print "</style></head><body><pre>"
    }
    function sgr(list,   p, n, i, v) {
        n = split(list, p, ";")
        if (n == 0) { fg = 7; bg = 0; bold = 0; rev = 0 }
        for (i = 1; i <= n; i++) {
            v = p[i] + 0
            if (v == 0) { fg = 7; bg = 0; bold = 0; rev = 0 }
            else if (v == 1) bold = 1
            else if (v == 22) bold = 0
            else if (v == 7) rev = 1
            else if (v == 27) rev = 0
            else if (v >= 30 && v <= 37) fg = v - 30
            else if (v == 39) fg = 7
            else if (v >= 40 && v <= 47) bg = v - 40
            else if (v == 49) bg = 0
            else if (v >= 90 && v <= 97) fg = v - 90 + 8
            else if (v >= 100 && v <= 107) bg = v - 100 + 8
            else if ((v == 38 || v == 48) && p[i + 1] == 5) { if (v == 38) fg = p[i + 2] + 0; else bg = p[i + 2] + 0; i += 2 }
        }
    }
    function span(text,   f, b, t) {
        if (text == "") return
        f = fg; b = bg
        if (bold && f < 8) f += 8
        if (rev) { t = f; f = b; b = t }
        gsub(/&/, "\\&amp;", text); gsub(/</, "\\&lt;", text); gsub(/>/, "\\&gt;", text)
        printf "<span style=\"color:#%s;background:#%s\">%s</span>", rgb[f % 16 + 1], rgb[b % 16 + 1], text
    }
    # Columns of a UTF-8 text: bytes that do not continue a character.
    function width(s,   i, n, c) { n = 0; for (i = 1; i <= length(s); i++) { c = substr(s, i, 1); if (c < "\200" || c > "\277") n++ } return n }
    NR <= 25 {
        line = $0; cols = 0
        while (line != "") {
            e = index(line, "\033[")
            if (e == 0) { span(line); cols += width(line); break }
            if (e > 1) { span(substr(line, 1, e - 1)); cols += width(substr(line, 1, e - 1)) }
            line = substr(line, e + 2)
            m = match(line, /^[0-9;]*m/)
            if (m) { sgr(substr(line, 1, RLENGTH - 1)); line = substr(line, RLENGTH + 1) }
        }
        if (cols < 80) span(sprintf("%" (80 - cols) "s", ""))
        printf "\n"
    }
    END { print "</pre></body></html>" }
    ' "$1"
}

# Four bytes, high first, from eight hex digits.
hex_bytes() { printf "\\x${1:0:2}\\x${1:2:2}\\x${1:4:2}\\x${1:6:2}"; }

# A PNG chunk: length, type, data, CRC-32 over type and data (the CRC from
# gzip's trailer, which holds the CRC-32 of what it packed, low byte first).
png_chunk() {  # TYPE DATAFILE
    local type="$1" data="$2" crc
    hex_bytes "$(printf '%08x' "$(stat -c %s "$data")")"
    printf '%s' "$type"
    cat "$data"
    crc=$( { printf '%s' "$type"; cat "$data"; } | gzip -c | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n')
    hex_bytes "${crc:6:2}${crc:4:2}${crc:2:2}${crc:0:2}"
}

render_picture() {
    local dir="$1" png="$2" browser="" b
    for b in chromium chromium-browser; do command -v "$b" >/dev/null 2>&1 && { browser="$b"; break; }; done
    [ -n "$browser" ] || return 77
    screen_html "$dir/screen.ansi" >"$dir/screen.html"
    local flags=(--headless --disable-gpu --no-first-run --disable-dev-shm-usage
                 --disable-background-networking --disable-component-update --disable-sync
                 --hide-scrollbars --user-data-dir="$dir/profile" --window-size=771,466)
    [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
    timeout 60 "$browser" "${flags[@]}" --screenshot="$dir/shot.png" "file://$dir/screen.html" >"$dir/chromium.log" 2>&1
    [ -s "$dir/shot.png" ] || { cat "$dir/chromium.log"; return 1; }
    # The signature and the header chunk (8 + 25 bytes), the text, the rest.
    { printf '%s\0\0\0\0\0' "$picture_keyword"; cat "$dir/screen.txt"; } >"$dir/itxt"
    { head -c 33 "$dir/shot.png"; png_chunk iTXt "$dir/itxt"; tail -c +34 "$dir/shot.png"; } >"$png"
}

picture_text() {
    local png="$1" len
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 1
    [ "$(tail -c +38 "$png" | head -c 4)" = iTXt ] || return 1
    len=$((16#$(tail -c +34 "$png" | head -c 4 | od -An -tx1 | tr -d ' \n')))
    local skip=$(( ${#picture_keyword} + 5 ))
    tail -c +$((42 + skip)) "$png" | head -c $((len - skip))
}
