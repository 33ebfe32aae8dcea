#!/usr/bin/env bash
# Builds the editor and the sample image maker (not the tests), makes a sample ROM image to try
# it on, and starts the editor. It needs a display.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh --target mordwick make-sample-rom

echo "Sample ROM image to open with File > Load: $(bash scripts/sample.sh)"

exec build/mordwick
