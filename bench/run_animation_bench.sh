#!/usr/bin/env bash
# Runs the reel-animation benchmark offscreen and in a real X window under Xvfb
# at 1024 x 768 and at 1920 x 1080 (the full-screen presentation fills each).
# Usage: bench/run_animation_bench.sh [build-dir] [benchmark options...]
set -euo pipefail
build=${1:-build-rel}
shift || true
exe=$build/bench/qt_reel_animation
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$exe" "$@"
for screen in 1024x768 1920x1080; do
  echo "== xcb under Xvfb, screen $screen"
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${screen}x24" "$exe" "$@"
done
