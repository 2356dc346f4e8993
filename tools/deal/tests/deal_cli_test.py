#!/usr/bin/env python3
"""Runs kolvash-deal as a user or a script would and checks its exit status,
standard output and standard error, one table of cases per group.

Usage: deal_cli_test.py KOLVASH_DEAL GROUP VERSION
  arguments    bad arguments: status exactly 2, one line on stderr, no output
  escaping     arguments holding control bytes: one line, the bytes escaped
  writes       a full disk, a closed stdout, a file size limit: status 1 and
               one line on stderr naming the failure
  conventions  --help and --version: the usage or the version, status 0
  grades       --grade adds the published grade and measure; without it the
               deals are byte for byte those of every earlier version
  position     --position: a deal part-played, cleared or not, and every way
               its pairs can be wrong"""

import hashlib
import json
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


DOCS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "docs")
# The digest of "kolvash-deal 1 10000" since deals were first numbered.
EVERY_DEAL_SHA256 = "d5935fd5e6f0b8a94494e412ccaf444c0e285706ac49c189b7aea9aecc93dc85"


def published_table():
    with open(os.path.join(DOCS, "difficulty.tsv")) as table:
        rows = [line.split("\t") for line in table.read().splitlines()[1:]]
    return {int(deal): (float(measure), int(grade)) for deal, measure, grade in rows}


def every_deal_unchanged(program):
    result = run(program, ["1", "10000"], stdout=subprocess.PIPE)
    digest = hashlib.sha256(result.stdout).hexdigest()
    return [] if digest == EVERY_DEAL_SHA256 and result.returncode == 0 else \
        ["status %d, sha256 %s" % (result.returncode, digest)]


def graded_deals(program, first, last):
    table = published_table()
    plain = run(program, [str(first), str(last)], stdout=subprocess.PIPE).stdout.splitlines()
    result = run(program, ["--grade", str(first), str(last)], stdout=subprocess.PIPE)
    graded = result.stdout.splitlines()
    problems = [] if result.returncode == 0 and len(graded) == len(plain) else \
        ["status %d, %d lines" % (result.returncode, len(graded))]
    for line, base in zip(graded, plain):
        deal = json.loads(line)
        measure, grade = table[deal["game"]]
        if not line.startswith(base[:-1] + b',"grade":'):
            problems.append("deal %d: not the plain line with the grade added" % deal["game"])
        if deal["grade"] != grade or abs(deal["measure"] - measure) > 1e-9 * measure:
            problems.append("deal %d: %r, published %r" % (deal["game"], line[-40:], (grade, measure)))
    return problems


def grades(program):
    return [("every deal byte for byte as before", every_deal_unchanged(program)),
            ("deals 1 to 40 with their published grades", graded_deals(program, 1, 40)),
            ("the last deal", graded_deals(program, 10000, 10000))]


# Deal 7 played at random into a stalemate: 32 tiles left and no free pair.
STALEMATE_7 = ["112,126", "88,134", "106,132", "56,127", "48,121", "117,129", "49,80", "111,135",
               "116,131", "71,94", "105,120", "79,125", "40,104", "31,130", "70,81", "78,113",
               "55,114", "7,107", "99,108", "64,93", "54,69", "82,133", "92,124", "72,103",
               "32,89", "73,118", "74,122", "83,119", "30,53", "63,90", "15,57", "8,75", "6,24",
               "50,62", "14,95", "5,87", "86,128", "33,47", "46,98", "9,34", "35,58", "23,96",
               "59,123", "85,115", "61,102", "13,68", "51,101", "84,109", "0,67", "1,41",
               "22,42", "21,76"]
# Free on a fresh board: the row ends of layers 2 to 4 and both top tiles.
FRESH_FREE = [48, 55, 56, 63, 64, 71, 72, 79, 80, 87, 88, 93, 94, 99, 100, 105, 106, 111, 112,
              117, 118, 121, 122, 125, 126, 129, 134, 135]


def answer(program, args):
    result = run(program, ["--position", *args], stdout=subprocess.PIPE)
    problems = [] if result.returncode == 0 and not result.stderr else \
        ["status %d, stderr %r" % (result.returncode, result.stderr)]
    try:
        return json.loads(result.stdout), problems
    except ValueError:
        return None, problems + ["stdout %r" % result.stdout]


