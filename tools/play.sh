#!/usr/bin/env bash
# Installs what the game needs, builds a release build of the game alone and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCH=OFF -DVELMORA_BUILD_TOOLS=OFF
cmake --build build/release -j"$(nproc)" --target velmora
exec build/release/velmora
