#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted by the committed
# .clang-format; prints the difference and fails when one is not.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
    if ! clang-format --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
        status=1
    fi
done < <(git ls-files '*.cpp' '*.h')
if [[ $status -ne 0 ]]; then
    echo "Some files are not formatted: run clang-format -i on them." >&2
fi
exit $status
