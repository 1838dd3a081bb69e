#!/usr/bin/env bash
# A real-window test on a machine without its tools names them on standard
# error and is skipped (status 77); under CI=true it fails with status 1
# instead, so that such a machine cannot pass by running less. Argument: the
# program.
set -uo pipefail
PROGRAM=$1
GUI_TESTS=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A PATH with the two commands the test scripts need before their check, and
# none of the tools.
bin=$(mktemp -d "${TMPDIR:-/tmp}/azelo-no-tools.XXXXXX")
trap 'rm -rf "$bin"' EXIT
for command in dirname basename; do ln -s "$(command -v "$command")" "$bin/$command"; done

for ci in unset "" false true TRUE; do
    if [ "$ci" = unset ]; then change=(-u CI); else change=("CI=$ci"); fi
    status=0
    err=$(env "${change[@]}" PATH="$bin" "$BASH" "$GUI_TESTS/run_and_exit.sh" "$PROGRAM" "$bin/shots" \
        2>&1 >/dev/null) || status=$?
    if [ "${ci,,}" = true ]; then expected=1 word=FAIL; else expected=77 word=SKIPPED; fi
    [ "$status" -eq "$expected" ] || fail "CI=$ci: exit status $status, expected $expected"
    [[ "$err" == "$word: run_and_exit: not installed: Xvfb xdotool xrdb xprop import convert openbox ("* ]] ||
        fail "CI=$ci: standard error was '$err'"
    [ ! -e "$bin/shots" ] || fail "CI=$ci: the test went on to make its screenshot folder"
done
[ "$failures" -eq 0 ] || exit 1
echo "missing-tool checks passed"
