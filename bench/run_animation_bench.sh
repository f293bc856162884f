#!/usr/bin/env bash
# Runs the reel-animation benchmark offscreen and in a real X window under Xvfb.
# Usage: bench/run_animation_bench.sh [build-dir]
set -euo pipefail
build=${1:-build}
exe=$build/bench/qt_reel_animation
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$exe"
echo "== xcb under Xvfb"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$exe"
