#!/usr/bin/env bash
# Starts the real program under Xvfb with a temporary HOME, bare or under a
# light window manager (openbox), and plays the window as a player would with
# the pointer: the first start's hint, the window's place and size, the
# tooltip over SPIN, the menu opened and closed by the pointer, the about box's
# outer size, the options window, and the full-screen presentation and back.
# Screenshots go to $SMOKE_OUT (a temporary folder by default).
#   window_smoke.sh EXE [--wm]
set -euo pipefail
exe=$1
mode=${2:-}

if [ -z "${SMOKE_INNER:-}" ]; then
  . "$(dirname "$0")/display.sh"
  run_inside_display "$0" "$@"
fi

out=$SMOKE_OUT
fail=0
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
check() { if awk "BEGIN { exit !($2) }"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi; }
die() { echo "FAILED: $1"; exit 1; }
# Waits up to $1 tenths of a second for a command to succeed.
wait_for() {
  local n=$1; shift
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
# Mean brightness and spread (0..1), and red, green, blue (0..255) of a region.
stats() { convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:mean] %[fx:standard_deviation]\n" info:; }
rgb() { convert "$1" -crop "$2" +repage -scale 1x1! -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]\n" info:; }

if [ "$mode" = --wm ]; then
  prefix=wm-
else
  prefix=bare-
fi

# A window's client area on the screen: x y width height.
client() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'; }
# The frame a window manager puts round a window: left right top bottom (0 bare).
frame() {
  local e
  e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  echo "${e:-0 0 0 0}"
}
# The only shown window of the program with this title.
window_named() { xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n1; }
shown() { [ -n "$(window_named "$1")" ]; }
gone() { [ -z "$(window_named "$1")" ]; }
click_at() { xdotool mousemove --sync --window "$1" "$2" "$3"; sleep 0.2; xdotool click 1; }
shot() { import -window root "$out/$prefix$1.png"; echo "$out/$prefix$1.png"; }

# The very first start: the hint comes before the window.
"$exe" & pid=$!
pids+=($pid)
wait_for 600 shown Didov_velmora || die "no first-start hint"
box=$(window_named Didov_velmora)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
wait_for 600 shown "Current Player.*" || die "no main window after the hint"
wid=$(window_named "Current Player.*")
# A window manager frames and places the window after it shows.
at_corner() {
  read -r x y w h < <(client "$wid")
  read -r fl fr ft fb < <(frame "$wid")
  [ "$w" = 799 ] && [ "$h" = 589 ] && [ "$x" = "$fl" ] && [ "$y" = "$ft" ]
}
wait_for 600 at_corner || true
read -r x y w h < <(client "$wid")
read -r fl fr ft fb < <(frame "$wid")
check "main window is 799x589 (${w}x$h)" "$w == 799 && $h == 589"
check "main window's frame at the screen's corner (client $x,$y, frame $fl,$ft)" \
  "$x == $fl && $y == $ft"
if [ "$mode" = --wm ]; then
  actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
  check "no maximise or resize offered" \
    "$(grep -c -E 'MAXIMIZE|_RESIZE' <<<"$actions") == 0"
fi
rest=$(shot rest)
for rx in 67 202 339 475 610; do
  read -r mean sd < <(stats "$rest" "125x375+$((x + rx))+$((y + 49))")
  check "reel at $rx drawn (mean $mean, spread $sd)" "$mean > 0.55 && $sd > 0.12"
done
read -r r g b < <(rgb "$rest" "6x6+$((x + 400))+$((y + 560))")
check "SPIN plate drawn ($r $g $b)" "$r > 120 && $g < 80 && $b < 80"

# The pointer resting on SPIN brings up its tooltip, a window of its own.
count() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
before=$(count)
xdotool mousemove --sync --window "$wid" 440 540; sleep 0.2
xdotool mousemove --sync --window "$wid" 445 545
more_windows() { [ "$(count)" -gt "$before" ]; }
wait_for 600 more_windows || true
after=$(count)
check "tooltip over SPIN (windows $before then $after)" "$after > $before"

# The menu: open under the pointer over its plate, shut by a click on it.
# The menu's own black ground, under its last button.
menu_box() {
  import -window root -crop "60x8+$((x + 700))+$((y + 458))" +repage "$out/${prefix}menu-box.png"
  rgb "$out/${prefix}menu-box.png" 60x8+0+0
}
xdotool mousemove --sync --window "$wid" 400 455; sleep 0.2
xdotool mousemove --sync --window "$wid" 725 487; sleep 0.1
xdotool mousemove --sync --window "$wid" 731 487
menu_open() { read -r r g b < <(menu_box); [ $((r + g + b)) -lt 90 ]; }
wait_for 600 menu_open || true
read -r r g b < <(menu_box)
check "menu open under the pointer ($r $g $b)" "$r + $g + $b < 90"
xdotool click 1
menu_shut() { ! menu_open; }
wait_for 600 menu_shut || true
# Still shut a moment later: nothing opens it again without a move.
sleep 0.5
read -r r g b < <(menu_box)
check "menu shut by a click on its plate ($r $g $b)" "$r + $g + $b >= 90"

# The about box from the menu: only its top rows show, 163 pixels high
# outside, frame and all.
xdotool mousemove --sync --window "$wid" 725 487; sleep 0.1
xdotool mousemove --sync --window "$wid" 731 487
wait_for 600 menu_open || true
click_at "$wid" 740 317
wait_for 600 shown "About Velmora" || die "no about box"
about=$(window_named "About Velmora")
about_sized() {
  read -r ax ay aw ah < <(client "$about")
  read -r afl afr aft afb < <(frame "$about")
  [ "$aw" = 382 ] && [ $((ah + aft + afb)) = 163 ]
}
wait_for 600 about_sized || true
read -r ax ay aw ah < <(client "$about")
read -r afl afr aft afb < <(frame "$about")
check "about box 382 wide and 163 high outside (client ${aw}x$ah, frame $aft+$afb)" \
  "$aw == 382 && $ah + $aft + $afb == 163"
shot about >/dev/null
click_at "$about" 322 27
wait_for 600 gone "About Velmora" || die "about box did not close"

# The options window, then the large size and back.
click_at "$wid" 650 486
wait_for 600 shown "Velmora Options" || die "no options window"
options=$(window_named "Velmora Options")
options_sized() { [ "$(client "$options" | cut -d' ' -f3,4)" = "572 383" ]; }
wait_for 600 options_sized || true
read -r ox oy ow oh < <(client "$options")
check "options window 572x383 (${ow}x$oh)" "$ow == 572 && $oh == 383"
shot options >/dev/null
# Presses a screen-size button of the options window at $1,$2 and waits for
# the main window to take the size $3 (once more if the press was lost), then
# for it to stand as the command $4 says; then reads its place and frame.
press_size() {
  local size=$3 placed=$4
  sized() { [ "$(client "$wid" | cut -d' ' -f3,4)" = "$size" ]; }
  wait_for 600 options_sized || true
  click_at "$options" "$1" "$2"
  wait_for 30 sized || { shown "Velmora Options" && click_at "$options" "$1" "$2" && wait_for 50 sized; } || true
  wait_for 600 "$placed" || true
  read -r x y w h < <(client "$wid")
  read -r fl fr ft fb < <(frame "$wid")
}
# The whole screen, unframed.
filling() {
  [ "$(client "$wid")" = "0 0 1024 768" ] && [ "$(frame "$wid")" = "0 0 0 0" ]
}
press_size 493 93 "1024 768" filling
check "full screen fills the screen (${w}x$h at $x,$y)" "$w == 1024 && $h == 768 && $x == 0 && $y == 0"
check "no frame in full screen ($fl $fr $ft $fb)" "$fl + $fr + $ft + $fb == 0"
full=$(shot fullscreen)
# The scene is scaled by 1.28: the SPIN plate and reel 1 move with it.
read -r r g b < <(rgb "$full" "6x6+512+717")
check "scaled SPIN plate ($r $g $b)" "$r > 120 && $g < 80 && $b < 80"
read -r mean sd < <(stats "$full" "160x480+86+63")
check "scaled reel 1 (mean $mean)" "$mean > 0.55 && $sd > 0.12"

click_at "$wid" 832 622
wait_for 600 shown "Velmora Options" || die "no options window in full screen"
options=$(window_named "Velmora Options")
# Where the design puts it on an 800x600 screen (62,87), on the picture scaled
# to 1024x768 (1.273, 2.6 and 2 pixels of margin), frame and all.
over_picture() {
  read -r ox oy ow oh < <(client "$options")
  read -r ofl ofr oft ofb < <(frame "$options")
  awk "BEGIN { exit !(($ox - $ofl - 81.5)^2 <= 9 && ($oy - $oft - 112.8)^2 <= 9) }"
}
wait_for 600 over_picture || true
read -r ox oy ow oh < <(client "$options")
read -r ofl ofr oft ofb < <(frame "$options")
check "options window over the scaled picture (frame at $((ox - ofl)),$((oy - oft)))" \
  "($ox - $ofl - 81.5)^2 <= 9 && ($oy - $oft - 112.8)^2 <= 9"
shot fullscreen-options >/dev/null
press_size 493 60 "799 589" at_corner
check "back to 799x589 (${w}x$h)" "$w == 799 && $h == 589"
check "back at the screen's corner (client $x,$y, frame $fl,$ft)" "$x == $fl && $y == $ft"
shot back >/dev/null
echo "screenshots: $out/$prefix*.png"
exit $fail
