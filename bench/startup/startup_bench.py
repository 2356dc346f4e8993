#!/usr/bin/env python3
"""Start-up of the game against the floor, a bare Qt Widgets window of the same
size with the game's Japanese menu (kolvash_floor).

Both programs run in one virtual X server (Xvfb), alternated, N runs each, with
KOLVASH_EXIT_AFTER_FIRST_PAINT=1: each quits as soon as its window has been
mapped and its first frame drawn. A run's time is from spawning the process to
its exit, so it holds start-up, the first frame and the (short) shutdown, the
same for both; its memory is the peak resident set size that the kernel
reports for the process (wait4's ru_maxrss). The medians are compared.

The game runs twice over: with no saved game ("game", the first start of a
new player: a random deal) and with a game in progress to resume ("resumed":
deal 4321 with 40 pairs taken, hints on and three pairs to redo, written
afresh before each run), each in state, data and configuration folders of its
own, never the player's, emptied before every run: each run is a first start
of its kind (a new player's, or the first start after a game was kept). A
third run of the game ("records") starts with no saved game but 100,000
games in its records, years of play.

Usage: startup_bench.py [--runs N] [--check] [--deal-tool KOLVASH_DEAL] GAME FLOOR
  e.g. bench/startup/startup_bench.py build/ui/kolvash build/bench/startup/kolvash_floor
The saved game's pairs come from kolvash-deal (by default beside GAME in
the build tree). With --check the exit status is 1 when any run of the game
is over the floor by more than the limits (TIME_LIMIT, MEMORY_LIMIT). All
programs share one session bus of the benchmark's own (start_session_bus)."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TIME_LIMIT = 1.05
MEMORY_LIMIT = 1.03


def start_server():
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    number = server.stdout.readline().strip().decode()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


def start_session_bus():
    """A session bus of the benchmark's own. Without one, each program that
    asks for the session bus (Qt's accessibility and platform theme do, at
    start) has libdbus start a bus through the X server and waits for it: a
    cost of the machine, not of the program, and one that varies from run
    to run. Both programs meet the same quiet bus."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = bus.stdout.readline().strip().decode()
    if not address:
        sys.exit("dbus-daemon did not start")
    return bus, address


def stop(process):
    process.terminate()
    process.wait()


def saved_game(deal_tool):
    """The text of a game in progress: 40 pairs of deal 4321's clearing order
    taken, three of them undone (to redo), hints on."""
    deal = json.loads(subprocess.run([deal_tool, "4321"], check=True, capture_output=True,
                                     text=True).stdout)
    pairs = deal["solution"][::-1][:40]  # listed as placed: the last placed goes first
    taken = " ".join("%d %d" % tuple(p) for p in pairs[:37])
    redo = " ".join("%d %d" % tuple(p) for p in pairs[37:])
    return ("kolvash game 1\ndeal 4321\ntaken %s\nredo %s\nhints 1\ndemonstration 0\nlost\n"
            "used 1 3 1 0\nend\n" % (taken, redo))


def records_text(games):
    """A records file of `games` lines, as the game writes them."""
    lines = ["game %d %d %d 1 %d 0 0\n" % (1 + i % 10000, i % 3 == 0, 1766094000 + 600 * i, i % 4)
             for i in range(games)]
    return "kolvash records 1\n" + "".join(lines) + "end\n"


class Program:
    """A program to start, with its environment and what to do before each run."""

    def __init__(self, path, env, before=lambda: None):
        self.path, self.env, self.before = path, env, before


def game_folders(root, name, base_env):
    env = dict(base_env)
    for variable in ("XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
        env[variable] = os.path.join(root, name, variable.lower())
    return env


def fresh_folders(root, name):
    """Empties the run's folders: the game keeps its first deal at once, so
    a folder left from the run before would make the next one a resume."""
    shutil.rmtree(os.path.join(root, name), ignore_errors=True)


def run_once(program):
    """Seconds from spawn to exit, the peak RSS in KiB, and the seconds of
    processor time (user and system), which a loaded machine disturbs less."""
    program.before()
    env = program.env
    program = program.path
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program], env)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed with status %d" % (program, status))
    return elapsed, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


