#!/usr/bin/env bash
# Escape or the close button on the closing prompt "Do you want to save?"
# throws nothing away: the box stays and the program keeps running; Yes and No
# still answer it. The box
# is wide enough for its caption and a window manager's title-bar buttons.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program
prompt="Data have changed!"

keys alt+r alt+f x
box=$(wait_window "$prompt")
shot save-prompt-box

# The caption in a bold 14-pixel face, as title bars use, and room for the buttons.
caption=$(convert -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf -pointsize 14 \
    label:"$prompt" -format '%w' info:)
read -r _ _ width _ <<<"$(geometry "$box")"
[ "$width" -ge $((caption + 100)) ] ||
    fail "the box is $width pixels wide; its caption needs $caption and the title-bar buttons"

keys Escape
settle
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "Escape ended the program"
wait_window "$prompt" >/dev/null
shot save-prompt-after-escape

# A window manager's close button sends the box a close request: ignored too.
"$GUI_TESTS/close_request.py" "$box" || fail "could not send the close request"
settle
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the close button ended the program"
wait_window "$prompt" >/dev/null

# Yes still answers: the save dialog comes; cancelled, the program goes on.
keys y
wait_window "File Save As" >/dev/null
keys Escape
wait_gone "File Save As"
wait_gone "$prompt"
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended when the save was cancelled"

# And No, after another Escape, ends it.
keys alt+f x
wait_window "$prompt" >/dev/null
keys Escape
settle
wait_window "$prompt" >/dev/null
keys n
expect_exit 0
