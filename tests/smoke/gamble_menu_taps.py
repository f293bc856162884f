#!/usr/bin/env python3
"""Quick taps on the menu plate and on GAMBLE in the real window.

  gamble_menu_taps.py FRAMEBUFFER WINDOW GALLERY OUT [LOG]

The menu plate opens the menu under the pointer and closes it on a mouse-up
pressed on it: one tap closes it, it stays closed (the release's hover is not
a move), the plate shows as at rest and opens the menu again on the next
move; four fast taps leave it the same.

GAMBLE is offered after a won game (games are started with Space until one
wins). A tap opens the panel once: the win leaves the credit, the button
shows again, dimmed, at the heartbeat's next tick, and TAKE WIN pays back
exactly what left (the credit boxes as before the tap). Two fast taps open it
once just the same, and a tap on the dimmed button opens nothing.

Prints one line per check; writes the number of games played and of jackpot
features seen to OUT/games.
Exits 1 when a check failed.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from machine_window import ANSWER, Stuck, Window, between_games, far, space_game, until  # noqa: E402,E501

# A control that would wrongly answer does so within milliseconds; this long
# an absence shows it does not.
STAYS = 1.0
# The most games played to meet a win: a game at bet 1 wins about one time
# in three, so forty in a row without one do not happen.
GAMES_FOR_A_WIN = 40


class Checks:
    def __init__(self, window, out):
        self.window, self.out, self.failed, self.games, self.jackpots = window, out, 0, 0, 0

    def check(self, what, ok):
        print(("ok: " if ok else "FAILED: ") + what, flush=True)
        if not ok:
            self.failed += 1
            name = "failed-%d.ppm" % self.failed
            self.window.save(os.path.join(self.out, name))
            print("  the window is in %s" % name, flush=True)
        return ok

    def shot(self, name):
        self.window.save(os.path.join(self.out, name + ".ppm"))

    def play_to_a_win(self):
        """Space until GAMBLE is offered between games."""
        w = self.window
        for _ in range(GAMES_FOR_A_WIN):
            if not space_game(w):
                return self.check("a Space between games starts a game", False)
            self.games += 1
            self.jackpots += "jackpot" in between_games(w)
            if until(lambda: w.shows("gamble offered"), 0.5):
                return True
        return self.check("a win in %d games" % GAMES_FOR_A_WIN, False)


def menu_plate(c):
    w = c.window
    w.move("menuplate")
    c.check("the pointer on the menu plate opens the menu", until(lambda: w.shows("menu"), ANSWER))
    c.shot("menu-open")
    w.tap("menuplate")
    c.check("a tap on the menu plate closes the menu",
            until(lambda: not w.shows("menu"), ANSWER))
    c.check("the menu stays closed after the tap", not until(lambda: w.shows("menu"), STAYS))
    c.check("the menu plate shows as at rest after the tap", w.shows("menu plate"))
    c.shot("menu-tapped")
    w.move("away")
    w.move("menuplate")
    c.check("the plate opens the menu again after its tap", until(lambda: w.shows("menu"), ANSWER))
    w.tap("menuplate", 4)
    c.check("four fast taps on the menu plate close the menu",
            until(lambda: not w.shows("menu"), ANSWER))
    c.check("the menu stays closed after four taps", not until(lambda: w.shows("menu"), STAYS))
    c.check("the menu plate shows as at rest after four taps", w.shows("menu plate"))
    w.move("away")


def gamble(c, taps):
    """Opens the gamble on a win with taps on GAMBLE, collects at once."""
    w = c.window
    if not c.play_to_a_win():
        return
    credit = steady(w, "credit")
    w.tap("gamble", taps)
    w.move("away")
    said = "one tap" if taps == 1 else "%d fast taps" % taps
    c.check("%s on GAMBLE opens the gamble panel" % said,
            until(lambda: w.shows("gamble panel"), ANSWER))
    c.check("the win leaves the credit", until(lambda: w.box("credit") != credit, ANSWER))
    c.check("GAMBLE shows again, dimmed, after %s" % said,
            until(lambda: w.shows("gamble dimmed"), ANSWER))
    c.check("the panel stays open", not until(lambda: not w.shows("gamble panel"), STAYS))
    c.shot("gamble-open-%d" % taps)
    w.tap("collect")
    w.move("away")
    c.check("TAKE WIN closes the panel", until(lambda: not w.shows("gamble panel"), ANSWER))
    # The win was taken once and paid back once: the credit as before.
    c.check("the credit is back as before the gamble (taken once)",
            until(lambda: far(w.box("credit"), credit) == 0, ANSWER))
    c.check("GAMBLE shows dimmed after the collect", w.shows("gamble dimmed"))
    c.shot("gamble-collected-%d" % taps)


def steady(w, box):
    """The look of a box once it has held still for a few tenths of a second
    (the credit shows the win at the roll-up's end)."""
    last, since = w.box(box), time.monotonic()
    while time.monotonic() - since < 0.3:
        time.sleep(0.02)
        now = w.box(box)
        if now != last:
            last, since = now, time.monotonic()
    return last


def dimmed_gamble(c):
    w = c.window
    c.check("GAMBLE is dimmed with no win offered", w.shows("gamble dimmed"))
    w.tap("gamble")
    w.move("away")
    c.check("a tap on the dimmed GAMBLE opens nothing",
            not until(lambda: w.shows("gamble panel"), STAYS))
    c.check("GAMBLE shows dimmed after that tap", until(lambda: w.shows("gamble dimmed"), ANSWER))


def main():
    framebuffer, wid, gallery, out = sys.argv[1:5]
    window = Window(framebuffer, wid, gallery, sys.argv[5] if len(sys.argv) > 5 else None)
    c = Checks(window, out)
    window.move("away")
    if not c.check("SPIN shows at rest after the start",
                   until(lambda: window.shows("spin"), ANSWER)):
        return 1
    try:
        menu_plate(c)
        dimmed_gamble(c)
        gamble(c, 1)
        gamble(c, 2)
    except Stuck as e:
        c.check(str(e), False)
    with open(os.path.join(out, "games"), "w") as f:
        f.write("%d %d\n" % (c.games, c.jackpots))
    return 1 if c.failed else 0


if __name__ == "__main__":
    sys.exit(main())
