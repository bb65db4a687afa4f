#!/usr/bin/env bash
# cmake --install of the build the program came from, into a scratch
# prefix other than the configured one: the program runs from there, the man
# page is well-formed, and the introduction lands in the data folder below
# the prefix, where the program finds it (beside its own folder) and which
# --help names; the tree moved whole finds its own copy.
#   tests/e2e/install_tree.sh PATH/TO/brevanto
set -u
bin="${1:?usage: install_tree.sh PATH/TO/brevanto}"
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac
build="$(dirname "$bin")"
[ -f "$build/cmake_install.cmake" ] || { echo "FAIL: $build is not a build folder"; exit 1; }
prefix="$(cd "$(mktemp -d)" && pwd -P)"  # as the program sees its own path
trap 'rm -rf "$prefix"' EXIT
fail=0
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; echo "FAIL: cmake --install"; exit 1; }
rm -f "$prefix.log"
[ -x "$prefix/bin/brevanto" ] || { echo "FAIL: no bin/brevanto"; fail=1; }
page="$prefix/share/man/man1/brevanto.1"
[ -f "$page" ] || { echo "FAIL: no share/man/man1/brevanto.1"; exit 1; }
"$prefix/bin/brevanto" --version | grep -qE '^brevanto [0-9]+\.[0-9]+\.[0-9]+$' || { echo "FAIL: --version"; fail=1; }
for section in NAME SYNOPSIS DESCRIPTION MODES OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^\.SH \"\?$section\"\?$" "$page" || { echo "FAIL: the man page has no $section"; fail=1; }
done
source_dir="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
configured="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
intro="$prefix/share/brevanto/brevintr.doc"
cmp -s "$intro" "$source_dir/data/brevintr.doc" || { echo "FAIL: no share/brevanto/brevintr.doc"; fail=1; }
grep -qF "$configured/share/brevanto/brevintr.doc" "$page" ||
    { echo "FAIL: the man page does not name $configured/share/brevanto/brevintr.doc"; fail=1; }
grep -q '@' "$page" && { echo "FAIL: a placeholder left in the man page"; fail=1; }
if command -v groff >/dev/null 2>&1; then
    warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
    [ -z "$warnings" ] || { echo "FAIL: groff warns: $warnings"; fail=1; }
fi
# Installed with a prefix other than the configured one, the program finds
# the data folder beside its own (bin/../share/brevanto), names that folder
# in --help and shows its introduction on F1; moved whole, it finds it again.
intro_on_f1() {  # $1: the program; prints the screen F1 shows
    mkdir -p "$prefix/run" && rm -f "$prefix/run/"*
    (cd "$prefix/run" && printf '<Enter><F1>' >keys && "$1" --keys keys --screen-out screen >/dev/null 2>&1)
    cat "$prefix/run/screen" 2>/dev/null
}
[ "$configured" != "$prefix" ] || { echo "FAIL: the scratch prefix is the configured one"; fail=1; }
"$prefix/bin/brevanto" --help | grep -qF "$prefix/share/brevanto/brevintr.doc" ||
    { echo "FAIL: --help does not name $prefix/share/brevanto, the folder in use"; fail=1; }
intro_on_f1 "$prefix/bin/brevanto" | grep -qF "BREVANTO  --  Introduction" ||
    { echo "FAIL: F1 in the installed tree shows no introduction"; fail=1; }
mkdir "$prefix/moved" && mv "$prefix/bin" "$prefix/share" "$prefix/moved/"
printf 'The moved copy.\n' >"$prefix/moved/share/brevanto/brevintr.doc"
"$prefix/moved/bin/brevanto" --help | grep -qF "$prefix/moved/share/brevanto/brevintr.doc" ||
    { echo "FAIL: --help of the moved tree does not name its own folder"; fail=1; }
intro_on_f1 "$prefix/moved/bin/brevanto" | grep -qF "The moved copy." ||
    { echo "FAIL: F1 in the moved tree does not show its own introduction"; fail=1; }
[ "$fail" -eq 0 ] && echo "PASS: installed into $prefix"
exit "$fail"
