#!/usr/bin/env bash
# metainfo_tests.sh DEB_DIR: the AppStream metainfo in the package made by make_deb.sh passes the
# validator together with the desktop entry and icons it points to, and its newest release is the
# package's version.
set -euo pipefail

out=$1
source "$(dirname "${BASH_SOURCE[0]}")/deb_checks.sh"
require appstream appstreamcli
find_deb "$out"
root=$out/root
metainfo=$root/usr/share/metainfo/org.example.mordwick.metainfo.xml

appstreamcli validate --no-net --pedantic "$metainfo" || fail "the metainfo is not valid"
# The tree check also finds the launchable's desktop entry and the icon among the installed files.
appstreamcli validate-tree --no-net --pedantic "$root" || fail "the installed tree is not valid"

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f $root/usr/share/applications/$launchable ]] || fail "no desktop entry $launchable"

version=$(dpkg-deb --field "$deb" Version)
newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[[ $newest == "$version" ]] || fail "the newest release is $newest, the package's $version"
echo "metainfo valid, launches $launchable, release $newest"
