#!/usr/bin/env bash
# Sun Path's View > Moon on the precise model, from the keyboard: the moon's
# path (violet) over Berlin on the chosen date (21 June 2026, the records'
# default) is drawn, and goes when the item is chosen again.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"

mkdir -p "$XDG_CONFIG_HOME/azelo"
cat >"$XDG_CONFIG_HOME/azelo/AZELO.INI" <<'INI'
[azelo]
longdeg=13
longmin=24
longew=E
latdeg=52
latmin=31
latns=N
timzon=1
model=precise
year=2026
zone=Europe/Berlin
INI
start_program

keys alt+p
sunpath=$(wait_window "AZELO Sun Path")
timeout "$WAIT_SECONDS" xdotool windowfocus --sync "$sunpath" || fail "could not focus Sun Path"
read -r _ _ width height <<<"$(geometry "$sunpath")"
# The share of the window's pixels in the moon's violet (the date paths are
# bluer, the hour lines greyer).
violet() {
    convert "$WORK/$1.png" -crop "$(region_in "$sunpath" "$width" "$height" 0 0)" +repage \
        -fx 'r > 0.35 && r < 0.58 && g < 0.5 && b > 0.55 && b - g > 0.2' -format '%[fx:mean]' info:
}
shot sunpath-without-moon
without=$(violet sunpath-without-moon)
keys alt+v m
settle
shot sunpath-with-moon
with=$(violet sunpath-with-moon)
echo "violet share without the moon $without, with it $with"
less 0.001 "$with" || fail "no moon path drawn after View > Moon"
less "$without" 0.0005 || fail "violet in the diagram before the moon was asked for"
keys alt+v m
settle
shot sunpath-moon-again
less "$(violet sunpath-moon-again)" 0.0005 || fail "the moon is still drawn after View > Moon again"

keys Escape
wait_gone "AZELO Sun Path"
timeout "$WAIT_SECONDS" xdotool windowfocus --sync "$MAIN_WINDOW" || fail "could not focus the main window"
keys alt+f x
expect_exit 0
