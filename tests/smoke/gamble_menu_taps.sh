#!/usr/bin/env bash
# Quick taps (press and release sent together, as a touchpad taps) on the
# menu plate and on GAMBLE in the real window under Xvfb, bare or under
# openbox: each does its work once and the control shows again where it
# should (gamble_menu_taps.py says what is checked). The window is read from
# Xvfb's screen file and compared with the face gallery's pictures
# (SMOKE_GALLERY names the gallery program). The stored record must then hold
# the games played and balance. Screenshots (of each state and of failed
# checks, as PPM pictures) go to $SMOKE_OUT.
#   SMOKE_GALLERY=.../velmora_face_gallery gamble_menu_taps.sh EXE [--wm]
set -euo pipefail
exe=$1
mode=${2:-}
here=$(dirname "$(readlink -f "$0")")

if [ -z "${SMOKE_INNER:-}" ]; then
  . "$here/display.sh"
  SMOKE_FBDIR=$(mktemp -d)
  export SMOKE_FBDIR
  run_inside_display "$0" "$@"
fi

out=$SMOKE_OUT
trap 'rm -rf "$SMOKE_FBDIR"' EXIT
. "$here/display.sh"
gallery_pictures "$SMOKE_GALLERY" "$SMOKE_FBDIR/face"
ini=$XDG_CONFIG_HOME/velmora/velmora.ini
mkdir -p "$(dirname "$ini")"
# Reel speed 1, the fastest; the win shows at once (no roll-up), so the
# credit boxes hold still between games.
printf '[notice]\nfirststart=-1\nautoplay=-1\n\n[player1]\nbank=100000\nreelspeed=1\nsoundonoff=0\nwinroll=0\n' >"$ini"

# The program's notes say when each game started (see machine_window.py).
QT_LOGGING_RULES=velmora.input=true "$exe" 2>"$out/program.log" &
pid=$!
trap 'kill -9 $pid 2>/dev/null || true; rm -rf "$SMOKE_FBDIR"' EXIT
main_window "$pid" || { echo "FAILED: no main window"; exit 1; }
# Keys go to the active window under a window manager, else to the one under
# the pointer, which stays on the window.
[ "$mode" = --wm ] && xdotool windowactivate --sync "$wid"
fail=0
python3 -u "$here/gamble_menu_taps.py" "$SMOKE_FBDIR/Xvfb_screen0" "$wid" "$SMOKE_FBDIR/face" \
  "$out" "$out/program.log" || fail=1
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
[ $rc -eq 0 ] || { echo "FAILED: exit status $rc after SIGTERM"; exit 1; }
get() { sed -n "/^\[player1\]/,/^\[/s/^$1=//p" "$ini"; }
read -r played jackpots <"$out/games" || { played="?"; jackpots=0; }
games=$(get games) bank=$(get bank) inv=$(get amountinvested) wager=$(get wager) total=$(get total)
jb=$(get jackpotbank)
if [ "$games" = "$played" ] && [ "${wager:-0}" = $((25 * ${games:-0})) ]; then
  echo "ok: the record holds the $played games played"
else
  echo "FAILED: $played games played, the record holds ${games:-none} (wager ${wager:-0})"
  fail=1
fi
# A gamble opened twice and collected once would leave the bank short by the
# win. A jackpot feature's multiple of the stake (10, 20 or 30 x 25) is paid
# without a statistic: the bank may be that much above when the board showed.
d=$((${bank:-0} - 100000 - (${inv:-0} - ${wager:-0} + ${total:-0}) - ${jb:-0}))
if [ $d -eq 0 ] || { [ $d -gt 0 ] && [ $((d % 250)) -eq 0 ] && [ $d -le $((750 * jackpots)) ]; }; then
  echo "ok: the record balances (bank $bank; $jackpots jackpot features, paid $d beside the record)"
else
  echo "FAILED: the bank is off by $d ($jackpots jackpot features seen)"
  cat "$ini"
  fail=1
fi
echo "screenshots: $out"
exit $fail
