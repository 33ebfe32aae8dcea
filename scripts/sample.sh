#!/usr/bin/env bash
# Makes the sample ROM image once (after scripts/build.sh) and prints its full path.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
sample=build/sample/sample.smc
mkdir -p build/sample
[[ -f $sample ]] || build/make-sample-rom "$sample" >/dev/null
realpath "$sample"
