#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs
# every test. Options are handed to ctest (scripts/test.sh -R orca runs the
# screen-reader tests alone).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)" "$@"
