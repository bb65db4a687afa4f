#!/usr/bin/env bash
# Makes sure the build dependencies are on this machine. Missing ones are
# installed through apt-get when that is possible (as root, or with sudo);
# otherwise the script stops and names the packages to install.
#   scripts/deps.sh [--fuzz]   (--fuzz also wants clang and its sanitizer runtime)
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have_cmd cmake || need+=(cmake)
have_cmd g++ || need+=(g++)
have_cmd ninja || need+=(ninja-build)
have_cmd tmux || need+=(tmux)
if have_cmd dpkg-query; then
    have_pkg libgtest-dev || need+=(libgtest-dev)
    have_pkg libgmock-dev || need+=(libgmock-dev)
    have_pkg libbenchmark-dev || need+=(libbenchmark-dev)
    have_pkg libncurses-dev || have_pkg libncursesw5-dev || need+=(libncurses-dev)
    have_pkg ncurses-term || need+=(ncurses-term)
    if [ "${1:-}" = "--fuzz" ]; then
        have_cmd clang++ || need+=(clang)
        have_pkg libclang-rt-14-dev || have_pkg libclang-rt-dev || need+=(libclang-rt-14-dev)
    fi
fi

[ ${#need[@]} -eq 0 ] && exit 0

echo "Installing build dependencies: ${need[*]}" >&2
if ! have_cmd apt-get; then
    echo "Please install these packages (Debian/Ubuntu names): ${need[*]}" >&2
    exit 1
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if have_cmd sudo; then sudo="sudo"; else
        echo "Not root and no sudo: please install ${need[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >&2 || true
if ! $sudo apt-get install -y -qq "${need[@]}" >&2; then
    echo "apt-get could not install: ${need[*]}. Please install them and try again." >&2
    exit 1
fi
