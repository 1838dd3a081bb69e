#!/usr/bin/env bash
# Azelo --sites against one site: SITES sites (default 1000) x a year of
# hours as CSV to /dev/null, beside one site's run x SITES / cores, the least
# of three runs each.
#   bash bench/sites_speed.sh build/default/console/Azelo [SITES]
set -euo pipefail
azelo=${1:?usage: sites_speed.sh AZELO [SITES]}
count=${2:-1000}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
{
  echo name,latitude,longitude
  for ((i = 0; i < count; i++)); do
    echo "s$i,$(( (i * 37) % 120 - 60 )).5,$(( (i * 53) % 359 - 179 )).25"
  done
} >"$folder/sites.csv"
table=(--zone UTC --date 2026-01-01 --days 365 --step 60 --format csv)
least() {
  local best=999999 start end ms
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    (( ms < best )) && best=$ms
  done
  echo "$best"
}
one=$(least "$azelo" --latitude 40.5 --longitude -75.25 "${table[@]}")
all=$(least "$azelo" --sites "$folder/sites.csv" "${table[@]}")
cores=$(nproc)
ideal=$(( one * count / cores ))
echo "one site, 8760 rows: $one ms; $count sites on $cores cores: $all ms;" \
  "one site x $count / $cores cores: $ideal ms; ratio $(awk "BEGIN {printf \"%.2f\", $all / $ideal}")"
