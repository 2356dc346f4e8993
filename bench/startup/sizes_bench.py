#!/usr/bin/env python3
"""Start-up of the game at the board's sizes: the default size against 2 and
3 times it (the size kept in kolvash.ini as a player leaves it), each a first
start with no saved game, alternated, on a virtual screen that holds 3 times
the board. Timed as startup_bench.py times the game: from spawning the process
to its exit after the first frame, with the peak resident set size.

Usage: sizes_bench.py [--runs N] GAME
  e.g. bench/startup/sizes_bench.py build/ui/kolvash"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import startup_bench  # noqa: E402

SIZES = ("1", "2", "3")


def start_large_server():
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", "1", "-screen", "0", "2400x2000x24", "-nolisten", "tcp",
         "-noreset"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    number = server.stdout.readline().strip().decode()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


def sized_program(game, root, size, env):
    """The game started afresh at `size`, remembered as the player's choice."""
    name = "size" + size
    program_env = startup_bench.game_folders(root, name, env)
    settings = os.path.join(program_env["XDG_CONFIG_HOME"], "kolvash", "kolvash.ini")

    def before():
        startup_bench.fresh_folders(root, name)
        os.makedirs(os.path.dirname(settings), exist_ok=True)
        with open(settings, "w", encoding="ascii") as out:
            out.write("[General]\nboardSize=%s\n" % size)

    return startup_bench.Program(game, program_env, before)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    server, display = start_large_server()
    bus, bus_address = startup_bench.start_session_bus()
    runtime = tempfile.TemporaryDirectory()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime.name,
               DBUS_SESSION_BUS_ADDRESS=bus_address, KOLVASH_EXIT_AFTER_FIRST_PAINT="1")
    folders = tempfile.TemporaryDirectory()
    game = os.path.abspath(args.game)
    try:
        programs = {size + "x": sized_program(game, folders.name, size, env) for size in SIZES}
        medians = startup_bench.medians_of(startup_bench.measure(programs, args.runs))
    finally:
        startup_bench.stop(server)
        startup_bench.stop(bus)
        runtime.cleanup()
        folders.cleanup()
    print("%d runs each, alternated; medians" % args.runs)
    print("%-4s %12s %14s %14s %10s" % ("", "first frame", "peak memory", "processor", "of 1x"))
    for name, (ms, mib, cpu) in medians.items():
        print("%-4s %9.1f ms %10.1f MiB %11.1f ms %9.2f x"
              % (name, ms, mib, cpu, ms / medians["1x"][0]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
