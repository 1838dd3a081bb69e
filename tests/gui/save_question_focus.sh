#!/usr/bin/env bash
# Under a window manager: after "Save new observer postion in AZELO.INI",
# answered Yes or No, the main window has the keyboard again, so a menu key
# typed next opens its menu without a click.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_window_manager
start_program

for answer in y n; do
    keys alt+c o
    wait_window "Observer Position" >/dev/null
    if [ "$answer" = y ]; then type_text 41; else type_text 42; fi
    keys Return
    wait_window "SAVE CHANGES ?" >/dev/null
    keys "$answer"
    wait_gone "SAVE CHANGES ?"
    wait_gone "Observer Position"
    settle
    [ "$(focused_window)" = "$MAIN_WINDOW" ] ||
        fail "after answering $answer the focus is on window $(focused_window) ($(xdotool getwindowname "$(focused_window)" 2>/dev/null)), not the main window $MAIN_WINDOW"
    shot "focus-after-$answer"
    # The menu key reaches the menu: Time of Day opens.
    keys alt+c t
    wait_window "Time of Day Data" >/dev/null
    keys Escape
    wait_gone "Time of Day Data"
done
grep -q '^latdeg=41$' "$XDG_CONFIG_HOME/azelo/AZELO.INI" || fail "Yes did not save the latitude"

keys alt+f x
expect_exit 0
