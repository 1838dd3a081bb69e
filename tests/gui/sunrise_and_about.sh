#!/usr/bin/env bash
# The Sunrise dialog and the About box open from the keyboard and close with
# Enter; with nothing run, Exit ends the program without a question.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program

keys alt+n
wait_window "For current observer position:" >/dev/null
shot sunrise
keys Return
wait_gone "For current observer position:"

keys alt+h a
wait_window "About Azelo" >/dev/null
shot about
keys Return
wait_gone "About Azelo"

keys alt+f x
expect_exit 0
