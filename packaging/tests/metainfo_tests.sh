#!/usr/bin/env bash
# metainfo_tests.sh DEB_DIR: the AppStream metainfo in the package made by make_deb.sh passes the
# validator together with the desktop entry and icons it points to, and its newest release is the
# package's version.
set -euo pipefail

out=$1

if ! command -v appstreamcli >/dev/null; then
    echo "SKIP: appstreamcli is missing (package appstream)"
    exit 77
fi
debs=("$out"/*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no .deb in $out (the deb_package fixture did not run)"; exit 1; }
root=$out/root
metainfo=$root/usr/share/metainfo/org.example.mordwick.metainfo.xml

appstreamcli validate --no-net --pedantic "$metainfo" || { echo "FAIL: the metainfo is not valid"; exit 1; }
# The tree check also finds the launchable's desktop entry and the icon among the installed files.
appstreamcli validate-tree --no-net --pedantic "$root" || { echo "FAIL: the installed tree is not valid"; exit 1; }

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[[ -f $root/usr/share/applications/$launchable ]] || { echo "FAIL: no desktop entry $launchable"; exit 1; }

version=$(dpkg-deb --field "${debs[0]}" Version)
newest=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[[ $newest == "$version" ]] || { echo "FAIL: the newest release is $newest, the package's $version"; exit 1; }
echo "metainfo valid, launches $launchable, release $newest"
