#!/usr/bin/env python3
"""The screen-reader tests beside another Orca of the same user, as on a
blind developer's desktop: Orca refuses to start while `pgrep -u UID -x orca`
finds another process, so a process of that name (a copy of sleep, named
orca) runs first, outside the tests' session; then the game is played with
the session's Orca (orca_speech_test.py --game-before-orca), which must start
and speak.

Usage: orca_beside_test.py KOLVASH KOLVASH_DEAL
Exits 77 (skipped) when a tool is missing, as the Orca test does."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def another_orca(folder):
    """A process that Orca takes for another Orca of this user."""
    decoy = os.path.join(folder, "orca")
    shutil.copy(shutil.which("sleep"), decoy)
    process = subprocess.Popen([decoy, "600"])
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True).stdout.split()
    if str(process.pid) not in found:
        process.kill()
        raise SystemExit("FAIL: pgrep does not see the other Orca (%s)" % found)
    return process


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if not shutil.which("pgrep"):
        print("SKIP: missing pgrep (procps)")
        return 77
    with tempfile.TemporaryDirectory(prefix="kolvash-other-orca-") as folder:
        decoy = another_orca(folder)
        try:
            return subprocess.run([sys.executable, os.path.join(HERE, "orca_speech_test.py"),
                                   sys.argv[1], sys.argv[2], "--game-before-orca"]).returncode
        finally:
            decoy.kill()
            decoy.wait()


if __name__ == "__main__":
    sys.exit(main())
