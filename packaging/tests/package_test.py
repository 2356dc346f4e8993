#!/usr/bin/env python3
"""Builds the Debian package with cpack, runs lintian on it (any tag fails),
unpacks it with dpkg-deb and checks what it installs: the programs in
/usr/games, the desktop entry that starts them from there, icons, metainfo,
copyright, changelog and manual pages. The unpacked game then runs to its first
painted frame in a virtual X server.

Usage: package_test.py CPACK BUILD_DIR WORK_DIR VERSION hardened|unhardened
(unhardened: built without Debian's flags, see packaging/build_flags.cmake)"""

import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import xserver

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "testing"))
from case_report import report  # noqa: E402

APP_ID = "io.kolvash.Kolvash"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
COPYRIGHT_FORMAT = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
TOOLS = ("dpkg-deb", "dpkg-shlibdeps", "lintian", "file") + xserver.TOOLS


def build_package(cpack, build_dir, out_dir, version):
    shutil.rmtree(out_dir, ignore_errors=True)
    result = subprocess.run([cpack, "-G", "DEB", "-B", out_dir], cwd=build_dir,
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit("FAIL: cpack: %s%s" % (result.stdout, result.stderr))
    arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True,
                          text=True, check=True).stdout.strip()
    deb = os.path.join(out_dir, "kolvash_%s_%s.deb" % (version, arch))
    if not os.path.isfile(deb):
        raise SystemExit("FAIL: cpack made %s, not %s" % (glob.glob(out_dir + "/*.deb"), deb))
    return deb


def lintian_problems(deb, hardened):
    """Every tag lintian prints, down to pedantic ones and information, is a
    problem: the package is kept free of them. A build without Debian's flags
    (the sanitizer build) cannot have fortified functions."""
    result = subprocess.run(["lintian", "--pedantic", "--display-info", deb],
                            capture_output=True, text=True)
    print(result.stdout, end="")
    tags = [line for line in result.stdout.splitlines()
            if hardened or " hardening-no-fortify-functions " not in line]
    # Status 2 says a tag at the --fail-on level (error) was found, 1 that
    # lintian itself failed.
    if result.returncode != 0 and not tags:
        return ["lintian failed (%d): %s" % (result.returncode, result.stderr)]
    return ["lintian: " + line for line in tags]


def control_problems(deb, version):
    field = lambda name: subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True,
                                        text=True).stdout.strip()
    problems = []
    for name, wanted in (("Package", "kolvash"), ("Version", version), ("Section", "games")):
        if field(name) != wanted:
            problems.append("%s is %r, not %r" % (name, field(name), wanted))
    depends = [d.split()[0] for d in field("Depends").split(", ")]
    for package in ("fonts-ipafont-gothic", "libqt6widgets6", "libc6"):
        if package not in depends:
            problems.append("Depends lacks %s: %s" % (package, field("Depends")))
    if "qt6-wayland" not in field("Recommends"):
        problems.append("Recommends lacks qt6-wayland: %r" % field("Recommends"))
    return problems


def executable_problems(root, relative):
    path = os.path.join(root, relative)
    if not os.path.isfile(path) or not os.access(path, os.X_OK):
        return ["no executable /" + relative]
    with open(path, "rb") as program:
        if program.read(4) != b"\x7fELF":
            return ["/%s is not an ELF program" % relative]
    return []


def desktop_problems(root):
    path = os.path.join(root, "usr/share/applications", APP_ID + ".desktop")
    if not os.path.isfile(path):
        return ["no desktop entry"]
    entry = xserver.desktop_entry(path)
    command = entry.get("Exec", "").split()[:1]
    if command != ["/usr/games/kolvash"]:
        return ["the desktop entry runs %r, not /usr/games/kolvash" % entry.get("Exec")]
    return executable_problems(root, command[0].lstrip("/"))


