#!/usr/bin/env bash
# make_deb.sh BUILD_DIR OUT_DIR: makes the .deb into OUT_DIR and unpacks it into OUT_DIR/root, for
# the tests that check the package (ctest fixture "deb").
set -euo pipefail

build=$1
out=$2
source "$(dirname "${BASH_SOURCE[0]}")/deb_checks.sh"
require "dpkg-dev and file" dpkg-shlibdeps dpkg-deb file

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
find_deb "$out"
dpkg-deb -x "$deb" "$out/root"
echo "made $(basename "$deb")"
