#!/usr/bin/env bash
# Runs the Windows build's tests (scripts/windows.sh builds it) under Wine through ctest: the unit
# and window tests headless on Qt's offscreen platform, the zip's program in a real window on a
# private Xvfb. Wine keeps its folders in build-windows/.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/../build-windows"
export WINEPREFIX=$PWD/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The headless tests need no display; the window test starts its own.
unset DISPLAY WAYLAND_DISPLAY
# Made once; without Wine's .NET and browser stand-ins, which nothing here uses.
[[ -f $WINEPREFIX/system.reg ]] || wineboot --init >/dev/null 2>&1
# One Wine server for all the tests, kept up between them (unless one of an earlier run is still
# up) and ended afterwards.
wineserver --persistent 2>/dev/null || true
trap 'wineserver --kill' EXIT
# Wine's own background programs start with the first program run and stay while the server
# does: started here, they hold no test's output open, which ctest would wait for.
wineboot >/dev/null 2>&1
ctest --output-on-failure --parallel "$(nproc)"
