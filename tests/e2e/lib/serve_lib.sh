# What the scripts of the live pages share: the program and make_event
# (beside it, or named by BREVANTO_MAKE_EVENT), a private scratch folder,
# the server started on a free loopback port and stopped at the end, and
# the check and finish steps. Sourced; sets bin, make_event, work, url, fail.
bin="${1:?usage: $(basename "$0") PATH/TO/brevanto}"
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
[ -x "$bin" ] || { echo "FAIL: no program at $bin"; exit 1; }
make_event="${BREVANTO_MAKE_EVENT:-$(dirname "$bin")/make_event}"
[ -x "$make_event" ] || { echo "FAIL: no make_event at $make_event (build the make_event target)"; exit 1; }
[ -x "$(dirname "$bin")/brevanto-serve" ] || { echo "FAIL: no brevanto-serve beside $bin"; exit 1; }

need_serve_tools() {  # need_serve_tools TOOL...: exit 77 naming the first missing one
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 ||
            { echo "SKIPPED: $tool is not installed; scripts/deps.sh --real installs it."; exit 77; }
    done
}

work="$(mktemp -d)"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then kill -TERM "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; fi
    [ -n "${KEEP_WORK:-}" ] && echo "work: $work" || rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
fail=0
check() {  # check DESCRIPTION COMMAND...
    local what="$1"; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}

start_server() {  # start_server FOLDER [OPTION...]: port 0 on 127.0.0.1; sets url
    local folder="$1"; shift
    "$bin" serve "$folder" --port 0 --bind 127.0.0.1 "$@" >serve.out 2>serve.err &
    server_pid=$!
    local port=""
    for _ in $(seq 100); do
        port="$(sed -n 's/.* on port \([0-9]*\)\..*/\1/p' serve.out)"
        [ -n "$port" ] && break
        sleep 0.1
    done
    [ -n "$port" ] || { echo "FAIL: the server did not start"; cat serve.out serve.err; exit 1; }
    url="http://127.0.0.1:$port/"
}

# Stops the server as Ctrl-C would and checks that it ended cleanly.
stop_server() {
    kill -INT "$server_pid"
    local rc=0
    wait "$server_pid" || rc=$?
    server_pid=""
    check "the server stops cleanly on Ctrl-C" [ "$rc" -eq 0 ]
    check "the server says it stopped" grep -q "Server stopped." serve.out
}

finish() {
    [ -n "$server_pid" ] && stop_server
    [ "$fail" -eq 0 ] && echo "PASS" || echo "FAILED"
    exit "$fail"
}
