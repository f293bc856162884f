#!/usr/bin/env bash
# Start-up, the first SPIN and peak memory at rest of the program against a
# bare Qt window, under Xvfb at 1024x768, then the full-screen start-up at
# 1920x1080. Fails when a start never paints or a SPIN is never answered.
# Usage: bench/run_startup_bench.sh [build-dir] [runs]
set -uo pipefail
build=${1:-build-rel}
runs=${2:-15}
unset QT_QPA_PLATFORM
args=("$build/velmora" "$build/bench/bare_window" "$build/bench/first_paint_probe.so" "$runs")
rc=0
xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/startup_bench" "${args[@]}" || rc=1
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bench/startup_bench" --full-screen "${args[@]}" ||
  rc=1
exit $rc
