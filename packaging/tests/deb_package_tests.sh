#!/usr/bin/env bash
# deb_package_tests.sh BUILD_DIR: makes the .deb into a temporary folder and checks that its
# dependencies came from the shared libraries and that it holds the installed tree under /usr.
set -euo pipefail

build=$1

for tool in dpkg-shlibdeps dpkg-deb file; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (packages dpkg-dev and file)"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" || { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb in $out"
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -qx "$library" <<<"$depended" || fail "Depends does not name $library: $depends"
done

contents=$(dpkg-deb --contents "$deb")
for entry in './usr/bin/mordwick -> ../lib/mordwick/mordwick' ./usr/lib/mordwick/mordwick ./usr/lib/mordwick/outside.txt \
             ./usr/share/applications/mordwick.desktop ./usr/share/icons/hicolor/32x32/apps/mordwick.png; do
    grep -qF -- " $entry" <<<"$contents" || fail "the package lacks $entry; it holds:
$contents"
done
echo "package $(basename "$deb"), Depends: $depends"
