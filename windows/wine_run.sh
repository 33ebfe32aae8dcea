#!/usr/bin/env bash
# wine_run.sh PROGRAM [ARGUMENT...]: runs a Windows program under Wine, in the Wine folder that
# WINEPREFIX names, with its status; ctest runs every test executable of the Windows build
# through it. The program's output (stdout and stderr, in order) passes through as it comes.
# Wine's own messages (its errors, and what its loader says) are kept aside and shown only when
# the program fails; when it printed nothing at all, the wrapper says so, since a test program
# always does once it has started.
set -euo pipefail
# Wine hands no QT_ variable to Windows programs (it keeps the host's Qt settings from them),
# only WINEQT_ ones, without that prefix.
for name in $(compgen -e); do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
# QtTest writes to the debugger's output unless told otherwise when it sees no console window.
export WINEQT_FORCE_STDERR_LOGGING=1 WINEDEBUG=-all,err+all
# Qt's offscreen platform reads fonts from one folder on Windows; the tests take the ones the
# Linux build's tests see.
export WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}

wine_messages=$(mktemp)
trap 'rm -f "$wine_messages"' EXIT
# Wine's lines: "0024:err:..." from its debug channels, "wine: ..." and "wine client error..."
# from its loader.
status=0
wine "$@" 2>&1 | awk -v aside="$wine_messages" '
    /^[0-9a-f]+:(err|fixme|warn|trace):/ || /^wine( client error[^:]*)?: / { print > aside; next }
    { print; fflush(); printed = 1 }
    END { exit !printed }' || status=("${PIPESTATUS[@]}")
program=$(basename "$1")
if [[ ${status[0]} != 0 ]]; then
    if [[ -s $wine_messages ]]; then
        echo "wine_run: Wine's own messages while $program ran:"
        cat "$wine_messages"
    fi
    if [[ ${status[1]} != 0 ]]; then
        echo "wine_run: $program did not start: it printed nothing and ended with status ${status[0]}"
    else
        echo "wine_run: $program ended with status ${status[0]}"
    fi
fi
exit "${status[0]}"
