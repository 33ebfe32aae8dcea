#!/usr/bin/env bash
# Runs the Windows build's tests (scripts/windows.sh builds it) under Wine through ctest: the unit
# and window tests headless on Qt's offscreen platform, the zip's program in a real window on a
# private Xvfb. Wine keeps its folders in build-windows/. Exits with ctest's status.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/../build-windows"
# Every Windows program runs through it (windows/wine_run.sh and the window test use it too).
fixed_layout=$PWD/../windows/fixed_layout.sh
export WINEPREFIX=$PWD/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The headless tests need no display; the window test starts its own.
unset DISPLAY WAYLAND_DISPLAY

# Every Wine server that Debian's wineserver starts, including the one that a program starts on
# its own, ends once no program is left (-p0): it then tells Wine's background programs to quit
# and, for a few seconds, serves a Wine folder that is shutting down, where a program that starts
# waits 10 s for its desktop. So the tests run in a server started for them alone and kept up
# until they end; a server that a run cut short left behind goes first.
if [[ -d $WINEPREFIX ]]; then
    wineserver --kill 2>/dev/null || true
    wineserver --wait
fi
# Made once (without Wine's .NET and browser stand-ins, which nothing here uses), by a server of
# its own that has ended, with the registry written out, before the tests' server starts.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    "$fixed_layout" wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
wineserver --persistent
trap 'wineserver --kill 2>/dev/null || true' EXIT
# Wine's own background programs start with the first program run and stay while the server
# does: started here, they hold no test's output open, which ctest would wait for.
"$fixed_layout" wineboot >/dev/null 2>&1
# At most four programs at once: round_trip_tests alone takes most of the run, so more would not
# shorten it, and a program under Wine that cannot start or end is stopped by windows/wine_run.sh
# with what its Wine folder was doing.
jobs=$(nproc)
((jobs <= 4)) || jobs=4
ctest --output-on-failure --parallel "$jobs"
