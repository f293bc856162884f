#!/usr/bin/env bash
# Start-up and peak memory at rest of the program against a bare Qt window,
# under Xvfb. Usage: bench/run_startup_bench.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build-rel}
runs=${2:-15}
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/startup_bench" "$build/velmora" \
  "$build/bench/bare_window" "$build/bench/first_paint_probe.so" "$runs"
