#!/usr/bin/env bash
# The web pages of the reports in a real browser: a whole event is run from a
# key script, its standings (Solkoff) and cross table are written as pages,
# and headless Chromium renders each one twice: its DOM (the tables parsed
# as tables) and a printed PDF on letter paper, whose text is what a reader
# sees. Every player must be there with the figures of the text report, the
# tie-break column too, and no markup may show as text. A 14-round event's
# pages are printed on letter and on A4 paper: every player's total must be
# there and no text may run past the page's edge. On a phone's screen, 390
# CSS pixels wide, the event's pages show every total without scrolling and
# the 14-round pages scroll sideways only inside their table's box.
# Without Chromium (scripts/deps.sh --real installs it) the test is skipped
# with exit code 77, which ctest reports as skipped.
#   tests/e2e/report_browser.sh PATH/TO/brevanto
set -u

bin="${1:?usage: report_browser.sh PATH/TO/brevanto}"
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
[ -x "$bin" ] || { echo "FAIL: no program at $bin"; exit 1; }
browser=""
for b in chromium chromium-browser; do command -v "$b" >/dev/null 2>&1 && { browser="$b"; break; }; done
if [ -z "$browser" ]; then
    echo "SKIPPED: Chromium is not installed; scripts/deps.sh --real installs it."
    exit 77
fi
if ! command -v pdftotext >/dev/null 2>&1; then
    echo "SKIPPED: pdftotext (poppler-utils) is not installed; scripts/deps.sh --real installs it."
    exit 77
fi

work="$(mktemp -d)"
[ -n "${KEEP_WORK:-}" ] && echo "work: $work" || trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail=0
check() {  # check DESCRIPTION COMMAND...
    local what="$1"; shift
    if ! "$@"; then echo "FAIL: $what"; fail=1; fi
}

# Nine players, one of them with markup characters in his name, three rounds.
printf '%s' "x<F2>Anna<Enter>2100<C-End>Boris<Enter>2000<C-End>Clara<Enter>1900<C-End>\
Dmitri<Enter>1800<C-End>Elena<Enter>-1750<C-End>Felix<Enter>1700<C-End>\
Greta<Enter>1600<C-End>Hugo<Enter>1500<C-End>O'Hara & <lt>Co><Enter>unr.<C-End><Esc>\
<F5>n<Enter><Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter><F8>W<Down>D<Down>L<Down>W<Esc>\
<F5>y<Enter><F8>W<Down>W<Down>D<Down>L<Esc><F5>y<Enter><F8>D<Down>W<Down>W<Down>W<Esc>\
<F3>event.3c<Enter><Esc>y" >event.keys
"$bin" --keys event.keys || { echo "FAIL: the key script did not run"; exit 1; }
[ -s event.3c ] || { echo "FAIL: the event was not saved"; exit 1; }

