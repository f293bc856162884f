#!/usr/bin/env python3
"""Watches the machine's window for the jackpot feature while the program runs.

Used by ending_trial.sh. Reads the screen straight from Xvfb's frame buffer
file (Xvfb -fbdir), so that one look costs no X round trip and no process
start: a loaded machine still looks several times a second and catches the
feature's first moment (a program ended during the spin still stops the reels
on the bells and starts the feature before it goes).

The feature is seen when each of reels 1 to 3 shows a bell (the still bell or
a swing picture; reel 3 has no bell of its own, only its logo turned into one)
or when a tile of the jackpot board is in its place. The pictures come from
the face gallery's sheets, so they are the program's own.

  jackpot_watch.py pictures GALLERY_DIR PICTURES
  jackpot_watch.py FRAMEBUFFER PICTURES WINDOW_X WINDOW_Y PID OUT READY

The first form reads the gallery's sheets into PICTURES, once per run. The
second creates the file READY once it is looking.

Exits 0 once seen, after writing the window as a PPM picture to OUT; exits 1
when the process PID has ended unseen.
"""
import mmap
import os
import pickle
import struct
import subprocess
import sys
import time

STEP = 3  # every third pixel of every third row
# Window places: the nine cells of reels 1 to 3 (reel by reel, rows 1 to 3;
# the reels' Left and Top in twips / 15), then three tiles of the board in its
# place (top left, right side, bottom left: the ball covers one at a time).
CELLS = [(x, y, 125, 125) for x in (67, 202, 339) for y in (49, 174, 299)]
TILES = [(69, 50, 100, 80), (632, 240, 100, 80), (69, 336, 100, 80)]
# Bell pictures 1 to 7 of the list's sheet (8, the bell struck through by a
# star, starts no feature), and the reel symbol bell (the 11th symbol) that
# reels 1 and 2 show when they stop.
BELLS = [((n - 1) * 131 + 3, 3, 125, 125) for n in range(1, 8)]
SYMBOL_BELL = (10 * 131 + 3, 3, 125, 125)
# Mean difference of a byte: a bell is 0 from its own picture and 9 or more
# from the starred bell, any other cell 20 or more; a board tile 45 or more from
# any other picture there.
NEAR_BELL = 5
NEAR_TILE = 10
WINDOW = (800, 590)


def read_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    return width, data[len(data) - width * height * 3:]


def picture_sig(picture, box):
    width, rgb = picture
    x0, y0, w, h = box
    out = bytearray()
    for y in range(y0, y0 + h, STEP):
        row = (y * width) * 3
        for x in range(x0, x0 + w, STEP):
            out += rgb[row + 3 * x:row + 3 * x + 3]
    return bytes(out)


class Screen:
    """Xvfb's screen file: an XWD picture whose pixels the server keeps live."""

    def __init__(self, path):
        f = open(path, "rb")
        self.map = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        head = struct.unpack(">25I", self.map[:100])
        header_size, ncolors = head[0], head[19]
        self.bpp, self.line = head[11] // 8, head[12]
        order = head[7]  # 0: least significant byte first
        masks = head[14:17]
        self.pos = []
        for mask in masks:
            shift = (mask & -mask).bit_length() - 1
            byte = shift // 8
            self.pos.append(byte if order == 0 else self.bpp - 1 - byte)
        self.data = header_size + ncolors * 12

    def row(self, x, y, w, step):
        """Pixels x to x + w of row y, every step-th, as RGB bytes."""
        start = self.data + y * self.line + x * self.bpp
        span = self.map[start:start + w * self.bpp]
        out = bytearray(3 * len(range(0, w, step)))
        for i, p in enumerate(self.pos):
            out[i::3] = span[p::self.bpp * step]
        return out

    def sig(self, ox, oy, box):
        x0, y0, w, h = box
        return b"".join(self.row(ox + x0, y, w, STEP) for y in range(oy + y0, oy + y0 + h, STEP))

    def window_ppm(self, ox, oy):
        w, h = WINDOW
        pixels = b"".join(self.row(ox, y, w, 1) for y in range(oy, oy + h))
        return b"P6\n%d %d\n255\n" % (w, h) + pixels


def far(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / len(a)


def seen(screen, ox, oy, bells, tiles):
    for box, tile in zip(TILES, tiles):
        if far(screen.sig(ox, oy, box), tile) < NEAR_TILE:
            return True
    for reel in range(3):
        cells = (screen.sig(ox, oy, box) for box in CELLS[3 * reel:3 * reel + 3])
        if not any(far(cell, bell) < NEAR_BELL for cell in cells for bell in bells):
            return False
    return True


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # An ended child not yet waited for is a zombie: gone for this purpose.
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def main():
    if sys.argv[1] == "pictures":
        # Once per run: the sheets are read by ImageMagick, slow to start on a
        # loaded machine, so a watcher starts looking at once.
        gallery, out = sys.argv[2:4]
        sheet = read_ppm(os.path.join(gallery, "list-morphing.png"))
        board = read_ppm(os.path.join(gallery, "jackpot-run.png"))
        symbols = read_ppm(os.path.join(gallery, "symbols.png"))
        bells = [picture_sig(sheet, box) for box in BELLS]
        bells.append(picture_sig(symbols, SYMBOL_BELL))
        with open(out, "wb") as f:
            pickle.dump((bells,
                         [picture_sig(board, box) for box in TILES]), f)
        return 0
    fb, pictures, ox, oy, pid, out, ready = sys.argv[1:8]
    ox, oy, pid = int(ox), int(oy), int(pid)
    with open(pictures, "rb") as f:
        bells, tiles = pickle.load(f)
    screen = Screen(fb)
    # Looking from here on: the trial waits for this before it clicks.
    open(ready, "w").close()
    while alive(pid):
        if seen(screen, ox, oy, bells, tiles):
            with open(out, "wb") as f:
                f.write(screen.window_ppm(ox, oy))
            return 0
        time.sleep(0.05)
    return 1


if __name__ == "__main__":
    sys.exit(main())
