#!/usr/bin/env bash
# Installs what the game and its tests need, builds with warnings as errors and
# runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test
cmake -S . -B build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON
cmake --build build/ci -j"$(nproc)"
ctest --test-dir build/ci -j"$(nproc)" --output-on-failure --timeout 600
