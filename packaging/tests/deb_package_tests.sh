#!/usr/bin/env bash
# deb_package_tests.sh DEB_DIR SOURCE_DIR: the package made by make_deb.sh takes its dependencies
# from the shared libraries, holds the installed tree under /usr with the icon at every size, and
# carries the project's licence, a changelog of its own version and a manual page.
set -euo pipefail

out=$1
source=$2
source "$(dirname "${BASH_SOURCE[0]}")/deb_checks.sh"
require "dpkg-dev, file and man-db" dpkg-deb dpkg-parsechangelog file man
find_deb "$out"
root=$out/root

depends=$(dpkg-deb --field "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -qx "$library" <<<"$depended" || fail "Depends does not name $library: $depends"
done

contents=$(dpkg-deb --contents "$deb")
sizes=(16 24 32 48 64 128 256)
icons=()
for size in "${sizes[@]}"; do
    icons+=("./usr/share/icons/hicolor/${size}x${size}/apps/mordwick.png")
done
for entry in './usr/bin/mordwick -> ../lib/mordwick/mordwick' ./usr/lib/mordwick/mordwick ./usr/lib/mordwick/outside.txt \
             './usr/bin/mordwick-table -> ../lib/mordwick/mordwick-table' ./usr/lib/mordwick/mordwick-table \
             ./usr/share/man/man1/mordwick-table.1.gz \
             ./usr/share/applications/mordwick.desktop ./usr/share/icons/hicolor/scalable/apps/mordwick.svg "${icons[@]}" \
             ./usr/share/metainfo/org.example.mordwick.metainfo.xml ./usr/share/man/man1/mordwick.1.gz \
             ./usr/share/doc/mordwick/copyright ./usr/share/doc/mordwick/changelog.gz; do
    grep -qF -- " $entry" <<<"$contents" || fail "the package lacks $entry; it holds:
$contents"
done

# Each PNG is rendered at the size of the folder it stands in.
for size in "${sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/mordwick.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a $size px PNG: $(file -b "$png")"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/mordwick.svg" || fail "the scalable icon is no SVG"

# The licence text of the machine-readable copyright file is the project's LICENSE.
copyright=$root/usr/share/doc/mordwick/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "copyright is not in the machine-readable format"
licence=$(sed -n '/^Permission/,$p' "$source/LICENSE")
shipped=$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' | sed -n '/^Permission/,$p')
[[ $shipped == "$licence" ]] || fail "the licence in copyright differs from LICENSE"

version=$(dpkg-deb --field "$deb" Version)
logged=$(zcat "$root/usr/share/doc/mordwick/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[[ $logged == "$version" ]] || fail "the changelog's latest version is $logged, the package's $version"

# The manual pages render with no complaint from groff.
for page in mordwick mordwick-table; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "the manual page $page.1 draws warnings: $warnings"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/mordwick.1.gz" | grep -q '/usr/lib/mordwick/outside.txt' \
    || fail "the manual page does not say where the name list stands"

echo "package $(basename "$deb"), Depends: $depends"
