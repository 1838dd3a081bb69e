#!/bin/bash
# Runs a test program as user and group 65534 without supplementary groups,
# in a scratch folder of that user's own (temporary files, HOME, settings and
# state folders), so its permission cases meet an ordinary user's limits.
# Under root it must drop privileges: without setpriv it fails loudly.
set -euo pipefail
program=$1
if [ "$(id -u)" != 0 ]; then
    echo "running as uid $(id -u) already: no privileges to drop"
    exec "$program"
fi
if ! command -v setpriv >/dev/null; then
    echo "setpriv (util-linux) is missing: cannot run the tests as uid 65534" >&2
    exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tmp" "$scratch/home" "$scratch/config" "$scratch/state"
# A copy the user can run wherever the build folder lies.
cp "$program" "$scratch/tests"
chown -R 65534:65534 "$scratch"
cd "$scratch"
env -i PATH=/usr/bin:/bin TMPDIR="$scratch/tmp" HOME="$scratch/home" \
    XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$scratch/tests"
