#!/usr/bin/env python3
"""The game follows the desktop's accessibility status while it runs, as when
a screen reader starts after the game and stops before it: in an
accessibility session (accessibility_session.py) whose status is off, the game
starts outside the accessibility bus and its board ignores the keys (the
screen stays as it was). Then the status is switched on as a screen reader
does (IsEnabled and ScreenReaderEnabled of org.a11y.Status on the session
bus's org.a11y.Bus): the game appears to pyatspi and the keys move the cursor,
each focusing a tile. Switched off again, the cursor's frame goes, the screen
is the mouse player's again and the keys do nothing.

Usage: accessibility_status_test.py KOLVASH
Exits 77 (skipped) when a tool is missing: pyatspi, xdotool, ImageMagick's
import, or the session's tools."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_session  # noqa: E402
import atspi_board_test as atspi  # noqa: E402

SKIP = 77
SETTLE = 1.5  # seconds for a change to reach the game, or for a key to show


def set_status(env, enabled):
    value = "variant:boolean:" + ("true" if enabled else "false")
    for name in ("IsEnabled", "ScreenReaderEnabled"):
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", "string:" + name, value],
                       env=env, check=True, capture_output=True)


def screen(env):
    return subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env,
                          capture_output=True, check=True).stdout


def check_keys_ignored(client, env, before, when):
    heard = len(client.focused)
    atspi.key(env, "Home", "Right", "End")
    client.pump(SETTLE)
    if len(client.focused) != heard:
        atspi.fail("%s: the keys moved the focus" % when)
    if screen(env) != before:
        atspi.fail("%s: the keys changed the screen" % when)


def check_status_on(client, env):
    set_status(env, True)
    app = client.wait_for("the game on the accessibility bus after the status went on",
                          lambda: client.application("kolvash"))
    board = client.wait_for("the board",
                            lambda: client.find(app, client.atspi.ROLE_LIST, "盤面"))
    names = [tile.name for tile in atspi.tiles_of(board)]
    walker = atspi.Walker(client, env, board)
    if walker.press("Home").name != names[0]:
        atspi.fail("Home: the focus names %r, not %r" % (walker.at.name, names[0]))
    if walker.press("Right").name != names[1]:
        atspi.fail("Right: the focus names %r, not %r" % (walker.at.name, names[1]))
    print("status on: the game on the bus, Home and Right focus %s, %s" % tuple(names[:2]))


def play(client, env, game_path, errors):
    game = subprocess.Popen([game_path], env=env, stderr=errors)
    try:
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Kolvash #", "windowfocus",
                        "--sync"], env=env, check=True, stdout=subprocess.DEVNULL)
        client.pump(SETTLE)
        if client.application("kolvash") is not None:
            atspi.fail("the game joined the accessibility bus while the status was off")
        mouse_screen = screen(env)
        check_keys_ignored(client, env, mouse_screen, "status off at start")
        print("status off: the game is not on the bus, the keys change nothing")

        check_status_on(client, env)

        set_status(env, False)
        client.pump(SETTLE)
        if screen(env) != mouse_screen:
            atspi.fail("status off again: the screen is not the mouse player's")
        check_keys_ignored(client, env, mouse_screen, "status off again")
        print("status off again: the frame gone, the keys change nothing")
    finally:
        game.kill()
        game.wait()


def check(game_path, session_env):
    env = dict(session_env)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
    set_status(env, False)
    # The client finds the accessibility bus through this session.
    os.environ.update(env)
    client = atspi.Client()
    with tempfile.TemporaryFile() as errors:
        play(client, env, game_path, errors)
        errors.seek(0)
        said = errors.read().decode(errors="replace")
    if "kolvash:" in said:
        atspi.fail("the game said on standard error: %r" % said)
    print("PASS")
    return 0


def run(game_path):
    missing = [tool for tool in ("xdotool", "import") if not shutil.which(tool)]
    if missing:
        print("SKIP: missing %s (scripts/deps.sh test installs them)" % ", ".join(missing))
        return SKIP
    try:
        with accessibility_session.Session() as session:
            return check(game_path, session.env)
    except accessibility_session.Missing as missing_tool:
        print("SKIP:", missing_tool)
        return SKIP


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    atspi.ensure_pyatspi()
    return run(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
