"""Looks at the machine's window and plays it, for the real-window checks.

The screen is read straight from Xvfb's frame buffer file (Xvfb -fbdir), so a
look costs no X round trip and no process start: a loaded machine still
looks a hundred times a second, and a state that lasts a few tenths of a
second (SPIN hidden while the reels turn at the fastest speed) is not missed.
What a control looks like comes from the face gallery's pictures of the
program's own states, so the checks follow the art.

Input goes through xdotool (XTest): keys to the focused window, the pointer
and its buttons as a player's.

What the program did is read from its own log where it writes one (run with
QT_LOGGING_RULES="velmora.input=true", its error output in a file): which
game each input arrived in and when each game started and ended. The checks
decide from that and from the screen, never from how long a step took.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from jackpot_watch import TILES, Screen, far, read_ppm  # noqa: E402

# Window places (the design's twips / 15) of what the checks look at, as
# x, y, width, height round the middle of each control.
BOXES = {
    "spin": (427, 536, 40, 24),
    "gamble": (529, 536, 40, 24),
    "takewin": (545, 538, 130, 18),
    "menuplate": (700, 476, 28, 20),  # left of the pointer on its middle
    "menu": (696, 305, 80, 24),  # the about button on the open menu
    "collect": (325, 254, 80, 20),  # TAKE WIN on the open gamble panel
    "credit": (45, 485, 150, 22),  # the credit boxes
}
# Middles of what is pressed.
PLACES = {
    "spin": (447, 548),
    "gamble": (549, 548),
    "takewin": (611, 547),
    "menuplate": (731, 486),
    "collect": (365, 264),
    "away": (670, 150),  # over reel 5: no control, no panel, no menu
}
# Mean difference of a byte from a known look: the X server shows the
# gallery's picture to the byte (0); another state of the same place
# (hidden, dimmed, another picture) differs by 50 or more, the pointer
# resting on a box by about 8.
NEAR = 10


class Picture:
    """One of the gallery's pictures of the whole face."""

    def __init__(self, path):
        self.width, self.rgb = read_ppm(path)

    def sig(self, box):
        x0, y0, w, h = box
        out = bytearray()
        for y in range(y0, y0 + h):
            row = (y * self.width + x0) * 3
            out += self.rgb[row:row + 3 * w]
        return bytes(out)


class Window:
    """The machine's main window on the Xvfb screen."""

    def __init__(self, framebuffer, wid, gallery, log=None):
        self.wid = wid
        self.log = log
        info = subprocess.run(["xwininfo", "-id", wid], check=True, capture_output=True,
                              text=True).stdout
        place = {line.split(":")[0].strip(): int(line.split(":")[1])
                 for line in info.splitlines() if "Absolute upper-left" in line}
        self.x = place["Absolute upper-left X"]
        self.y = place["Absolute upper-left Y"]
        self.screen = Screen(framebuffer)
        pictures = {name: Picture(os.path.join(gallery, name + ".png"))
                    for name in ("rest", "gamble", "freegames", "menu", "jackpot-run")}
        # name: (box, look) of each state the checks tell apart.
        self.looks = {
            "spin": ("spin", pictures["rest"]),
            "gamble dimmed": ("gamble", pictures["rest"]),
            "gamble offered": ("gamble", pictures["gamble"]),
            "takewin": ("takewin", pictures["freegames"]),
            "menu plate": ("menuplate", pictures["rest"]),
            "menu": ("menu", pictures["menu"]),
            "gamble panel": ("collect", pictures["gamble"]),
        }
        self.looks = {name: (BOXES[box], picture.sig(BOXES[box]))
                      for name, (box, picture) in self.looks.items()}
        # Three tiles of the jackpot board: the ball covers one at a time.
        self.tiles = [(box, pictures["jackpot-run"].sig(box)) for box in TILES]

    def sig(self, box):
        x0, y0, w, h = box
        return b"".join(self.screen.row(self.x + x0, y, w, 1)
                        for y in range(self.y + y0, self.y + y0 + h))

    def distance(self, name):
        box, look = self.looks[name]
        return far(self.sig(box), look)

    def shows(self, name):
        """Whether the place of a known look shows it now."""
        return self.distance(name) < NEAR

    def shows_jackpot_board(self):
        return any(far(self.sig(box), look) < NEAR for box, look in self.tiles)

    def box(self, name):
        return self.sig(BOXES[name])

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.screen.window_ppm(self.x, self.y))

    def notes(self):
        """The program's own notes so far (see velmora.input), or None."""
        if not self.log:
            return None
        with open(self.log, errors="replace") as f:
            return [line[len("velmora.input: "):].rstrip("\n") for line in f
                    if line.startswith("velmora.input: ")]

    def games_started(self):
        """Games the program has started, by its own notes."""
        return sum(1 for n in self.notes() if n.startswith("game ") and n.endswith(" starts"))

    # Input.
    def key(self, name):
        subprocess.run(["xdotool", "key", name], check=True)

    def move(self, place):
        x, y = PLACES[place]
        subprocess.run(["xdotool", "mousemove", "--window", self.wid, str(x), str(y)], check=True)

    def tap(self, place, times=1):
        """Press and release sent together, as a touchpad taps; several taps
        follow each other with no pause."""
        self.move(place)
        subprocess.run(["xdotool"] + ["mousedown", "1", "mouseup", "1"] * times, check=True)

    def click(self, place):
        self.move(place)
        subprocess.run(["xdotool", "click", "1"], check=True)


# A key or a click is answered within milliseconds on an idle machine; a
# loaded one may take seconds, or more: this is only how long a check waits
# for what must come before it calls it lost.
ANSWER = 120
# The longest wait for the tray after a game: a feature of 31 free games
# after wins, 9 s apart, takes close to five minutes.
FEATURE = 900


class Stuck(Exception):
    """The machine did not come back between games."""


def between_games(window):
    """Waits until the tray shows SPIN at rest again, ending free games with a
    click on TAKE WIN as a player would. Returns what was met on the way:
    "free games" (TAKE WIN clicked), "jackpot" (the board seen)."""
    met = set()
    end = time.monotonic() + FEATURE
    if window.log:
        # SPIN still painted from before the game is not the tray after it.
        ended = "game %d ends" % window.games_started()
        if not until(lambda: ended in window.notes(), FEATURE):
            raise Stuck("the game did not end in %d s" % FEATURE)
    while not window.shows("spin"):
        if "jackpot" not in met and window.shows_jackpot_board():
            met.add("jackpot")
        if window.shows("takewin"):
            window.click("takewin")
            window.move("away")
            if not until(lambda: not window.shows("takewin"), ANSWER):
                raise Stuck("TAKE WIN was clicked and still shows")
            met.add("free games")
        if time.monotonic() > end:
            raise Stuck("the tray did not come back in %d s" % FEATURE)
        time.sleep(0.01)
    return met


def space_game(window):
    """Starts a game with the Space key; returns whether it started (by the
    program's notes where it writes them, else SPIN hid). The machine is then
    left to finish it."""
    if window.log:
        before = window.games_started()
        window.key("space")
        return until(lambda: window.games_started() > before, ANSWER)
    window.key("space")
    return until(lambda: not window.shows("spin"), ANSWER)


def until(condition, seconds, step=0.01):
    """Waits up to seconds for condition(); returns whether it came."""
    end = time.monotonic() + seconds
    while True:
        if condition():
            return True
        if time.monotonic() > end:
            return False
        time.sleep(step)
