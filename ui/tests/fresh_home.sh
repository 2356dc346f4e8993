#!/bin/sh
# Runs a test command with state, data and configuration folders of its own,
# empty at the start and removed at the end: a test never reads or writes a
# player's files, and never finds a game an earlier test left to resume.
home=$(mktemp -d "${TMPDIR:-/tmp}/kolvash-test-home.XXXXXX") || exit 1
export XDG_STATE_HOME="$home/state" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
"$@"
status=$?
rm -rf "$home"
exit $status
