#!/usr/bin/env bash
# Holds Space down in the real program under Xvfb, with X's key repeat on, as
# a player leaning on the key would, and checks that it played exactly one
# game and that nothing started after the key was let go; then types three
# Spaces one by one between games and checks that they played three games.
# Everything is decided from the program's own notes (velmora.input: which
# key press arrived in which game, what it did, when each game started and
# ended) and the stored record, never from how long a step took.
# Reel speed 1, bet 1 at 243 ways; sound on or off; bare or under openbox.
# Usage: tools/held_key_trial.sh EXE [runs] [--wm] [--sound] [hold seconds]
set -euo pipefail
exe=$(readlink -f "$1")
runs=${2:-10}
shift 2 || true
mode= sound=0 hold=2
for a in "$@"; do
  case $a in
    --wm) mode=--wm ;;
    --sound) sound=-1 ;;
    *) hold=$a ;;
  esac
done
work=$(mktemp -d)
export SDL_AUDIODRIVER=dummy
. "$(dirname "$(readlink -f "$0")")/../tests/smoke/display.sh"
unset QT_QPA_PLATFORM
start_display "$work"
if [ "$mode" = --wm ]; then start_wm "$work" || { stop_display; exit 1; }; fi
trap 'stop_display; rm -rf "$work"' EXIT
exe=$(private_copy "$exe" "$work")
# X's key repeat on, at its defaults (the first repeat after 660 ms, then 25 a
# second); xset comes with x11-xserver-utils.
xset r on
xset r rate 660 25
xset q | grep -q 'auto repeat:  on' || { echo "X's key repeat is off"; exit 1; }

pid=
log=
notes() { sed -n 's/^velmora\.input: //p' "$log"; }
noted() { notes | grep -qE "$1"; }
started() { notes | grep -cE '^game [0-9]+ starts$' || true; }
# until COMMAND...: while the program runs (a loaded machine may take long).
until_done() {
  for _ in $(seq 1 3000); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
begin() {
  local home=$work/home$1
  mkdir -p "$home/.config/velmora" "$home/run"
  chmod 700 "$home/run"
  ini=$home/.config/velmora/velmora.ini
  printf '[notice]\nfirststart=-1\nautoplay=-1\n\n[player1]\nbank=100000\nreelspeed=1\nsoundonoff=%s\nmachinepay=1\n' \
    "$sound" >"$ini"
  log=$home/err
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run \
    QT_LOGGING_RULES=velmora.input=true "$exe" 2>"$log" &
  pid=$!
  main_window "$pid" || { echo "no window"; return 1; }
  # The keys go to the focused window: the active one under a window
  # manager, the one under the pointer bare.
  xdotool mousemove --window "$wid" 400 250
  [ "$mode" = --wm ] && xdotool windowactivate --sync "$wid"
  # The machine takes keys once a key press reaches it: a letter, which
  # starts nothing (and blocks Space till a game starts another way, so
  # SPIN plays that game).
  for _ in $(seq 1 100); do
    xdotool key x
    sleep 0.3
    noted '^KeyPress 120 ' && break
  done
  noted '^KeyPress 120 ' || { echo "keys never reached the machine"; return 1; }
  xdotool mousemove --window "$wid" 447 548 click 1 mousemove --window "$wid" 400 250
  until_done noted '^game 1 ends$' || { echo "SPIN played no game"; return 1; }
}
finish() {
  kill -TERM "$pid"
  wait "$pid" || true
  pid=
}
stored() { sed -n "/^\[player1\]/,/^\[/s/^$1=//p" "$ini"; }

fails=0
for n in $(seq 1 "$runs"); do
  begin "$n" || { fails=$((fails + 1)); finish; continue; }
  # The held Space: one press, then X repeats it till it is let go.
  xdotool keydown space
  sleep "$hold"
  xdotool keyup space
  # A letter after it: once the machine notes it, every repeat sent before
  # has reached the machine too (X keeps the order).
  marks=$(notes | grep -c '^KeyPress 120 ' || true)
  xdotool key x
  mark() { [ "$(notes | grep -c '^KeyPress 120 ')" -gt "$marks" ]; }
  until_done mark || true
  last=$(started)
  until_done noted "^game $last ends\$" || true
  games=$(started)
  finish
  presses=$(notes | grep -cE '^KeyPress 32 arrives' || true)
  repeats=$(notes | grep -cE '^KeyPress 32 repeat arrives, refused' || true)
  others=$(notes | grep -E '^KeyPress 32 repeat' | grep -vc 'arrives, refused' || true)
  verdict=ok
  [ "$games" = 2 ] || verdict="FAILED ($((games - 1)) games from the held Space)"
  [ "$(stored games)" = 2 ] || verdict="FAILED (the record holds $(stored games) games)"
  [ "$presses" = 1 ] || verdict="FAILED ($presses Space presses noted)"
  [ "$others" = 0 ] || verdict="FAILED ($others repeats not refused)"
  [ "$repeats" -ge 1 ] || verdict="FAILED (no repeat: is X's key repeat on?)"
  echo "run $n: held ${hold}s: 1 press, $repeats repeats refused, $((games - 1)) game(s) from it: $verdict"
  [ "$verdict" = ok ] || { fails=$((fails + 1)); cp "$log" "$work/../held_key_fail_$n.log" 2>/dev/null || true; }
done

# Three Spaces typed one by one between games.
begin three
for k in 1 2 3; do
  xdotool key space
  until_done noted "^game $((k + 1)) ends\$" || break
done
games=$(started)
finish
if [ "$games" = 4 ] && [ "$(stored games)" = 4 ]; then
  echo "three Spaces one by one: 3 games: ok"
else
  echo "three Spaces one by one: FAILED ($((games - 1)) games)"
  fails=$((fails + 1))
fi
echo "${mode:-bare}, sound $([ "$sound" = -1 ] && echo on || echo off): $fails failed"
[ $fails -eq 0 ]
