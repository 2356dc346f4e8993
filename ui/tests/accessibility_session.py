#!/usr/bin/env python3
"""A desktop session with assistive technology switched on, for tests: a
virtual X server, a session bus and the accessibility bus of AT-SPI on it.
Qt programs started in it (platform xcb, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
connect to the accessibility bus, so QAccessible::isActive() turns true in
them as it does when a screen reader runs.

As a script: accessibility_session.py [--screen WxH] COMMAND [ARGS...] runs
COMMAND in such a session (its screen 1280 x 1024 unless told) and exits with
its status, or with 77 (skipped) when a tool is
missing. As a module: `with Session() as session:` gives session.env."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TOOLS = ("Xvfb", "dbus-daemon", "dbus-send", BUS_LAUNCHER)
TIMEOUT = 20.0


class Missing(Exception):
    pass


class StartFailure(RuntimeError):
    """A part of the session itself (X, a bus, a window manager) did not
    come up: the machine's fault, not the program's under test."""


def missing_tools():
    return [tool for tool in TOOLS if not shutil.which(tool)]


class Session:
    def __init__(self, screen=(1280, 1024)):
        self.screen = screen
        self.processes = []
        self.env = None
        self.runtime = None

    def __enter__(self):
        missing = missing_tools()
        if missing:
            raise Missing("missing " + ", ".join(missing) + " (scripts/deps.sh test installs them)")
        try:
            self.runtime = tempfile.TemporaryDirectory(prefix="kolvash-session-")
            display = self._start_x()
            bus = self._start_session_bus()
            self.env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus,
                            XDG_RUNTIME_DIR=self.runtime.name,
                            QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            self.env.pop("WAYLAND_DISPLAY", None)
            self._start_accessibility_bus()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes = []
        if self.runtime:
            self.runtime.cleanup()
            self.runtime = None
        return False

    def _spawn(self, args, **kwargs):
        process = subprocess.Popen(args, **kwargs)
        self.processes.append(process)
        return process

    def _start_x(self):
        server = self._spawn(["Xvfb", "-displayfd", "1", "-screen", "0",
                              "%dx%dx24" % self.screen, "-nolisten", "tcp"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = server.stdout.readline().strip().decode()
        if not number:
            raise StartFailure("Xvfb did not start")
        return ":" + number

    def _start_session_bus(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = bus.stdout.readline().strip().decode()
        if not address:
            raise StartFailure("the session bus did not start")
        return address

    def _start_accessibility_bus(self):
        self._spawn([BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if self._has_owner("org.a11y.Bus") and self._accessibility_address():
                return
            time.sleep(0.05)
        raise StartFailure("the accessibility bus did not come up")

    def _has_owner(self, name):
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True)
        return "boolean true" in reply.stdout

    def _accessibility_address(self):
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
        return reply.returncode == 0 and "unix:" in reply.stdout


def main():
    command, screen = sys.argv[1:], (1280, 1024)
    if command[:1] == ["--screen"]:
        screen = tuple(int(v) for v in command[1].split("x"))
        command = command[2:]
    if not command:
        print(__doc__)
        return 2
    try:
        with Session(screen) as session:
            return subprocess.run(command, env=session.env).returncode
    except Missing as missing:
        print("SKIP:", missing)
        return SKIP


if __name__ == "__main__":
    sys.exit(main())
