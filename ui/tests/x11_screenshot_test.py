#!/usr/bin/env python3
"""Starts the real game in a virtual X server, waits for its window and checks
a screenshot of the screen: the window centred, the board 489 x 454 below the
menu bar, the green background, the tiles at their places and the caption.

Usage: x11_screenshot_test.py KOLVASH [--save PNG]
With --save, the window alone is also written to PNG (docs/screenshot.png)."""

import os
import re
import shutil
import subprocess
import sys
import time

SCREEN = (1280, 1024)
BOARD = (489, 454)
GREEN = (0, 192, 0)
BLACK = (0, 0, 0)
FACE = (0xEF, 0xEF, 0xEF)
TIMEOUT = 8.0
SKIP = 77


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def start_server():
    """Xvfb on a display number it picks itself (-displayfd). It does not reset
    when its last client leaves (-noreset): the game's display check connects
    and leaves before Qt connects, and a reset in between refused Qt."""
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
         "-noreset"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    number = server.stdout.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number.decode()


def xwininfo(display, *args):
    result = subprocess.run(["xwininfo", "-display", display, *args],
                            capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else ""


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def find_window(display):
    """The id and caption of the game's mapped top-level window."""
    for line in xwininfo(display, "-root", "-children").splitlines():
        match = re.match(r'\s*(0x[0-9a-f]+) "(Kolvash #[^"]*)"', line)
        if match and "IsViewable" in xwininfo(display, "-id", match.group(1)):
            return match.group(1), match.group(2)
    return None


def geometry(display, window):
    info = xwininfo(display, "-id", window)
    value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
            value("Width"), value("Height"))


def screenshot(display):
    """The whole screen as rows of RGB triples, read from a binary PPM."""
    data = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8",
                           "ppm:-"],
                          capture_output=True, check=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width = int(header.group(1))
    pixels = data[header.end():]
    return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def check(pixel, left, top, width, height, caption):
    menu = height - BOARD[1]
    if width != BOARD[0] or not 10 <= menu <= 60:
        fail("window %dx%d: not a 489 x 454 board below a menu bar" % (width, height))
    for axis, start, size, screen in (("x", left, width, SCREEN[0]), ("y", top, height, SCREEN[1])):
        if abs(start - (screen - size) // 2) > 1:
            fail("window not centred in %s: %d for size %d" % (axis, start, size))
    board = lambda x, y: pixel(left + x, top + menu + y)
    expected = [
        ((0, 0), GREEN), ((488, 453), GREEN), ((5, 5), GREEN),
        ((50, 40), BLACK),    # the outline at the top-left of tile 0
        ((52, 42), FACE),     # its face, plain
        ((441, 40), GREEN),   # the transparent corner of tile 7, over the background
        ((50, 407), GREEN),   # the transparent corner of tile 40
        ((80, 407), BLACK),   # the bottom line of tile 40
    ]
    for column in range(8):  # the top row of layer 1, uncovered above y 62
        expected += [((50 + 48 * column, 40), BLACK), ((52 + 48 * column, 42), FACE)]
    for left6 in (154, 202):  # the two tiles of the top layer
        expected += [((left6, 150), BLACK), ((left6 + 2, 152), FACE)]
    for (x, y), colour in expected:
        if board(x, y) != colour:
            fail("board pixel (%d, %d) is %s, not %s" % (x, y, board(x, y), colour))
    if board(5, -1) == GREEN:
        fail("the green board reaches into the menu bar")
    match = re.fullmatch(r"Kolvash #(\d+)", caption)
    if not match or not 1 <= int(match.group(1)) <= 10000:
        fail("caption %r" % caption)


def main():
    if len(sys.argv) < 2:
        fail(__doc__)
    missing = [tool for tool in ("Xvfb", "xwininfo", "import") if not shutil.which(tool)]
    if missing:
        print("SKIP: missing", ", ".join(missing), "(scripts/deps.sh test installs them)")
        return SKIP
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([sys.argv[1]], env=env)
    try:
        window, caption = wait_for("the game's window", lambda: find_window(display))
        left, top, width, height = geometry(display, window)
        # Mapped is not yet painted: wait for the board's background.
        menu = height - BOARD[1]
        wait_for("the board to be drawn",
                 lambda: screenshot(display)(left + 5, top + menu + 5) == GREEN)
        check(screenshot(display), left, top, width, height, caption)
        if "--save" in sys.argv:
            path = sys.argv[sys.argv.index("--save") + 1]
            subprocess.run(["import", "-display", display, "-window", window, path], check=True)
        print("PASS: %s, %dx%d at %d,%d" % (caption, width, height, left, top))
        return 0
    finally:
        game.kill()
        game.wait()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
