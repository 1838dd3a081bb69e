#!/usr/bin/env bash
# --help (or -h) and --version answer on standard output with status 0 and
# never start the dialogue; a wrong argument gets one line on standard error
# naming it, status 2, and nothing on standard output. Argument: the program.
set -uo pipefail
PROGRAM=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

run() {
    local out err
    out=$(mktemp) err=$(mktemp) in=$(mktemp)
    STATUS=0
    # Input that would run a whole table, had the dialogue started; from a
    # file, so that a program that ends without reading it is not a writer's
    # broken pipe.
    printf '\n\n-106.8\n32.3\nn\n6 21\n6 18 60\nn\n' >"$in"
    timeout 10 "$PROGRAM" "$@" <"$in" >"$out" 2>"$err" || STATUS=$?
    OUT=$(cat "$out") ERR=$(cat "$err")
    rm -f "$out" "$err" "$in"
}

version=$(sed -n 's/^project(Azelo VERSION \([^ ]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
run --version
[ "$STATUS" -eq 0 ] && [ "$OUT" = "Azelo $version" ] && [ -z "$ERR" ] ||
    fail "--version: status $STATUS, '$OUT' '$ERR'"
# Anywhere among the options, whatever else is on the line.
for help in --help -h "--help --help" "--latitude 95 --help" "--bogus -h"; do
    # shellcheck disable=SC2086
    run $help
    [ "$STATUS" -eq 0 ] && [[ "$OUT" == "Usage: Azelo [--help] [--version]"* ]] && [ -z "$ERR" ] ||
        fail "$help: status $STATUS, '$ERR'"
    [[ "$OUT" != *"Program AZELO"* ]] || fail "$help started the dialogue"
done
# Help or version lost on the way out: status 1 and one line that says so.
for args in --help --version; do
    err=$(timeout 10 "$PROGRAM" $args 2>&1 >/dev/full)
    status=$?
    [ "$status" -eq 1 ] && [ "$err" = "Azelo: output to the screen was lost: No space left on device" ] ||
        fail "$args to a full disk: status $status, '$err'"
done
while IFS='|' read -r args expected; do
    # shellcheck disable=SC2086
    run $args
    [ "$STATUS" -eq 2 ] || fail "'$args': exit status $STATUS, expected 2"
    [ "$ERR" = "$expected" ] || fail "'$args': standard error was '$ERR'"
    [ -z "$OUT" ] || fail "'$args': the dialogue started"
done <<'END'
--version=2|Azelo: --version: takes no value
--version --version|Azelo: --version: takes no other arguments
--zone=|Azelo: --zone: the value is empty
--latitude|Azelo: --latitude: needs a value
-|Azelo: -: unexpected argument; Usage: Azelo --latitude DEG --longitude DEG [OPTION]... (Azelo --help)
--bogus|Azelo: --bogus: unknown option; Usage: Azelo --latitude DEG --longitude DEG [OPTION]... (Azelo --help)
END
[ "$failures" -eq 0 ] || exit 1
echo "command-line checks passed"
