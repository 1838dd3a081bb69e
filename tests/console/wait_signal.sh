#!/usr/bin/env bash
# --wait ends on SIGTERM with status 1 and nothing on standard output.
#   wait_signal.sh AZELO
set -uo pipefail
azelo=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failures=0
for delay in 0.5; do
  TZ=UTC "$azelo" --latitude 52.52 --longitude 13.405 --zone Europe/Berlin --wait sunrise \
    --not-before 23:59 >"$out" &
  pid=$!
  sleep "$delay"
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 1 ] || [ -s "$out" ]; then
    echo "FAIL: after ${delay}s SIGTERM gave status $status and output '$(cat "$out")'"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "SIGTERM ends a wait with status 1 and no output"
