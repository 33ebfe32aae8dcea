#!/usr/bin/env bash
# desktop_entry_tests.sh DESKTOP_FILE: the launcher entry passes the freedesktop.org checks.
set -euo pipefail

if ! command -v desktop-file-validate >/dev/null; then
    echo "SKIP: desktop-file-validate is missing (package desktop-file-utils)"
    exit 77
fi
report=$(desktop-file-validate "$1" 2>&1) || { echo "$report"; exit 1; }
# Hints and warnings pass the tool but still mean the entry is off.
[[ -z $report ]] || { echo "FAIL: $report"; exit 1; }
echo "desktop entry valid"
