#!/usr/bin/env python3
"""Plays the machine with the Space key alone, as space_trial.sh asks.

Sends a Space whenever the machine is between games (the tray shows SPIN at
rest), at once or a moment later, and waits for that Space's game to start
(SPIN hides). What a game can stop at is answered as a player would: the
free games run by themselves and end on TAKE WIN, which is clicked; the
jackpot feature shows the tray again by itself. A Space that starts no game
is lost: the window is saved and the trial goes on.

  space_trial.py FRAMEBUFFER WINDOW GALLERY SPACES OUT [LOG]

With the program's log (LOG), a Space's game is known to have started from
the program's own note; without it, from SPIN hiding.

Prints one line per event worth noting and a summary; exits 1 when a Space
was lost or the machine stopped answering.
"""
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "smoke"))
from machine_window import ANSWER, Stuck, Window, between_games, space_game, until  # noqa: E402


def main():
    framebuffer, wid, gallery, spaces, out = sys.argv[1:6]
    spaces = int(spaces)
    window = Window(framebuffer, wid, gallery, sys.argv[6] if len(sys.argv) > 6 else None)
    window.move("away")
    if not until(lambda: window.shows("spin"), ANSWER):
        print("SPIN never showed at rest")
        return 1
    lost = 0
    features = {"free games": 0, "jackpot": 0}
    longest = 0.0
    in_features = 0.0
    started_at = time.monotonic()
    for n in range(1, spaces + 1):
        # Right at the moment SPIN shows (the heartbeat's own tick) or a
        # little later (a presentation tick, the roll-up).
        if random.random() < 0.5:
            time.sleep(random.uniform(0, 0.3))
        if not space_game(window):
            lost += 1
            window.save(os.path.join(out, "lost-space-%d.ppm" % n))
            print("space %d: LOST (no game started in %d s; lost-space-%d.ppm)" % (n, ANSWER, n))
            continue
        began = time.monotonic()
        try:
            met = between_games(window)
        except Stuck as e:
            window.save(os.path.join(out, "stuck-%d.ppm" % n))
            print("space %d: %s (stuck-%d.ppm)" % (n, e, n))
            return 1
        spent = time.monotonic() - began
        longest = max(longest, spent)
        for kind in met:
            features[kind] += 1
        if met:
            in_features += spent
            print("space %d: %s, %.1f s until SPIN showed"
                  % (n, " and ".join(sorted(met)), spent))
        if n % 50 == 0:
            print("%d Spaces sent, %.0f s" % (n, time.monotonic() - started_at))
    spent = time.monotonic() - started_at
    print("spaces %d lost %d: free games %d (TAKE WIN clicked), jackpot features %d; time %.0f s,"
          " of which %.0f s in features; the longest wait for the tray %.0f s"
          % (spaces, lost, features["free games"], features["jackpot"], spent, in_features,
             longest))
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
