#!/usr/bin/env bash
# Builds everything and runs every test. The window tests need an X server: Xvfb; the package
# tests need dpkg-shlibdeps (dpkg-dev), file, desktop-file-validate (desktop-file-utils), lintian
# and appstreamcli (appstream); the accessibility tests a desktop to read through the
# accessibility bus: a window manager (icewm, found ready with xprop from x11-utils), a session
# bus (dbus-daemon), at-spi2-core, python3-pyatspi, xdotool for the keys, and the screen reader
# Orca with Speech Dispatcher.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh xvfb xauth dpkg-dev file desktop-file-utils lintian appstream \
    icewm x11-utils dbus-daemon at-spi2-core python3-pyatspi xdotool orca speech-dispatcher

cd build
ctest --output-on-failure --parallel "$(nproc)"
