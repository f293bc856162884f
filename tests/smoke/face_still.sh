#!/usr/bin/env bash
# The face never moves inside its window: in the real program under Xvfb,
# bare or under openbox (--wm), in the window and in full screen, four turns of
# the mouse wheel over the reels and the arrow, Page Down and End keys leave
# every pixel where it was. A Space pressed last, with no credit, brings up the
# no-credit panel: keys reach the machine, and everything before has been
# drawn by then. Screenshots go to $SMOKE_OUT (a temporary folder by
# default).
#   face_still.sh EXE [--wm]
set -euo pipefail
exe=$1
mode=${2:-}

if [ -z "${SMOKE_INNER:-}" ]; then
  . "$(dirname "$0")/display.sh"
  run_inside_display "$0" "$@"
fi

out=$SMOKE_OUT
fail=0
pid=
# Ends the program: by SIGTERM, which stores its record, or by SIGKILL when
# that does not end it.
stop() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}
trap stop EXIT
check() { if awk "BEGIN { exit !($2) }"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi; }
die() { echo "FAILED: $1"; exit 1; }
wait_for() {
  local n=$1; shift
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
if [ "$mode" = --wm ]; then prefix=still-wm-; else prefix=still-bare-; fi

client() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }
window_named() { xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n1; }
shown() { [ -n "$(window_named "$1")" ]; }
shot() { import -window root "$out/$prefix$1.png"; echo "$out/$prefix$1.png"; }
# Pixels that differ between two screenshots in a region (WxH+X+Y).
differ() {
  convert "$1" -crop "$3" +repage "$out/a.png"
  convert "$2" -crop "$3" +repage "$out/b.png"
  { compare -metric AE "$out/a.png" "$out/b.png" null: 2>&1 || true; } | cut -d' ' -f1
  rm -f "$out/a.png" "$out/b.png"
}
# Mean brightness and red share of a region.
redness() { convert "$1" -crop "$2" +repage -scale 1x1! -format "%[fx:int(255*r)] %[fx:int(255*g)]\n" info:; }

# One run of the program at a stored screen size ("" the window, 800 full screen).
run() {
  local size=$1 name=$2
  start() {
    mkdir -p "$XDG_CONFIG_HOME/velmora"
    # Seen before (no first-start hint), no credit, the size of the screen.
    printf '[notice]\nfirststart=-1\n\n[player1]\nsizescreen=%s\n' "$size" \
      >"$XDG_CONFIG_HOME/velmora/velmora.ini"
    # The program notes what each key did (velmora.input).
    QT_LOGGING_RULES=velmora.input=true "$exe" 2>"$out/$prefix$name.log" & pid=$!
    wait_for 600 shown "Current Player.*" || die "$name: no main window"
  }
  start
  # A start on which Qt took a side thread for its main thread takes no input
  # (a fault of the start-up, not of the face): such a start is made again.
  if grep -q "was not created in the main() thread" "$out/$prefix$name.log"; then
    echo "note: $name: Qt's main thread was a side thread at this start; starting again"
    stop
    start
  fi
  local wid x y w h s
  wid=$(window_named "Current Player.*")
  if [ -n "$size" ]; then
    full() { [ "$(client "$wid" | cut -d' ' -f3,4)" = "1024 768" ]; }
    wait_for 600 full || die "$name: not full screen"
  fi
  read -r x y w h < <(client "$wid")
  # The scene's scale and where its corner lies on the screen.
  s=$(awk -v w="$w" -v h="$h" 'BEGIN { a = (w - 4) / 800; b = (h - 4) / 600; print (a < b ? a : b) }')
  [ -z "$size" ] && s=1
  local ox oy
  ox=$(awk -v x="$x" -v w="$w" -v s="$s" -v f="${size:-0}" 'BEGIN { print (f ? int(x + (w - 800 * s) / 2) : x) }')
  oy=$(awk -v y="$y" -v h="$h" -v s="$s" -v f="${size:-0}" 'BEGIN { print (f ? int(y + (h - 600 * s) / 2) : y) }')
  # The keys go to the window with the focus: it must be ours before they go.
  focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
  for _ in 1 2 3; do
    timeout 5 xdotool windowactivate --sync "$wid" 2>/dev/null ||
      timeout 5 xdotool windowfocus --sync "$wid" || true
    wait_for 20 focused && break
  done
  focused || die "$name: the window does not take the focus"
  # The pointer rests on the middle reel, where nothing shows a tooltip.
  timeout 5 xdotool mousemove --sync "$((ox + $(awk -v s="$s" 'BEGIN { print int(400 * s) }')))" \
    "$((oy + $(awk -v s="$s" 'BEGIN { print int(250 * s) }')))"
  # The face at rest: two screenshots alike, the start-up's last captions drawn.
  local before after
  before=$(shot "$name-before")
  local still=
  for _ in $(seq 1 600); do
    sleep 0.2
    after=$(shot "$name-after")
    [ "$(differ "$before" "$after" "${w}x${h}+${x}+${y}")" = 0 ] && { still=1; break; }
    cp "$after" "$before"
  done
  [ -n "$still" ] || die "$name: the face never came to rest"

  xdotool click --repeat 4 --delay 80 5
  xdotool key --delay 80 Down Right Next End
  local px py
  px=$((ox + $(awk -v s="$s" 'BEGIN { print int(300 * s) }')))
  py=$((oy + $(awk -v s="$s" 'BEGIN { print int(260 * s) }')))
  panel() {
    read -r r g < <(import -window root -crop "8x8+$px+$py" +repage png:- |
      convert - -scale 1x1! -format "%[fx:int(255*r)] %[fx:int(255*g)]\n" info:)
    [ "$r" -gt 150 ] && [ "$g" -lt 90 ]
  }
  # Last, Space: with no credit it shows the panel over the reels. A key that
  # comes before the window takes keys never reaches the machine, which then
  # notes nothing: pressed again then. Once the machine has run it, the
  # panel must show, however long that takes.
  spaces() { grep -cE '^velmora.input: KeyPress 32 .*runs' "$out/$prefix$name.log" || true; }
  reached() { [ "$(spaces)" -gt 0 ]; }
  for _ in $(seq 1 30); do
    xdotool key space
    wait_for 30 reached && break
  done
  wait_for 1200 panel || true
  after=$(shot "$name-after")
  read -r r g < <(redness "$after" "8x8+$px+$py")
  check "$name: Space reached the machine (no-credit panel $r $g)" "$r > 150 && $g < 90"
  if [ "$fail" = 1 ]; then echo "what the program said:"; cat "$out/$prefix$name.log"; fi
  # Everything but the panel's band across the reels: the title band and the
  # top of the reels above it, the rest of the reels, displays and tray below.
  local top bottom
  top=$(awk -v s="$s" 'BEGIN { print int(195 * s) }')
  bottom=$(awk -v s="$s" 'BEGIN { print int(330 * s) }')
  local above below
  above=$(differ "$before" "$after" "${w}x${top}+${x}+${y}")
  below=$(differ "$before" "$after" "${w}x$((h - bottom))+${x}+$((y + bottom))")
  check "$name: the face is where it was after four wheel turns and the keys (pixels moved: $above above the panel, $below below)" \
    "$above == 0 && $below == 0"
  stop
}

run "" window
run 800 fullscreen
echo "screenshots: $out/$prefix*.png"
exit $fail
