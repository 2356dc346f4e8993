#!/usr/bin/env python3
"""Starts the real game in a virtual X server and checks that its window's
class (WM_CLASS, read with xprop) is the StartupWMClass of the desktop entry,
so that docks and task switchers show the entry's icon and group the window
with its launcher.

Usage: window_class_test.py KOLVASH DESKTOP_ENTRY"""

import sys

import xserver


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    missing = xserver.missing_tools()
    if missing:
        print("FAIL: missing %s (scripts/deps.sh test installs them)" % ", ".join(missing))
        return 1
    with xserver.Xvfb() as server:
        problems = xserver.window_class_problems(server, sys.argv[1], sys.argv[2])
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print("ok: WM_CLASS matches StartupWMClass")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
