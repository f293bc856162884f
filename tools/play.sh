#!/usr/bin/env bash
# Sets up, builds a release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCH=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/velmora
