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

Then the game must join the bus at the first switch on, whichever of the
two properties goes on first, with and without the accessibility bus's
address on the X root window (AT_SPI_BUS, which at-spi-bus-launcher puts
there on X11 desktops and Qt reads as the status on).

With --memory the status is switched off and on 200 times while the game
runs, and its memory (the pages it alone wrote, and its resident set, from
/proc) must stay flat.

With --cannot-follow the game runs where Qt has no accessibility bridge
(the offscreen platform) while the status is switched on and off three
times: before Qt 6.5, where the game follows the status itself, it says
once on standard error that it cannot; from Qt 6.5 on it says nothing.

QT_VERSION is the version of Qt the game is built with: from 6.5 on, Qt
takes the address on the X root window as the status on and joins the bus
at start-up by itself, so there the test asks only that the game is on the
bus after the switch on.

Usage: accessibility_status_test.py KOLVASH QT_VERSION [--memory | --cannot-follow]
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


STATUS = ("IsEnabled", "ScreenReaderEnabled")
JOIN_TIMEOUT = 5.0  # seconds from the switch on to the game on the bus
# Each case: the root window's address there or not, the property switched
# on first.
JOIN_CASES = [(False, "IsEnabled"), (False, "ScreenReaderEnabled"),
              (True, "IsEnabled"), (True, "ScreenReaderEnabled")]
SWITCHES = 200
WARM_UP = 10
# Growth allowed over the 200 switches. Each switch kept about 7.5 kB when
# Qt's re-reading of the status leaked (1.5 MB over 200); a flat process
# moves by a few heap pages. A third of the leak tells the two apart with
# room for the allocator's noise.
MEMORY_BOUND_KIB = 512
QT_FOLLOWS_ITSELF = False  # Qt 6.5 or later: set from the command line


def set_property(env, name, enabled):
    value = "variant:boolean:" + ("true" if enabled else "false")
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                    "string:org.a11y.Status", "string:" + name, value],
                   env=env, check=True, capture_output=True)


def set_status(env, enabled):
    for name in STATUS:
        set_property(env, name, enabled)


def bus_address(env):
    reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                            "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=env, check=True, capture_output=True, text=True)
    return reply.stdout.strip()


def set_root_address(env, present):
    if present:
        command = ["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS",
                   bus_address(env)]
    else:
        command = ["xprop", "-root", "-remove", "AT_SPI_BUS"]
    subprocess.run(command, env=env, check=True)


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


def game_on_bus(client, pid):
    desktop = client.atspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.name == "kolvash" and app.get_process_id() == pid:
                return app
        except Exception:  # an application that just left
            pass
    return None


def start_game(env, game_path, errors):
    game = subprocess.Popen([game_path], env=env, stderr=errors)
    subprocess.run(["xdotool", "search", "--sync", "--pid", str(game.pid), "--name",
                    "^Kolvash #"], env=env, check=True, stdout=subprocess.DEVNULL)
    return game


def join_case(client, env, game_path, errors, root_address, first):
    """Seconds from the first property's switch on to the game on the bus."""
    set_status(env, False)
    set_root_address(env, root_address)
    game = start_game(env, game_path, errors)
    where = "%s root address, %s first" % ("with the" if root_address else "without a", first)
    try:
        client.pump(SETTLE)
        if game_on_bus(client, game.pid):
            if not (root_address and QT_FOLLOWS_ITSELF):
                atspi.fail("%s: the game joined the bus while the status was off" % where)
            print("%s: on the bus from the start, as Qt takes the root address for the status on"
                  % where)
        set_property(env, first, True)
        switched = time.monotonic()
        while game_on_bus(client, game.pid) is None:
            if time.monotonic() - switched > JOIN_TIMEOUT:
                atspi.fail("%s: the game did not join the bus within %.0f s of the switch on"
                           % (where, JOIN_TIMEOUT))
            client.pump(0.05)
        joined = time.monotonic() - switched
        print("%s: joined %.2f s after the switch on" % (where, joined))
        set_property(env, [name for name in STATUS if name != first][0], True)
    finally:
        game.kill()
        game.wait()
        set_root_address(env, False)


def check_joins(client, env, game_path, errors):
    for root_address, first in JOIN_CASES:
        join_case(client, env, game_path, errors, root_address, first)


# What is measured: the pages written by the process (its heap among them),
# private or shared, and the resident set. Written pages are counted
# whether private or shared because a page moves from shared to private
# when the other process that shared it ends, as the machine's other tests
# do beside this one, without the game writing anything. Pss is shown too,
# but not bounded: it moves whenever another process sharing the libraries
# starts or ends.
MEASURES = ((("smaps_rollup", "Private_Dirty:"), ("smaps_rollup", "Shared_Dirty:")),
            (("status", "VmRSS:"),), (("smaps_rollup", "Pss:"),))
