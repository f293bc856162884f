#!/usr/bin/env bash
# Starts the real program under Xvfb with a temporary HOME, waits for its
# window, takes a screenshot and checks the window's size and that the reels
# and the tray are drawn. With the gallery tool as second argument it also
# checks the full-screen presentation.
set -euo pipefail
exe=$1
gallery=${2:-}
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
  # The pointer resting on SPIN brings up its tooltip, a window of its own.
  before=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
  xdotool mousemove --window "$wid" 440 540; sleep 0.3; xdotool mousemove --window "$wid" 445 545
  sleep 1.5
  after=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
  import -window root "$1/tooltip.png"
  echo "windows before and after the hover: $before $after"
  kill $pid
  wait $pid 2>/dev/null || true
  [ "$geo" = "799x589" ] || { echo "wrong size $geo"; exit 1; }
  [ "$after" -gt "$before" ] || { echo "no tooltip over SPIN"; exit 1; }
  if [ -n "$2" ]; then "$2" "$1" --fullscreen >/dev/null; fi
' "$exe" "$out" "$gallery"
echo "screenshot: $out/window.png"

# Mean brightness and spread (0..1) of a region of a picture.
stats() { convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:mean] %[fx:standard_deviation]\n" info:; }
# Red, green and blue (0..255) averaged over a small region.
rgb() { convert "$1" -crop "$2" +repage -scale 1x1! -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:; }
fail=0
check() { if ! awk "BEGIN { exit !($2) }"; then echo "FAILED: $1"; fail=1; else echo "ok: $1"; fi; }

shot=$out/window.png
size=$(identify -format "%wx%h" "$shot")
check "screenshot is 799x589 ($size)" "\"$size\" == \"799x589\""
# Each reel window holds light symbol cells with drawn symbols on them.
for x in 67 202 339 475 610; do
  read -r mean sd < <(stats "$shot" "125x375+$x+49")
  check "reel at $x drawn (mean $mean, spread $sd)" "$mean > 0.55 && $sd > 0.12"
done
# The tray: a grey metal band, with the red SPIN plate in its place.
read -r mean sd < <(stats "$shot" "800x8+0+580")
check "tray band drawn (mean $mean)" "$mean > 0.2 && $mean < 0.8"
read -r r g b < <(rgb "$shot" "6x6+400+560")
check "SPIN plate drawn ($r $g $b)" "$r > 120 && $g < 80 && $b < 80"
read -r r g b < <(rgb "$shot" "6x6+56+560")
check "credit plate drawn ($r $g $b)" "$g > $r + 40 && $g > $b + 20"

if [ -n "$gallery" ]; then
  full=$out/fullscreen.png
  size=$(identify -format "%wx%h" "$full")
  check "full screen fills the 1024x768 screen ($size)" "\"$size\" == \"1024x768\""
  # The scene is scaled by 1.28: the SPIN plate moves with it.
  read -r r g b < <(rgb "$full" "6x6+512+717")
  check "scaled SPIN plate ($r $g $b)" "$r > 120 && $g < 80 && $b < 80"
  read -r mean sd < <(stats "$full" "160x480+86+63")
  check "scaled reel 1 (mean $mean)" "$mean > 0.55 && $sd > 0.12"
fi
exit $fail
