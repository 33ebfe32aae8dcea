#!/usr/bin/env bash
# make_deb.sh BUILD_DIR OUT_DIR: makes the .deb into OUT_DIR and unpacks it into OUT_DIR/root, for
# the tests that check the package (ctest fixture "deb").
set -euo pipefail

build=$1
out=$2

for tool in dpkg-shlibdeps dpkg-deb file; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (packages dpkg-dev and file)"
        exit 77
    fi
done

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one .deb in $out"; exit 1; }
dpkg-deb -x "${debs[0]}" "$out/root"
echo "made $(basename "${debs[0]}")"
