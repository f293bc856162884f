#!/usr/bin/env bash
# Whole games in the real program at each ways setting: the time from a game's
# start to its end as the program notes them (velmora.input), at reel speed 1
# with the sound off, in the window and full screen, median and maximum of
# GAMES games each, and each median against the median at 243 ways.
# Usage: bench/run_game_bench.sh BUILD_DIR [GAMES] [WIDTHxHEIGHT]
set -euo pipefail
exe=$(readlink -f "$1/velmora")
games=${2:-5}
screen=${3:-1920x1080}
here=$(dirname "$(readlink -f "$0")")
. "$here/../tests/smoke/display.sh"
. "$here/bench_home.sh"
. "$here/click_picture.sh"
work=$bench_home
trap 'stop_display; rm -rf "$work"' EXIT
SMOKE_SCREEN=${screen}x24 start_display "$work"
exe=$(private_copy "$exe" "$work")
ini=$XDG_CONFIG_HOME/velmora/velmora.ini
log=

notes() { sed -n 's/^.*velmora\.input: //p' "$log"; }
count() { notes | grep -cE "^game [0-9]+ $1\$" || true; }
# wait_for WHAT N: until N lines "game K WHAT" are noted (a free-game feature
# or the jackpot show can take minutes; the program decides, not a clock).
wait_for() { until [ "$(count "$1")" -ge "$2" ]; do sleep 0.05; done; }
# The game times (ms) of the run's log, from the program's own time stamps.
times() {
  awk '/velmora\.input: game [0-9]+ starts$/ { s[FILENAME, $4] = $1 }
       /velmora\.input: game [0-9]+ ends$/ { if ((FILENAME, $4) in s) printf "%d\n", ($1 - s[FILENAME, $4]) * 1000 }' \
    "$work"/input.*.log
}

declare -A median
for presentation in window full; do
  for taps in 1 2 3 4 0; do
    ways=$(echo "243 3 9 27 81" | cut -d' ' -f$((taps + 1)))
    [ "$presentation" = full ] && size="sizescreen=800" || size=""
    printf '[notice]\nfirststart=-1\n\n[player1]\nbank=5000000\ncurrentplayer=Bench\nsoundonoff=0\nreelspeed=1\n%s\n' \
      "$size" >"$ini"
    # Games are counted over as many starts as it takes: a free-game feature
    # that ends waiting for TAKE WIN where the click misses it would hold the
    # run for ever, so after 100 Spaces that start nothing the program is
    # started again (the games already timed stand).
    rm -f "$work"/input.*.log
    done_games=0 inst=0
    while [ "$done_games" -lt "$games" ]; do
      inst=$((inst + 1)); log=$work/input.$inst.log
      QT_LOGGING_RULES="velmora.input=true" QT_MESSAGE_PATTERN='%{time process} %{category}: %{message}' \
        "$exe" 2>"$log" & pid=$!
      main_window "$pid" || { echo "no main window"; exit 1; }
      sleep 1
      for _ in $(seq 1 "$taps"); do click_picture "$wid" 219 548; sleep 0.3; done
      n=0
      while [ "$done_games" -lt "$games" ]; do
        n=$((n + 1)) tries=0
        # One Space per game, pressed once the last game has ended.
        until [ "$(count starts)" -ge "$n" ] || [ $tries -ge 100 ]; do
          # A Space that starts nothing ten times over: free games have ended
          # and the tray waits for TAKE WIN (where Auto On/Off is hidden).
          tries=$((tries + 1))
          [ $((tries % 10)) -eq 0 ] && click_picture "$wid" 610 546
          xdotool key --window "$wid" space
          for _ in $(seq 1 20); do [ "$(count starts)" -ge "$n" ] && break; sleep 0.05; done
        done
        [ "$(count starts)" -ge "$n" ] || break
        wait_for ends "$n"
        done_games=$((done_games + 1))
        sleep 0.3
      done
      [ "$done_games" -lt "$games" ] && { kill "$pid"; wait "$pid" 2>/dev/null || true; }
    done
    kill "$pid"; wait "$pid" 2>/dev/null || true
    # The stake per game the record holds tells that the ways were as meant.
    stake=$(awk -F= '/^wager=/ { w = $2 } /^games=/ { g = $2 } END { print (g ? w / g : 0) }' "$ini")
    read -r med max < <(times | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)], a[NR] }')
    median[$presentation$ways]=$med
    echo "$presentation ${screen}: $ways ways: game median $med ms, max $max ms ($games games, stake $stake cents; load $(cut -d' ' -f1 /proc/loadavg))"
  done
  for ways in 3 9 27 81; do
    echo "$presentation ${screen}: $ways ways / 243 ways: $(awk -v a="${median[$presentation$ways]}" -v b="${median[${presentation}243]}" 'BEGIN { printf "%.3f", a / b }')"
  done
done
