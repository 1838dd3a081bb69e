#!/usr/bin/env bash
# Find Place from the keyboard: a name typed, Enter to search, Down to the
# second match and Enter on it; its position and zone, saved with y, reach
# the settings file.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
[ -x "${AZELO_PLACES_HELPER:-}" ] || { echo "no place search helper in this build"; exit 77; }
start_program

keys alt+c f
wait_window "Find Place" >/dev/null
type_text "Sydney"
keys Return
settle
shot find-place-matches
# The list of matches by its access letter, then its second line.
keys alt+m Down Return
wait_window "SAVE CHANGES ?" >/dev/null
keys y
wait_gone "SAVE CHANGES ?"
wait_gone "Find Place"

settings="$XDG_CONFIG_HOME/azelo/AZELO.INI"
[ -f "$settings" ] || fail "no settings file after the choice"
# The second Sydney the search lists, in Nova Scotia.
for line in latdeg=46 latns=N longew=W zone=America/Glace_Bay; do
    grep -qx "$line" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
done

keys alt+f x
expect_exit 0
