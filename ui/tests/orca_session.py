#!/usr/bin/env python3
"""The real screen reader in a test session: an accessibility session
(accessibility_session.py) with Orca running in it, headless, on a private
HOME, speaking through speech-dispatcher's dummy output module to a null
ALSA device. Orca's debug file records every utterance as a `SPEECH OUTPUT:`
line; `OrcaSession.spoken()` returns what it said since the last call.

Orca refuses to start while another Orca of the same user runs anywhere on
the machine (it looks for processes named orca with pgrep). The session's
Orca runs in a PID namespace of its own (util-linux's unshare; for a user
other than root, in a user namespace too, which needs no privileges), where
it sees only itself: the tests run beside a
desktop's own Orca and beside each other. Where namespaces are not allowed it
runs as it is, and then only one may run at a time. Keys are typed by xdotool
with a pause between events, as Orca needs to keep up."""

import os
import re
import shutil
import subprocess
import time

import accessibility_session

SKIP = 77
TOOLS = ("orca", "speech-dispatcher", "xdotool", "openbox", "xprop")
DUMMY_MODULE = "/usr/lib/speech-dispatcher-modules/sd_dummy"
SPEECHD_CONFIG = "/etc/speech-dispatcher"
START_TIMEOUT = 40.0
KEY_DELAY_MS = 80
# Orca's own Python (the one its #! line names).
PYTHON = "/usr/bin/python3"
# Orca writes its debug file through a block buffer, so that its last words
# would reach the file only with later ones: started through this, it writes
# line by line.
ORCA_LINE_BY_LINE = """
import builtins, runpy, sys
path = sys.argv[1]
real_open = builtins.open
def line_by_line(file, mode="r", *args, **kwargs):
    if file == path and "w" in mode:
        return real_open(file, mode, buffering=1, encoding="utf-8")
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_by_line
sys.argv = ["orca", "--debug-file=" + path]
runpy.run_path(sys.argv[2] if len(sys.argv) > 2 else "/usr/bin/orca", run_name="__main__")
"""
# A /proc of the PID namespace's own, on a /proc made private first so that
# the new one never reaches the system's (with mount(2): a chroot may lack the
# mount command).
PRIVATE_PROC = """
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
MS_PRIVATE = 1 << 18
if (libc.mount(b"none", b"/proc", None, MS_PRIVATE, None) or
        libc.mount(b"proc", b"/proc", b"proc", 0, None)):
    sys.exit("/proc: " + os.strerror(ctypes.get_errno()))
os.execvp(sys.argv[1], sys.argv[1:])
"""
# Its own /proc in its own PID namespace, its processes ending with it. Root
# makes one as it is (also in a chroot, where no user namespace may be made);
# other users in a user namespace of their own, mapped to the same user, so
# that Orca reads and writes the session's files as before.
ISOLATION = [["unshare", "--pid", "--mount-proc", "--kill-child"],
             ["unshare", "--user", "--map-current-user", "--pid", "--mount-proc",
              "--kill-child"],
             # In a chroot the root of the files is no mount whose propagation
             # unshare could change: /proc alone is made private, then mounted
             # afresh.
             ["unshare", "--pid", "--kill-child", "--mount", "--propagation", "unchanged",
              PYTHON, "-c", PRIVATE_PROC]]
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{.*)?$", re.M)


