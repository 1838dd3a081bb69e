#!/usr/bin/env bash
# Observer Position and Time of Day from the keyboard: new latitude and day,
# confirmed with Enter, reach the settings file and the next Run's table.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program

keys alt+c o
wait_window "Observer Position" >/dev/null
shot observer-position
# The first field (latitude degrees) has the keyboard with its text selected.
type_text 40
keys Return
wait_window "SAVE CHANGES ?" >/dev/null
shot save-position-question
keys y
wait_gone "SAVE CHANGES ?"
wait_gone "Observer Position"

settings="$XDG_CONFIG_HOME/azelo/AZELO.INI"
[ -f "$settings" ] || fail "no settings file after OK"
grep -q '40' "$settings" || fail "the settings file lacks the new latitude: $(cat "$settings")"

keys alt+c t
wait_window "Time of Day Data" >/dev/null
# Month has the keyboard; Tab selects the day.
keys Tab
type_text 22
shot time-of-day
keys Return
wait_gone "Time of Day Data"

keys alt+r alt+f a
save_as_typed run.txt

saved="$WORK/files/run.txt"
[ -f "$saved" ] || fail "Save As wrote no run.txt"
line4=$(sed -n 4p "$saved" | tr -d '\r')
line5=$(sed -n 5p "$saved" | tr -d '\r')
[ "${line4:44}" = "    22 Jun" ] || fail "line 4 shows \"${line4:44}\", not the new day"
[ "${line5:44}" = "   40.32 N" ] || fail "line 5 shows \"${line5:44}\", not the new latitude"

keys alt+f x
expect_exit 0
