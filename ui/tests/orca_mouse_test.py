#!/usr/bin/env python3
"""A low-vision player's mouse with the real screen reader: Orca runs
headless (orca_session.py) while two pairs of game 4112's clearing order are
clicked a quarter of a second apart, and every pick and removal must be
heard, each naming the tile clicked.

Usage: orca_mouse_test.py KOLVASH KOLVASH_DEAL
Exits 77 (skipped) when a tool is missing."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_session  # noqa: E402
import atspi_board_test as atspi  # noqa: E402
import orca_session  # noqa: E402
import orca_speech_test as speech  # noqa: E402

GAME = 4112
GAP = 0.25


def click_point(board, p):
    """The middle of tile p's face (its picture less the 8-pixel edge at its
    right and bottom): nothing covers it there while p is free."""
    extents = board.getChildAtIndex(p).queryComponent().getExtents(0)
    return extents.x + (extents.width - 8) // 2, extents.y + (extents.height - 8) // 2


def play(session, game_path, deal_tool):
    os.environ.update(session.env)
    client = atspi.Client()
    game = subprocess.Popen([game_path], env=session.env)
    try:
        app = client.wait_for("the game on the accessibility bus",
                              lambda: client.application("kolvash"))
        client.wait_for("the game's window", lambda: client.atspi.findDescendant(
            app, lambda o: o.name.startswith("Kolvash #")))
        session.window_ready("^Kolvash #")
        session.start_orca()
        board = client.wait_for("the board", lambda: client.find(
            app, client.atspi.ROLE_LIST, "盤面"))
        player = speech.Player(session, client, board)
        speech.choose_game(player, GAME)
        session.spoken(settle=1.0, timeout=5.0)
        # The demonstration's first two pairs: free on the full board.
        pairs = list(reversed(speech.deal(deal_tool, GAME)["solution"]))[:2]
        names = [board.getChildAtIndex(pair[0]).name for pair in pairs]
        points = [click_point(board, p) for pair in pairs for p in pair]
        for x, y in points:
            subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                           env=session.env, check=True)
            time.sleep(GAP)
        wanted = []
        for left, name in zip((134, 132), names):
            wanted += [name + "を選びました。", "%sの組を取りました。残り%d枚" % (name, left)]
        heard = []
        deadline = time.monotonic() + 15.0
        while time.monotonic() < deadline and not all(
                any(w in line for line in heard) for w in wanted):
            heard += session.spoken(settle=0.5, timeout=2.0)
        print("clicked", pairs, "heard:")
        for line in heard:
            print("   ", line)
        missing = [w for w in wanted if not any(w in line for line in heard)]
        if missing:
            raise speech.Failure("Orca did not say %r" % missing)
    finally:
        game.kill()
        game.wait()


def main():
    game_path, deal_tool = sys.argv[1:3]
    atspi.ensure_pyatspi()
    try:
        with orca_session.OrcaSession() as session:
            play(session, game_path, deal_tool)
    except accessibility_session.Missing as missing:
        print("SKIP:", missing)
        return speech.SKIP
    except speech.Failure as failure:
        print("FAIL:", failure)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
