#!/usr/bin/env bash
# deb_lintian_tests.sh DEB_DIR: lintian finds no error and no warning in the package made by
# make_deb.sh, nor a hint of missing hardening or desktop entry fields.
set -euo pipefail

out=$1

if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is missing (package lintian)"
    exit 77
fi
debs=("$out"/*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no .deb in $out (the deb_package fixture did not run)"; exit 1; }

# lintian's own exit status follows its settings for which tags fail; the tags are read here.
report=$(lintian --display-info --tag-display-limit 0 "${debs[0]}" 2>/dev/null || true)
refused=$(grep -E '^(E|W): |^I: [^ ]+ (hardening-|desktop-entry-)' <<<"$report" || true)
[[ -z $refused ]] || { echo "FAIL: lintian:"; echo "$refused"; exit 1; }
echo "lintian: no error or warning${report:+; it says:
$report}"