def icon_problems(root):
    problems = []
    for size in ICON_SIZES:
        relative = "usr/share/icons/hicolor/%dx%d/apps/kolvash.png" % (size, size)
        try:
            with open(os.path.join(root, relative), "rb") as icon:
                header = icon.read(24)
        except OSError:
            problems.append("no /" + relative)
            continue
        if header[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", header[16:24]) != (size,) * 2:
            problems.append("/%s is not a %d x %d PNG" % (relative, size, size))
    return problems


def metainfo_problems(root):
    path = os.path.join(root, "usr/share/metainfo", APP_ID + ".metainfo.xml")
    try:
        component = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        return ["metainfo: %s" % error]
    if component.findtext("id") != APP_ID or \
            component.findtext("launchable") != APP_ID + ".desktop":
        return ["metainfo names %r launched by %r" % (component.findtext("id"),
                                                     component.findtext("launchable"))]
    return []


def gzipped_text(root, relative):
    """The text of a gzip file, which must carry no name and no time stamp."""
    with open(os.path.join(root, relative), "rb") as packed:
        data = packed.read()
    flags, mtime = data[3], struct.unpack("<I", data[4:8])[0]
    if flags & 0x08 or mtime != 0:
        raise ValueError("/%s has a name or time stamp in its gzip header" % relative)
    return gzip.decompress(data).decode("utf-8")


def document_problems(root, version):
    problems = []
    try:
        with open(os.path.join(root, "usr/share/doc/kolvash/copyright"), encoding="utf-8") as f:
            if f.readline().rstrip("\n") != COPYRIGHT_FORMAT:
                problems.append("the copyright file is not in the machine-readable format")
    except OSError:
        problems.append("no /usr/share/doc/kolvash/copyright")
    pages = {"usr/share/doc/kolvash/changelog.gz": "kolvash (%s) " % version,
             "usr/share/man/man6/kolvash.6.gz": ".TH KOLVASH 6 ",
             "usr/share/man/man6/kolvash-deal.6.gz": ".TH KOLVASH\\-DEAL 6 "}
    for relative, start in pages.items():
        try:
            text = gzipped_text(root, relative)
        except (OSError, ValueError) as error:
            problems.append(str(error))
            continue
        first = next((line for line in text.splitlines() if not line.startswith('.\\"')), "")
        if not first.startswith(start) or (relative.endswith(".6.gz") and version not in first):
            problems.append("/%s begins %r" % (relative, first))
    return problems


def address_problems(deb, root):
    """The package names no web address but the ones known to be served: the
    game has no site, bug tracker or screenshot address of its own."""
    served = {COPYRIGHT_FORMAT.split()[1]}
    texts = [subprocess.run(["dpkg-deb", "-f", deb], capture_output=True, text=True).stdout]
    for parent, _, names in os.walk(root):
        for name in names:
            path = os.path.join(parent, name)
            if name.endswith(".gz"):
                texts.append(gzipped_text(root, os.path.relpath(path, root)))
            elif not os.access(path, os.X_OK) and not name.endswith(".png"):
                with open(path, encoding="utf-8") as f:
                    texts.append(f.read())
    found = set(re.findall(r"\b(?:https?|ftp)://[^\s<>\"')]+", "\n".join(texts)))
    return ["an address nobody serves: " + url for url in sorted(found - served)]


def layout_problems(root):
    problems = executable_problems(root, "usr/games/kolvash-deal")
    problems += executable_problems(root, "usr/games/kolvash")
    if os.path.exists(os.path.join(root, "usr/bin")):
        problems.append("the package also installs /usr/bin: %s" %
                        os.listdir(os.path.join(root, "usr/bin")))
    return problems


def deal_problems(root):
    result = subprocess.run([os.path.join(root, "usr/games/kolvash-deal"), "7"],
                            capture_output=True, timeout=60)
    if result.returncode != 0 or not result.stdout.startswith(b'{"game":7,') or \
            result.stdout.count(b"\n") != 1:
        return ["kolvash-deal 7: status %d, %r" % (result.returncode, result.stdout[:60])]
    return []


def first_frame_problems(server, root):
    game = os.path.join(root, "usr/games/kolvash")
    try:
        result = subprocess.run([game], env=server.env(KOLVASH_EXIT_AFTER_FIRST_PAINT="1"),
                                capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return ["the packaged game painted no frame within 60 s"]
    if result.returncode != 0:
        return ["the packaged game: status %d, %r" % (result.returncode, result.stderr)]
    return []


def main():
    if len(sys.argv) != 6 or sys.argv[5] not in ("hardened", "unhardened"):
        print(__doc__)
        return 2
    cpack, build_dir, work_dir, version, flags = sys.argv[1:]
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("FAIL: missing %s (scripts/deps.sh test installs them)" % ", ".join(missing))
        return 1
    deb = build_package(cpack, build_dir, os.path.join(work_dir, "out"), version)
    root = os.path.join(work_dir, "root")
    shutil.rmtree(root, ignore_errors=True)
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    cases = [("lintian has nothing to say", lintian_problems(deb, flags == "hardened")),
             ("control fields", control_problems(deb, version)),
             ("programs in /usr/games only", layout_problems(root)),
             ("desktop entry starts /usr/games/kolvash", desktop_problems(root)),
             ("hicolor icons", icon_problems(root)),
             ("AppStream metainfo", metainfo_problems(root)),
             ("no web address that nobody serves", address_problems(deb, root)),
             ("copyright, changelog and manual pages", document_problems(root, version)),
             ("the packaged kolvash-deal prints a deal", deal_problems(root))]
    with xserver.Xvfb() as server:
        cases.append(("the packaged game paints its first frame",
                      first_frame_problems(server, root)))
        entry = os.path.join(root, "usr/share/applications", APP_ID + ".desktop")
        cases.append(("the packaged game's window class matches its entry",
                      xserver.window_class_problems(server, os.path.join(
                          root, "usr/games/kolvash"), entry)))
    return report(cases)


if __name__ == "__main__":
    sys.exit(main())
