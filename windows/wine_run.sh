#!/usr/bin/env bash
# wine_run.sh PROGRAM [ARGUMENT...]: runs a Windows program under Wine, in the Wine folder that
# WINEPREFIX names; ctest runs every test executable of the Windows build through it.
set -euo pipefail
# Wine hands no QT_ variable to Windows programs (it keeps the host's Qt settings from them),
# only WINEQT_ ones, without that prefix.
for name in $(compgen -e); do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done
# QtTest writes to the debugger's output unless told otherwise when it sees no console window.
export WINEQT_FORCE_STDERR_LOGGING=1 WINEDEBUG=-all
# Qt's offscreen platform reads fonts from one folder on Windows; the tests take the ones the
# Linux build's tests see.
export WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}
exec wine "$@"
