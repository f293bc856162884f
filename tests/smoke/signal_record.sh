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
  pid=
  trap "[ -z \"\$pid\" ] || kill -9 \$pid 2>/dev/null || true" EXIT
  tune="$(dirname "$exe")/rididir.midi"
  # Waits up to $1 tenths of a second for a command to succeed.
  wait_for() {
    local n=$1; shift
    for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
  }
  # Started once the window shows the stored player in its title.
  started() {
    wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && [ "$(xdotool getwindowname "$wid")" = "Current Player       Tess" ]
  }
  start() {
    "$exe" & pid=$!
    wid=
    wait_for 1200 started || { echo "no window"; kill -9 $pid; exit 1; }
  }
  # The row of captions over the tray: the bank, the ways and the bet.
  captions() { import -window "$wid" -crop 360x24+40+484 +repage rgb:- 2>/dev/null | md5sum; }
  changed() { [ "$(captions)" != "$1" ]; }
  # Tray buttons: a click in the middle of each, in window pixels, answered
  # once its caption has changed.
  click() {
    local before
    before=$(captions)
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    wait_for 1200 changed "$before" || { echo "no answer to the click at $1,$2"; exit 1; }
  }
  stop() {
    kill -"$1" $pid
    rc=0; wait $pid || rc=$?
    pid=
    [ $rc -eq 0 ] || { echo "exit status $rc after SIG$1"; exit 1; }
    [ ! -e "$tune" ] || { echo "tune file left after SIG$1"; exit 1; }
  }
  expect() {
    grep -qx "$1" "$ini" || { echo "after $2: no \"$1\" in the record:"; cat "$ini"; exit 1; }
  }

  start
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
