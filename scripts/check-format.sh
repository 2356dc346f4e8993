#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted by the committed
# .clang-format; prints the difference and fails when one is not.
#
# The formatting is that of clang-format 14 (Debian 12's). Other versions
# format some constructs differently, so with another one (Debian 13 has 19
# and no 14) the differences are shown but do not fail the check.
# CLANG_FORMAT names the program to use.
set -euo pipefail
cd "$(dirname "$0")/.."
pinned=14
program=${CLANG_FORMAT:-$(command -v clang-format-$pinned || command -v clang-format || true)}
if [[ -z $program ]]; then
    echo "clang-format is not installed (scripts/deps.sh test installs it)" >&2
    exit 1
fi
version=$("$program" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')

status=0
while IFS= read -r file; do
    if ! "$program" --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
        status=1
    fi
done < <(git ls-files '*.cpp' '*.h')
if [[ $version != "$pinned" ]]; then
    echo "Formatting checked with clang-format ${version:-of unknown version}, not the pinned $pinned:" \
        "$([[ $status -eq 0 ]] && echo "no difference" || echo "differences shown, not counted")." >&2
    exit 0
fi
if [[ $status -ne 0 ]]; then
    echo "Some files are not formatted: run clang-format -i on them." >&2
fi
exit $status
