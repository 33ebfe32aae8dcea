#!/usr/bin/env bash
# The Windows program, made here: installs what is missing (Debian 12 packages), builds the static
# Qt for Windows once (scripts/windows_qt.sh keeps it outside the clone), then cross-builds mordwick
# with MinGW-w64 into build-windows/ and makes build-windows/mordwick-<version>-windows-x64.zip.
# `windows.sh test` then runs the tests under Wine (scripts/windows_test.sh).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh
install_missing "${build_packages[@]}" "${windows_packages[@]}"

qt=$(bash scripts/windows_qt.sh)
build=build-windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_FIND_ROOT_PATH="$qt" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
echo "windows: $(ls "$PWD/$build"/mordwick-*-windows-x64.zip)"

if [[ ${1:-} == test ]]; then
    bash scripts/windows_test.sh
fi
