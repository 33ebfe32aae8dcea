#!/usr/bin/env bash
# Builds the editor, makes a sample ROM image to try it on, and starts it.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh

sample=build/sample/sample.smc
mkdir -p build/sample
[[ -f $sample ]] || build/make-sample-rom "$sample" >/dev/null
echo "Sample ROM image to open with File > Load: $(realpath "$sample")"

exec build/mordwick
