#!/usr/bin/env bash
# zip_contents_test.sh ZIP: the zip holds one folder with mordwick.exe, mordwick-table.exe,
# outside.txt, README.txt and LICENSE.txt; the program is a GUI program and the companion a
# console one, neither needing a DLL beyond Windows' own, and the program carries the icon at 16
# to 256 px and its version information.
set -euo pipefail
zip=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

folder=$(basename "$zip" .zip)
entries=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
expected="$folder/ $folder/LICENSE.txt $folder/README.txt $folder/mordwick-table.exe $folder/mordwick.exe $folder/outside.txt "
[[ $entries == "$expected" ]] || fail "the zip holds $entries"
unzip -q "$zip" -d "$work"
program=$work/$folder/mordwick.exe

headers=$(x86_64-w64-mingw32-objdump -p "$program")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
if grep -i -E 'DLL Name: (libstdc|libgcc|libwinpthread|Qt6)' <<<"$headers"; then
    fail "needs the DLLs above beside it"
fi
companion=$(x86_64-w64-mingw32-objdump -p "$work/$folder/mordwick-table.exe")
grep -q 'Subsystem.*(Windows CUI)' <<<"$companion" || fail "mordwick-table.exe is not a console program"
if grep -i -E 'DLL Name: (libstdc|libgcc|libwinpthread|Qt6|zlib)' <<<"$companion"; then
    fail "mordwick-table.exe needs the DLLs above beside it"
fi

wrestool --extract --type=14 "$program" >"$work/icon.ico"
sizes=$(icotool --list "$work/icon.ico" | grep -o -- '--width=[0-9]*' | tr '\n' ' ')
[[ $sizes == "--width=16 --width=24 --width=32 --width=48 --width=64 --width=128 --width=256 " ]] ||
    fail "icon sizes: $sizes"
wrestool --extract --raw --type=16 "$program" | iconv -f UTF-16LE -t UTF-8 2>/dev/null |
    grep -a -q 'Mordwick Mark IV' || fail "no version information naming the product"
echo "zip contents test: passed"