NAMES = ("Dirty", "VmRSS", "Pss")
BOUNDED = 2


def memory_kib(pid):
    tables = {}
    for name in ("smaps_rollup", "status"):
        with open("/proc/%d/%s" % (pid, name)) as table:
            tables[name] = table.read().splitlines()

    def field(name, prefix):
        return next(int(line.split()[1]) for line in tables[name] if line.startswith(prefix))
    return [sum(field(name, prefix) for name, prefix in parts) for parts in MEASURES]


def wait_until_idle(pid, quiet=0.5, timeout=30.0):
    """Until the process has used no processor time for `quiet` seconds."""
    def used():
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    deadline = time.monotonic() + timeout
    last, since = used(), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = used()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
    atspi.fail("the game kept busy for %.0f s after the switches" % timeout)


def switch(env, times):
    for _ in range(times):
        set_status(env, False)
        set_status(env, True)


def check_memory(client, env, game_path, errors):
    set_status(env, False)
    game = start_game(env, game_path, errors)
    try:
        set_status(env, True)
        client.wait_for("the game on the bus", lambda: game_on_bus(client, game.pid))
        switch(env, WARM_UP)
        wait_until_idle(game.pid)
        before = memory_kib(game.pid)
        switch(env, SWITCHES)
        wait_until_idle(game.pid)
        after = memory_kib(game.pid)
    finally:
        game.kill()
        game.wait()
    print("over %d switches off and on: " % SWITCHES + ", ".join(
        "%s %d -> %d kB" % (name, was, now) for name, was, now in zip(NAMES, before, after)))
    for name, was, now in list(zip(NAMES, before, after))[:BOUNDED]:
        if now - was > MEMORY_BOUND_KIB:
            atspi.fail("%s grew by %d kB over %d switches (at most %d kB)"
                       % (name, now - was, SWITCHES, MEMORY_BOUND_KIB))


def check_cannot_follow(env, game_path):
    """Switches the status with the game where it cannot follow; returns
    what the game wrote on standard error."""
    set_status(env, False)
    with tempfile.TemporaryFile() as errors:
        game = subprocess.Popen([game_path], env=dict(env, QT_QPA_PLATFORM="offscreen"),
                                stderr=errors)
        try:
            time.sleep(SETTLE)
            for _ in range(3):
                set_status(env, True)
                set_status(env, False)
            time.sleep(SETTLE)
        finally:
            game.kill()
            game.wait()
        errors.seek(0)
        said = errors.read().decode(errors="replace")
    told = said.count("only when the game starts")
    wanted = 0 if QT_FOLLOWS_ITSELF else 1
    print("where the game cannot follow, after 12 changes: told %d times" % told)
    if told != wanted:
        atspi.fail("the game told %d times, not %d, that it cannot follow the status: %r"
                   % (told, wanted, said))


def check(game_path, session_env, part):
    env = dict(session_env)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
    set_status(env, False)
    # The client finds the accessibility bus through this session.
    os.environ.update(env)
    client = atspi.Client()
    if part == "--cannot-follow":
        check_cannot_follow(env, game_path)
        print("PASS")
        return 0
    with tempfile.TemporaryFile() as errors:
        if part:
            check_memory(client, env, game_path, errors)
        else:
            play(client, env, game_path, errors)
            check_joins(client, env, game_path, errors)
        errors.seek(0)
        said = errors.read().decode(errors="replace")
    if "kolvash:" in said:
        atspi.fail("the game said on standard error: %r" % said)
    print("PASS")
    return 0


def run(game_path, part):
    missing = [tool for tool in ("xdotool", "import") if not shutil.which(tool)]
    if missing:
        print("SKIP: missing %s (scripts/deps.sh test installs them)" % ", ".join(missing))
        return SKIP
    try:
        with accessibility_session.Session() as session:
            return check(game_path, session.env, part)
    except accessibility_session.Missing as missing_tool:
        print("SKIP:", missing_tool)
        return SKIP


def main():
    global QT_FOLLOWS_ITSELF
    arguments = sys.argv[1:]
    part = next((a for a in arguments if a in ("--memory", "--cannot-follow")), None)
    if part:
        arguments.remove(part)
    if len(arguments) != 2:
        print(__doc__)
        return 2
    QT_FOLLOWS_ITSELF = tuple(int(n) for n in arguments[1].split(".")[:2]) >= (6, 5)
    atspi.ensure_pyatspi()
    return run(arguments[0], part)


if __name__ == "__main__":
    sys.exit(main())
