#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh
bash scripts/build.sh "${test_packages[@]}"

cd build
ctest --output-on-failure --parallel "$(nproc)"
