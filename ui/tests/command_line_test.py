#!/usr/bin/env python3
"""Runs the real game with command-line arguments and checks its answers:
--help and --version print on standard output and exit 0 with no display to
open (so no window can have opened), Qt's own options still start the game,
and anything else is refused in one line on standard error with status 2.

Usage: command_line_test.py KOLVASH VERSION"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "testing"))
from case_report import report  # noqa: E402

BAD_ARGUMENTS = 2
USAGE = b"usage: kolvash [--help | --version] [Qt options]"
HELP_LINES = (USAGE, b"  --help     print this help and exit",
              b"  --version  print the version and exit")
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                     "XDG_SESSION_TYPE")


def run(game, runtime_dir, args, stdout=subprocess.PIPE, **variables):
    """The game with no display unless `variables` give one; a game that
    starts quits after its first frame, so that a wrong start shows as
    status 0 rather than as a hang."""
    env = {k: v for k, v in os.environ.items() if k not in DISPLAY_VARIABLES}
    env.update(XDG_RUNTIME_DIR=runtime_dir, KOLVASH_EXIT_AFTER_FIRST_PAINT="1", LC_ALL="C.UTF-8",
               **variables)
    return subprocess.run([game, *args], env=env, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=60)


def answer_problems(result, looks_right):
    problems = []
    if result.returncode != 0:
        problems.append("status %d, not 0: %r" % (result.returncode, result.stderr))
    elif result.stderr:
        problems.append("stderr: %r" % result.stderr)
    if not looks_right(result.stdout):
        problems.append("stdout: %r" % result.stdout)
    return problems


def one_line_problems(result, status, expected):
    problems = []
    if result.returncode != status:
        problems.append("status %d, not %d" % (result.returncode, status))
    err = result.stderr
    if err.count(b"\n") != 1 or not err.endswith(b"\n") or expected not in err:
        problems.append("stderr is not the one line %r: %r" % (expected, err))
    if result.stdout:
        problems.append("printed %r" % result.stdout[:80])
    return problems


def answers(game, runtime, version):
    is_help = lambda out: out.startswith(USAGE + b"\n") and \
        all(line in out.splitlines() for line in HELP_LINES)
    is_version = lambda out: out == b"kolvash %s\n" % version.encode()
    for name, args, looks_right in [
            ("--help, no display", ["--help"], is_help),
            ("--version, no display", ["--version"], is_version),
            ("--help after Qt's options", ["-platform", "xcb", "--help"], is_help),
            ("--help wins over --version", ["--version", "--help"], is_help),
            ("--version after an unknown option", ["--fullscreen", "--version"], is_version)]:
        yield name, answer_problems(run(game, runtime, args), looks_right)
    if not os.path.exists("/dev/full"):
        print("skip: no /dev/full")
        return
    with open("/dev/full", "wb") as full:
        yield "--help to a full disk", one_line_problems(
            run(game, runtime, ["--help"], stdout=full), 1,
            b"kolvash: cannot write: No space left on device")


def refusals(game, runtime):
    for name, args, expected in [
            ("unknown option", ["--fullscreen"], b"unknown option '--fullscreen'"),
            ("unknown option after Qt's", ["-reverse", "-q"], b"unknown option '-q'"),
            ("a game number", ["42"], b"unexpected argument '42'"),
            ("escape sequence", ["-\x1b[2J"], b"unknown option '-\\x1b[2J'")]:
        result = run(game, runtime, args, QT_QPA_PLATFORM="offscreen")
        yield name, one_line_problems(result, BAD_ARGUMENTS, b"kolvash: %s; %s" % (
            expected, USAGE))


def qt_options(game, runtime):
    for args in (["-platform", "offscreen"], ["--platform", "offscreen"],
                 ["-platform", "offscreen", "-reverse", "-style", "Fusion"]):
        result = run(game, runtime, args)
        yield "Qt's %s start the game" % " ".join(args), [] if result.returncode == 0 else [
            "status %d: %r" % (result.returncode, result.stderr)]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    game, version = sys.argv[1:]
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        return report([*answers(game, runtime, version), *refusals(game, runtime),
                       *qt_options(game, runtime)])


if __name__ == "__main__":
    sys.exit(main())
