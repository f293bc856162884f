#!/usr/bin/env bash
# Plays the real program with the Space key alone and checks that every Space
# between games starts one game: a Space is sent whenever the tray shows SPIN
# at rest (read from Xvfb's screen file, so the moment is not missed), the
# free games are ended by a click on TAKE WIN as a player would, and at the
# end the stored record must hold one game and one stake per Space. Reel speed
# 1 (the fastest), sound off, bet 1 at 243 ways.
# The pictures looked for come from the face gallery built beside the program
# (tools/velmora_face_gallery, or VELMORA_GALLERY); python3 runs the player.
# The folder of a failed run is kept and its path printed.
# Usage: tools/space_trial.sh build/release/velmora [spaces] [--wm]
set -euo pipefail
exe=$(readlink -f "$1")
spaces=${2:-200}
mode=${3:-}
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

. "$here/../tests/smoke/display.sh"
XDG_RUNTIME_DIR=$work gallery_pictures \
  "${VELMORA_GALLERY:-$(dirname "$exe")/tools/velmora_face_gallery}" "$work/face"
unset QT_QPA_PLATFORM
SMOKE_FBDIR=$work start_display "$work"
if [ "$mode" = --wm ]; then start_wm "$work" || { stop_display; exit 1; }; fi
pid=
finish() {
  local rc=$?
  [ -n "$pid" ] && { kill -9 "$pid" 2>/dev/null || true; }
  stop_display
  if [ $rc -ne 0 ]; then
    kept=$(mktemp -d "${TMPDIR:-/tmp}/space_trial.XXXXXX")
    cp -r "$work/home" "$work/out" "$kept/" 2>/dev/null || true
    echo "the run's folder is kept in $kept"
  fi
  rm -rf "$work"
}
trap finish EXIT
exe=$(private_copy "$exe" "$work")

home=$work/home
mkdir -p "$home/.config/velmora" "$home/run" "$work/out"
chmod 700 "$home/run"
ini=$home/.config/velmora/velmora.ini
printf '[notice]\nfirststart=-1\nautoplay=-1\n\n[player1]\nbank=100000\nreelspeed=1\nsoundonoff=0\nmachinepay=1\n' >"$ini"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
# The program's notes say when each game started (see machine_window.py).
QT_LOGGING_RULES=velmora.input=true "$exe" 2>"$home/err" &
pid=$!
main_window "$pid" || { echo "FAILED: no window"; cat "$home/err"; exit 1; }
# The keys go to the focused window: under a window manager it is the active
# one; bare, the window under the pointer, which the player keeps there.
[ "$mode" = --wm ] && xdotool windowactivate --sync "$wid"
began=$(date +%s)
rc=0
python3 -u "$here/space_trial.py" "$work/Xvfb_screen0" "$wid" "$work/face" "$spaces" "$work/out" \
  "$home/err" || rc=$?
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ $status -eq 0 ] || { echo "FAILED: exit status $status after SIGTERM"; exit 1; }
get() { sed -n "/^\[player1\]/,/^\[/s/^$1=//p" "$ini"; }
games=$(get games)
wager=$(get wager)
echo "${mode:-bare}: $spaces Spaces, the record holds $games games, wager $wager, $(($(date +%s) - began)) s"
[ $rc -eq 0 ] || exit 1
[ "$games" = "$spaces" ] || { echo "FAILED: $spaces Spaces between games, $games games"; exit 1; }
[ "$wager" = $((25 * spaces)) ] || { echo "FAILED: wager $wager for $spaces games"; exit 1; }
echo "ok"
