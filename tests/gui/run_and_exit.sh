#!/usr/bin/env bash
# Start, Run from the keyboard, then Exit: the unsaved table makes the program
# ask "Do you want to save?"; No ends it with status 0.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program

read -r _ _ width height <<<"$(geometry "$MAIN_WINDOW")"
[ "$width" -ge 400 ] && [ "$height" -ge 300 ] || fail "main window only ${width}x${height}"
table=$(region_in "$MAIN_WINDOW" 300 200 20 60)

shot empty-worksheet
[ "$(brightness empty-worksheet "$table")" = 1 ] || fail "the empty worksheet is not blank"

keys alt+r
shot worksheet
less "$(brightness worksheet "$table")" 0.99 || fail "Run drew no table"

keys alt+f x
wait_window "Data have changed!" >/dev/null
shot save-prompt
kill -0 "$PROGRAM_PID" || fail "the program ended without asking"
keys n
expect_exit 0
