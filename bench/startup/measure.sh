#!/usr/bin/env bash
# Start-up of the desktop program under a private X server: the time from exec
# until its main window is mapped, and its peak resident memory by then (after
# the first paint). Prints minimum, median and maximum over the runs.
#
#   bench/startup/measure.sh [BUILD_DIR] [RUNS]      (defaults: build/default 20)
set -euo pipefail

build=${1:-build/default}
runs=${2:-20}
program="$build/windowed/AZELOWIN"
timer="$build/bench/startup/startup_timer"
for file in "$program" "$timer"; do
    [ -x "$file" ] || { echo "not built: $file" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/azelo-startup.XXXXXX")
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server must answer before the runs start; one that gave up is replaced.
for _ in 1 2 3 4 5; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
        grep -q '[0-9]' "$work/display" 2>/dev/null && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.05
    done
    export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
    for _ in $(seq 100); do
        kill -0 "$xvfb" 2>/dev/null || break
        xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
        sleep 0.05
    done
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    xvfb=
done
[ -n "$xvfb" ] || { echo "Xvfb did not start" >&2; exit 2; }
export HOME="$work" XDG_CONFIG_HOME="$work/.config"

: >"$work/results"
for _ in $(seq "$runs"); do
    "$timer" '* Azelo 1.01 *' "$program" >>"$work/results"
done

summary() {  # field name, unit
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$work/results" | sort -n |
        awk -v name="$1" -v unit="$2" '{ v[NR] = $1 }
            END { printf "%-12s min %8.1f  median %8.1f  max %8.1f %s\n",
                  name, v[1], v[int((NR + 1) / 2)], v[NR], unit }'
}
echo "AZELOWIN start-up, $runs runs ($(nproc) CPUs):"
summary mapped_ms ms
summary peak_rss_kb KiB
