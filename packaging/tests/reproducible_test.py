#!/usr/bin/env python3
"""Builds the Debian package twice from two clean checkouts of the working
tree in different folders, as the README tells a packager to (the `package`
presets: only what is shipped), and checks that the two packages are the same
bytes, that every time stamp in them is the last commit's, and that the ar
archive's members carry what dpkg-deb writes (mode 100644, owner and group
0). The second checkout differs as checkouts made elsewhere do: a longer
path, older file times, a looser umask, another time zone. What is built is
the working tree as it is, changes not yet committed and new files included
(through a commit made beside the history, dated as the last one, which no
branch, index or HEAD ever sees), so that a fault is found before it is
committed.

Usage: reproducible_test.py SOURCE_DIR WORK_DIR
Exits 77 (skipped) without git, dpkg-dev or file, or outside a git checkout."""

import hashlib
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "testing"))
from case_report import report  # noqa: E402

SKIPPED = 77
TOOLS = ("git", "cmake", "cpack", "dpkg-deb", "dpkg-shlibdeps", "file")
OLD_FILE_TIME = 1000000000  # 2001-09-09, long before any commit
# An ar member's owner, group and mode as dpkg-deb writes them, whatever the
# umask: the header's fields at 28 (6 bytes), 34 (6) and 40 (8).
DPKG_DEB_MEMBER = {"owner": b"0     ", "group": b"0     ", "mode": b"100644  "}
MEMBER_FIELDS = {"owner": (28, 34), "group": (34, 40), "mode": (40, 48)}
BUILD_NICENESS = 10


class Checkout:
    """One checkout of the commit and the package built from it."""

    def __init__(self, source, commit, folder, umask, zone):
        self.folder, self.umask = folder, umask
        self.env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        self.env["TZ"] = zone
        self.run(["git", "clone", "--quiet", "--shared", "--no-checkout", source, folder])
        self.run(["git", "-C", folder, "checkout", "--quiet", "--detach", commit])

    def run(self, command):
        umask = self.umask
        subprocess.run(command, env=self.env, preexec_fn=lambda: os.umask(umask), check=True)

    def age_files(self):
        for parent, _, names in os.walk(self.folder):
            for name in names:
                os.utime(os.path.join(parent, name), (OLD_FILE_TIME, OLD_FILE_TIME),
                         follow_symlinks=False)

    def start_build(self, jobs):
        script = ("cmake --preset package && cmake --build --preset package -j%d && "
                  "cpack --preset package" % jobs)
        umask = self.umask

        # The two builds take what the tests running beside them leave: on a
        # machine of two cores they run beside the screen-reader tests, which
        # wait on speech and must not wait on a compiler.
        def prepare():
            os.umask(umask)
            os.nice(BUILD_NICENESS)
        self.log = open(self.folder + ".log", "w+")
        return subprocess.Popen(["sh", "-c", script], cwd=self.folder, env=self.env,
                                preexec_fn=prepare, stdout=self.log, stderr=subprocess.STDOUT)

    def package(self):
        out = os.path.join(self.folder, "build-package")
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        return os.path.join(out, debs[0]) if len(debs) == 1 else None

    def log_tail(self):
        self.log.seek(0)
        return self.log.read()[-3000:]


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def ar_members(deb):
    """(name, mtime, header, data) of each member of the ar archive a .deb is."""
    with open(deb, "rb") as f:
        data = f.read()
    members, at = [], 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        members.append((header[:16].decode().strip().rstrip("/"), int(header[16:28]), header,
                        data[at + 60:at + 60 + size]))
        at += 60 + size + size % 2
    return members


def tar_entries(deb, member):
    """name -> (mode, uid, gid, mtime, sha256 of the contents) for the control
    or data archive of a .deb."""
    tar = subprocess.run(["dpkg-deb", "--ctrl-tarfile" if member == "control" else
                          "--fsys-tarfile", deb], capture_output=True, check=True).stdout
    entries = {}
    with tarfile.open(fileobj=io.BytesIO(tar)) as archive:
        for entry in archive:
            contents = archive.extractfile(entry).read() if entry.isfile() else b""
            entries[entry.name] = (oct(entry.mode), entry.uid, entry.gid, entry.mtime,
                                   hashlib.sha256(contents).hexdigest()[:16])
    return entries


def difference_problems(first, second):
    """Where two packages differ, member by member and file by file."""
    if sha256(first) == sha256(second):
        return []
    problems = ["the packages differ: %s, %s" % (sha256(first), sha256(second))]
    for (name, _, header, data), (_, _, header2, data2) in zip(ar_members(first),
                                                               ar_members(second)):
        if header != header2:
            problems.append("ar header of %s: %r / %r" % (name, header, header2))
        if data != data2:
            problems.append("ar member %s differs" % name)
    for member in ("control", "data"):
        one, two = tar_entries(first, member), tar_entries(second, member)
        if list(one) != list(two):
            problems.append("%s: files or their order differ: %s / %s" % (member, list(one),
                                                                          list(two)))
        for name in one:
            if name in two and one[name] != two[name]:
                problems.append("%s: %s is %s / %s" % (member, name, one[name], two[name]))
    return problems


