# Sourced by the scripts that need Debian 12 packages: what each task needs, and an installer that
# fetches only the missing ones (as root, or through sudo).

# A compiler, CMake and Qt; librsvg2-bin renders the icons.
build_packages=(cmake make g++ qt6-base-dev pkg-config libxcb1-dev librsvg2-bin)
# The whole test suite: the window tests need an X server (Xvfb); the package tests
# dpkg-shlibdeps (dpkg-dev), file, desktop-file-validate (desktop-file-utils), lintian and
# appstreamcli (appstream); the accessibility tests a desktop to read through the accessibility
# bus: a window manager (icewm, found ready with xprop from x11-utils), a session bus
# (dbus-daemon), at-spi2-core, python3-pyatspi, xdotool for the keys, and the screen reader Orca
# with Speech Dispatcher.
test_packages=(xvfb xauth dpkg-dev file desktop-file-utils lintian appstream
    icewm x11-utils dbus-daemon at-spi2-core python3-pyatspi xdotool orca speech-dispatcher)
# scripts/check.sh: clang with its sanitizer and libFuzzer runtimes (libclang-rt-14-dev, which
# clang only recommends) and clang-tidy.
check_packages=(clang libclang-rt-14-dev clang-tidy)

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
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
