#!/usr/bin/env bash
# CPU and wake-ups per second of the program at rest under Xvfb, beside a bare
# Qt window measured the same way: at rest with credit in before any game,
# then after a lost game (SPIN pressed), while the heartbeat runs; with the
# sound off (a new player's default) and then on.
# Usage: bench/run_idle_bench.sh [build-dir] [seconds-per-measurement]
set -euo pipefail
build=${1:-build-rel}
secs=${2:-20}
exe=$(realpath "$build/velmora")
bare=$(realpath "$build/bench/bare_window")
. "$(dirname "$(readlink -f "$0")")/bench_home.sh"
export secs
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  # Run time (ns) and context switches (each wake-up is one) of every thread.
  snapshot() {
    for t in /proc/$1/task/*; do
      read -r run _ < "$t/schedstat" || continue
      sw=$(awk "/ctxt_switches/ { s += \$2 } END { print s }" "$t/status")
      echo "${t##*/} $(cat "$t/comm" | tr " " _) $run $sw"
    done
  }
  measure() { # pid label
    local a b
    a=$(snapshot "$1"); sleep "$secs"; b=$(snapshot "$1")
    join <(sort <<<"$a") <(sort <<<"$b") | awk -v s="$secs" -v label="$2" "
      { cpu += \$6 - \$3; wake += \$7 - \$4; w[\$2] += (\$7 - \$4) / s }
      END {
        printf \"%-44s CPU %6.3f %% of a core, %7.1f wake-ups/s\", label, cpu / s / 1e7, wake / s
        printf \"   (by thread:\"; for (t in w) if (w[t] >= 0.05) printf \" %s %.1f\", t, w[t]; print \")\"
      }"
  }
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
  measure $bpid "bare Qt window at rest"
  kill $bpid; wait $bpid 2>/dev/null || true

  for sound in 0 -1; do
  [ "$sound" = 0 ] && what="sound off" || what="sound on"
  printf "[notice]\nfirststart=-1\n\n[player1]\nbank=5000\ncurrentplayer=Bench\nsoundonoff=%s\n" \
    "$sound" > "$XDG_CONFIG_HOME/velmora/velmora.ini"
  echo "load average: $(cut -d" " -f1-3 /proc/loadavg)"
  "$0" & pid=$!
  waitwin $pid; sleep 3
  measure $pid "program at rest, credit in, before any game, $what"
  # The GAMBLE plate is dimmed until a game wins. Play until a game is lost,
  # so that only the heartbeat runs afterwards (a win keeps its flashing).
  gamble() { import -window "$wid" png:- | convert - -crop 8x8+545+572 +repage -scale 1x1! -format "%[pixel:p{0,0}]" info:; }
  dimmed=$(gamble)
  for game in $(seq 1 12); do
    xdotool mousemove --window "$wid" 440 545 click 1   # SPIN, in window pixels
    sleep 3
    [ "$(gamble)" = "$dimmed" ] && break
  done
  sleep 3
  measure $pid "program at rest after a lost game (heartbeat), $what"
  kill $pid; wait $pid 2>/dev/null || true
  done
' "$exe" "$bare"
