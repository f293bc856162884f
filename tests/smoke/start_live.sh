#!/usr/bin/env bash
# Starts the real program COUNT times under Xvfb and plays one game at each
# start: the window must show, paint and answer a click on SPIN by moving the
# reels, and Qt must not say that its application object was made off the
# thread that runs main. A window that never answers is a frozen start; the
# limits are generous, this is no timing.
#   start_live.sh EXE COUNT                  starts on an idle machine
#   start_live.sh EXE COUNT --loaded         with a busy loop on every core
#   start_live.sh EXE COUNT --late PROBE     with the application object made
#                                            late (PROBE preloaded)
set -euo pipefail
exe=$1
count=$2
mode=${3:-}
probe=${4:-}
limit=30 # seconds for each step of a start

home=$(mktemp -d)
busy=()
pid=
cleanup() {
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -z "$pid" ] || kill -9 "$pid" 2>/dev/null || true
  stop_display
  rm -rf "$home"
}
. "$(dirname "$0")/display.sh"
trap cleanup EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
ini=$XDG_CONFIG_HOME/velmora/velmora.ini
mkdir -p "$(dirname "$ini")"
unset QT_QPA_PLATFORM
start_display "$home"
exe=$(private_copy "$exe" "$home")

preload=
case $mode in
  --loaded)
    for _ in $(seq 1 "$(nproc)"); do (while :; do :; done) & busy+=($!); done ;;
  --late)
    [ -f "$probe" ] || { echo "no probe: $probe"; exit 2; }
    preload=$probe ;;
  '') ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac

# Waits up to $limit seconds for a command to succeed.
within() {
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.1; done
}
window() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1; }
shown() { wid=$(window) && [ -n "$wid" ]; }
reels() { import -window "$wid" -crop 670x375+67+49 +repage rgb:- 2>/dev/null; }
# Drawn once the window has painted: an unpainted window is black.
painted() { [ -n "$(reels | tr -d '\0' | head -c 64)" ]; }
moved() { [ "$(reels | md5sum)" != "$before" ]; }

frozen=0
for i in $(seq 1 "$count"); do
  # Credit for a game, and no first-start hint.
  printf '[notice]\nfirststart=-1\n\n[player1]\nbank=1234\ncurrentplayer=Tess\n' >"$ini"
  log=$home/start-$i.log
  xdotool mousemove 1023 767 # away from the window, whose buttons light up under it
  LD_PRELOAD=$preload "$exe" 2>"$log" &
  pid=$!
  why=
  if ! within shown; then
    why="no window"
  elif ! within painted; then
    why="window never painted"
  else
    xdotool mousemove --sync --window "$wid" 440 545
    before=$(reels | md5sum)
    xdotool click 1
    within moved || why="SPIN click not answered"
  fi
  if grep -q "not created in the main() thread" "$log"; then
    why="${why:+$why; }QApplication made off the main thread"
  fi
  if [ -n "$preload" ] && ! grep -q "late application probe: QApplication made" "$log"; then
    why="${why:+$why; }the probe did not hold the start"
  fi
  kill -TERM "$pid" 2>/dev/null || true
  end=$((SECONDS + limit))
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  if [ -n "$why" ]; then
    frozen=$((frozen + 1))
    echo "start $i: $why"
    sed 's/^/  | /' "$log" | tail -n 5
  fi
done
echo "frozen starts: $frozen of $count${mode:+ ($mode)}"
[ "$frozen" -eq 0 ]