def isolation():
    """The command that runs Orca apart from other Orcas, or none where the
    system allows no namespaces."""
    for command in ISOLATION if shutil.which("unshare") else []:
        tried = subprocess.run(command + ["true"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        if tried.returncode == 0:
            return command
    print("note: Orca runs without a PID namespace of its own; another Orca of this user "
          "would stop it")
    return []


def missing_tools():
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if not os.path.exists(DUMMY_MODULE):
        missing.append("speech-dispatcher's dummy module")
    return missing + accessibility_session.missing_tools()


class OrcaSession(accessibility_session.Session):
    """`with OrcaSession() as orca:` an accessibility session with Orca; start
    the program under test with orca.env, then orca.start_orca() (or the
    other way round), then orca.keys(...) and orca.spoken()."""

    def __enter__(self):
        missing = missing_tools()
        if missing:
            raise accessibility_session.Missing(
                "missing " + ", ".join(missing) + " (scripts/deps.sh test installs them)")
        super().__enter__()
        try:
            self._prepare_home()
            self._start_window_manager()
            self._start_speech_dispatcher()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        self.debug_file = os.path.join(self.runtime.name, "orca-debug.out")
        self.read_up_to = 0
        self.log_text, self.log_bytes = "", 0
        self.orca = None
        return self

    def _prepare_home(self):
        home = os.path.join(self.runtime.name, "home")
        os.makedirs(os.path.join(home, ".config"))
        # speech-dispatcher aborts when ALSA has no default device.
        with open(os.path.join(home, ".asoundrc"), "w") as asoundrc:
            asoundrc.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        config = os.path.join(home, ".config", "speech-dispatcher")
        shutil.copytree(SPEECHD_CONFIG, config)
        with open(os.path.join(config, "speechd.conf"), "a") as conf:
            conf.write('\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                       'AudioOutputMethod "alsa"\n')
        self.speechd_config = config
        self.socket = os.path.join(self.runtime.name, "speechd.sock")
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_STATE_HOME=os.path.join(home, ".local", "state"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        SPEECHD_ADDRESS="unix_socket:" + self.socket,
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")

    # A window manager gives the main window the keyboard back when a dialog
    # closes, as on a desktop. Started again when it quits before it is up,
    # and its own words kept for the failure message when it never comes.
    def _start_window_manager(self):
        errors = os.path.join(self.runtime.name, "openbox.err")
        deadline = time.monotonic() + START_TIMEOUT
        manager = None
        while time.monotonic() < deadline:
            if manager is None or manager.poll() is not None:
                with open(errors, "ab") as err:
                    manager = self._spawn(["openbox", "--sm-disable"], env=self.env,
                                          stdout=subprocess.DEVNULL, stderr=err)
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id #" in check.stdout:
                return
            time.sleep(0.05)
        with open(errors, errors="replace") as err:
            said = " / ".join(err.read().split("\n")[-4:]).strip(" /")
        raise accessibility_session.StartFailure(
            "the window manager did not start" + (": " + said if said else ""))

    def _start_speech_dispatcher(self):
        self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0",
                     "--communication-method", "unix_socket", "--socket-path", self.socket,
                     "--config-dir", self.speechd_config, "--log-dir", self.runtime.name],
                    env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + START_TIMEOUT
        while not os.path.exists(self.socket):
            if time.monotonic() > deadline:
                raise accessibility_session.StartFailure("speech-dispatcher did not start")
            time.sleep(0.05)

    def start_orca(self):
        """Starts Orca and waits until it speaks; returns what it said."""
        orca = shutil.which("orca")
        self.orca = self._spawn(isolation() + [PYTHON, "-c", ORCA_LINE_BY_LINE, self.debug_file,
                                               orca], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            if self.orca.poll() is not None:
                raise RuntimeError("Orca stopped with status %d" % self.orca.returncode)
            if self._log_has("ORCA: Orca is ready") or self._log_has("SPEECH OUTPUT"):
                return self.spoken(settle=1.0)
            time.sleep(0.1)
        raise accessibility_session.StartFailure("Orca did not start")

    def stop_orca(self):
        if self.orca is None:
            return
        self.orca.terminate()
        try:
            self.orca.wait(10)
        except subprocess.TimeoutExpired:
            self.orca.kill()
            self.orca.wait()
        self.processes.remove(self.orca)
        self.orca = None

    def _log(self):
        """The debug file's whole lines so far; read from where the last read
        stopped, as the file grows to many megabytes over a deal."""
        try:
            with open(self.debug_file, "rb") as log:
                log.seek(self.log_bytes)
                more = log.read()
        except FileNotFoundError:
            return self.log_text
        whole = more[:more.rfind(b"\n") + 1]
        self.log_bytes += len(whole)
        self.log_text += whole.decode("utf-8", errors="replace")
        return self.log_text

    def _log_has(self, text):
        return text in self._log()

    def spoken(self, settle=0.6, timeout=10.0, until=None):
        """What Orca said since the last call: waits until it has been quiet
        for `settle` seconds (or until a line contains `until`)."""
        deadline = time.monotonic() + timeout
        seen = self._log()
        quiet_since = time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self._log()
            if now != seen:
                seen, quiet_since = now, time.monotonic()
            lines = SPEECH.findall(seen[self.read_up_to:])
            if until is not None and any(until in line for line in lines):
                time.sleep(0.3)
                break
            if until is None and time.monotonic() - quiet_since >= settle:
                break
        seen = self._log()
        lines = SPEECH.findall(seen[self.read_up_to:])
        self.read_up_to = len(seen)
        return lines

    def said(self, wanted, timeout=10.0):
        """Waits until Orca has said each text of `wanted` since the last
        call, and no longer: returns what it said, or None at the timeout
        (what it said then is left for the next call)."""
        deadline = time.monotonic() + timeout
        while True:
            log = self._log()
            lines = SPEECH.findall(log[self.read_up_to:])
            if all(any(w in line for line in lines) for w in wanted):
                self.read_up_to = len(log)
                return lines
            if time.monotonic() > deadline:
                return None
            time.sleep(0.03)

    def forget(self):
        """Leaves what Orca said so far unread."""
        self.read_up_to = len(self._log())

    def heard(self, pattern, timeout=10.0):
        """Waits until what Orca said since the last call matches the regular
        expression `pattern`: returns it as one text, or None at the timeout
        (what it said then is left for the next call)."""
        deadline = time.monotonic() + timeout
        while True:
            log = self._log()
            text = " ".join(SPEECH.findall(log[self.read_up_to:]))
            if pattern.search(text):
                self.read_up_to = len(log)
                return text
            if time.monotonic() > deadline:
                return None
            time.sleep(0.03)

    def keys(self, *keys):
        """Types key names (xdotool's) one at a time, with Orca's pause."""
        for key in keys:
            subprocess.run(["xdotool", "key", "--delay", str(KEY_DELAY_MS), key], env=self.env,
                           check=True)
            time.sleep(KEY_DELAY_MS / 1000)

    def window_ready(self, name, timeout=START_TIMEOUT):
        """Waits for a window named `name` and gives it the keyboard."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                   env=self.env, capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], env=self.env)
                return ids[0]
            time.sleep(0.1)
        raise RuntimeError("no window named %r" % name)


def run(play, failure):
    """Runs play(session) in an OrcaSession: the exit status 0 when it
    returns, 1 when it raises `failure` (printed), 77 when a tool is
    missing. A session whose desktop does not come up is made once more
    before the test counts as failed: that is the machine, not the game."""
    for attempt in (1, 2):
        try:
            with OrcaSession() as session:
                play(session)
        except accessibility_session.Missing as missing:
            print("SKIP:", missing)
            return SKIP
        except accessibility_session.StartFailure as start:
            if attempt == 2:
                raise
            print("the session did not start (%s); once more" % start, flush=True)
            continue
        except failure as failed:
            print("FAIL:", failed)
            return 1
        print("PASS")
        return 0
    return 1
