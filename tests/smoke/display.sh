# Sourced by the real-window tests. Each gets its own X display from Xvfb
# -displayfd (no race for a display number with tests running beside it),
# kept up between clients (-noreset: a start right after an exit must not
# find the server resetting), and runs its own copy of the program, so that
# no two tests share the tune file beside it.

# start_display DIR: starts Xvfb and exports DISPLAY; SMOKE_SCREEN sets the
# screen (1024x768x24 by default). With SMOKE_FBDIR the screen is also a file
# there (Xvfb_screen0, an XWD picture kept live), to be read without X.
start_display() {
  local dir=$1
  Xvfb -displayfd 5 -screen 0 "${SMOKE_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
    ${SMOKE_FBDIR:+-fbdir "$SMOKE_FBDIR"} 5>"$dir/display" 2>"$dir/xvfb.log" &
  smoke_xvfb=$!
  for _ in $(seq 1 400); do [ -s "$dir/display" ] && break; sleep 0.05; done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:"; cat "$dir/xvfb.log"; return 1
  fi
  DISPLAY=:$(head -n1 "$dir/display")
  export DISPLAY
}

# start_wm DIR: starts openbox on the display and waits until it takes new
# windows. Its check window on the root comes earlier, and a window mapped
# in between is never shown; openbox runs its startup command once it is
# ready.
start_wm() {
  rm -f "$1/wm-ready"
  openbox --sm-disable --startup "touch $1/wm-ready" >/dev/null 2>&1 &
  smoke_wm=$!
  for _ in $(seq 1 400); do [ -e "$1/wm-ready" ] && return 0; sleep 0.05; done
  echo "the window manager did not start"; return 1
}

stop_display() {
  if [ -n "${smoke_wm:-}" ]; then
    kill "$smoke_wm" 2>/dev/null || true
    wait "$smoke_wm" 2>/dev/null || true
  fi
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

# run_inside_display SCRIPT EXE [--wm] [ARGS...]: runs SCRIPT again with
# SMOKE_INNER set, on a display of its own (under openbox with --wm), with a
# temporary HOME and a private copy of EXE; screenshots go to $SMOKE_OUT (a
# temporary folder by default). Exits with the script's status.
run_inside_display() {
  local script=$1 exe=$2 out home copy rc=0
  shift 2
  out=${SMOKE_OUT:-$(mktemp -d)}
  home=$(mktemp -d)
  trap 'rm -rf "$home" 2>/dev/null || true' EXIT
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run SDL_AUDIODRIVER=dummy
  mkdir -p "$XDG_RUNTIME_DIR" "$out" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  start_display "$home"
  if [ "${1:-}" = --wm ]; then start_wm "$home" || { stop_display; exit 1; }; fi
  copy=$(private_copy "$exe" "$home")
  SMOKE_INNER=1 SMOKE_OUT=$out "$script" "$copy" "$@" || rc=$?
  stop_display
  exit $rc
}

# gallery_pictures GALLERY DIR: the face gallery program's pictures of the
# face in each of its states, in DIR, for the checks that compare the window
# with them.
gallery_pictures() {
  if ! QT_QPA_PLATFORM=offscreen "$1" "$2" >/dev/null 2>&1; then
    echo "the face gallery ($1) did not run: it gives the pictures looked for"
    return 1
  fi
}

# main_window PID: waits (a loaded machine may take a while) for the
# program's main window to show and sets wid to it.
main_window() {
  wid=
  for _ in $(seq 1 300); do
    wid=$(xdotool search --onlyvisible --pid "$1" --name '^Current Player' 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && return 0
    sleep 0.1
  done
  return 1
}
