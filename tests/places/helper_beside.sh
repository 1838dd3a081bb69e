#!/usr/bin/env bash
# The programs find the place search's helper installed beside them
# (bin/../libexec/azelo/), wherever the tree lies, without being told.
#   helper_beside.sh AZELO HELPER LIBEXECDIR
set -euo pipefail
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/bin" "$tree/$3/azelo"
cp "$1" "$tree/bin/Azelo"
cp "$2" "$tree/$3/azelo/azelo-places"
out=$(env -u AZELO_PLACES_HELPER "$tree/bin/Azelo" --places Berlin --format csv)
grep -q '^Berlin,Berlin,Germany,' <<<"$out" || { echo "FAIL: $out"; exit 1; }
rm "$tree/$3/azelo/azelo-places"
if err=$(env -u AZELO_PLACES_HELPER "$tree/bin/Azelo" --place Berlin 2>&1); then
  echo "FAIL: --place without a helper succeeded"; exit 1
fi
grep -q 'install the package azelo-places' <<<"$err" || { echo "FAIL: $err"; exit 1; }
echo "the helper beside the program is found, and its absence told"
