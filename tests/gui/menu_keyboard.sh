#!/usr/bin/env bash
# F10 and a lone Alt highlight the menu bar's first title; Escape leaves it,
# and from the highlighted bar Enter opens File, whose Exit ends the program.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program
title=$(region_in "$MAIN_WINDOW" 30 14 8 5)

shot menu-plain
plain=$(brightness menu-plain "$title")

keys F10
shot menu-after-f10
less "$(brightness menu-after-f10 "$title")" "$(awk -v p="$plain" 'BEGIN { print p - 0.2 }')" ||
    fail "F10 did not highlight the menu bar"

keys Escape
shot menu-after-escape
[ "$(brightness menu-after-escape "$title")" = "$plain" ] || fail "Escape left the menu bar highlighted"

keys alt
shot menu-after-alt
less "$(brightness menu-after-alt "$title")" "$(awk -v p="$plain" 'BEGIN { print p - 0.2 }')" ||
    fail "a lone Alt did not highlight the menu bar"

keys Return
settle
keys x
expect_exit 0
