#!/usr/bin/env bash
# The main window carries its icon at every size a task bar or window switcher
# asks for (_NET_WM_ICON: 16, 24, 32, 48, 64, 128 and 256 pixels a side), so
# none of them has to scale a small one up.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program

# xprop prints "Icon (W x H):" before the rows of each image; -len lifts its
# limit on how much of a property it reads, which the 256-pixel image passes.
sizes=$(xprop -len 1000000 -id "$MAIN_WINDOW" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256 " ] ||
    fail "_NET_WM_ICON holds ${sizes:-no image}, not the seven sizes 16 to 256"

keys alt+f x
expect_exit 0
