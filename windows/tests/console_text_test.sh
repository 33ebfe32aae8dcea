#!/usr/bin/env bash
# console_text_test.sh TABLE_TOOL_EXE: mordwick-table.exe under Wine (in the WINEPREFIX of the
# test run) shows names and arrows as text on a console, whatever its code page: run on a
# pseudo-terminal, which Wine makes the program's console, its diff reads "Café" and "→"; into a
# pipe it writes the same UTF-8 bytes as on the other systems.
set -euo pipefail
exe=$(realpath "$1")
fixed_layout=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../fixed_layout.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cd "$work"
cp "$exe" mordwick-table.exe
printf 'heading\nCaf\xc3\xa9\n' >outside.txt
head -c $((0xFF4A4)) /dev/zero >a.smc
cp a.smc b.smc
printf '\x51' | dd of=b.smc bs=1 seek=$((0xF8B96 + 4)) conv=notrunc status=none
expected=$'F8B96 Caf\xc3\xa9: Move # 0 \xe2\x86\x92 81'

code=0
piped=$("$fixed_layout" wine mordwick-table.exe diff a.smc b.smc 2>/dev/null) || code=$?
((code == 1)) || fail "diff into a pipe ended with $code"
[[ $piped == "$expected" ]] || fail "diff into a pipe wrote: $(od -c <<<"$piped")"

# What the console shows, without the terminal's cursor commands and carriage returns.
code=0
shown=$(script -qec "'$fixed_layout' wine mordwick-table.exe diff a.smc b.smc 2>/dev/null" /dev/null |
    sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r') || code=$?
((code == 1)) || fail "diff on a console ended with $code"
[[ $shown == "$expected" ]] || fail "the console shows: $(od -c <<<"$shown")"
echo "console text test: passed"
