# Sourced by the benchmark scripts that click the real window.

# click_picture WID X Y: clicks the window at a point of the 800 x 600
# picture, which full screen shows scaled with its aspect kept and centred.
click_picture() {
  local wid=$1 x=$2 y=$3 w h s
  read -r w h < <(xdotool getwindowgeometry "$wid" | awk '/Geometry/ { split($2, a, "x"); print a[1], a[2] }')
  if [ "$w" -gt 810 ]; then
    s=$(awk -v w="$w" -v h="$h" 'BEGIN { s = w / 800; if (h / 600 < s) s = h / 600; print s }')
    x=$(awk -v w="$w" -v s="$s" -v x="$x" 'BEGIN { printf "%d", (w - 800 * s) / 2 + x * s }')
    y=$(awk -v h="$h" -v s="$s" -v y="$y" 'BEGIN { printf "%d", (h - 600 * s) / 2 + y * s }')
  fi
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}
