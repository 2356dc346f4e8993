#!/usr/bin/env python3
"""Starts the real game in a virtual X server under a window manager (openbox)
at the sizes a player chose and checks, from the window's geometry and the
screen's pixels, that the board is drawn at that size and the window stays
centred on the 1280 x 1024 screen:

- a size kept in the settings file is taken at the next start (1.5 times);
- Ctrl++ and Ctrl+= make it larger, Ctrl+- smaller, Ctrl+0 the default size,
  never beyond the largest size that fits the screen (2 times here: 2.5
  times the board is 1135 pixels high), and the size is kept;
- a kept size too large for the screen falls back to the largest that fits,
  said once on standard error.

Usage: x11_zoom_test.py KOLVASH [--save-docs FOLDER]
With --save-docs, the window at 2 times, and in the high-contrast look with
the hint marks and their shapes, is written to FOLDER (the README's
screenshots)."""

import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

from x11_centring_test import frame_extents, manager_ready
from x11_screenshot_test import SCREEN, fail, geometry, screenshot, start_server, wait_for

SKIP = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import")
BOARD = (489, 454)
GREEN = (0, 192, 0)
BLACK = (0, 0, 0)
FACE = (0xEF, 0xEF, 0xEF)
TOLERANCE = 2
# The board origin and the top layer's two tiles, from the layout.
TOP_TILES = ((154, 150), (202, 150))


def board_size(factor):
    return (math.ceil(BOARD[0] * factor), math.ceil(BOARD[1] * factor))


class Game:
    """One run of the game with its own settings, state and data folders."""

    def __init__(self, program, display, home, settings):
        self.display = display
        config = os.path.join(home, "config")
        os.makedirs(os.path.join(config, "kolvash"), exist_ok=True)
        self.ini = os.path.join(config, "kolvash", "kolvash.ini")
        if settings is not None:
            with open(self.ini, "w") as ini:
                ini.write("[General]\n" + settings)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   XDG_CONFIG_HOME=config, XDG_STATE_HOME=os.path.join(home, "state"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        self.said = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen([program], env=env, stderr=self.said)
        self.window = wait_for("the game's window", self.find)

    def find(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kolvash #"],
                                capture_output=True, text=True,
                                env=dict(os.environ, DISPLAY=self.display))
        ids = result.stdout.split()
        return int(ids[0]) if ids else None

    def key(self, keys):
        subprocess.run(["xdotool", "windowactivate", "--sync", str(self.window), "key", keys],
                       env=dict(os.environ, DISPLAY=self.display), check=True)

    def stderr(self):
        self.said.seek(0)
        return self.said.read()

    def end(self):
        self.process.kill()
        self.process.wait()


def check_size(game, factor):
    """The board at `factor` below the menu bar, drawn, the outer frame
    centred; returns the client area's place and size."""
    width, height = board_size(factor)

    def placed():
        x, y, w, h = geometry(game.display, hex(game.window))
        return (x, y, w, h) if w == width and h > height else None

    x, y, w, h = wait_for("the window at %g times" % factor, placed)
    menu = h - height
    if not 10 <= menu <= 60 * factor:
        fail("window %dx%d at %g times: no %dx%d board below a menu bar" % (w, h, factor, width,
                                                                            height))
    left, right, top, bottom = wait_for("the frame extents",
                                        lambda: frame_extents(game.display, game.window))
    outer = (x - left, y - top, w + left + right, h + top + bottom)
    for axis, start, size, screen in (("x", outer[0], outer[2], SCREEN[0]),
                                      ("y", outer[1], outer[3], SCREEN[1])):
        if abs(start - (screen - size) / 2) > TOLERANCE:
            fail("at %g times the outer frame is not centred in %s: %d for size %d"
                 % (factor, axis, start, size))
    wait_for("the board to be drawn at %g times" % factor,
             lambda: screenshot(game.display)(x + 5, y + menu + 5) == GREEN)
    pixel = screenshot(game.display)
    for tile_x, tile_y in TOP_TILES:
        corner = (x + int(tile_x * factor), y + menu + int(tile_y * factor))
        inside = (corner[0] + int(3 * factor), corner[1] + int(3 * factor))
        if pixel(*corner) != BLACK or pixel(*inside) != FACE:
            fail("at %g times the top tile's outline is not at %s" % (factor, corner))
    return x, y + menu, width, height


def kept_size(game):
    with open(game.ini) as ini:
        for line in ini:
            if line.startswith("boardSize="):
                return float(line.split("=", 1)[1])
    return None


def save(game, path):
    subprocess.run(["import", "-display", game.display, "-window", hex(game.window), path],
                   check=True)


def run(program, display, home, docs):
    game = Game(program, display, home, "boardSize=1.5\n")
    try:
        check_size(game, 1.5)
        for keys, factor in (("ctrl+plus", 2), ("ctrl+equal", 2), ("ctrl+minus", 1.5),
                             ("ctrl+0", 1), ("ctrl+equal", 1.5), ("ctrl+plus", 2)):
            game.key(keys)
            check_size(game, factor)
        if kept_size(game) != 2:
            fail("the size chosen is not kept: %s" % kept_size(game))
        if docs:
            save(game, os.path.join(docs, "screenshot-2x.png"))
    finally:
        game.end()
    game = Game(program, display, home, None)
    try:
        check_size(game, 2)
    finally:
        game.end()
    game = Game(program, display, home, "boardSize=3\n")
    try:
        check_size(game, 2)
        said = [line for line in game.stderr().splitlines() if "does not fit" in line]
        if len(said) != 1:
            fail("a kept size too large for the screen said %d times: %r" % (len(said), said))
    finally:
        game.end()
    if docs:
        game = Game(program, display, home,
                    "boardSize=1\nhighContrast=true\nmarksWithoutColour=true\n")
        try:
            game.key("F3")  # the hint marks, with their shapes
            time.sleep(1)
            save(game, os.path.join(docs, "screenshot-high-contrast.png"))
        finally:
            game.end()


def main():
    if len(sys.argv) < 2:
        fail(__doc__)
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("SKIP: missing", ", ".join(missing), "(scripts/deps.sh test installs them)")
        return SKIP
    docs = sys.argv[sys.argv.index("--save-docs") + 1] if "--save-docs" in sys.argv else None
    server, display = start_server()
    home = tempfile.TemporaryDirectory()
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=home.name)
    said = tempfile.TemporaryFile("w+")
    openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=said,
                               stderr=subprocess.STDOUT)
    try:
        wait_for("the window manager", lambda: manager_ready(display, openbox, said))
        run(sys.argv[1], display, home.name, docs)
        print("PASS: sizes 1, 1.5 and 2 centred, kept across starts, 3 refused")
        return 0
    finally:
        openbox.kill()
        openbox.wait()
        server.terminate()
        server.wait()
        home.cleanup()


if __name__ == "__main__":
    sys.exit(main())
