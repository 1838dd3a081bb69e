#!/usr/bin/env bash
# Graph opens one "AZELO Graphs" window at 100, 100, 300 x 400 with the curves
# of the table, the azimuth's broken where it passes south; a second Graph
# opens no other; Exit takes it down with the program.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program

keys alt+r alt+g
graph=$(wait_window "AZELO Graphs")
read -r x y width height <<<"$(geometry "$graph")"
[ "$width $height" = "300 400" ] || fail "graph window is ${width}x${height}, not 300x400"
# Without a window manager nothing moves it from where it asked to be.
[ "$x $y" = "100 100" ] || fail "graph window at $x,$y, not 100,100"
shot graph
less "$(brightness graph "$(region_in "$graph" 240 90 32 22)")" 0.995 || fail "no elevation curve drawn"
# Where the sun passes south after noon the azimuth curve leaves at +180 and
# comes back at -180: nothing runs down the middle of its panel.
less 0.999 "$(brightness graph "$(region_in "$graph" 16 40 150 200)")" ||
    fail "the azimuth curve strikes across its panel at noon"

keys alt+g
settle
count=$(xdotool search --onlyvisible --name "$(title_pattern "AZELO Graphs")" | wc -l)
[ "$count" -eq 1 ] || fail "$count graph windows after a second Graph"

keys alt+f x
wait_window "Data have changed!" >/dev/null
keys n
expect_exit 0
