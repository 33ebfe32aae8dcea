#!/usr/bin/env bash
# Installs what packaging needs (dpkg-dev and file, for the dependencies that cpack works out),
# builds, makes the .deb in build/ and prints its full path.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh dpkg-dev file

rm -f build/mordwick_*.deb
(cd build && cpack -G DEB >/dev/null)
realpath build/mordwick_*.deb