def clears_by_kind(program, game, taken):
    """Asks about a position that can be cleared; checks the order takes every
    tile left exactly once, in pairs of one kind."""
    tiles = json.loads(run(program, [str(game)], stdout=subprocess.PIPE).stdout)["tiles"]
    reply, problems = answer(program, [str(game), *taken])
    if reply is None:
        return problems
    gone = {int(p) for pair in taken for p in pair.split(",")}
    left = sorted(set(range(136)) - gone)
    order = reply["order"]
    if reply["verdict"] != "clearable" or reply["tilesLeft"] != len(left):
        problems.append("answer %r" % {k: reply[k] for k in ("verdict", "tilesLeft")})
    if sorted(p for pair in order for p in pair) != left:
        problems.append("the order does not take each tile left once")
    if any(tiles[a] != tiles[b] for a, b in order):
        problems.append("the order pairs tiles of different kinds")
    return problems


def stalemate_is_lost(program):
    reply, problems = answer(program, ["7", *STALEMATE_7])
    if reply != {"game": 7, "tilesLeft": 32, "verdict": "unclearable", "order": []}:
        problems.append("answer %r" % reply)
    return problems


def refusals(program):
    """Pairs that cannot be taken, found on deal 7's fresh board by the rules."""
    tiles = json.loads(run(program, ["7"], stdout=subprocess.PIPE).stdout)["tiles"]
    covered = next(p for p in range(48) if any(tiles[q] == tiles[p] for q in FRESH_FREE))
    its_free_mate = next(q for q in FRESH_FREE if tiles[q] == tiles[covered])
    unlike = next((a, b) for a in FRESH_FREE for b in FRESH_FREE if tiles[a] != tiles[b])
    alike = next((a, b) for a in FRESH_FREE for b in FRESH_FREE if a < b and tiles[a] == tiles[b])
    pair = lambda a, b: "%d,%d" % (a, b)
    return [
        ("a covered tile", ["7", pair(its_free_mate, covered)],
         b"pair 1 (%d,%d): tile %d is not free" % (its_free_mate, covered, covered)),
        ("two kinds", ["7", pair(*unlike)], b"pair 1 (%d,%d): tiles of different kinds" % unlike),
        ("a pair taken twice", ["7", pair(*alike), pair(*alike)],
         b"pair 2 (%d,%d): tile %d is already taken" % (alike[0], alike[1], alike[0])),
        ("one tile twice", ["7", pair(alike[0], alike[0])], b"the same tile twice"),
    ]


def check_position_refused(program, args, expected):
    result = run(program, ["--position", *args], stdout=subprocess.PIPE)
    problems = one_line_problems(result.stderr)
    if result.returncode != BAD_ARGUMENTS:
        problems.append("status %d, not %d" % (result.returncode, BAD_ARGUMENTS))
    if result.stdout:
        problems.append("printed %r" % result.stdout[:80])
    if expected not in result.stderr:
        problems.append("stderr lacks %r: %r" % (expected, result.stderr))
    return problems


def position(program):
    recorded = json.loads(run(program, ["7"], stdout=subprocess.PIPE).stdout)["solution"]
    last_placed = ["%d,%d" % tuple(recorded[-1]), "%d,%d" % tuple(recorded[-2])]
    cases = [("the fresh board", clears_by_kind(program, 7, [])),
             ("after the two pairs placed last", clears_by_kind(program, 7, last_placed)),
             ("a stalemate", stalemate_is_lost(program))]
    bad = refusals(program) + [
        ("a position off the board", ["7", "136,1"], b"position 136 in '136,1' is off the board"),
        ("a negative position", ["7", "-1,3"], b"position -1 in '-1,3' is off the board"),
        ("not a pair", ["7", "48-55"], b"'48-55' is not a pair of positions A,B"),
        ("a pair with a third number", ["7", "48,55,63"], b"'48,55,63' is not a pair"),
        ("an unknown deal", ["10001", "48,55"], b"game number 10001 is outside 1..10000"),
        ("no deal", [], b"missing game number"),
        ("with --grade", ["7", "--grade"], b"--grade and --position do not go together"),
    ]
    return cases + [(name, check_position_refused(program, args, expected))
                    for name, args, expected in bad]


def main():
    groups = {"arguments": arguments, "escaping": escaping, "writes": writes,
              "conventions": lambda program: conventions(program, sys.argv[3]),
              "grades": grades, "position": position}
    if len(sys.argv) != 4 or sys.argv[2] not in groups:
        print(__doc__)
        return 2
    return report(groups[sys.argv[2]](sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