render() {  # render PAGE: PAGE.dom and PAGE.txt (the PDF's text, laid out)
    local flags=(--headless --disable-gpu --no-first-run --disable-dev-shm-usage
                 --disable-background-networking --disable-component-update --disable-sync
                 --user-data-dir="$work/profile" --no-pdf-header-footer)
    # Chromium refuses to start as root with its sandbox on; users run it with it.
    [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
    timeout 60 "$browser" "${flags[@]}" --dump-dom "file://$work/$1.html" >"$1.dom" 2>"$1.log"
    timeout 60 "$browser" "${flags[@]}" --print-to-pdf="$work/$1.pdf" "file://$work/$1.html" >>"$1.log" 2>&1
    [ -s "$1.pdf" ] && pdftotext -layout "$1.pdf" "$1.txt"
}

for kind in standings crosstable; do
    opts=(); [ "$kind" = standings ] && opts=(--tiebreak S)
    "$bin" report "$kind" event.3c "${opts[@]}" --format html -o "$kind.html" || { echo "FAIL: report $kind"; exit 1; }
    "$bin" report "$kind" event.3c "${opts[@]}" --format text -o "$kind.list"
    if ! render "$kind" || [ ! -s "$kind.txt" ]; then
        echo "FAIL: Chromium did not render $kind.html"; cat "$kind.log"; exit 1
    fi
    check "$kind: the DOM has a table with header cells" grep -q '<th scope="col">' "$kind.dom"
    for shown in '&amp;' '&lt;' '&#39;' '<td' '<th' '</'; do
        check "$kind: '$shown' shows as text" bash -c "! grep -qF -- '$shown' $kind.txt"
    done
done

# The standings page: each player's line of the text report (place, name,
# total, tie break) is one line of the printed page, in the same order.
check "standings: the tie-break column is headed" grep -q 'Solkoff' standings.txt
sed -n 's/^ *\([0-9]\+\) \([^.]*[^. ]\)\.*\(unr\.\|[0-9]\+\) .* \([0-9.]\+\) \+\([0-9.]\+\)$/\1|\2|\4|\5/p' standings.list >expect.txt
check "standings: nine players in the text report" [ "$(wc -l <expect.txt)" -eq 9 ]
while IFS='|' read -r place name total brk; do
    line="$(grep -F -- "$name" standings.txt | head -1)"
    check "standings: $name is on the page" [ -n "$line" ]
    check "standings: $name's line shows place $place, total $total and tie break $brk" \
        bash -c "[[ '$(printf %s "$line" | sed "s/'/_/g")' =~ ^\ *$place\ .*\ $total\ +$brk\ *$ ]]"
done <expect.txt
order_page="$(grep -oE 'Anna|Boris|Clara|Dmitri|Elena|Felix|Greta|Hugo|Hara & <Co>' standings.txt | tr '\n' ,)"
order_list="$(cut -d'|' -f2 expect.txt | grep -oE 'Anna|Boris|Clara|Dmitri|Elena|Felix|Greta|Hugo|Hara & <Co>' | tr '\n' ,)"
check "standings: the page keeps the listing's order ($order_page vs $order_list)" [ "$order_page" = "$order_list" ]

# The cross table page: every player with his total.
sed -n 's/^ *\([0-9]\+\) \([^ .][^.]*[^. ]\)\.\+.*$/\2/p' crosstable.list >names.txt
check "crosstable: nine players in the text report" [ "$(wc -l <names.txt)" -eq 9 ]
while read -r name; do
    check "crosstable: $name is on the page" grep -qF -- "$name" crosstable.txt
done <names.txt
check "crosstable: the totals are headed" grep -q 'Total' crosstable.txt

