#!/usr/bin/env bash
# The live pairings page of a 998-player section served by `brevanto serve`
# against the same bytes served as a static file by nginx, both timed by wrk
# (64 connections, 4 threads, 10 seconds each by default) in one run on this
# machine, on free loopback ports and in a private folder. Prints each
# server's requests per second and 99th-percentile latency, then the ratio
# of the rates (the target: 0.5 or more).
#   bench/serve_vs_nginx.sh BUILD_DIR [SECONDS]
# BUILD_DIR holds brevanto, brevanto-serve and make_event (Release or
# RelWithDebInfo). Needs wrk, nginx and curl (scripts/deps.sh --real).
set -u
build="${1:?usage: bench/serve_vs_nginx.sh BUILD_DIR [SECONDS]}"
seconds="${2:-10}"
build="$(cd "$build" && pwd)"
for tool in wrk nginx curl; do
    command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] ||
        { echo "$tool is not installed (scripts/deps.sh --real installs it)"; exit 77; }
done
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
work="$(mktemp -d)"
serve_pid="" nginx_pid=""
cleanup() {
    [ -n "$serve_pid" ] && kill -TERM "$serve_pid" 2>/dev/null && wait "$serve_pid" 2>/dev/null
    [ -n "$nginx_pid" ] && kill -QUIT "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
# nginx's workers may run as another user: the folder must be readable.
chmod 755 "$work"
mkdir -p event static/s/open.5a
"$build/make_event" event/open.5a --players 998 --rounds 4 --paired --title "Winter Open" || exit 1

"$build/brevanto" serve event --port 0 --bind 127.0.0.1 >serve.out 2>&1 &
serve_pid=$!
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/.* on port \([0-9]*\)\..*/\1/p' serve.out)"
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "brevanto serve did not start"; cat serve.out; exit 1; }
serve_url="http://127.0.0.1:$port/s/open.5a/pairings.html"
curl -sf "$serve_url" -o static/s/open.5a/pairings.html || exit 1
chmod -R a+rX static

# nginx on a free port: tried until one binds.
for _ in $(seq 20); do
    nport=$((20000 + RANDOM % 40000))
    cat >nginx.conf <<CONF
worker_processes auto;
pid $work/nginx.pid;
error_log $work/nginx.err;
events { worker_connections 4096; }
http {
    access_log off;
    sendfile on;
    tcp_nopush on;
    client_body_temp_path $work/tmp;
    proxy_temp_path $work/tmp;
    fastcgi_temp_path $work/tmp;
    uwsgi_temp_path $work/tmp;
    scgi_temp_path $work/tmp;
    types { text/html html; }
    server { listen 127.0.0.1:$nport; root $work/static; }
}
CONF
    "$nginx_bin" -p "$work" -c "$work/nginx.conf" -g 'daemon off;' 2>nginx.start &
    nginx_pid=$!
    sleep 0.5
    if curl -sf "http://127.0.0.1:$nport/s/open.5a/pairings.html" -o nginx.page; then break; fi
    kill "$nginx_pid" 2>/dev/null; wait "$nginx_pid" 2>/dev/null; nginx_pid=""
done
[ -n "$nginx_pid" ] || { echo "nginx did not start"; cat nginx.start nginx.err 2>/dev/null; exit 1; }
cmp -s nginx.page static/s/open.5a/pairings.html || { echo "nginx does not serve the same bytes"; exit 1; }
echo "page: $(wc -c <nginx.page) bytes, the pairings of 499 boards"

run() {  # run NAME URL: wrk's rate and 99th percentile
    wrk -t 4 -c 64 -d "${seconds}s" --latency "$2" >"$1.wrk" 2>&1
    local rps p99 errors
    rps="$(sed -n 's/^Requests\/sec: *\([0-9.]*\)/\1/p' "$1.wrk")"
    p99="$(sed -n 's/^ *99% *\([0-9.]*[a-z]*\)/\1/p' "$1.wrk")"
    errors="$(grep -E 'Socket errors|Non-2xx' "$1.wrk" | tr '\n' ' ')"
    printf '%-15s %10s req/s   p99 %8s   %s\n' "$1" "$rps" "$p99" "$errors"
    echo "$rps" >"$1.rps"
}
run "brevanto serve" "$serve_url"
run "nginx" "http://127.0.0.1:$nport/s/open.5a/pairings.html"
awk -v a="$(cat 'brevanto serve.rps')" -v b="$(cat nginx.rps)" \
    'BEGIN { printf "ratio of requests per second (brevanto serve / nginx): %.2f\n", a / b }'
