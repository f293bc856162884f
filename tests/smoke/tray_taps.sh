#!/usr/bin/env bash
# Quick taps in the real window under Xvfb, bare or under openbox: press and
# release sent together (xdotool mousedown 1 mouseup 1), as a touchpad taps.
# Each tray button hides itself on its press and must show again on its
# release, and each tap does its work once: SPIN with too little credit,
# Insert Credit, four fast taps on Select Bet and on the ways button, SPIN;
# then Auto On/Off switched on and, during its first game, off. What the
# taps did is read back from the stored record and held against the presses
# the window received: under load a window manager's focus grab can keep a
# tap of a fast burst from the window, which bare must never happen. Nothing
# is assumed about when a tap lands: the program's own log says in which game
# each press arrived and ran, and when each game started and ended.
# Screenshots go to $SMOKE_OUT.
#   tray_taps.sh EXE [--wm]
set -Eeuo pipefail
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
# A command that fails ends the script: say which, and whether the program
# still runs (a tap on a window that is gone fails in xdotool).
gone() {
  [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && { wait "$pid"; echo "(the program ended, status $?)"; }
  return 0
}
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND"; gone' ERR
# check WHAT COMMAND...: runs the command and says whether it held.
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
die() { echo "FAILED: $1"; exit 1; }
wait_for() {
  local n=$1; shift
  for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
# until SECONDS COMMAND...: waits for the command to succeed while the
# program runs; a loaded machine may take long, so the limit is generous.
until_done() {
  local end=$((SECONDS + $1)); shift
  while ((SECONDS < end)); do
    "$@" >/dev/null 2>&1 && return 0
    [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && { "$@" >/dev/null 2>&1; return; }
    sleep 0.1
  done
  return 1
}

# Qt says which presses the X server gave the window: a window manager's
# focus grab may keep some of a fast burst from it (see got). The program
# says what each press did, in which game, and when games start and end.
inputs=$out/${prefix}input.log
start() {
  : >"$inputs"
  QT_LOGGING_RULES="qt.qpa.input.events=true;velmora.input=true" "$exe" 2>"$inputs" & pid=$!
  wid=
  until_done 120 window || die "no main window"
  read -r wx wy < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} END {print x, y}')
  # Ready for the player once the tray is painted: the SPIN plate is red.
  until_done 120 painted || die "the tray was not painted"
}
# The program's own notes (see velmora.input).
notes() { sed -n 's/^velmora\.input: //p' "$inputs"; }
noted() { notes | grep -qE "$1"; }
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
# A game that won a feature (free games, the jackpot ball) hides the whole
# tray until the feature ends: the tray's left edge then differs from rest.
feature() {
  local d
  d=$(differs "$rest" "$(shot feature)" "10x10+$((wx + 5))+$((wy + 543))")
  awk "BEGIN { exit !($d > 0.1) }"
}
# check_shown WHAT BUTTON [TENTHS]: the button shows, unless a feature hides the tray.
check_shown() {
  if feature; then echo "note: a feature runs, so $2 is hidden: not checked ($1)"; return; fi
  check "$1" shows "$2" ${3:+"$3"}
}
# The pointer off the tray, so that no tooltip covers it.
away() { xdotool mousemove --window "$wid" 400 150; sleep 0.3; }
# Presses the window has received since it started.
presses() { grep -c 'XI2 mouse press' "$inputs" || true; }
arrived() { [ "$(presses)" -ge "$want" ]; }
settled() { local a; a=$(presses); sleep 0.5; [ "$a" = "$(presses)" ]; }
# tap BUTTON [N]: N taps; got[BUTTON] is how many of them reached the window.
declare -A got
tap() {
  local before want
  before=$(presses)
  read -r x y <<<"${at[$1]}"
  # (No --sync: where the pointer already is, it would wait for a move.)
  xdotool mousemove --window "$wid" "$x" "$y"
  sleep 0.15
  local n=${2:-1} args=()
  for ((k = 0; k < n; k++)); do args+=(mousedown 1 mouseup 1); done
  want=$((before + n))
  xdotool "${args[@]}"
  # All of them: bare, however long the machine takes; under a window
  # manager, as many as come while it lets them by.
  if [ -z "$mode" ]; then
    until_done 120 arrived || true
  else
    until_done 20 arrived || until_done 20 settled || true
  fi
  got[$1]=$(($(presses) - before))
  if [ "${got[$1]}" != "$n" ]; then
    # Bare, nothing stands between the taps and the window.
    if [ -z "$mode" ]; then check "all $n taps on $1 reached the window" false; fi
    echo "note: ${got[$1]} of $n taps on $1 reached the window"
  fi
}
# Waits (up to $2 tenths of a second of polling) for button $1 to show as at
# rest.
shows() {
  local name=$1 n=${2:-300}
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
check "SPIN shows after a refused tap" shows spin
tap credit
away
check "Insert Credit shows after its tap" shows credit
tap bet 4
away
check "Select Bet shows after four fast taps" shows bet
tap ways 4
away
check "the ways button shows after four fast taps" shows ways
tap spin
away
# The game at reel speed 4, then the heartbeat shows the tray again.
if [ "${got[spin]}" -gt 0 ]; then
  until_done 120 noted "^game 1 ends" || check "the game started by SPIN ended" false
fi
check_shown "SPIN shows after its game" spin
stop
# Each tap the window received did its work once: from bet 1 and 243 ways
# (factor 25), four taps give bet 20 and 81 ways (factor 15), a stake of 300.
bets=(1 2 5 10 20) factors=(25 1 3 7 15)
stake=$((bets[got[bet] % 5] * factors[got[ways] % 5]))
check "one credit per tap (${got[credit]}: amountinvested=$(stored amountinvested))" \
  [ "$(stored amountinvested)" = $((5000 * got[credit])) ]
check "one game at stake $stake (games=$(stored games), wager=$(stored wager))" \
  [ "$(stored games)/$(stored wager)" = "${got[spin]}/$((stake * got[spin]))" ]

# Auto On/Off: a tap switches it on and plays; a tap during a game of the run
# switches it off after that game. Reel speed 10: a game of about two
# seconds. Which game the second tap lands in is the machine's business: the
# program's log says where it arrived and ran.
sed -i 's/^reelspeed=.*/reelspeed=10/' "$ini"
before=$(stored games)
start
away
tap auto
check "Auto On/Off shows again after its tap" shows auto
on=${got[auto]}
tap auto
away
# arrival|run LINE: the second press's note of its arrival, or of its run.
press_note() { notes | grep -E "^MouseDown autoplayon ($1)" | sed -n 2p; }
ran() { [ -n "$(press_note '[a-z]+, runs|held, runs')" ]; }
if [ "$on/${got[auto]}" = 1/1 ]; then
  until_done 120 ran || check "the second Auto On/Off press ran" false
  arrival=$(press_note 'arrives')
  run=$(press_note '[a-z]+, runs|held, runs')
  arrived_in=${arrival##* }
  ran_after=${run##* }
  echo "note: the off press: \"$arrival\"; \"$run\""
  # A press arriving during game N runs after it; one arriving inside the
  # switch-on, before its first game, runs after that game.
  after_its_game() { [ "$ran_after" = "$arrived_in" ] || [ "$arrived_in/$ran_after" = 0/1 ]; }
  check "the off press ran after the game it arrived in ($arrived_in, ran after $ran_after)" \
    after_its_game
  until_done 120 noted "^game $ran_after ends" || true
fi
check_shown "Auto On/Off shows after it is switched off" auto
stop
if [ "$on/${got[auto]}" = 1/1 ]; then
  check "autoplay stopped after the game the off press ran after (games $before, then $(stored games); $ran_after played)" \
    [ "$(stored games)" = $((before + ran_after)) ]
  no_later_game() { ! noted "^game $((ran_after + 1)) starts"; }
  check "no game started after the off press ran" no_later_game
fi
echo "screenshots: $out/$prefix*.png"
exit $fail
