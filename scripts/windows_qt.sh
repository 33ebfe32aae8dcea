#!/usr/bin/env bash
# Prints the folder of a static Qt for 64-bit Windows, built once from Debian's own qt6-base
# source package with MinGW-w64 and kept outside the clone, in
# ${XDG_CACHE_HOME:-~/.cache}/mordwick/qt-<version>-<options hash>/; a later run finds it there.
# The source comes through apt with a configuration of our own (a deb-src list made from this
# machine's apt sources, lists and cache under the same cache folder), so the machine's apt
# set-up stays as it was. Everything but the folder's name goes to stderr.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mordwick
mkdir -p "$cache"

# The source package of the very Qt that the host tools (moc, rcc, uic) come from: a cross-built
# Qt takes its tools from a host Qt of the same version.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

# qtbase's Core, Gui, Widgets and Test only; the image formats, fonts and regular expressions that
# they use are Qt's own copies (the MinGW-w64 packages bring none). OpenGL stays on (loaded at run
# time): Qt 6.4 builds the Windows platform plugin only with it. Tablet events need wintab, which
# Debian's source leaves out.
options=(
    -static -release -opensource -confirm-license -static-runtime
    -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    -no-feature-sql -no-feature-network -no-dbus -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-vulkan -no-feature-jpeg -no-feature-tabletevent
    -no-zstd -no-icu
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
    --
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
# The toolchain file counts by its content, not by where the clone is.
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
hash=$( { printf '%s\n' "$version" "$compiler" "${options[@]}"; cat cmake/mingw-w64.cmake; } \
    | sha256sum | cut -c1-12)
prefix=$cache/qt-${version%%+*}-$hash
# Written last, so that a build cut short is never taken for a finished one.
complete=$prefix/.complete
if [[ -f $complete ]]; then
    echo "windows: static Qt found in $prefix" >&2
    echo "$prefix"
    exit 0
fi

# Only the lines that fetch binary packages, given again for source packages.
deb_src_sources() {
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         tolower($0) ~ /(^|\n)enabled:[ \t]*no/ { next }
         {
             n = split($0, field, "\n"); text = ""; binary = 0
             for (i = 1; i <= n; i++) {
                 if (tolower(field[i]) ~ /^types:/) {
                     binary = field[i] ~ /[ \t]deb([ \t]|$)/
                     field[i] = "Types: deb-src"
                 }
                 text = text field[i] (i < n ? "\n" : "")
             }
             if (binary) print text
         }' "$@"
}
deb_src_list() {
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$@"
}

work=$cache/work-$hash
rm -rf "$work"
apt=$work/apt
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/state" "$work/source"
shopt -s nullglob
lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
sources=(/etc/apt/sources.list.d/*.sources)
shopt -u nullglob
for file in "${lists[@]}"; do
    if [[ -f $file ]]; then
        deb_src_list "$file"
    fi
done >"$apt/sources.list"
((${#sources[@]} == 0)) || deb_src_sources "${sources[@]}" >"$apt/sources.list.d/deb-src.sources"
cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State "$apt/state";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Sandbox::User "$(id -un)";
EOF
echo "windows: fetching the source of qt6-base $version" >&2
export APT_CONFIG=$apt/apt.conf
apt-get update -qq >&2
(cd "$work/source" && apt-get source -qq "qt6-base=$version" >&2)
unset APT_CONFIG
source_dir=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

echo "windows: building the static Qt once (2.5 minutes on 15 cores, 13 to 24 on 2)" >&2
start=$SECONDS
mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "${options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >configure.log 2>&1) || {
    tail -n 40 "$work/build/configure.log" >&2
    echo "windows: Qt's configure failed (all of it in $work/build/configure.log)" >&2
    exit 1
}
configured=$SECONDS
if ! cmake --build "$work/build" --parallel "$(nproc)" >"$work/build/build.log" 2>&1; then
    grep -m 10 -A 10 'error' "$work/build/build.log" >&2 || tail -n 40 "$work/build/build.log" >&2
    echo "windows: the Qt build failed (all of it in $work/build/build.log)" >&2
    exit 1
fi
rm -rf "$prefix"
cmake --install "$work/build" >/dev/null
echo "windows: static Qt built in $((SECONDS - start)) s ($((configured - start)) s to configure) on $(nproc) cores" >&2
touch "$complete"
rm -rf "$work"
echo "$prefix"
