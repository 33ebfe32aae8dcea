#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor on a private X server with a window manager, after
# loading the sample ROM image through File > Load the way a user does.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [[ ${1-} != --on-display ]]; then
    bash scripts/build.sh xvfb xauth x11-utils xdotool icewm imagemagick
    mkdir -p docs
    exec xvfb-run -a -s "-screen 0 640x480x24" "$0" --on-display "$(bash scripts/sample.sh)" docs/screenshot.png
fi
sample=$2
picture=$3

# Runs a check until it passes, for about 20 seconds at most.
wait_until() {
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    echo "screenshot.sh: gave up waiting for: $*" >&2
    return 1
}
window_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
# A search fails now and then when a window goes while xdotool walks the tree; the next one
# looks again.
visible_window() {
    xdotool search --all --onlyvisible --pid "$program" --name "$1" 2>/dev/null | head -n 1
}
shown() {
    kill -0 "$program" || { echo "screenshot.sh: the editor has ended" >&2; exit 1; }
    [[ -n $(visible_window "$1") ]]
}
gone() {
    [[ -z $(visible_window "$1") ]]
}

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
started=()
cleanup() {
    kill "${started[@]}" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# IceWM draws the title bar from the window's own hints: a close box, no minimize or maximize.
icewm 2>/dev/null &
started+=($!)
wait_until window_manager_ready

QT_QPA_PLATFORM=xcb build/mordwick &
program=$!
started+=("$program")

wait_until shown '^Mordwick Mark IV$'
window=$(visible_window '^Mordwick Mark IV$')
timeout 20 xdotool windowactivate --sync "$window"

# File is the first menu of the menu bar, Load its first item.
xdotool mousemove --window "$window" 16 8 click 1
xdotool key Down Return
wait_until shown '^Open ROM$'
xdotool type "$sample"
xdotool key Return
wait_until gone '^Open ROM$'

# Out of the way, so that no control is drawn hovered.
xdotool mousemove 0 0
# The window is drawn when two grabs in a row are the same.
previous=
for _ in $(seq 50); do
    import -frame -window "$window" "$picture"
    current=$(md5sum <"$picture")
    [[ $current == "$previous" ]] && break
    previous=$current
    sleep 0.1
done
echo "$picture"
