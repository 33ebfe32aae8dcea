#!/usr/bin/env bash
# Builds everything and runs every test. The window tests need an X server: Xvfb.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh xvfb xauth x11-utils

cd build
ctest --output-on-failure --parallel "$(nproc)"
