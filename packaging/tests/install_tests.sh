#!/usr/bin/env bash
# install_tests.sh BUILD_DIR NAME_LIST: installs BUILD_DIR into a temporary prefix, checks the
# tree and the installed name list, and checks that the program started through bin/mordwick takes
# lib/mordwick, where that list lies, as its own folder. It does not load an image: that the
# editor reads outside.txt from its program folder is load_tests' nameListComesFromProgramFolder.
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
bin/mordwick-table -> ../lib/mordwick/mordwick-table
lib/mordwick/mordwick
lib/mordwick/mordwick-table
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
share/man/man1/mordwick-table.1.gz
share/man/man1/mordwick.1.gz
share/metainfo/org.example.mordwick.metainfo.xml"
actual=$(cd "$prefix" && find . ! -type d \( -type l -printf '%P -> %l\n' -o -printf '%P\n' \) | sort)
[[ $actual == "$expected" ]] || fail "installed tree differs; expected:
$expected
got:
$actual"

[[ -x $prefix/lib/mordwick/mordwick ]] || fail "the installed program is not executable"
[[ -x $prefix/lib/mordwick/mordwick-table ]] || fail "the installed companion is not executable"
cmp -s "$name_list" "$prefix/lib/mordwick/outside.txt" || fail "the installed outside.txt is not the default list"

# The editor reads outside.txt from the folder Qt gives as the program's own
# (QCoreApplication::applicationDirPath), which is also a folder Qt looks in for plugins. So the
# installed program, started through the link, says with QT_DEBUG_PLUGINS which folders it looks
# in for platform plugins: lib/mordwick, beside the list checked above, must be among them.
folder=$(readlink -f "$prefix")/lib/mordwick
exec {report}< <(QT_DEBUG_PLUGINS=1 QT_QPA_PLATFORM=offscreen exec "$prefix/bin/mordwick" 2>&1 >/dev/null)
program=$!
looked=()
# Qt says it while it starts, all platform folders before any other kind; the bound only keeps a
# hang from stalling the test.
while IFS= read -r -t 60 -u "$report" line; do
    [[ $line =~ checking\ directory\ path\ \"(.*)/([a-z]+)\" ]] || continue
    [[ ${BASH_REMATCH[2]} == platforms ]] || break
    looked+=("${BASH_REMATCH[1]}")
done
printf '%s\n' "${looked[@]}" | grep -qxF "$folder" \
    || fail "the installed program does not take $folder as its folder; it looked for plugins in: ${looked[*]}"

# The companion, started through its link, names record 0 of an image of zeros (sprite 0) by
# line 2 of the installed list.
image=$prefix/zeros.smc
truncate -s 1045668 "$image"
named=$("$prefix/bin/mordwick-table" export "$image" | sed -n 2p | cut -f 3)
[[ $named == "$(sed -n 2p "$name_list" | tr -d '\r')" ]] \
    || fail "the installed companion does not name sprite 0 from lib/mordwick/outside.txt: \"$named\""
rm "$image"
echo "installed tree as expected; the program and the companion take lib/mordwick, where outside.txt is, as their folder"
