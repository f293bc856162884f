# Sourced by the real-window tests. Each gets its own X display from Xvfb
# -displayfd (no race for a display number with tests running beside it),
# kept up between clients (-noreset: a start right after an exit must not
# find the server resetting), and runs its own copy of the program, so that
# no two tests share the tune file beside it.

# start_display DIR: starts Xvfb and exports DISPLAY; SMOKE_SCREEN sets the
# screen (1024x768x24 by default).
start_display() {
  local dir=$1
  Xvfb -displayfd 5 -screen 0 "${SMOKE_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
    5>"$dir/display" 2>"$dir/xvfb.log" &
  smoke_xvfb=$!
  for _ in $(seq 1 400); do [ -s "$dir/display" ] && break; sleep 0.05; done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:"; cat "$dir/xvfb.log"; return 1
  fi
  DISPLAY=:$(head -n1 "$dir/display")
  export DISPLAY
}

stop_display() {
  if [ -n "${smoke_xvfb:-}" ]; then
    kill "$smoke_xvfb" 2>/dev/null || true
    wait "$smoke_xvfb" 2>/dev/null || true
  fi
}

# private_copy EXE DIR: copies the program into DIR and prints the copy's path.
private_copy() {
  mkdir -p "$2/bin"
  cp "$1" "$2/bin/"
  echo "$2/bin/$(basename "$1")"
}
