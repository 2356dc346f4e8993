#!/usr/bin/env python3
"""Starts the real game where no display can be opened and checks that it
says so in one line on stderr and exits with status 1 (not Qt's abort), and
that the platforms without a display server and a live X server still start it.

Usage: display_check_test.py KOLVASH"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "testing"))
from case_report import report  # noqa: E402

NO_DISPLAY = 1
MESSAGE = b"kolvash: no display could be opened ("
# How long one start of the game may take, well within the test's limit.
WAIT = 10
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                     "XDG_SESSION_TYPE")


def run(game, runtime_dir, args=(), **variables):
    env = {k: v for k, v in os.environ.items() if k not in DISPLAY_VARIABLES}
    env.update(XDG_RUNTIME_DIR=runtime_dir, KOLVASH_EXIT_AFTER_FIRST_PAINT="1", **variables)
    try:
        return subprocess.run([game, *args], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=WAIT)
    except subprocess.TimeoutExpired:
        return None


def refusal_problems(result, detail):
    if result is None:
        return ["still running after %d s" % WAIT]
    problems = []
    if result.returncode != NO_DISPLAY:
        problems.append("status %d, not %d" % (result.returncode, NO_DISPLAY))
    err = result.stderr
    if err.count(b"\n") != 1 or not err.startswith(MESSAGE) or not err.endswith(b")\n"):
        problems.append("stderr is not the one line: %r" % err)
    if any(byte < 0x20 or byte == 0x7F for byte in err[:-1]):
        problems.append("stderr holds a control byte: %r" % err)
    if detail not in err:
        problems.append("stderr lacks %r: %r" % (detail, err))
    return problems


def start_problems(result):
    if result is None:
        return ["no first frame within %d s" % WAIT]
    if result.returncode != 0:
        return ["status %d: %r" % (result.returncode, result.stderr)]
    return []


def start_xvfb():
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return server, ":" + server.stdout.readline().strip().decode()


def cases(game, runtime):
    dead = ":%d" % (900 + os.getpid() % 9000)  # no server listens there
    yield "nothing set", refusal_problems(run(game, runtime), b"DISPLAY is not set")
    yield "X11 display without a server", refusal_problems(
        run(game, runtime, DISPLAY=dead), b'the X11 display "%s" cannot be opened' % dead.encode())
    yield "xcb asked for, no DISPLAY", refusal_problems(
        run(game, runtime, QT_QPA_PLATFORM="xcb"), b"DISPLAY is not set")
    yield "-display naming a dead server", refusal_problems(
        run(game, runtime, ["-display", dead]), b"cannot be opened")
    yield "Wayland session without a compositor", refusal_problems(
        run(game, runtime, XDG_SESSION_TYPE="wayland"),
        b'the Wayland display "wayland-0" does not answer; DISPLAY is not set')
    yield "wayland asked for, no compositor", refusal_problems(
        run(game, runtime, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wayland-7"),
        b'the Wayland display "wayland-7" does not answer)')
    yield "escape sequence in DISPLAY", refusal_problems(
        run(game, runtime, DISPLAY=":9\x1b[2J\n"), b'":9?[2J?"')
    yield "offscreen still starts", start_problems(
        run(game, runtime, QT_QPA_PLATFORM="offscreen"))
    yield "-platform offscreen still starts", start_problems(
        run(game, runtime, ["-platform", "offscreen"]))
    if shutil.which("Xvfb"):
        # A bare server, whose only client will be the game: the look for the
        # display must leave it working for Qt's own connection.
        server, display = start_xvfb()
        try:
            yield "live X server", start_problems(run(game, runtime, DISPLAY=display))
        finally:
            server.terminate()
            server.wait()
    else:
        print("skip: no Xvfb for the live X server (scripts/deps.sh test installs it)")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        return report(cases(sys.argv[1], runtime))


if __name__ == "__main__":
    sys.exit(main())
