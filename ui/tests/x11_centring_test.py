#!/usr/bin/env python3
"""Starts the real game in a virtual X server under a window manager (openbox)
and checks that the window's outer frame, title bar included, is centred on
the 1280 x 1024 screen within 2 pixels, and that the frame was mapped at that
place and never moved after.

Usage: x11_centring_test.py KOLVASH [--scale FACTOR]
With --scale the game runs at that Qt scale factor."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The virtual X server, waiting and failing as the screenshot test does them.
from x11_screenshot_test import SCREEN, fail, geometry, start_server, wait_for

TOLERANCE = 2
SKIP = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xev")


def run(display, *command):
    result = subprocess.run(command, capture_output=True, text=True,
                            env=dict(os.environ, DISPLAY=display))
    return result.stdout if result.returncode == 0 else ""


def manager_running(display):
    return "window id #" in run(display, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK")


def manager_ready(display, openbox, said):
    """Whether openbox manages the screen; fails at once when it has exited,
    since no window manager will come then. `said` holds what it printed."""
    if openbox.poll() is not None:
        said.seek(0)
        fail("openbox exited with status %d before it managed the screen, so the test "
             "stopped waiting for the window manager; it said: %s"
             % (openbox.returncode, said.read().strip() or "nothing"))
    return manager_running(display)


def game_window(display):
    ids = run(display, "xdotool", "search", "--onlyvisible", "--name", "^Kolvash #").split()
    return int(ids[0]) if ids else None


def frame_extents(display, window):
    """Left, right, top, bottom, as the window manager set them."""
    text = run(display, "xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    match = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", text)
    return tuple(int(v) for v in match.groups()) if match else None


def top_level(display, window):
    """The ancestor of `window` just below the root: the window manager's frame."""
    while True:
        tree = run(display, "xwininfo", "-id", str(window), "-tree")
        root = int(re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1), 16)
        parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
        if parent == root:
            return window
        window = parent


def moves_after_map(log, frame):
    """Where xev saw the frame window mapped, and every other place it saw the
    frame at after that."""
    mapped_at, place, moves = None, None, []
    for block in log.split("\n\n"):
        match = re.search(r"(\w+) event,.*?event 0x[0-9a-f]+, window (0x[0-9a-f]+)", block, re.S)
        if not match or int(match.group(2), 16) != frame:
            continue
        if match.group(1) == "ConfigureNotify":
            place = tuple(int(v) for v in re.search(r"\((-?\d+),(-?\d+)\)", block).groups())
            if mapped_at and place != mapped_at:
                moves.append(place)
        elif match.group(1) == "MapNotify" and mapped_at is None:
            mapped_at = place
    return mapped_at, moves


def check_centred(left, top, width, height):
    for axis, start, size, screen in (("x", left, width, SCREEN[0]),
                                      ("y", top, height, SCREEN[1])):
        expected = (screen - size) / 2
        if abs(start - expected) > TOLERANCE:
            fail("outer frame not centred in %s: starts at %d for size %d (centred: %.1f)"
                 % (axis, start, size, expected))


def check(display, window, log):
    extents = wait_for("the frame extents", lambda: frame_extents(display, window))
    left, right, top, bottom = extents
    x, y, width, height = geometry(display, hex(window))
    outer = (x - left, y - top, width + left + right, height + top + bottom)
    frame = top_level(display, window)
    if frame == window or geometry(display, hex(frame)) != outer:
        fail("the frame window %s is not the client %s grown by the extents %s"
             % (geometry(display, hex(frame)), (x, y, width, height), extents))
    if top < 10:
        fail("no title bar in the frame extents %s" % (extents,))
    check_centred(*outer)
    time.sleep(0.5)  # time for a late move to show in the log
    mapped_at, moves = moves_after_map(log(), frame)
    if mapped_at is None:
        fail("no map of the frame window seen")
    if moves:
        fail("the frame was mapped at %s and then moved to %s" % (mapped_at, moves))
    return outer


def main():
    if len(sys.argv) < 2:
        fail(__doc__)
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("SKIP: missing", ", ".join(missing), "(scripts/deps.sh test installs them)")
        return SKIP
    env_extra = {}
    if "--scale" in sys.argv:
        env_extra["QT_SCALE_FACTOR"] = sys.argv[sys.argv.index("--scale") + 1]
    server, display = start_server()
    runtime = tempfile.TemporaryDirectory()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               XDG_RUNTIME_DIR=runtime.name, **env_extra)
    children = []
    try:
        said = tempfile.TemporaryFile("w+")
        openbox = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=said, stderr=subprocess.STDOUT)
        children.append(openbox)
        wait_for("the window manager", lambda: manager_ready(display, openbox, said))
        log_file = tempfile.TemporaryFile("w+")
        children.append(subprocess.Popen(["xev", "-root", "-event", "substructure"], env=env,
                                         stdout=log_file, stderr=subprocess.DEVNULL))
        time.sleep(0.2)  # xev selects its events before the game starts
        children.append(subprocess.Popen([sys.argv[1]], env=env))
        window = wait_for("the game's window", lambda: game_window(display))

        def log():
            log_file.seek(0)
            return log_file.read()

        outer = check(display, window, log)
        print("PASS: outer frame %dx%d at %d,%d on %dx%d" % (outer[2], outer[3], outer[0],
                                                            outer[1], *SCREEN))
        return 0
    finally:
        for child in reversed(children):
            child.kill()
            child.wait()
        server.terminate()
        server.wait()
        runtime.cleanup()


if __name__ == "__main__":
    sys.exit(main())
