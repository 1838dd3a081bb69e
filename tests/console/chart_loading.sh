#!/usr/bin/env bash
# The console program loads the chart drawing only to draw: it needs no
# cairo, a run that draws no chart maps none of it, --chart draws through the
# module beside it, and without the module --chart is refused with the reason
# and nothing written. Arguments: the program and its drawing module.
set -uo pipefail
PROGRAM=$1 MODULE=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
place=(--latitude 52.52 --longitude 13.405 --zone UTC --date 2026-06-21)

readelf -dW "$PROGRAM" | grep -q 'NEEDED.*libcairo' && fail "the program needs libcairo"
# The libraries a one-row table maps, as the dynamic loader reports them.
mapped=$(LD_DEBUG=files "$PROGRAM" "${place[@]}" --from 12:00 --to 12:00 2>&1 >/dev/null |
         grep -c 'file=.*cairo')
[ "$mapped" -eq 0 ] || fail "a one-row table loads cairo"

"$PROGRAM" "${place[@]}" --chart "$folder/sun.svg" || fail "--chart: status $?"
head -c 100 "$folder/sun.svg" 2>/dev/null | grep -q '<svg' || fail "--chart wrote no SVG"

# The same program with no module beside it or installed.
cp "$PROGRAM" "$folder/Azelo"
err=$("$folder/Azelo" "${place[@]}" --chart "$folder/alone.png" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] &&
    [ "$err" = "Azelo: --chart: the chart drawing cannot be loaded: azelo-chart.so is not installed" ] ||
    fail "without the module: status $status, '$err'"
[ ! -e "$folder/alone.png" ] || fail "without the module a file was written"
# The module beside the program, as in the build tree.
cp "$MODULE" "$folder/azelo-chart.so"
"$folder/Azelo" "${place[@]}" --chart "$folder/beside.svg" || fail "the module beside it: status $?"
[ "$failures" -eq 0 ] && echo "chart loading: all passed"
exit "$((failures > 0))"
