#!/usr/bin/env bash
# Makes sure the build dependencies are on this machine. Missing ones are
# installed through apt-get when that is possible (as root, or with sudo);
# otherwise the script stops and names the packages to install.
#   scripts/deps.sh [--fuzz] [--real]
#     --fuzz  also clang and its sanitizer runtime
#     --real  also what the tests against real programs use: Chromium (the
#             web pages rendered headless, and python3 that drives it for
#             the live pages), CUPS with its client and the cups-pdf
#             printer, poppler-utils (a private print scheduler and the PDFs
#             it prints), wrk and curl (the live pages under load) and nginx
#             (what bench/serve_vs_nginx.sh measures them against),
#             python3-dbfread (reads the rating report's dBase files in a
#             test). These are installed when possible and
#             only warned about when not: their tests then say they are
#             skipped. About 200 packages, 400 MB on disk; 45 s on a machine
#             with a near Debian mirror.
set -euo pipefail

fuzz=0 real=0
for arg in "$@"; do
    case "$arg" in
        --fuzz) fuzz=1 ;;
        --real) real=1 ;;
        *) echo "usage: scripts/deps.sh [--fuzz] [--real]" >&2; exit 2 ;;
    esac
done

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have_cmd cmake || need+=(cmake)
have_cmd g++ || need+=(g++)
have_cmd ninja || need+=(ninja-build)
have_cmd tmux || need+=(tmux)
have_cmd pkg-config || need+=(pkg-config)
if have_cmd dpkg-query; then
    have_pkg libgtest-dev || need+=(libgtest-dev)
    have_pkg libgmock-dev || need+=(libgmock-dev)
    have_pkg libbenchmark-dev || need+=(libbenchmark-dev)
    have_pkg libncurses-dev || have_pkg libncursesw5-dev || need+=(libncurses-dev)
    have_pkg ncurses-term || need+=(ncurses-term)
    # The locale sources localedef builds the character-set test's ISO-8859-1
    # locale from.
    have_pkg locales || need+=(locales)
    # brevanto-serve: the HTTP library and the QR code library.
    have_pkg libcpp-httplib-dev || need+=(libcpp-httplib-dev)
    have_pkg libqrencode-dev || need+=(libqrencode-dev)
    # shapelib's dBase writer, linked statically into the command line's
    # rating report.
    have_pkg libshp-dev || need+=(libshp-dev)
    if [ "$fuzz" = 1 ]; then
        have_cmd clang++ || need+=(clang)
        have_pkg libclang-rt-14-dev || have_pkg libclang-rt-dev || need+=(libclang-rt-14-dev)
    fi
fi

# The packages the real-program tests use; missing ones make those tests
# skip, never fail the build.
want=()
if [ "$real" = 1 ] && have_cmd dpkg-query; then
    have_cmd chromium || have_pkg chromium || want+=(chromium)
    # fonts-dejavu-core: the monospaced font the README's picture is drawn in.
    for p in cups cups-client printer-driver-cups-pdf poppler-utils wrk curl nginx python3 fonts-dejavu-core \
        python3-dbfread; do
        have_pkg "$p" || want+=("$p")
    done
fi

[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && exit 0

sudo=""
can_install=1
have_cmd apt-get || can_install=0
if [ "$(id -u)" -ne 0 ]; then
    if have_cmd sudo; then sudo="sudo"; else can_install=0; fi
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#need[@]} -gt 0 ]; then
    echo "Installing build dependencies: ${need[*]}" >&2
    if [ "$can_install" = 0 ]; then
        echo "Cannot install (no apt-get, or not root and no sudo): please install ${need[*]}" >&2
        exit 1
    fi
    $sudo apt-get update -qq >&2 || true
    if ! $sudo apt-get install -y -qq "${need[@]}" >&2; then
        echo "apt-get could not install: ${need[*]}. Please install them and try again." >&2
        exit 1
    fi
fi

if [ ${#want[@]} -gt 0 ]; then
    echo "Installing what the real-program tests use: ${want[*]}" >&2
    if [ "$can_install" = 0 ]; then
        echo "Cannot install ${want[*]}: the browser and printing tests will be skipped." >&2
        exit 0
    fi
    [ ${#need[@]} -gt 0 ] || $sudo apt-get update -qq >&2 || true
    if ! $sudo apt-get install -y -qq "${want[@]}" >&2; then
        echo "apt-get could not install ${want[*]}: the browser and printing tests will be skipped." >&2
    fi
fi
exit 0
