#!/usr/bin/env bash
# scripts/run-azelo on a copy of the tree: with a compile error it shows the
# compiler's message and ends with the build's status, without starting the
# program; mended, it prints one line a step and then only the program's own
# output. Argument: the source tree. Packages are never installed: apt-get and
# sudo are replaced by stand-ins that fail loudly.
set -uo pipefail
source_tree=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/azelo-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/tree"
mkdir -p "$copy" "$scratch/bin"
tar -C "$source_tree" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s was called: a package was missing" >&2\nexit 97\n' "$tool" >"$scratch/bin/$tool"
  chmod +x "$scratch/bin/$tool"
done
export PATH="$scratch/bin:$PATH" CMAKE_BUILD_PARALLEL_LEVEL=4

# A whole dialogue that ends normally.
dialogue=$'\n\n-106.8\n32.3\nn\n6 21\n6 18 60\nn\n'
run() {
  STATUS=0
  printf '%s' "$dialogue" | bash "$copy/scripts/run-azelo" >"$scratch/out" 2>"$scratch/err" || STATUS=$?
  OUT=$(cat "$scratch/out") ERR=$(cat "$scratch/err")
}
steps=$'installing what building and running need ...\nconfiguring ...\nbuilding Azelo ...'

broken="$copy/console/console_run.cpp"
cp "$broken" "$scratch/intact.cpp"
echo 'int brokenOnPurpose = ;' >>"$broken"
run
[ "$STATUS" -ne 0 ] || fail "a compile error ended with status 0"
[ "$OUT" = "$steps" ] || fail "with a compile error the steps were: $OUT"
[[ "$ERR" == *"console_run.cpp:"*"error:"* ]] || fail "the compiler's error is not shown: $ERR"
[[ "$ERR" == *"brokenOnPurpose"* ]] || fail "the failing line is not shown: $ERR"
[[ "$ERR" == *"building Azelo failed (status $STATUS)"* ]] || fail "the failed step is not named: $ERR"
[[ "$OUT$ERR" != *"Program AZELO"* ]] || fail "the program started after a failed build"

cp "$scratch/intact.cpp" "$broken"
run
[ "$STATUS" -eq 0 ] || fail "the mended tree ended with status $STATUS: $ERR"
[ "$(printf '%s\n' "$OUT" | head -3)" = "$steps" ] || fail "the steps of a good build: $OUT"
[[ "$(printf '%s\n' "$OUT" | sed -n 4p)" == " " ]] || fail "the title screen does not follow the steps"
[[ "$OUT" == *"Program AZELO (D1.0)"*"End of Run." ]] || fail "the dialogue did not run to its end"
[ -z "$ERR" ] || fail "a good build wrote to standard error: $ERR"

[ "$failures" -eq 0 ] && echo "run-azelo: all checks passed"
exit $((failures > 0))