def measure(programs, runs):
    results = {name: ([], [], []) for name in programs}
    for program in programs.values():  # one warm-up each: page cache, fonts
        run_once(program)
    names = list(programs)
    for i in range(runs):
        for name in names if i % 2 == 0 else reversed(names):
            for figures, value in zip(results[name], run_once(programs[name])):
                figures.append(value)
    return results


def medians_of(results):
    """Each program's median time (ms), peak memory (MiB) and processor time (ms)."""
    return {name: (statistics.median(t) * 1000, statistics.median(m) / 1024,
                   statistics.median(c) * 1000)
            for name, (t, m, c) in results.items()}


def spreads_of(results):
    """Each program's first quartile and third quartile of time (ms) and of
    peak memory (MiB): how far a median can be trusted."""
    def quartiles(values, unit):
        q = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
        return q[0] * unit, q[2] * unit
    return {name: quartiles(t, 1000) + quartiles(m, 1 / 1024)
            for name, (t, m, _) in results.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("floor")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--deal-tool")
    args = parser.parse_args()
    deal_tool = args.deal_tool or os.path.join(os.path.dirname(os.path.abspath(args.game)),
                                               "..", "tools", "deal", "kolvash-deal")
    saved = saved_game(deal_tool)

    server, display = start_server()
    bus, bus_address = start_session_bus()
    runtime = tempfile.TemporaryDirectory()  # Qt wants one, as a session has
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime.name,
               DBUS_SESSION_BUS_ADDRESS=bus_address, KOLVASH_EXIT_AFTER_FIRST_PAINT="1")
    folders = tempfile.TemporaryDirectory()
    game = os.path.abspath(args.game)
    resumed_env = game_folders(folders.name, "resumed", env)
    state_file = os.path.join(resumed_env["XDG_STATE_HOME"], "kolvash", "game.txt")

    def write_saved_game():
        fresh_folders(folders.name, "resumed")
        os.makedirs(os.path.dirname(state_file), exist_ok=True)
        with open(state_file, "w", encoding="ascii") as out:
            out.write(saved)

    records_env = game_folders(folders.name, "records", env)
    records_file = os.path.join(records_env["XDG_DATA_HOME"], "kolvash", "records.txt")
    records = records_text(100000)

    def write_records():
        fresh_folders(folders.name, "records")
        os.makedirs(os.path.dirname(records_file), exist_ok=True)
        with open(records_file, "w", encoding="ascii") as out:
            out.write(records)
            # On the disk before the run, so that no write-back runs during it.
            out.flush()
            os.fsync(out.fileno())

    def check_resumed():
        aside = [f for f in os.listdir(os.path.dirname(state_file)) if ".bad-" in f]
        if aside:
            sys.exit("the saved game was refused: %s" % aside)

    try:
        results = measure({"game": Program(game, game_folders(folders.name, "game", env),
                                           lambda: fresh_folders(folders.name, "game")),
                           "resumed": Program(game, resumed_env, write_saved_game),
                           "records": Program(game, records_env, write_records),
                           "floor": Program(os.path.abspath(args.floor), env)}, args.runs)
        check_resumed()
    finally:
        stop(server)
        stop(bus)
        runtime.cleanup()
        folders.cleanup()

    medians = medians_of(results)
    spreads = spreads_of(results)
    print("%d runs each, alternated; medians (quartiles)" % args.runs)
    print("%-8s %26s %26s %14s" % ("", "first frame", "peak memory", "processor"))
    for name, (ms, mib, cpu) in medians.items():
        print("%-8s %7.1f ms (%5.1f-%5.1f) %8.2f MiB (%5.2f-%5.2f) %11.1f ms"
              % ((name, ms) + spreads[name][:2] + (mib,) + spreads[name][2:] + (cpu,)))
    over = False
    for name in ("game", "resumed", "records"):
        time_ratio = medians[name][0] / medians["floor"][0]
        memory_ratio = medians[name][1] / medians["floor"][1]
        cpu_ratio = medians[name][2] / medians["floor"][2]
        print("%-8s %9.2f x  %10.2f x  %11.2f x   of the floor (limits %.2f x, %.2f x)"
              % (name, time_ratio, memory_ratio, cpu_ratio, TIME_LIMIT, MEMORY_LIMIT))
        over = over or time_ratio > TIME_LIMIT or memory_ratio > MEMORY_LIMIT
    return 1 if args.check and over else 0


if __name__ == "__main__":
    sys.exit(main())
