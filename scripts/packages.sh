# Sourced by the scripts that need Debian 12 packages: what each task needs, and an installer that
# fetches only the missing ones (as root, or through sudo).

# A compiler, CMake and Qt; librsvg2-bin renders the icons; zlib the CRC32 of mordwick-table's BPS
# patches.
build_packages=(cmake make g++ qt6-base-dev pkg-config libxcb1-dev librsvg2-bin zlib1g-dev)
# The whole test suite: the window tests need an X server (Xvfb); the package tests
# dpkg-shlibdeps (dpkg-dev), file, desktop-file-validate (desktop-file-utils), lintian and
# appstreamcli (appstream); the accessibility tests a desktop to read through the accessibility
# bus: a window manager (icewm, found ready with xprop from x11-utils), a session bus
# (dbus-daemon), at-spi2-core, python3-pyatspi, xdotool for the keys, and the screen reader Orca
# with Speech Dispatcher; bindfs a FUSE mount of the tests' own, which tells of no change, as
# network and FUSE mounts do.
test_packages=(xvfb xauth dpkg-dev file desktop-file-utils lintian appstream
    icewm x11-utils dbus-daemon at-spi2-core python3-pyatspi xdotool orca speech-dispatcher bindfs)
# scripts/check.sh: clang with its sanitizer and libFuzzer runtimes (libclang-rt-14-dev, which
# clang only recommends) and clang-tidy.
check_packages=(clang libclang-rt-14-dev clang-tidy)
# scripts/windows.sh: MinGW-w64 with POSIX threads, ninja for the static Qt, dpkg-dev for apt's
# source command, icoutils for the .ico, zlib built for MinGW-w64, and for the tests 64-bit Wine
# with its stand-ins for the Windows fonts, Xvfb, xdotool and xwininfo (x11-utils) for the real
# window, unzip for the zip, xmllint (libxml2-utils) for its manifest.
windows_packages=(g++-mingw-w64-x86-64-posix ninja-build dpkg-dev icoutils libz-mingw-w64-dev wine wine64 fonts-wine
    xvfb xauth xdotool x11-utils unzip libxml2-utils)

install_missing() {
    local package missing=() as_root=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} > 0)) || return 0
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        as_root=(sudo)
    fi
    until_apt_is_free "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    until_apt_is_free "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# Runs an apt-get command line, again while another apt or dpkg holds its lock: only one may run
# at a time on the machine.
until_apt_is_free() {
    local attempt errors status
    errors=$(mktemp)
    for attempt in {1..60}; do
        status=0
        "$@" 2>"$errors" || status=$?
        cat "$errors" >&2
        if ((status == 0)) || ! grep -q -e 'Could not get lock' -e 'Unable to acquire' "$errors"; then
            break
        fi
        echo "apt is busy; trying again in 10 s (attempt ${attempt})" >&2
        sleep 10
    done
    rm -f "$errors"
    return "$status"
}
