#!/usr/bin/env bash
# Without --zone and TZ, Azelo takes the zone that date takes from
# /etc/localtime, whether a link or a plain copy of a zone file, and whatever
# a stale /etc/timezone beside it says; the heading names the link's zone, or
# /etc/localtime for a copy. Each case runs in a mount namespace of its own
# with an /etc made for it. Argument: the program.
set -uo pipefail
PROGRAM=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! unshare --map-root-user --mount true 2>/dev/null; then
    echo "SKIP: this machine gives no user and mount namespaces"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

place=(--latitude 52.52 --longitude 13.405 --date 2026-07-01 --from 12:00 --to 12:00)
for kind in copy link; do
    etc="$work/$kind"
    mkdir -p "$etc"
    cp /etc/ld.so.cache "$etc/" 2>/dev/null
    if [ "$kind" = copy ]; then
        cp /usr/share/zoneinfo/Europe/Berlin "$etc/localtime"
        heading='zone /etc/localtime (UTC+02:00)'
    else
        ln -s /usr/share/zoneinfo/Europe/Berlin "$etc/localtime"
        heading='zone Europe/Berlin (UTC+02:00)'
    fi
    echo Etc/UTC >"$etc/timezone"
    # shellcheck disable=SC2016
    out=$(unshare --map-root-user --mount sh -c 'mount --bind "$1" /etc || exit 1; shift
        date -d 2026-07-01T12:00Z +%:z; env -u TZ "$@" --format csv; env -u TZ "$@"' \
        sh "$etc" "$PROGRAM" "${place[@]}" </dev/null) || { fail "$kind: status $?"; continue; }
    [ "$(sed -n 1p <<<"$out")" = "+02:00" ] || fail "$kind: date says $(sed -n 1p <<<"$out")"
    grep -q '^2026-07-01T12:00:00+02:00,2026-07-01T10:00:00Z,' <<<"$out" ||
        fail "$kind: the row is not on the zone's clock: $out"
    grep -qF "; $heading; " <<<"$out" || fail "$kind: the heading does not say '$heading': $out"
done
[ "$failures" -eq 0 ] && echo "both forms of /etc/localtime give date's zone"
exit $((failures > 0))