def time_problems(deb, epoch):
    """Every time in the package, from the ar headers to the files, is the
    commit's; a gzip header holds that time or none."""
    problems = []
    for name, mtime, _, data in ar_members(deb):
        if mtime != epoch:
            problems.append("ar member %s has time %d" % (name, mtime))
        if data[:2] == b"\x1f\x8b" and int.from_bytes(data[4:8], "little") not in (0, epoch):
            problems.append("the gzip header of %s has time %d" % (name, int.from_bytes(
                data[4:8], "little")))
    for member in ("control", "data"):
        for name, (_, _, _, mtime, _) in tar_entries(deb, member).items():
            if mtime != epoch:
                problems.append("%s: %s has time %d" % (member, name, mtime))
    return problems


def member_problems(deb):
    problems = []
    for name, _, header, _ in ar_members(deb):
        for field, (start, end) in MEMBER_FIELDS.items():
            if header[start:end] != DPKG_DEB_MEMBER[field]:
                problems.append("ar member %s: %s %r, not %r" % (
                    name, field, header[start:end].decode(), DPKG_DEB_MEMBER[field].decode()))
    return problems


def git(source, *args, env=None):
    return subprocess.run(["git", "-C", source, *args], capture_output=True, text=True, env=env)


def working_tree_commit(source, head, epoch):
    """The working tree as a commit on top of HEAD, through an index of its
    own; HEAD itself when nothing differs."""
    with tempfile.TemporaryDirectory(prefix="kolvash-tree-") as folder:
        stamp = "@%d +0000" % epoch
        env = dict(os.environ, GIT_INDEX_FILE=os.path.join(folder, "index"),
                   GIT_AUTHOR_NAME="working tree", GIT_AUTHOR_EMAIL="tree@kolvash.invalid",
                   GIT_COMMITTER_NAME="working tree", GIT_COMMITTER_EMAIL="tree@kolvash.invalid",
                   GIT_AUTHOR_DATE=stamp, GIT_COMMITTER_DATE=stamp)
        for step in (["read-tree", head], ["add", "--all"]):
            if git(source, *step, env=env).returncode != 0:
                raise SystemExit("FAIL: git %s in %s" % (" ".join(step), source))
        tree = git(source, "write-tree", env=env).stdout.strip()
    if tree == git(source, "rev-parse", head + "^{tree}").stdout.strip():
        return head
    made = git(source, "commit-tree", tree, "-p", head, "-m", "working tree", env=env)
    if made.returncode != 0:
        raise SystemExit("FAIL: git commit-tree: %s" % made.stderr)
    print("note: building the working tree, with the changes not committed")
    return made.stdout.strip()


def build_both(checkouts):
    jobs = max(1, len(os.sched_getaffinity(0)) // len(checkouts))
    started = time.monotonic()
    builds = [checkout.start_build(jobs) for checkout in checkouts]
    statuses = [build.wait() for build in builds]
    print("both packages built in %.0f s, %d jobs each" % (time.monotonic() - started, jobs))
    for checkout, status in zip(checkouts, statuses):
        if status != 0:
            raise SystemExit("FAIL: the build in %s: status %d\n%s" % (
                checkout.folder, status, checkout.log_tail()))
    return [checkout.package() for checkout in checkouts]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    source, work = sys.argv[1:]
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skip: missing %s (scripts/deps.sh test installs them)" % ", ".join(missing))
        return SKIPPED
    head = git(source, "rev-parse", "HEAD")
    if head.returncode != 0:
        print("skip: %s is not a git checkout" % source)
        return SKIPPED
    epoch = int(git(source, "log", "-1", "--format=%ct", "HEAD").stdout)
    commit = working_tree_commit(source, head.stdout.strip(), epoch)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    checkouts = [Checkout(source, commit, os.path.join(work, "a", "kolvash"), 0o022, "UTC"),
                 Checkout(source, commit, os.path.join(work, "second-checkout", "kolvash-src"),
                          0o002, "Asia/Tokyo")]
    checkouts[1].age_files()
    first, second = build_both(checkouts)
    if first is None or second is None:
        return report([("each build makes one package", ["packages: %s, %s" % (first,
                                                                             second)])])
    print("sha256 %s  %s\nsha256 %s  %s" % (sha256(first), first, sha256(second), second))
    return report([("two checkouts build the same package, byte for byte",
                    difference_problems(first, second)),
                   ("every time in the package is the commit's", time_problems(first, epoch)),
                   ("the ar members are as dpkg-deb writes them",
                    member_problems(first) + member_problems(second))])


if __name__ == "__main__":
    sys.exit(main())
