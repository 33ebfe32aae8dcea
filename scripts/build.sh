#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages, only those missing), then configures and
# builds into build/. Run by the other scripts: build.sh [PACKAGE...] [--target TARGET...] also
# installs the packages named and builds only the targets named (everything without --target).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh

packages=("${build_packages[@]}")
targets=()
while (($# > 0)); do
    if [[ $1 == --target ]]; then
        shift
        targets=(--target "$@")
        break
    fi
    packages+=("$1")
    shift
done
install_missing "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" "${targets[@]}"
