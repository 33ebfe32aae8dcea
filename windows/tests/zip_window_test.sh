#!/usr/bin/env bash
# zip_window_test.sh ZIP WINEPREFIX: the zip's mordwick.exe in a real window under Wine, on a
# private Xvfb. Unpacked into a fresh folder and started from another one, it shows "Mordwick
# Mark IV" with a client area of 449 x 173 (menu bar included); File > Load of a path typed into
# the file dialog shows record 0, and "Save it!" after an edit of Sprite # changes exactly the two
# bytes of that field in the image; its GoTo window has no taskbar button and no owner.
set -euo pipefail
zip=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM

work=$(mktemp -d)
xvfb=
cleanup() {
    wineserver -k 2>/dev/null || true
    [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# wait_for WHAT COMMAND...: until COMMAND succeeds, for at most a minute.
wait_for() {
    local what=$1 deadline=$((SECONDS + 60))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || fail "no $what within a minute"
        sleep 0.1
    done
}
visible_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
shown() {
    [[ -n $(visible_window "$1") ]]
}
gone() {
    ! shown "$1"
}
image_is() {
    cmp -s "$1" "$image"
}

fixed_layout=$(dirname "${BASH_SOURCE[0]}")/../fixed_layout.sh
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
wait_for "X display" test -s "$work/display"
export DISPLAY=:$(<"$work/display")
# The folder made once, and the server that made it ended before the program starts: that server
# shuts the folder down as soon as its last program has gone (scripts/windows_test.sh).
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    "$fixed_layout" wineboot --init >/dev/null 2>&1
    wineserver --wait
fi

mkdir "$work/unpacked" "$work/images"
unzip -q "$zip" -d "$work/unpacked"
program=$(echo "$work"/unpacked/*/mordwick.exe)
# Every byte 4: Type shows empty and Dir? shows Down, so the load shows no message, and a byte
# written to the wrong place would stand out.
image=$work/images/game.smc
head -c 1048576 /dev/zero | tr '\0' '\4' >"$image"
# Sprite # (record bytes 1 and 2 of record 0 at 0xF8B96) typed as 300: 0x2C, 0x01.
cp "$image" "$work/expected.smc"
printf '\x2c\x01' | dd of="$work/expected.smc" bs=1 seek=$((0xF8B97)) conv=notrunc status=none

(cd "$work" && exec "$fixed_layout" wine "$program") &
wait_for "editor window" shown "Mordwick Mark IV"
editor=$(visible_window "Mordwick Mark IV")
xprop -id "$editor" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "Mordwick Mark IV"' || fail "caption"
size=$(xwininfo -id "$editor" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[[ $size == 449x173 ]] || fail "client area of $size, not 449x173"

# File > Load by the keyboard, the image's path typed into the dialog.
xdotool mousemove --window "$editor" 200 100 click 1
xdotool key alt Down Return
wait_for "file dialog" shown "Open ROM"
xdotool type --delay 5 "$(winepath -w "$image")"
xdotool key Return
wait_for "end of the file dialog" gone "Open ROM"

# The load put the cursor in Sprite #; Tab goes on through the Text Pointer boxes and Move # to
# "Save it!".
xdotool key ctrl+a
xdotool type 300
xdotool key Tab Tab Tab Tab Tab space
if ! (wait_for "save" image_is "$work/expected.smc") 2>/dev/null; then
    cmp -l "$work/expected.smc" "$image" | head -n 20 >&2
    fail "the image does not hold exactly the saved field (offset, expected, found above)"
fi

xdotool key ctrl+g
wait_for "GoTo window" shown "GoTo"
goto=$(visible_window "GoTo")
xprop -id "$goto" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the GoTo window has a taskbar button"
! xprop -id "$editor" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the editor has no taskbar button"
xprop -id "$goto" WM_TRANSIENT_FOR | grep -q 'not found' || fail "the GoTo window has an owner"
echo "zip window test: passed"
