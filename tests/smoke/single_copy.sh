#!/usr/bin/env bash
# Two copies of the real program started together under Xvfb: one window;
# the other start leaves at once without touching the record or the tune
# file, and a later start brings the running copy's window forward. Only the
# running copy stores the record at its end. A copy killed with SIGKILL does
# not block the next start.
set -euo pipefail
exe=$1
home=$(mktemp -d)
xvfb=
cleanup() {
  for p in $(jobs -p); do [ "$p" = "$xvfb" ] || kill -9 "$p" 2>/dev/null || true; done
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
  rm -rf "$home"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  [ ! -s "$home/log" ] || { echo "program output:"; tail -n 20 "$home/log"; }
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb ended:"; tail -n 20 "$home/xvfb.log"; }
  exit 1
}

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
ini=$XDG_CONFIG_HOME/velmora/velmora.ini
mkdir -p "$(dirname "$ini")"
printf '[notice]\nfirststart=-1\n\n[player1]\nbank=1234\ncurrentplayer=Tess\n' > "$ini"
# A folder of its own for the program, so the tune file beside it is not
# shared with other tests' copies running at the same time.
mkdir "$home/bin"
ln "$exe" "$home/bin/velmora" 2>/dev/null || cp "$exe" "$home/bin/velmora"
exe=$home/bin/velmora
exec 4>>"$home/log"
tune=$home/bin/rididir.midi
lock=$XDG_CONFIG_HOME/velmora/velmora.lock

# Xvfb picks a free display itself and says which: no race with other tests.
# No reset when the last client leaves: a start at that moment would fail.
unset QT_QPA_PLATFORM
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$home/display" 2>"$home/xvfb.log" &
xvfb=$!
# Waits up to $1 seconds for a command to succeed.
within() {
  local end=$((SECONDS + $1)); shift
  until "$@"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.05; done
}
within 20 test -s "$home/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$home/display")
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1 || true; }
has_window() { [ -n "$(window "$1")" ]; }
# Start-up has read the record, so the tune file is written: the title
# shows the stored name.
started() {
  local w; w=$(window "$1")
  [ -n "$w" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Current Player       Tess" ]
}
# Ended (a zombie not yet waited for counts as ended).
ended() { local s; s=$(ps -o stat= -p "$1" 2>/dev/null || true); [ -z "$s" ] || [[ $s == Z* ]]; }
either_ended() { ended "$1" || ended "$2"; }
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -cvx "$((root))" || true; }
# Window $1 is above window $2.
above() {
  xwininfo -root -children | awk -v a="$(printf '0x%x' "$1")" -v b="$(printf '0x%x' "$2")" \
    '$1 == a { print "a"; exit } $1 == b { print "b"; exit }' | grep -qx a
}
# A start that must leave at once, quietly, with nothing touched.
second_start() {
  local record tunefile p rc=0
  record=$(md5sum < "$ini")
  tunefile=$(stat -c '%i %y' "$tune")
  "$exe" 2>&4 & p=$!
  within 20 ended "$p" || fail "$1: the second copy is still running"
  wait "$p" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: the second copy ended with $rc"
  [ "$(md5sum < "$ini")" = "$record" ] || fail "$1: the second copy changed the record"
  [ -e "$tune" ] || fail "$1: the tune file is gone while the first copy runs"
  [ "$(stat -c '%i %y' "$tune")" = "$tunefile" ] || fail "$1: the second copy wrote the tune file"
}
# A later start while window $2 runs: it leaves, and the window comes
# forward, above another window put over it. (With no window manager the
# focus cannot be taken back from a later focus change: the Qt test checks
# that the window is activated.)
later_start() {
  local cover cwid
  xmessage -title velmora-cover -geometry 400x300+20+20 cover 2>/dev/null & cover=$!
  cwid=
  within 10 eval 'cwid=$(xdotool search --onlyvisible --name "^velmora-cover$" | head -n1); [ -n "$cwid" ]' ||
    fail "$1: no covering window"
  within 10 above "$cwid" "$2" || fail "$1: the cover is not over the window"
  second_start "$1"
  within 10 above "$2" "$cwid" || fail "$1: the running window was not raised"
  kill "$cover"; wait "$cover" 2>/dev/null || true
  [ "$(visible_windows)" -eq 1 ] || fail "$1: $(visible_windows) windows"
}

# Two copies started together.
"$exe" 2>&4 & a=$!
"$exe" 2>&4 & b=$!
within 30 either_ended "$a" "$b" || fail "both copies still run"
if ended "$a"; then first=$b; second=$a; else first=$a; second=$b; fi
rc=0; wait "$second" || rc=$?
[ "$rc" -eq 0 ] || fail "the copy that left ended with $rc"
within 30 started "$first" || fail "no window"
wid=$(window "$first")
[ -e "$tune" ] || fail "no tune file while the first copy runs"
grep -qx "bank=1234" "$ini" && ! grep -q "amountinvested" "$ini" ||
  fail "the record was stored before the end: $(cat "$ini")"
[ "$(visible_windows)" -eq 1 ] || fail "$(visible_windows) windows on the screen"
echo "ok: two copies started together left one window"

later_start "a later start" "$wid"
echo "ok: a later start left at once and brought the window forward"

# Only the running copy stores the record, at its end.
kill -TERM "$first"
rc=0; wait "$first" || rc=$?
[ "$rc" -eq 0 ] || fail "the first copy ended with $rc"
grep -qx "bank=1234" "$ini" && grep -qx "amountinvested=0" "$ini" &&
  grep -qx "currentplayer=Tess" "$ini" || fail "record at the end: $(cat "$ini")"
[ "$(grep -c '^\[player1\]' "$ini")" -eq 1 ] || fail "record at the end: $(cat "$ini")"
[ ! -e "$tune" ] || fail "the tune file is left after the end"
[ ! -e "$lock" ] || fail "the lock is left after the end"
echo "ok: one record stored at the end, tune file and lock gone"

# A copy killed with SIGKILL leaves its lock behind; the next start runs.
"$exe" 2>&4 & k=$!
within 30 has_window "$k" || fail "no window after a clean end ($(ps -o stat= -p "$k" || echo gone))"
kill -KILL "$k"; wait "$k" 2>/dev/null || true
[ -e "$lock" ] || fail "the killed copy left no lock behind"
"$exe" 2>&4 & n=$!
within 30 started "$n" || fail "the lock of a killed copy blocked the next start"
[ "$(visible_windows)" -eq 1 ] || fail "$(visible_windows) windows after the killed copy"
later_start "after a killed copy" "$(window "$n")"
kill -TERM "$n"; wait "$n" || fail "the copy after the killed one did not end cleanly"
echo "ok: the lock of a killed copy did not block the next start"
