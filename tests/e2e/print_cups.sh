#!/usr/bin/env bash
# Printing through the system spooler for real. With BREVANTO_PRINTER unset
# the program prints with lp when lpstat names a default printer; this test
# starts its own CUPS scheduler (cupsd -f, a child of the test, with its
# configuration, spool, cache and logs in the test's scratch folder and a
# socket there that CUPS_SERVER points at), adds a cups-pdf queue as the
# default destination, prints the pairings and the standings from the
# program (Shift-F8 P, Shift-F9 P), waits for both jobs to complete and
# checks the PDFs: one page each, and a first page that pdftoppm renders
# with ink on it.
#
# cups-pdf takes its output folder only from a queue's own file
# /etc/cups/cups-pdf-QUEUE.conf; the test writes one for its uniquely named
# queue and removes it at the end. Where CUPS, cups-pdf or poppler-utils are
# missing (scripts/deps.sh --real installs them), the test is not root (the
# cups-pdf backend runs only as root), or the scheduler does not start, the
# test is skipped with exit code 77 and says why.
#   tests/e2e/print_cups.sh PATH/TO/brevanto
set -u

bin="${1:?usage: print_cups.sh PATH/TO/brevanto}"
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
[ -x "$bin" ] || { echo "FAIL: no program at $bin"; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in /usr/sbin/cupsd lpadmin lp lpstat pdfinfo pdftoppm pdftotext; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing; scripts/deps.sh --real installs CUPS and poppler-utils."
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x /usr/lib/cups/backend/cups-pdf ] && [ -f "$ppd" ] ||
    skip "the cups-pdf printer is missing; scripts/deps.sh --real installs printer-driver-cups-pdf."
[ "$(id -u)" -eq 0 ] || skip "the cups-pdf backend runs only as root, and this test is not."

work="$(mktemp -d /tmp/brevanto-cups.XXXXXX)"
chmod 755 "$work"
queue="brevanto_e2e_$$"
queue_conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""
cleanup() {
    trap - EXIT
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        wait "$cupsd_pid" 2>/dev/null
    fi
    rm -f "$queue_conf"
    [ -n "${KEEP_WORK:-}" ] && echo "work: $work" || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT  # a timeout still stops the scheduler and removes the queue file
mkdir -p "$work"/{etc/ppd,spool,cache,state,tmp,log,pdf,pdfspool,run}
chmod 1777 "$work/tmp"

cat >"$work/etc/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
FileDevice No
CONF
/usr/sbin/cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$work/cups.sock"
up=0
for _ in $(seq 50); do
    if lpstat -r >/dev/null 2>&1; then up=1; break; fi
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.2
done
if [ "$up" -ne 1 ]; then
    cat "$work/log/cupsd.out" "$work/log/error_log" 2>/dev/null | tail -5
    skip "the private CUPS scheduler did not start."
fi

printf 'Out %s\nLog %s\nSpool %s\n' "$work/pdf" "$work/log" "$work/pdfspool" >"$queue_conf"
# The scheduler answers lpstat a moment before it takes new queues: retry a
# few times, and show lpadmin's own words if it still fails.
retry_lpadmin() {  # retry_lpadmin WHAT ARGS...
    local what="$1" i
    shift
    for ((i = 0; i < 20; i++)); do
        lpadmin "$@" 2>"$work/log/lpadmin.err" && return 0
        sleep 0.25
    done
    echo "FAIL: lpadmin could not $what:"
    cat "$work/log/lpadmin.err"
    exit 1
}
retry_lpadmin "add $queue" -p "$queue" -v "cups-pdf:/$queue" -E -P "$ppd"
retry_lpadmin "make $queue the default" -d "$queue"
lpstat -d | grep -q "system default destination: $queue" || { echo "FAIL: $queue is not the default"; exit 1; }

# Nine players and a round paired; its pairings and the standings printed.
cd "$work/run" || exit 1
printf '%s' "x<F2>Anna<Enter>2100<C-End>Boris<Enter>2000<C-End>Clara<Enter>1900<C-End>\
Dmitri<Enter>1800<C-End>Elena<Enter>-1750<C-End>Felix<Enter>1700<C-End>\
Greta<Enter>1600<C-End>Hugo<Enter>1500<C-End>Ivan<Enter>unr.<C-End><Esc>\
<F5>n<Enter><Enter><Enter><Enter><Enter><Enter>h<Enter><Enter><Enter><F8>W<Down>D<Down>L<Down>W<Esc>\
<F5>y<Enter><S-F8>P<S-F9>P<Enter><snap><Esc>y" >print.keys
env -u BREVANTO_PRINTER "$bin" --keys print.keys --screen-out screen.txt || { echo "FAIL: the program failed"; exit 1; }
fail=0
grep -q "Finished dumping." screen.txt || { echo "FAIL: the program did not finish printing:"; cat screen.txt; fail=1; }

# Both jobs through the queue.
done_jobs=0
for _ in $(seq 150); do
    done_jobs=$(lpstat -W completed -o "$queue" 2>/dev/null | wc -l)
    [ "$done_jobs" -ge 2 ] && [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
    sleep 0.2
done
[ "$done_jobs" -eq 2 ] || { echo "FAIL: $done_jobs print jobs completed, 2 expected"; tail -20 "$work/log/error_log"; exit 1; }
for _ in $(seq 50); do [ "$(ls "$work/pdf" | wc -l)" -ge 2 ] && break; sleep 0.2; done

# The jobs in the order they were printed: 1 the pairings, 2 the standings.
# The PDF's text goes through PostScript Type 3 fonts without a character
# map, so it is checked as drawn ink, not as text.
for job in 1 2; do
    what=$([ "$job" = 1 ] && echo pairings || echo standings)
    pdf=$(ls "$work"/pdf/*-job_"$job".pdf 2>/dev/null | head -1)
    if [ -z "$pdf" ]; then echo "FAIL: no PDF of the $what (job $job)"; fail=1; continue; fi
    pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
    [ "$pages" = 1 ] || { echo "FAIL: the $what PDF has ${pages:-no} pages, 1 expected"; fail=1; }
    # Ink on the first page: the bytes of a grey map that are not white.
    rm -f "$work"/page*
    pdftoppm -r 50 -gray -f 1 -l 1 "$pdf" "$work/page" 2>/dev/null
    ink=$(cat "$work"/page*.pgm 2>/dev/null | tail -c +16 | tr -d '\377' | wc -c)
    [ "$ink" -gt 500 ] || { echo "FAIL: the first page of the $what is blank ($ink dark pixels)"; fail=1; }
    echo "$what: $pages page, $ink dark pixels at 50 dpi"
done
[ "$fail" -eq 0 ] && echo "PASS: pairings and standings printed through a private CUPS scheduler"
exit "$fail"
