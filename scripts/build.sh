#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages, only those missing), then configures and
# builds into build/. Run by the other scripts: build.sh [PACKAGE...] [--target TARGET...] also
# installs the packages named and builds only the targets named (everything without --target).
# librsvg2-bin renders the icons.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(cmake make g++ qt6-base-dev pkg-config libxcb1-dev librsvg2-bin)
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

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    as_root=()
    if [[ $(id -u) -ne 0 ]]; then
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" "${targets[@]}"
