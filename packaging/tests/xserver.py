"""A virtual X server for the packaging tests, and the window class of the
game's window read there as docks and task switchers read it."""

import os
import re
import shutil
import subprocess
import time

TIMEOUT = 10.0
TOOLS = ("Xvfb", "xwininfo", "xprop")


def missing_tools():
    return [tool for tool in TOOLS if not shutil.which(tool)]


class Xvfb:
    """Xvfb on a display number it picks itself (-displayfd). It does not reset
    when its last client leaves (-noreset): the game's display check connects
    and leaves before Qt connects, and a reset in between refused Qt."""

    def __enter__(self):
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = self.server.stdout.readline().strip().decode()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()

    def env(self, **variables):
        """The environment of a program shown on this server through xcb."""
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "DISPLAY")}
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", **variables)
        return env

    def tool(self, *args):
        result = subprocess.run([*args, "-display", self.display], capture_output=True,
                                text=True)
        return result.stdout if result.returncode == 0 else ""

    def game_window(self):
        """The id of the game's mapped top-level window, or None."""
        for line in self.tool("xwininfo", "-root", "-children").splitlines():
            match = re.match(r'\s*(0x[0-9a-f]+) "Kolvash #\d+"', line)
            if match and "IsViewable" in self.tool("xwininfo", "-id", match.group(1)):
                return match.group(1)
        return None

    def window_class(self, game):
        """WM_CLASS of the game's window as (instance, class), or None."""
        process = subprocess.Popen([game], env=self.env(), stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + TIMEOUT
            while time.monotonic() < deadline and process.poll() is None:
                window = self.game_window()
                if window:
                    text = self.tool("xprop", "-id", window, "WM_CLASS")
                    match = re.match(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', text)
                    return match.groups() if match else None
                time.sleep(0.05)
            return None
        finally:
            process.kill()
            process.wait()


def desktop_entry(path):
    """The keys of the [Desktop Entry] group of a desktop file."""
    keys, group = {}, None
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def window_class_problems(xserver, game, entry_path):
    """Why docks would not match the game's window to its desktop entry."""
    wanted = desktop_entry(entry_path).get("StartupWMClass")
    if not wanted:
        return ["%s has no StartupWMClass" % entry_path]
    found = xserver.window_class(game)
    if found is None:
        return ["no game window with a WM_CLASS within %d s" % TIMEOUT]
    if found[1] != wanted:
        return ["WM_CLASS is %r, the desktop entry's StartupWMClass %r" % (found, wanted)]
    return []
