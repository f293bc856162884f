#!/usr/bin/env bash
# Quick taps in the real window under Xvfb, bare or under openbox: press and
# release sent together (xdotool mousedown 1 mouseup 1), as a touchpad taps.
# Each tray button hides itself on its press and must show again on its
# release, and each tap does its work once: SPIN with too little credit,
# Insert Credit, four fast taps on Select Bet and on the ways button, SPIN;
# then Auto On/Off switched on and, during its first game, off. What the
# taps did is read back from the stored record. Screenshots go to $SMOKE_OUT.
#   tray_taps.sh EXE [--wm]
set -euo pipefail
exe=$1
mode=${2:-}

if [ -z "${SMOKE_INNER:-}" ]; then
  . "$(dirname "$0")/display.sh"
  run_inside_display "$0" "$@"
fi

out=$SMOKE_OUT
prefix=${mode:+wm-}
prefix=${prefix:-bare-}
ini=$XDG_CONFIG_HOME/velmora/velmora.ini
mkdir -p "$(dirname "$ini")"
# Ten cents of credit: SPIN is refused at first. Reel speed 4.
printf '[notice]\nfirststart=-1\nautoplay=-1\n\n[player1]\nbank=10\nreelspeed=4\nsoundonoff=0\n' >"$ini"

fail=0
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
check() { if [ "$2" = 0 ]; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi; }
die() { echo "FAILED: $1"; exit 1; }
wait_for() {
  local n=$1; shift
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

start() {
  "$exe" & pid=$!
  wid=
  wait_for 150 window || die "no main window"
  read -r wx wy < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} END {print x, y}')
  # Ready for the player once the tray is painted: the SPIN plate is red.
  wait_for 150 painted || die "the tray was not painted"
  sleep 0.5
}
painted() {
  local r
  r=$(convert "$(shot start)[6x6+$((wx + 400))+$((wy + 560))]" -scale 1x1! -format "%[fx:int(255*r)]" info:)
  [ "$r" -gt 120 ]
}
window() { wid=$(xdotool search --onlyvisible --pid "$pid" --name '^Current Player' | head -n1); [ -n "$wid" ]; }
stop() {
  kill -TERM "$pid"
  local rc=0
  wait "$pid" || rc=$?
  pid=
  [ $rc -eq 0 ] || die "exit status $rc after SIGTERM"
}
stored() { sed -n "/^\[player1\]/,/^\[/s/^$1=//p" "$ini"; }
dump() { echo "record:"; cat "$ini"; }

# Window pixels of the tray buttons' middles.
declare -A at=([credit]="104 548" [ways]="219 548" [bet]="334 548" [spin]="447 548"
  [auto]="671 548")
# A slot of 40 x 24 pixels round a button's middle, on the screen.
slot() { read -r x y <<<"${at[$1]}"; echo "40x24+$((wx + x - 20))+$((wy + y - 12))"; }
shot() { import -window root "$out/$prefix$1.png"; echo "$out/$prefix$1.png"; }
# Mean difference (0..1) of a slot between two screenshots.
differs() { compare -metric MAE "$1[$3]" "$2[$3]" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }
# The pointer off the tray, so that no tooltip covers it.
away() { xdotool mousemove --window "$wid" 400 150; sleep 0.3; }
tap() {
  read -r x y <<<"${at[$1]}"
  # (No --sync: where the pointer already is, it would wait for a move.)
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.15
  local n=${2:-1} args=()
  for ((k = 0; k < n; k++)); do args+=(mousedown 1 mouseup 1); done
  xdotool "${args[@]}"
}
# Waits up to $2 tenths of a second for button $1 to show as at rest.
shows() {
  local name=$1 n=${2:-20}
  for ((k = 0; k < n; k++)); do
    local d
    d=$(differs "$rest" "$(shot "$name-now")" "$(slot "$name")")
    awk "BEGIN { exit !($d < 0.03) }" && return 0
    sleep 0.1
  done
  echo "slot of $name differs from rest by $d"
  return 1
}

start
away
rest=$(shot rest)

# Too little credit: SPIN is refused and, before any game, only its own
# mouse-up shows it again.
tap spin
away
shows spin 20; check "SPIN shows after a refused tap" $?
tap credit
away
shows credit; check "Insert Credit shows after its tap" $?
tap bet 4
away
shows bet; check "Select Bet shows after four fast taps" $?
tap ways 4
away
shows ways; check "the ways button shows after four fast taps" $?
tap spin
away
sleep 6 # the game at reel speed 4, and the heartbeat after it
shows spin; check "SPIN shows after its game" $?
stop
check "one credit tap (amountinvested=$(stored amountinvested))" \
  "$([ "$(stored amountinvested)" = 5000 ] && echo 0 || echo 1)"
# Four taps each on bet and ways: bet 20 and 81 ways (factor 15), one game.
check "one game at stake 300 (games=$(stored games), wager=$(stored wager))" \
  "$([ "$(stored games)" = 1 ] && [ "$(stored wager)" = 300 ] && echo 0 || echo 1)"

# Auto On/Off: a tap switches it on and plays; a tap during that game
# switches it off after it. Reel speed 10: a game of about two seconds.
sed -i 's/^reelspeed=.*/reelspeed=10/' "$ini"
before=$(stored games)
start
away
tap auto
shows auto 10; check "Auto On/Off shows during its first game" $?
tap auto
away
sleep 8
shows auto; check "Auto On/Off shows after it is switched off" $?
stop
check "autoplay stopped after its first game (games $before, then $(stored games))" \
  "$([ "$(stored games)" = $((before + 1)) ] && echo 0 || echo 1)"
echo "screenshots: $out/$prefix*.png"
exit $fail