# A phone's screen: the page laid out 390 CSS pixels wide (an iframe of that
# width, which is what the page's viewport asks a phone for), measured by a
# script in the frame's parent, so the page itself stays without scripts.
# probe PAGE: "WIDTH SCROLLWIDTH TOTALRIGHT" of the page at 390 pixels, the
# right edge of the rightmost cell of its Total column.
probe() {
    local esc
    esc="$(sed -e 's/&/\&amp;/g' -e 's/"/\&quot;/g' "$1.html")"
    cat >"$1-phone.html" <<HTML
<!DOCTYPE html><html><body style="margin:0"><iframe id="f" style="width:390px;height:844px;border:0" srcdoc="$esc"></iframe>
<script>window.addEventListener('load', function () {
  var f = document.getElementById('f'), d = f.contentDocument;
  var heads = Array.from(d.querySelectorAll('thead th'));
  var at = heads.findIndex(function (th) { return th.textContent == 'Total'; });
  var right = 0;
  d.querySelectorAll('tbody tr').forEach(function (tr) { right = Math.max(right, tr.children[at].getBoundingClientRect().right); });
  document.body.setAttribute('data-probe', f.contentWindow.innerWidth + ' ' + d.documentElement.scrollWidth + ' ' + Math.ceil(right));
});</script></body></html>
HTML
    local flags=(--headless --disable-gpu --no-first-run --disable-dev-shm-usage
                 --disable-background-networking --disable-component-update --disable-sync
                 --user-data-dir="$work/profile")
    [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
    timeout 60 "$browser" "${flags[@]}" --dump-dom "file://$work/$1-phone.html" 2>"$1-phone.log" |
        sed -n 's/.*data-probe="\([0-9]* [0-9]* [0-9]*\)".*/\1/p'
}
"$bin" report standings event.3c --tiebreak M,S,C,O --format html -o chain.html
for page in standings crosstable chain; do
    check "$page: the page names its viewport" grep -q '<meta name="viewport" content="width=device-width, initial-scale=1">' "$page.html"
    read -r width scroll right <<<"$(probe "$page")"
    check "$page: laid out at 390 pixels (${width:-none})" [ "${width:-0}" -eq 390 ]
    check "$page: the page does not scroll sideways at 390 pixels (${scroll:-none} wide)" [ "${scroll:-999}" -le 390 ]
    check "$page: every total on a 390-pixel screen (right edge ${right:-none})" \
        bash -c "[ '${right:-0}' -gt 0 ] && [ '${right:-999}' -le 390 ]"
done

# Fourteen rounds of twenty players with long names, on both papers.
{
    printf 'x<F2>'
    for i in $(seq 1 20); do printf 'Player Longname %02d<Enter>%d<C-End>' "$i" $((2400 - i * 20)); done
    printf '<Esc><F5>n<Enter><Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter>'
    for r in $(seq 1 14); do
        [ "$r" -gt 1 ] && printf '<F5>y<Enter>'
        printf '<F8>'; for _ in $(seq 10); do printf 'W<Down>'; done; printf '<Esc>'
    done
    printf '<F3>big.14c<Enter><Esc>y'
} >big.keys
"$bin" --keys big.keys && [ -s big.14c ] || { echo "FAIL: the 14-round event was not saved"; exit 1; }
for kind in standings crosstable; do
    "$bin" report "$kind" big.14c --format html -o "big-$kind.html"
    "$bin" report "$kind" big.14c --format text -o "big-$kind.list"
    read -r width scroll right <<<"$(probe "big-$kind")"
    check "big-$kind: wider than a phone, it scrolls in its own box, not the page (${scroll:-none} wide)" \
        bash -c "[ '${scroll:-999}' -le 390 ] && [ '${right:-0}' -gt 390 ]"
    totals="$(sed -n 's/^ *[0-9]\+ Player Longname \([0-9]\+\)\.*.* \([0-9]\+\.[0-9]\)$/\1 \2/p' "big-$kind.list")"
    [ "$kind" = crosstable ] && totals="$(awk '/Player Longname/ {n=$4; sub(/\..*/, "", n)} /^ +[0-9]+ +[0-9.]+ / && n != "" {print n, $NF; n=""}' "big-$kind.list")"
    check "$kind: twenty totals in the 14-round text report" [ "$(printf '%s\n' "$totals" | grep -c .)" -eq 20 ]
    for paper in letter A4; do
        page="big-$kind-$paper"
        # The paper is the page's own rule with the paper's name added.
        if grep -q 'size:landscape' "big-$kind.html"; then
            sed "s|size:landscape|size:$paper landscape|" "big-$kind.html" >"$page.html"
        else
            sed "s|@page{margin:12mm}|@page{margin:12mm;size:$paper}|" "big-$kind.html" >"$page.html"
        fi
        render "$page" || { echo "FAIL: Chromium did not print $page"; cat "$page.log"; fail=1; continue; }
        size="$(pdfinfo "$page.pdf" | sed -n 's/^Page size: *//p')"
        width="${size%% x*}"
        check "$page: printed on $paper ($size)" grep -qi "($paper)" <<<"$size"
        right="$(pdftotext -bbox "$page.pdf" - | grep -o 'xMax="[0-9.]*"' | tr -dc '0-9.\n' | sort -n | tail -1)"
        check "$page: text within the page ($right of $width points)" awk -v r="$right" -v w="$width" 'BEGIN { exit !(r > 0 && r < w) }'
        while read -r n total; do
            check "$page: player $n with total $total" grep -qE "Player Longname $n .* $total *\$" "$page.txt"
        done <<<"$totals"
    done
done

[ "$fail" -eq 0 ] && echo "PASS: standings and cross table pages render in $browser"
exit "$fail"
