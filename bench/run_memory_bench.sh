#!/usr/bin/env bash
# Peak memory (VmHWM) of the program under Xvfb at 1920 x 1080: at rest with
# credit in, then after an autoplay session, in the window and in the
# full-screen presentation, beside a bare Qt window. The session runs for a
# fixed time with the sound on (autoplay waits a second after a lost game,
# six with the sound off); the games it played are read from the player's
# record, which the program writes when it is ended.
# Usage: bench/run_memory_bench.sh [build-dir] [session-seconds]
set -euo pipefail
build=${1:-build-rel}
secs=${2:-600}
exe=$(realpath "$build/velmora")
bare=$(realpath "$build/bench/bare_window")
. "$(dirname "$(readlink -f "$0")")/bench_home.sh"
export secs
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -euo pipefail
  . "$bench_dir/click_picture.sh"
  mb() { awk "/^$2:/ { printf \"%.1f\", \$2 / 1024 }" /proc/$1/status; }
  waitwin() {
    for i in $(seq 1 100); do
      wid=$(xdotool search --onlyvisible --pid $1 2>/dev/null | head -n1 || true)
      [ -n "$wid" ] && return 0
      sleep 0.1
    done
    echo "no window"; exit 1
  }
  "$1" & bpid=$!
  waitwin $bpid; sleep 2
  echo "bare Qt window at rest: peak $(mb $bpid VmHWM) MB"
  kill $bpid; wait $bpid 2>/dev/null || true
  ini=$XDG_CONFIG_HOME/velmora/velmora.ini
  for presentation in window full; do
    [ $presentation = full ] && screen="sizescreen=800\n" || screen=""
    printf "[notice]\nfirststart=-1\n\n[player1]\nbank=500000\ncurrentplayer=Bench\nsoundonoff=-1\n$screen" > "$ini"
    "$0" & pid=$!
    waitwin $pid; sleep 3
    rest=$(mb $pid VmHWM)
    # The autoplay plate, in the picture'"'"'s pixels (scaled and centred in full screen).
    click_picture "$wid" 671 545
    # The first autoplay shows a notice once: it is closed.
    for i in $(seq 1 50); do
      if [ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -gt 1 ]; then
        sleep 0.3; xdotool key Return; break
      fi
      sleep 0.2
    done
    sleep "$secs"
    peak=$(mb $pid VmHWM); now=$(mb $pid VmRSS)
    kill $pid; wait $pid 2>/dev/null || true
    games=$(awk -F= "/^games=/ { print \$2 }" "$ini" | head -n1)
    echo "$presentation: at rest peak $rest MB; after ${secs} s of autoplay (${games:-?} games): peak $peak MB, resident $now MB (load average: $(cut -d" " -f1-3 /proc/loadavg))"
  done
' "$exe" "$bare"
