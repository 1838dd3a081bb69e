#!/usr/bin/env bash
# The Astronomy Model dialog from the keyboard by its access letters: Precise,
# a year, a zone and the sea-level horizon, confirmed with Enter, reach the
# settings file; the next
# Run's table is the precise one in the zone's civil time, Save As writes it
# as shown, and Sunrise shows the day's events.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program

keys alt+c a
wait_window "Astronomy Model" >/dev/null
shot model-dialog
keys alt+p alt+y
type_text 2026
keys alt+z
type_text America/Denver
keys alt+s
shot model-dialog-precise
keys Return
wait_gone "Astronomy Model"

settings="$XDG_CONFIG_HOME/azelo/AZELO.INI"
[ -f "$settings" ] || fail "no settings file after OK"
for line in model=precise year=2026 zone=America/Denver refraction=standard height=0 dip=auto; do
    grep -qx "$line" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
done

keys alt+r
shot precise-table
keys alt+f a
save_as_typed precise.txt

saved="$WORK/files/precise.txt"
[ -f "$saved" ] || fail "Save As wrote no precise.txt"
[ "$(wc -l <"$saved")" -eq 19 ] || fail "precise.txt has $(wc -l <"$saved") lines, not 19"
line4=$(sed -n 4p "$saved")
[ "$line4" = $'             600   1200     61.21     -0.34 2026-06-21\r' ] ||
    fail "line 4 reads \"$line4\""
[ "$(sed -n 7p "$saved" | tr -d '\r')" = "             900   1500     82.45     35.04        MDT" ] ||
    fail "line 7 reads \"$(sed -n 7p "$saved")\""
awk 'length($0) != 55 { exit 1 }' "$saved" || fail "a line of precise.txt is not 54 characters and CR"

keys alt+n
events=$(wait_window "Sun events for current observer position")
shot events-dialog
keys Return
wait_gone "Sun events for current observer position"

keys alt+f x
expect_exit 0
