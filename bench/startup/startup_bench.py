#!/usr/bin/env python3
"""Start-up of the game against the floor, a bare Qt Widgets window of the same
size with the game's Japanese menu (kolvash_floor).

Both programs run in one virtual X server (Xvfb), alternated, N runs each, with
KOLVASH_EXIT_AFTER_FIRST_PAINT=1: each quits as soon as its window has been
mapped and its first frame drawn. A run's time is from spawning the process to
its exit, so it holds start-up, the first frame and the (short) shutdown, the
same for both; its memory is the peak resident set size that the kernel
reports for the process (wait4's ru_maxrss). The medians are compared.

Usage: startup_bench.py [--runs N] [--check] GAME FLOOR
  e.g. bench/startup/startup_bench.py build/ui/kolvash build/bench/startup/kolvash_floor
With --check the exit status is 1 when the game is over 1.10 x the floor on
either figure."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

LIMIT = 1.10


def start_server():
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    number = server.stdout.readline().strip().decode()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


def run_once(program, env):
    """Seconds from spawn to exit, and the peak RSS in KiB."""
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program], env)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed with status %d" % (program, status))
    return elapsed, usage.ru_maxrss


def measure(programs, runs, env):
    results = {name: ([], []) for name in programs}
    for name, path in programs.items():  # one warm-up each: page cache, fonts
        run_once(path, env)
    names = list(programs)
    for i in range(runs):
        for name in names if i % 2 == 0 else reversed(names):
            elapsed, rss = run_once(programs[name], env)
            results[name][0].append(elapsed)
            results[name][1].append(rss)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("floor")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    server, display = start_server()
    runtime = tempfile.TemporaryDirectory()  # Qt wants one, as a session has
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime.name,
               KOLVASH_EXIT_AFTER_FIRST_PAINT="1")
    try:
        results = measure({"game": os.path.abspath(args.game),
                           "floor": os.path.abspath(args.floor)}, args.runs, env)
    finally:
        server.terminate()
        server.wait()
        runtime.cleanup()

    medians = {name: (statistics.median(t) * 1000, statistics.median(m) / 1024)
               for name, (t, m) in results.items()}
    print("%d runs each, alternated; medians" % args.runs)
    print("%-6s %12s %14s" % ("", "first frame", "peak memory"))
    for name, (ms, mib) in medians.items():
        print("%-6s %9.1f ms %10.1f MiB" % (name, ms, mib))
    time_ratio = medians["game"][0] / medians["floor"][0]
    memory_ratio = medians["game"][1] / medians["floor"][1]
    print("ratio  %9.2f x  %10.2f x   (limit %.2f x)" % (time_ratio, memory_ratio, LIMIT))
    if args.check and (time_ratio > LIMIT or memory_ratio > LIMIT):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
