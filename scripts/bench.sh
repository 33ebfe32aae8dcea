#!/usr/bin/env bash
# Builds the bench and what it measures, makes the sample ROM image and prints the benchmark's
# figures of one run. The window start is timed on a private Xvfb server.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh xvfb bindfs --target bench make-sample-rom

sample=$(bash scripts/sample.sh)

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
build/bench/bench "$sample"
