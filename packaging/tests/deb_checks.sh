# Sourced by the package tests: skipping when a tool is missing, failing, and finding the .deb
# that make_deb.sh made.

# require PACKAGES TOOL...: skips the test (exit 77) unless every tool is installed.
require() {
    local packages=$1
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is missing (packages $packages)"
            exit 77
        fi
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# find_deb DIR: sets deb to the one .deb in DIR.
find_deb() {
    local debs=("$1"/*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb in $1 (made by the deb_package fixture)"
    deb=${debs[0]}
}
