#!/usr/bin/env bash
# Builds everything and runs every test. The window tests need an X server: Xvfb; the package
# tests need dpkg-shlibdeps (dpkg-dev), file, desktop-file-validate (desktop-file-utils), lintian
# and appstreamcli (appstream).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh xvfb xauth dpkg-dev file desktop-file-utils lintian appstream

cd build
ctest --output-on-failure --parallel "$(nproc)"
