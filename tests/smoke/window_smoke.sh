#!/usr/bin/env bash
# Starts the real program under Xvfb with a temporary HOME, waits for its
# window, takes a screenshot and checks the window's size.
set -euo pipefail
exe=$1
out=${SMOKE_OUT:-$(mktemp -d)}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Not the first start: no hint box in front of the window.
mkdir -p "$XDG_CONFIG_HOME/velmora"
printf '[notice]\nfirststart=-1\n' > "$XDG_CONFIG_HOME/velmora/velmora.ini"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  "$0" & pid=$!
  for i in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window"; kill $pid; exit 1; }
  sleep 1
  geo=$(xdotool getwindowgeometry "$wid" | sed -n "s/.*Geometry: //p")
  echo "window geometry: $geo"
  import -window "$wid" "$1/window.png"
  kill $pid
  wait $pid 2>/dev/null || true
  [ "$geo" = "799x589" ] || { echo "wrong size $geo"; exit 1; }
' "$exe" "$out"
echo "screenshot: $out/window.png"
