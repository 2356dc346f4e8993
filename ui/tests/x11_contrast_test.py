#!/usr/bin/env python3
"""Starts the real game in a virtual X server with a settings portal of the
test's own on a private session bus, and checks from the screen's pixels
that the game takes the high-contrast look (its darker green background in
place of the green) when the desktop asks for it and follows the desktop's changes,
until the player has chosen a look:

- the portal's org.freedesktop.appearance contrast 1: high contrast; then
  changed to 0 while the game runs: the standard look again;
- no such key, but GNOME's org.gnome.desktop.a11y.interface high-contrast
  true: high contrast;
- the player's choice in the settings file (off) wins over the desktop's 1;
- no portal at all: the standard look, at once.

Usage: x11_contrast_test.py KOLVASH
       x11_contrast_test.py --portal CONTRAST GNOME (the portal itself; a
       value of - leaves that key out)"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
SYSTEM_PYTHON = "/usr/bin/python3"
GREEN = (0, 192, 0)
HIGH_CONTRAST = (0, 108, 0)

PORTAL_XML = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def portal(contrast, gnome):
    """A settings portal holding the two keys; a line on standard input
    `contrast N` changes the first and tells it as SettingChanged."""
    from gi.repository import Gio, GLib

    values = {}
    if contrast != "-":
        values[("org.freedesktop.appearance", "contrast")] = GLib.Variant("u", int(contrast))
    if gnome != "-":
        values[("org.gnome.desktop.a11y.interface", "high-contrast")] = GLib.Variant(
            "b", gnome == "true")
    node = Gio.DBusNodeInfo.new_for_xml(PORTAL_XML)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(connection, sender, path, interface, method, args, invocation):
        value = values.get(tuple(args.unpack()))
        if value is None:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                         "Requested setting not found")
        else:
            # Read answers the value wrapped in a second variant.
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value),)))

    bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call, None, None)

    def owned(*_):
        print("ready", flush=True)

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                                   Gio.BusNameOwnerFlags.NONE, owned, None)

    def line(channel, condition):
        words = sys.stdin.readline().split()
        if not words:
            loop.quit()
            return False
        value = GLib.Variant("u", int(words[1]))
        values[("org.freedesktop.appearance", "contrast")] = value
        bus.emit_signal(None, "/org/freedesktop/portal/desktop",
                        "org.freedesktop.portal.Settings", "SettingChanged",
                        GLib.Variant("(ssv)", ("org.freedesktop.appearance", "contrast", value)))
        bus.flush_sync(None)
        return True

    loop = GLib.MainLoop()
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP,
                      line)
    loop.run()
    return 0


from x11_screenshot_test import BOARD, fail, find_window, geometry, screenshot, start_server, \
    wait_for  # noqa: E402


def start_bus():
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        fail("dbus-daemon did not start")
    return bus, address


def background(display):
    """The board's top-left pixel once the window is drawn."""
    window, _ = wait_for("the game's window", lambda: find_window(display))
    left, top, width, height = geometry(display, window)
    menu = height - BOARD[1]
    return lambda: screenshot(display)(left + 2, top + menu + 2)


def one_run(program, display, home, contrast, gnome, settings, expected, change=None):
    bus, address = start_bus()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               DBUS_SESSION_BUS_ADDRESS=address, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_STATE_HOME=os.path.join(home, "state"), XDG_DATA_HOME=os.path.join(home, "data"))
    os.makedirs(os.path.join(home, "config", "kolvash"), exist_ok=True)
    with open(os.path.join(home, "config", "kolvash", "kolvash.ini"), "w") as ini:
        ini.write("[General]\n" + settings)
    children = []
    try:
        if contrast is not None:
            fake = subprocess.Popen([sys.executable, __file__, "--portal", contrast, gnome],
                                    env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    text=True)
            children.append(fake)
            if fake.stdout.readline().strip() != "ready":
                fail("the test's portal did not start")
        children.append(subprocess.Popen([program], env=env))
        pixel = background(display)
        wait_for("the background %s (portal %s, GNOME %s, settings %r)"
                 % (expected, contrast, gnome, settings), lambda: pixel() == expected)
        # Answers come late from a slow portal: the look must stay.
        time.sleep(0.5)
        if pixel() != expected:
            fail("the background changed to %s after the start" % (pixel(),))
        if change:
            fake.stdin.write("contrast %s\n" % change[0])
            fake.stdin.flush()
            wait_for("the background %s after the portal's change" % (change[1],),
                     lambda: pixel() == change[1])
    finally:
        for child in reversed(children):
            child.kill()
            child.wait()
        bus.kill()
        bus.wait()


def main():
    if sys.argv[1:2] == ["--portal"]:
        return portal(sys.argv[2], sys.argv[3])
    if len(sys.argv) < 2:
        fail(__doc__)
    missing = [tool for tool in ("Xvfb", "xwininfo", "import", "dbus-daemon")
               if not shutil.which(tool)]
    try:
        import gi  # noqa: F401
    except ImportError:
        # GLib's Python comes with the system's Python; run there if this one
        # lacks it.
        if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != SYSTEM_PYTHON:
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        missing.append("python3-gi")
    if missing:
        print("SKIP: missing", ", ".join(missing), "(scripts/deps.sh test installs them)")
        return SKIP
    server, display = start_server()
    try:
        with tempfile.TemporaryDirectory() as home:
            one_run(sys.argv[1], display, home, "1", "-", "", HIGH_CONTRAST, change=("0", GREEN))
            one_run(sys.argv[1], display, home, "-", "true", "", HIGH_CONTRAST)
            one_run(sys.argv[1], display, home, "1", "-", "highContrast=false\n", GREEN)
            one_run(sys.argv[1], display, home, None, None, "", GREEN)
        print("PASS: the desktop's wish for high contrast followed until the player chooses")
        return 0
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
