#!/usr/bin/env bash
# install_tests.sh BUILD_DIR NAME_LIST: installs BUILD_DIR into a temporary prefix, checks the
# tree, and checks that the program started through bin/mordwick takes lib/mordwick as its folder
# and so finds the name list there.
set -euo pipefail

build=$1
name_list=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$(mktemp -d)
program=
cleanup() {
    if [[ -n $program ]] && kill -0 "$program" 2>/dev/null; then
        kill "$program"
        wait "$program" 2>/dev/null || true
    fi
    rm -rf "$prefix"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/mordwick -> ../lib/mordwick/mordwick
lib/mordwick/mordwick
lib/mordwick/outside.txt
share/applications/mordwick.desktop
share/doc/mordwick/changelog.gz
share/doc/mordwick/copyright
share/icons/hicolor/128x128/apps/mordwick.png
share/icons/hicolor/16x16/apps/mordwick.png
share/icons/hicolor/24x24/apps/mordwick.png
share/icons/hicolor/256x256/apps/mordwick.png
share/icons/hicolor/32x32/apps/mordwick.png
share/icons/hicolor/48x48/apps/mordwick.png
share/icons/hicolor/64x64/apps/mordwick.png
share/icons/hicolor/scalable/apps/mordwick.svg
share/lintian/overrides/mordwick
share/man/man1/mordwick.1.gz
share/metainfo/org.example.mordwick.metainfo.xml"
actual=$(cd "$prefix" && find . ! -type d \( -type l -printf '%P -> %l\n' -o -printf '%P\n' \) | sort)
[[ $actual == "$expected" ]] || fail "installed tree differs; expected:
$expected
got:
$actual"

[[ -x $prefix/lib/mordwick/mordwick ]] || fail "the installed program is not executable"
cmp -s "$name_list" "$prefix/lib/mordwick/outside.txt" || fail "the installed outside.txt is not the default list"

# Qt takes the program's folder from /proc/PID/exe with symlinks resolved: ask the kernel for
# that path of the program started through the link.
QT_QPA_PLATFORM=offscreen "$prefix/bin/mordwick" &
program=$!
exe=
for _ in $(seq 200); do
    kill -0 "$program" 2>/dev/null || fail "the installed program ended at once"
    exe=$(readlink -f "/proc/$program/exe" || true)
    [[ $exe == */mordwick ]] && break
    sleep 0.05
done
[[ $exe == "$(readlink -f "$prefix")/lib/mordwick/mordwick" ]] || fail "the program runs as '$exe', not from lib/mordwick"
[[ -f $(dirname "$exe")/outside.txt ]] || fail "no outside.txt in the program's folder $(dirname "$exe")"
echo "installed tree and program folder as expected"
