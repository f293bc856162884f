#!/usr/bin/env bash
# A player inserts credit and changes bet and ways in the real window under
# Xvfb; the program is ended by SIGTERM, then started again and ended by
# SIGINT and SIGHUP. Each time the record must be in the settings file, the
# program must have ended cleanly and the tune file must be gone.
set -euo pipefail
exe=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
ini=$XDG_CONFIG_HOME/velmora/velmora.ini
mkdir -p "$(dirname "$ini")"
printf '[notice]\nfirststart=-1\n\n[player1]\nbank=1234\ncurrentplayer=Tess\n' > "$ini"
unset QT_QPA_PLATFORM
export ini
. "$(dirname "$0")/display.sh"
start_display "$home"
trap 'stop_display; rm -rf "$home"' EXIT
exe=$(private_copy "$exe" "$home")
bash -c '
  set -euo pipefail
  exe=$0
  tune="$(dirname "$exe")/rididir.midi"
  start() {
    "$exe" & pid=$!
    wid=
    for i in $(seq 1 100); do
      wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n1 || true)
      [ -n "$wid" ] && break
      sleep 0.1
    done
    [ -n "$wid" ] || { echo "no window"; kill -9 $pid; exit 1; }
    sleep 0.5
  }
  # Tray buttons: a click in the middle of each, in window pixels.
  click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.3; }
  stop() {
    kill -"$1" $pid
    rc=0; wait $pid || rc=$?
    [ $rc -eq 0 ] || { echo "exit status $rc after SIG$1"; exit 1; }
    [ ! -e "$tune" ] || { echo "tune file left after SIG$1"; exit 1; }
  }
  expect() {
    grep -qx "$1" "$ini" || { echo "after $2: no \"$1\" in the record:"; cat "$ini"; exit 1; }
  }

  start
  title=$(xdotool getwindowname "$wid")
  [ "$title" = "Current Player       Tess" ] || { echo "title \"$title\""; exit 1; }
  click 104 548   # credit
  click 334 548   # bet
  click 219 548   # ways
  stop TERM
  expect "bank=6234" SIGTERM
  expect "amountinvested=5000" SIGTERM
  expect "currentplayer=Tess" SIGTERM

  start
  click 104 548
  stop INT
  expect "bank=11234" SIGINT
  expect "amountinvested=10000" SIGINT

  start
  stop HUP
  expect "bank=11234" SIGHUP
  echo "record kept through SIGTERM, SIGINT and SIGHUP"
' "$exe"
