#!/usr/bin/env python3
"""Runs kolvash-deal as a user or a script would and checks its exit status,
standard output and standard error, one table of cases per group.

Usage: deal_cli_test.py KOLVASH_DEAL GROUP VERSION
  arguments    bad arguments: status exactly 2, one line on stderr, no output
  escaping     arguments holding control bytes: one line, the bytes escaped
  writes       a full disk, a closed stdout, a file size limit: status 1 and
               one line on stderr naming the failure
  conventions  --help and --version: the usage or the version, status 0"""

import os
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "testing"))
from case_report import report  # noqa: E402

USAGE = b"usage: kolvash-deal FIRST [LAST], game numbers 1..10000"
BAD_ARGUMENTS = 2
WRITE_FAILED = 1


def run(program, args, **options):
    """Runs the program in the C locale, so that system messages are English."""
    env = dict(os.environ, LC_ALL="C")
    return subprocess.run([program, *args], stderr=subprocess.PIPE, env=env, timeout=5,
                          **options)


def one_line_problems(stderr):
    """Why stderr is not exactly one line of plain text, or an empty list."""
    problems = []
    if stderr.count(b"\n") != 1 or not stderr.endswith(b"\n"):
        problems.append("stderr is not one line: %r" % stderr)
    if any(byte < 0x20 or byte == 0x7F for byte in stderr[:-1]):
        problems.append("stderr holds a control byte: %r" % stderr)
    if not stderr.startswith(b"kolvash-deal: "):
        problems.append("stderr does not name the program: %r" % stderr)
    return problems


def check_bad_arguments(program, args, expected):
    result = run(program, args, stdout=subprocess.PIPE)
    problems = one_line_problems(result.stderr)
    if result.returncode != BAD_ARGUMENTS:
        problems.append("status %d, not %d" % (result.returncode, BAD_ARGUMENTS))
    if result.stdout:
        problems.append("printed %r" % result.stdout[:80])
    for text in (USAGE, expected):
        if text not in result.stderr:
            problems.append("stderr lacks %r: %r" % (text, result.stderr))
    return problems


def arguments(program):
    return [(name, check_bad_arguments(program, args, expected)) for name, args, expected in [
        ("no argument", [], b"missing game number"),
        ("reversed range", ["9", "3"], b"FIRST is greater than LAST"),
        ("zero", ["0"], b"game number 0 is outside 1..10000"),
        ("one above the last", ["10001"], b"game number 10001 is outside 1..10000"),
        ("one above the last as LAST", ["1", "10001"], b"game number 10001 is outside"),
        ("negative", ["-3"], b"game number -3 is outside"),
        ("a word", ["abc"], b"'abc' is not a game number"),
        ("empty", [""], b"'' is not a game number"),
        ("too many", ["1", "2", "3"], b"too many arguments"),
        ("unknown long option", ["--all"], b"unknown option '--all'"),
        ("unknown option after a number", ["7", "-q"], b"unknown option '-q'"),
        ("option-like help", ["-help"], b"unknown option '-help'"),
    ]]


def escaping(program):
    return [(name, check_bad_arguments(program, args, expected)) for name, args, expected in [
        ("newline", ["5\n"], b"'5\\n' is not a game number"),
        ("newline in LAST", ["1", "2\n3"], b"'2\\n3' is not a game number"),
        ("escape sequence", ["\x1b[2J\x1b[31m7"], b"'\\x1b[2J\\x1b[31m7'"),
        ("carriage return over the message", ["\rok"], b"'\\rok'"),
        ("delete", ["4\x7f"], b"'4\\x7f'"),
        ("not UTF-8", [b"\xff5"], b"'\\xff5'"),
        ("C1 control", ["\u009b31m"], b"'\\xc2\\x9b31m'"),
        ("full-width digit kept", ["５"], "'５' is not a game number".encode()),
    ]]


def check_write_failure(program, args, expected, **options):
    result = run(program, args, **options)
    problems = one_line_problems(result.stderr)
    if result.returncode != WRITE_FAILED:
        problems.append("status %d, not %d" % (result.returncode, WRITE_FAILED))
    message = b"kolvash-deal: cannot write the deals: " + expected
    if message not in result.stderr:
        problems.append("stderr lacks %r: %r" % (message, result.stderr))
    return problems


def write_with_size_limit(program, limit):
    """Some deals fit under the file size limit, then a write fails (EFBIG)."""
    def limit_file_size():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    with tempfile.TemporaryFile() as output:
        problems = check_write_failure(program, ["1", "10000"], b"File too large",
                                       stdout=output, preexec_fn=limit_file_size)
        output.seek(0)
        lines = output.read().split(b"\n")
    if len(lines) < 2 or not lines[0].startswith(b'{"game":1,'):
        problems.append("no whole deal before the limit")
    return problems


def writes(program):
    cases = []
    if os.path.exists("/dev/full"):
        with open("/dev/full", "wb") as full:
            for name, args in (("every deal", ["1", "10000"]), ("one deal", ["7"])):
                cases.append(("%s to a full disk" % name, check_write_failure(
                    program, args, b"No space left on device", stdout=full)))
    else:
        print("skip: no /dev/full")
    closed = lambda: os.close(1)
    for name, args in (("every deal", ["1", "10000"]), ("one deal", ["7"])):
        cases.append(("%s to a closed stdout" % name, check_write_failure(
            program, args, b"Bad file descriptor", preexec_fn=closed)))
    cases.append(("past a file size limit", write_with_size_limit(program, 20000)))
    if os.path.exists("/dev/full"):
        with open("/dev/full", "wb") as full:
            cases.append(("the help to a full disk", check_write_failure(
                program, ["--help"], b"No space left on device", stdout=full)))
    return cases


def answer_problems(program, args, looks_right):
    """An answer on stdout that looks right, status 0, nothing on stderr."""
    result = run(program, args, stdout=subprocess.PIPE)
    problems = []
    if result.returncode != 0:
        problems.append("status %d, not 0" % result.returncode)
    if result.stderr:
        problems.append("stderr: %r" % result.stderr)
    if not looks_right(result.stdout):
        problems.append("stdout: %r" % result.stdout)
    return problems


def conventions(program, version):
    help_lines = [b"usage: kolvash-deal FIRST [LAST]", b"  --help     print this help and exit",
                  b"  --version  print the version and exit"]
    is_help = lambda out: out.startswith(help_lines[0] + b"\n") and out.endswith(b"\n") and \
        all(line in out.splitlines() for line in help_lines)
    is_version = lambda out: out == b"kolvash-deal %s\n" % version.encode()
    return [(name, answer_problems(program, args, looks_right)) for name, args, looks_right in [
        ("--help", ["--help"], is_help),
        ("--help after game numbers", ["1", "3", "--help"], is_help),
        ("--help wins over --version", ["--version", "--help"], is_help),
        ("--help wins over a bad argument", ["0", "--help"], is_help),
        ("--version", ["--version"], is_version),
        ("--version after a game number", ["7", "--version"], is_version),
    ]]


def main():
    groups = {"arguments": arguments, "escaping": escaping, "writes": writes,
              "conventions": lambda program: conventions(program, sys.argv[3])}
    if len(sys.argv) != 4 or sys.argv[2] not in groups:
        print(__doc__)
        return 2
    return report(groups[sys.argv[2]](sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
