#!/usr/bin/env bash
# Every line of --format json parses on its own as JSON (python3 -m json.tool,
# an independent reader), for positions and events of both models, polar
# days with their absent events included. Argument: the program.
set -uo pipefail
PROGRAM=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

while read -r args; do
    # shellcheck disable=SC2086
    out=$(TZ=UTC "$PROGRAM" $args --format json </dev/null) || { fail "'$args' failed"; continue; }
    [ -n "$out" ] || fail "'$args' wrote nothing"
    printf '%s\n' "$out" | python3 -m json.tool --json-lines >/dev/null || fail "'$args' is not JSON Lines"
    lines=$(printf '%s\n' "$out" | wc -l)
    objects=$(printf '%s\n' "$out" | python3 -c 'import json, sys; print(sum(isinstance(json.loads(l), dict) for l in sys.stdin))')
    [ "$lines" = "$objects" ] || fail "'$args': $objects objects in $lines lines"
done <<'END'
--latitude 32.3 --longitude -106.8 --zone America/Denver --date 2026-06-21 --step 17.5
--latitude 32.3 --longitude -106.8 --model classic --date 2026-06-21 --step 17.5
--latitude 69.65 --longitude 18.96 --zone Europe/Oslo --events --date 2026-05-16 --days 10
--latitude -77.85 --longitude 166.67 --zone Antarctica/McMurdo --events --date 2026-12-19 --days 5
--latitude 75 --longitude 15 --model classic --events --date 2026-06-19 --days 5
--latitude 69.65 --longitude 18.96 --zone Europe/Oslo --events --date 2026-05-16 --days 10 --angle -4 --azimuth 0 --select sun,day_length,morning_golden_start,rise_-4,at_azimuth_0,elevation_at_azimuth_0
END
[ "$failures" -eq 0 ] || exit 1
echo "JSON Lines checks passed"
