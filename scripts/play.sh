#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake --preset default -DKOLVASH_BENCH=OFF
cmake --build --preset default -j "$(nproc)" --target kolvash
exec build/ui/kolvash
