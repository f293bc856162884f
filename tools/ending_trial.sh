#!/usr/bin/env bash
# Ends the real program at random moments of a game, as a player or the
# desktop would (SIGTERM, the close box, EXIT), and checks that the stored
# record balances each time: bank - opening bank = inserted - wagered + won +
# pool prizes, with wager = 25 x games at bet 1 and 243 ways.
# A trial fails when the first click on SPIN starts no game (the program's
# own log never says so, or the record holds no game), when the record does not
# balance, or when the program does not end. A multiple of the stake won in a
# jackpot feature (10, 20 or 30 x 25 cents) is paid into the bank without a
# statistic, so the record alone cannot tell it from a fault: while the
# program runs, a sampler looks at the window for the feature (swinging bells
# on reels 1 to 3, or the jackpot board in its place), and a bank off by one
# of those multiples passes only when the feature was seen in that trial.
# The pictures looked for come from the face gallery built beside the program
# (tools/velmora_face_gallery, or VELMORA_GALLERY).
# The folder of every failed trial is kept and its path printed.
# Usage: tools/ending_trial.sh build/release/velmora [trials]
set -euo pipefail
exe=$(readlink -f "$1")
trials=${2:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

. "$(dirname "$0")/../tests/smoke/display.sh"
# The pictures the jackpot watcher looks for.
XDG_RUNTIME_DIR=$work gallery_pictures \
  "${VELMORA_GALLERY:-$(dirname "$exe")/tools/velmora_face_gallery}" "$work/face" || exit 1
watch=$(readlink -f "$(dirname "$0")/jackpot_watch.py")
"$watch" pictures "$work/face" "$work/pictures" || exit 1
export watch
unset QT_QPA_PLATFORM
export exe trials work
# The screen is also a file there, read by the jackpot watcher.
SMOKE_FBDIR=$work start_display "$work"
start_wm "$work" || exit 1
# The folders of failed trials outlive the run.
kept=$(mktemp -d "${TMPDIR:-/tmp}/ending_trial.XXXXXX")
trap 'stop_display; rm -rf "$work"; rmdir "$kept" 2>/dev/null || echo "failed trials kept in $kept"' EXIT
exe=$(private_copy "$exe" "$work")
export kept
bash -c '
  set -uo pipefail
  exe=$0
  fails=0
  # The credit boxes (PANELBANK and Lblcredit) in the window: they change as
  # soon as a game books its stake.
  credit() { import -window "$1" -crop 200x24+40+482 +repage rgb:- 2>/dev/null | md5sum; }
  keep() { cp -r "$home" "$kept/trial$n"; echo "  kept in $kept/trial$n"; }
  for n in $(seq 1 "$trials"); do
    home=$work/$n; mkdir -p "$home/.config/velmora" "$home/run"; chmod 700 "$home/run"
    ini=$home/.config/velmora/velmora.ini
    printf "[notice]\nfirststart=-1\n\n[player1]\nbank=100000\nreelspeed=10\nsoundonoff=-1\nmachinepay=1\n" > "$ini"
    # The program notes when its games start (velmora.input), in "err".
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run \
      QT_LOGGING_RULES=velmora.input=true "$exe" 2>"$home/err" & pid=$!
    wid=
    # A loaded machine may take a while to show the window.
    for i in $(seq 1 300); do
      wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n1 || true)
      [ -n "$wid" ] && break; sleep 0.1
    done
    if [ -z "$wid" ]; then
      kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null; rc=$?
      echo "trial $n: no window (exit status $rc)"; cat "$home/err"
      fails=$((fails+1)); continue
    fi
    # At rest once the window stays in its place and the credit boxes hold
    # still (the start-up places the window and fills the boxes after it
    # first shows).
    look() { xdotool getwindowgeometry "$wid" 2>/dev/null | tr -d "\n"; credit "$wid"; }
    before=$(look); same=0
    for i in $(seq 1 600); do
      sleep 0.1; now=$(look)
      if [ "$now" = "$before" ]; then same=$((same+1)); [ $same -ge 3 ] && break; else same=0; fi
      before=$now
    done
    # The watcher reads the window from the screen file at the place of the
    # window, from now until the program has ended.
    place=$(xwininfo -id "$wid" | awk "/Absolute upper-left [XY]/ { printf \"%s \", \$NF }")
    # shellcheck disable=SC2086
    "$watch" "$work/Xvfb_screen0" "$work/pictures" $place $pid "$home/jackpot-seen.ppm" \
      "$home/watching" & watcher=$!
    # An interpreter can take seconds to start on a loaded machine; the game
    # must not start before the watcher looks, however long that takes.
    while [ ! -e "$home/watching" ] && kill -0 $watcher 2>/dev/null; do sleep 0.05; done
    before=$(credit "$wid")
    at=$(xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n "s/ *Position: //p")
    xdotool mousemove --window "$wid" 447 548 click 1
    # The click must start a game: the program says so once the press has
    # reached it (a loaded machine may take a while; lost is lost only after
    # two minutes).
    started=
    for i in $(seq 1 2400); do
      grep -q "^velmora.input: game 1 starts" "$home/err" && { started=1; break; }
      kill -0 $pid 2>/dev/null || break
      sleep 0.05
    done
    if [ -z "$started" ]; then
      import -window root "$home/lost-click.png" 2>/dev/null || true
      { xdotool getwindowgeometry "$wid"; xdotool getmouselocation; } > "$home/lost-click.txt" 2>&1
      now=$(xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n "s/ *Position: //p")
      kill -TERM $pid 2>/dev/null; for i in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
      kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null; wait $watcher
      moved=; [ "$now" = "$at" ] || moved="; the window moved from $at to $now after the click"
      echo "trial $n: FAILED (the first click on SPIN started no game$moved)"; keep
      fails=$((fails+1)); continue
    fi
    delay=$(awk -v s=$RANDOM "BEGIN { srand(s); printf \"%.2f\", rand() * 3.5 }")
    sleep "$delay"
    import -window root "$home/at-ending.png" 2>/dev/null || true
    case $((n % 3)) in
      0) how=SIGTERM; kill -TERM $pid ;;
      1) how="close box"; xdotool windowactivate --sync "$wid" 2>/dev/null; xdotool key --window "$wid" alt+F4 ;;
      2) how=EXIT
         # The menu opens under the pointer; a click on EXIT before it is
         # open misses, as it would for a player, who tries again.
         for try in 1 2 3 4 5 6 7 8; do
           kill -0 $pid 2>/dev/null || break
           xdotool mousemove --window "$wid" 731 486; sleep 0.2
           xdotool mousemove --window "$wid" 733 488; sleep 0.2
           xdotool mousemove --window "$wid" 743 437 click 1; sleep 1
         done
         # No menu during free games: the close box then.
         if kill -0 $pid 2>/dev/null; then
           how="EXIT (no menu in free games), then the close box"
           xdotool windowactivate --sync "$wid" 2>/dev/null; xdotool key --window "$wid" alt+F4
         fi ;;
    esac
    # The game under way finishes before the program ends: on a loaded
    # machine that may take a while.
    for i in $(seq 1 3000); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
      echo "trial $n ($how after ${delay}s): FAILED (still running after 300 s)"; kill -9 $pid; wait $watcher; keep
      fails=$((fails+1)); continue
    fi
    wait $pid 2>/dev/null; wait $watcher
    get() { sed -n "s/^$1=//p" "$ini" | head -n1; }
    bank=$(get bank); inv=$(get amountinvested); wager=$(get wager); total=$(get total)
    games=$(get games); jb=$(get jackpotbank)
    d=$(( ${bank:-0} - 100000 - (${inv:-0} - ${wager:-0} + ${total:-0}) - ${jb:-0} ))
    verdict="FAILED (bank off by $d)"
    case $d in
      0) verdict=ok ;;
      $((10 * 25))|$((20 * 25))|$((30 * 25)))
        if [ -e "$home/jackpot-seen.ppm" ]; then verdict="ok (a jackpot multiple of $d; the feature seen, jackpot-seen.ppm)"
        else verdict="FAILED (bank off by $d and no jackpot feature seen in the window; see at-ending.png)"; fi ;;
    esac
    [ "${games:-0}" -ge 1 ] || verdict="FAILED (the record holds no game: the first click was lost)"
    [ "${wager:-0}" -eq $(( 25 * ${games:-0} )) ] || verdict="FAILED (wager ${wager:-0} for ${games:-0} games)"
    echo "trial $n: $how after ${delay}s: bank ${bank:-?} wager ${wager:-0} total ${total:-0} games ${games:-0}: $verdict"
    case $verdict in ok*) ;; *) fails=$((fails+1)); keep ;; esac
  done
  echo "$fails of $trials trials failed"
  [ $fails -eq 0 ]
' "$exe"
