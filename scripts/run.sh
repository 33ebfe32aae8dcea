#!/usr/bin/env bash
# Builds the editor, makes a sample ROM image to try it on, and starts it.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh

echo "Sample ROM image to open with File > Load: $(bash scripts/sample.sh)"

exec build/mordwick
