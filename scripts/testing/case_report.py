"""The report of a test script that checks a table of cases: one line a case,
"ok" or "FAIL" with its problems below it."""


def report(cases):
    """Prints each (name, problems) pair; returns the exit status, 1 when any
    case has problems."""
    failed = 0
    for name, problems in cases:
        print("%s %s" % ("FAIL" if problems else "ok  ", name))
        for problem in problems:
            print("     " + problem)
        failed += bool(problems)
    return 1 if failed else 0
