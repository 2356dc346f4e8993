#!/usr/bin/env python3
"""The real game read by a real AT-SPI client (pyatspi), as a screen reader
reads it: in an accessibility session (accessibility_session.py) it finds the
running game, reads the board's 136 named tiles, 28 of them free, moves the
cursor by key presses (xdotool) and hears the focus name each new tile, takes
a pair by keys and sees the tree shrink to 134, and reads the version box's
button by its name after opening it with its menu access key.

Usage: atspi_board_test.py KOLVASH
Exits 77 (skipped) when a tool is missing: pyatspi (python3-pyatspi, for
/usr/bin/python3), xdotool, or the session's tools."""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_session  # noqa: E402

SKIP = 77
SYSTEM_PYTHON = "/usr/bin/python3"
TIMEOUT = 15.0
FREE = "取れる、"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def has_pyatspi():
    try:
        import pyatspi  # noqa: F401
        return True
    except ImportError:
        return False


def ensure_pyatspi():
    """pyatspi comes with the system's Python; run there if this one lacks it."""
    if has_pyatspi():
        return
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != SYSTEM_PYTHON:
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    print("SKIP: pyatspi missing (scripts/deps.sh test installs python3-pyatspi)")
    sys.exit(SKIP)


class Client:
    """The AT-SPI side: the game's tree and the focus events it sends."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.atspi = pyatspi
        self.context = GLib.MainContext.default()
        self.focused = []
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")

    def _on_focus(self, event):
        if event.detail1 == 1:
            self.focused.append(event.source)

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.01)

    def wait_for(self, what, probe):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            while self.context.pending():
                self.context.iteration(False)
            try:
                found = probe()
            except Exception:  # objects come and go while the game starts
                found = None
            if found:
                return found
            time.sleep(0.02)
        fail("timed out waiting for " + what)

    def application(self, name):
        desktop = self.atspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        return None

    def find(self, root, role, name=None):
        return self.atspi.findDescendant(
            root, lambda o: o.getRole() == role and (name is None or o.name == name))

    def find_all(self, root, role):
        return self.atspi.findAllDescendants(root, lambda o: o.getRole() == role)


def key(display_env, *names):
    subprocess.run(["xdotool", "key", "--delay", "20", *names], env=display_env, check=True)


def tiles_of(board):
    """The board's items; where Qt has no announcements, the news labels
    follow them in the list."""
    import pyatspi
    children = [board.getChildAtIndex(i) for i in range(board.childCount)]
    return [c for c in children if c.getRole() == pyatspi.ROLE_LIST_ITEM]


def layer_of(tile):
    return int(re.search(r"(\d)段目", tile.description).group(1))


def place_of(tile):
    extents = tile.queryComponent().getExtents(0)  # screen coordinates
    return extents.x, extents.y


class Walker:
    """Takes the cursor to a tile with the keys a player would press: the
    layer first, then the row, then along the row; each key must move the
    focus to a tile of the board."""

    def __init__(self, client, env, board):
        self.client, self.env, self.board = client, env, board
        self.at = None

    def press(self, name):
        heard = len(self.client.focused)
        key(self.env, name)
        self.client.wait_for("the focus after " + name,
                             lambda: len(self.client.focused) > heard)
        self.at = self.client.focused[-1]
        if self.at.parent != self.board:
            fail("the focus went to %r, not to a tile" % self.at.name)
        return self.at

    def walk_to(self, target):
        goal_layer = layer_of(target)
        goal_x, goal_y = place_of(target)
        for _ in range(60):
            if self.at.getIndexInParent() == target.getIndexInParent():
                return
            layer = layer_of(self.at)
            x, y = place_of(self.at)
            if layer != goal_layer:
                self.press("Prior" if layer < goal_layer else "Next")
            elif y != goal_y:
                self.press("Up" if goal_y < y else "Down")
            else:
                self.press("Left" if goal_x < x else "Right")
        fail("the cursor did not reach %r" % target.name)


def free_pair(tiles):
    seen = {}
    for tile in tiles:
        if tile.description.startswith(FREE):
            if tile.name in seen:
                return seen[tile.name], tile
            seen[tile.name] = tile
    fail("no free pair on a fresh deal")


def check_board(client, env, game_window):
    board = client.wait_for("the board", lambda: client.find(game_window, client.atspi.ROLE_LIST,
                                                             "盤面"))
    tiles = tiles_of(board)
    names = [t.name for t in tiles]
    free = [t for t in tiles if t.description.startswith(FREE)]
    if len(tiles) != 136 or not all(names) or len(set(names)) != 34:
        fail("a fresh deal shows %d tiles, %d kinds" % (len(tiles), len(set(names))))
    if len(free) != 28:
        fail("%d free tiles on a fresh deal, not 28" % len(free))

    walker = Walker(client, env, board)
    if walker.press("Home").name != names[0]:
        fail("Home: the focus names %r, not %r" % (walker.at.name, names[0]))
    if walker.press("Right").name != names[1]:
        fail("Right: the focus names %r, not %r" % (walker.at.name, names[1]))

    first, second = free_pair(tiles)
    for tile in (first, second):
        walker.walk_to(tile)
        key(env, "space")
    client.wait_for("the tree to shrink to 134", lambda: len(tiles_of(board)) == 134)
    if "の組を取りました" not in board.description:
        fail("the board says %r after a removal" % board.description)
    print("board: %d tiles, %d free; after a pair by keys: %s" % (
        len(tiles), len(free), board.description))


def check_version_box(client, env, app):
    key(env, "alt+a")
    dialog = client.wait_for(
        "the version box",
        lambda: client.atspi.findDescendant(
            app, lambda o: o.getRole() == client.atspi.ROLE_DIALOG and "バージョン情報" in o.name))
    buttons = client.wait_for(
        "the version box's button",
        lambda: [b.name for b in client.find_all(dialog, client.atspi.ROLE_PUSH_BUTTON)])
    if "OK" not in buttons:
        fail("the version box's buttons are %r" % buttons)
    title = dialog.name
    key(env, "space")
    client.wait_for("the version box to close",
                    lambda: client.find(app, client.atspi.ROLE_DIALOG) is None)
    print("version box %r: buttons %r" % (title, buttons))


def run(game_path):
    if not shutil.which("xdotool"):
        print("SKIP: xdotool missing (scripts/deps.sh test installs it)")
        return SKIP
    try:
        session = accessibility_session.Session()
        session.__enter__()
    except accessibility_session.Missing as missing:
        print("SKIP:", missing)
        return SKIP
    game = None
    try:
        # The client finds the accessibility bus through this session.
        os.environ.update(session.env)
        client = Client()
        game = subprocess.Popen([game_path], env=session.env)
        app = client.wait_for("the game on the accessibility bus",
                              lambda: client.application("kolvash"))
        window = client.wait_for(
            "the game's window",
            lambda: client.atspi.findDescendant(app, lambda o: o.name.startswith("Kolvash #")))
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Kolvash #", "windowfocus",
                        "--sync"], env=session.env, check=True, stdout=subprocess.DEVNULL)
        check_board(client, session.env, window)
        check_version_box(client, session.env, app)
        print("PASS")
        return 0
    finally:
        if game:
            game.kill()
            game.wait()
        session.__exit__(None, None, None)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    ensure_pyatspi()
    return run(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
