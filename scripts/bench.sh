#!/usr/bin/env bash
# Builds everything, makes the sample ROM image and prints the benchmark's figures of one run.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh

sample=$(bash scripts/sample.sh)

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
build/bench/bench "$sample"
