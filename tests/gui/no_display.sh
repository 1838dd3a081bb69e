#!/usr/bin/env bash
# Without a usable display the program says so in one line on standard error
# and exits 1; --help and --version need no display; a wrong argument gets a
# usage line and status 2. Argument: the program.
set -uo pipefail
PROGRAM=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs the program with the environment change $1 and the arguments after it;
# sets STATUS, OUT and ERR. Bounded, so that a program that opens a window
# after all cannot hang the test.
run() {
    local change=$1
    shift
    local out err
    out=$(mktemp) err=$(mktemp)
    STATUS=0
    env $change timeout 10 "$PROGRAM" "$@" </dev/null >"$out" 2>"$err" || STATUS=$?
    OUT=$(cat "$out") ERR=$(cat "$err")
    rm -f "$out" "$err"
}

expected='AZELOWIN: no display: DISPLAY is not set or cannot be opened (the console program Azelo needs no display)'
for change in "-u DISPLAY" "DISPLAY=" "DISPLAY=:nonexistent" "DISPLAY=:9999"; do
    run "$change"
    [ "$STATUS" -eq 1 ] || fail "env $change: exit status $STATUS, expected 1"
    [ "$ERR" = "$expected" ] || fail "env $change: standard error was '$ERR'"
    [ -z "$OUT" ] || fail "env $change: standard output was '$OUT'"
done

version=$(sed -n 's/^project(Azelo VERSION \([^ ]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
run "-u DISPLAY" --version
[ "$STATUS" -eq 0 ] && [ "$OUT" = "AZELOWIN $version" ] || fail "--version: status $STATUS, '$OUT'"
run "-u DISPLAY" --help
[ "$STATUS" -eq 0 ] && [[ "$OUT" == "Usage: AZELOWIN [--help] [--version]"* ]] && [ -z "$ERR" ] ||
    fail "--help: status $STATUS, '$OUT' '$ERR'"
for args in "-x" "--versions" "--help --version" "file.txt"; do
    # shellcheck disable=SC2086
    run "-u DISPLAY" $args
    [ "$STATUS" -eq 2 ] || fail "'$args': exit status $STATUS, expected 2"
    [[ "$ERR" == *"Usage: AZELOWIN [--help] [--version]" ]] || fail "'$args': standard error was '$ERR'"
    [ -z "$OUT" ] || fail "'$args': standard output was '$OUT'"
done
[ "$failures" -eq 0 ] || exit 1
echo "no-display and argument checks passed"
