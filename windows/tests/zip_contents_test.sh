#!/usr/bin/env bash
# zip_contents_test.sh ZIP SOURCE_DIR: the zip holds one folder with mordwick.exe,
# mordwick-table.exe, outside.txt, README.txt and LICENSE.txt, the three text files those of
# SOURCE_DIR with CR LF line ends; the program is a GUI program and the companion a console one,
# neither needing a DLL beyond Windows' own, and each carries the icon at 16 to 256 px, its own
# version information and an application manifest for Windows 10 and 11, aware of long paths and
# of each monitor's DPI.
set -euo pipefail
zip=$1 source=$2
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

# The resources of each executable: the icon, the version information as windres reads it back,
# and the manifest (resource 1 of type 24, RT_MANIFEST), read by its elements' namespaces.
windows_10_and_11={8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
settings=http://schemas.microsoft.com/SMI/2016/WindowsSettings
check_resources() {
    local executable=$1 name=$2 description=$3
    wrestool --extract --type=14 "$executable" >"$work/icon.ico"
    sizes=$(icotool --list "$work/icon.ico" | grep -o -- '--width=[0-9]*' | tr '\n' ' ')
    [[ $sizes == "--width=16 --width=24 --width=32 --width=48 --width=64 --width=128 --width=256 " ]] ||
        fail "$name: icon sizes: $sizes"
    version=$(x86_64-w64-mingw32-windres --input-format=coff --output-format=rc "$executable" | sed -n '/VERSIONINFO/,$p')
    for value in "\"FileDescription\", \"$description\"" '"ProductName", "Mordwick Mark IV"' \
        "\"OriginalFilename\", \"$name\""; do
        grep -q -F -x "      VALUE $value" <<<"$version" || fail "$name: the version information has no VALUE $value"
    done
    wrestool --extract --raw --type=24 --name=1 "$executable" >"$work/manifest.xml"
    [[ $(manifest_value supportedOS urn:schemas-microsoft-com:compatibility.v1 /@Id) == "$windows_10_and_11" ]] ||
        fail "$name: the manifest does not name Windows 10 and 11 as supported"
    [[ $(manifest_value longPathAware $settings) == true ]] || fail "$name: the manifest is not aware of long paths"
    [[ $(manifest_value dpiAwareness $settings) == PerMonitorV2 ]] ||
        fail "$name: the manifest's DPI awareness is not PerMonitorV2"
}
manifest_value() {
    xmllint --xpath "string(//*[local-name()='$1' and namespace-uri()='$2']${3:-})" "$work/manifest.xml"
}
check_resources "$program" mordwick.exe "Mordwick Mark IV"
check_resources "$work/$folder/mordwick-table.exe" mordwick-table.exe "Mordwick Mark IV table tool"

# Text files as Windows' own programs expect them: every line ended by CR LF, the text otherwise
# that of the source (whatever its line ends).
for text in outside.txt:data/outside.txt README.txt:README.md LICENSE.txt:LICENSE; do
    shipped=$work/$folder/${text%%:*}
    lines=$(wc -l <"$shipped")
    ((lines > 0)) && [[ $(grep -c $'\r$' "$shipped") == "$lines" && $(tail -c 2 "$shipped" | od -An -c | tr -d ' ') == '\r\n' ]] ||
        fail "${text%%:*} does not end every line with CR LF"
    cmp -s <(tr -d '\r' <"$shipped") <(tr -d '\r' <"$source/${text#*:}") || fail "${text%%:*} is not the text of ${text#*:}"
done
echo "zip contents test: passed"
