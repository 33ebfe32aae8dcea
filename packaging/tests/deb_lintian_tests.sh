#!/usr/bin/env bash
# deb_lintian_tests.sh DEB_DIR: lintian finds no error and no warning in the package made by
# make_deb.sh, nor a hint of missing hardening or desktop entry fields.
set -euo pipefail

out=$1
source "$(dirname "${BASH_SOURCE[0]}")/deb_checks.sh"
require lintian lintian
find_deb "$out"

# The tags are judged here, so lintian fails only when it cannot check the package.
report=$(lintian --fail-on none --display-info --tag-display-limit 0 "$deb" 2>/dev/null) || fail "lintian could not check $deb"
refused=$(grep -E '^(E|W): |^I: [^ ]+ (hardening-|desktop-entry-)' <<<"$report" || true)
[[ -z $refused ]] || fail "lintian:
$refused"
echo "lintian: no error or warning${report:+; it says:
$report}"
