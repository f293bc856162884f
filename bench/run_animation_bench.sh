#!/usr/bin/env bash
# Runs the reel-animation benchmark offscreen and in a real X window under Xvfb
# at 1024 x 768 and at 1920 x 1080 (the full-screen presentation fills each).
# The window and the full-screen presentation run in programs of their own, as
# a player starts the program in one of them.
# Usage: bench/run_animation_bench.sh [build-dir] [benchmark options...]
set -euo pipefail
build=${1:-build-rel}
shift || true
exe=$build/bench/qt_reel_animation
for presentation in window full; do
  echo "== offscreen, $presentation (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
  QT_QPA_PLATFORM=offscreen "$exe" --benchmark_filter="BM_ReelAnimation/$presentation/" "$@"
done
for screen in 1024x768 1920x1080; do
  for presentation in window full; do
    echo "== xcb under Xvfb, screen $screen, $presentation (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${screen}x24" "$exe" \
      --benchmark_filter="BM_ReelAnimation/$presentation/" "$@"
  done
done
