#!/usr/bin/env bash
# Sun Path from the keyboard by its access letters: the window opens at 640 x
# 680 with the diagram of the records, the chosen date's path (orange) near
# the zenith in the stereographic projection; Projection, Cartesian redraws
# it; Save As writes a PNG of the window's picture, pixel for pixel what the
# screen shows, again after a resize; Escape closes it.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
start_program

keys alt+p
sunpath=$(wait_window "AZELO Sun Path")
read -r x y width height <<<"$(geometry "$sunpath")"
[ "$width $height" = "640 680" ] || fail "Sun Path window is ${width}x${height}, not 640x680"
timeout "$WAIT_SECONDS" xdotool windowfocus --sync "$sunpath" || fail "could not focus Sun Path"
shot sunpath-stereographic

# The share of region WxH+X+Y of screenshot $1 in the chosen date's orange.
orange() {
    convert "$WORK/$1.png" -crop "$2" +repage -fx 'r > 0.67 && g < 0.55 && b < 0.35' \
        -format '%[fx:mean]' info:
}
# The client area is the window less the menu bar above it: the bar ends at
# the first row of paper (white) in column 4. The saved picture confirms it.
column=$(convert "$WORK/sunpath-stereographic.png" -crop "1x100+$((x + 4))+$y" +repage txt:-)
menu=$(awk -F'[,:]' '/#FFFFFF/ { print $2; exit }' <<<"$column")
[ -n "$menu" ] || fail "no diagram below the menu bar"
# Where the June sun culminates, 81 degrees up due south: the zenith's
# neighbourhood, a little below the circle's centre (the layout of a 640-wide
# drawing: title 73.6 above, legend 54.4 below).
client=$((height - menu))
noonX=$((320 - 8))
noonY=$(awk -v h="$client" 'BEGIN { top = 73.6; r = (h - 128) / 2; if (r > 288) r = 288;
    printf "%d", top + (h - 128) / 2 + 0.078 * r - 8 }')
less 0.02 "$(orange sunpath-stereographic "$(region_in "$sunpath" 16 16 "$noonX" $((noonY + menu)))")" ||
    fail "no chosen path near the zenith in the stereographic projection"

keys alt+p c
settle
shot sunpath-cartesian
less "$(orange sunpath-cartesian "$(region_in "$sunpath" 16 16 "$noonX" $((noonY + menu)))")" 0.02 ||
    fail "the stereographic picture is still shown after Cartesian"

# Saves the picture as $1 with Save As; then checks that it is the client
# area's size and that the screen shows the same pixels: probes, and all but
# one in a hundred within a shade.
save_and_compare() {
    local name=$1 png="$WORK/files/$1" deadline pw ph probe shown saved different
    keys alt+s
    save_as_typed "$name"
    # The picture is drawn once the dialog has gone; the save renames it into place whole.
    deadline=$((SECONDS + WAIT_SECONDS))
    until [ -f "$png" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "nothing saved as $name"
        sleep 0.05
    done
    read -r x y width height <<<"$(geometry "$sunpath")"
    read -r pw ph <<<"$(identify -format '%w %h' "$png")"
    [ "$pw" -eq "$width" ] || fail "$name is $pw wide, the window $width"
    [ "$ph" -eq $((height - menu)) ] || fail "$name is $ph high, the client area $((height - menu))"
    shot "${name%.png}-shown"
    convert "$WORK/${name%.png}-shown.png" -crop "$(region_in "$sunpath" "$pw" "$ph" 0 "$menu")" \
        +repage "$WORK/client.png"
    convert "$png" -background white -flatten "$WORK/saved.png"
    for probe in "5,5" "$((pw / 2)),$((ph / 2))" "100,$((ph - 60))" "$((pw - 100)),200" \
        "$((pw / 2)),40" "60,300"; do
        shown=$(convert "$WORK/client.png" -format "%[pixel:p{$probe}]" info:)
        saved=$(convert "$WORK/saved.png" -format "%[pixel:p{$probe}]" info:)
        [ "$shown" = "$saved" ] || fail "at $probe the window shows $shown, $name has $saved"
    done
    different=$(compare -metric AE -fuzz 3% "$WORK/client.png" "$WORK/saved.png" null: 2>&1 || true)
    less "$different" $((pw * ph / 100)) || fail "$different pixels differ between the window and $name"
    less 0.001 "$(orange "${name%.png}-shown" "$(region_in "$sunpath" "$pw" "$ph" 0 "$menu")")" ||
        fail "$name shows no chosen path"
}
save_and_compare year.png

# Made smaller, the window draws the diagram again at its new size.
timeout "$WAIT_SECONDS" xdotool windowsize --sync "$sunpath" 480 520 || fail "could not resize Sun Path"
settle
read -r _ _ width height <<<"$(geometry "$sunpath")"
[ "$width $height" = "480 520" ] || fail "Sun Path is ${width}x${height} after a resize to 480x520"
save_and_compare smaller.png

keys Escape
wait_gone "AZELO Sun Path"
kill -0 "$PROGRAM_PID" || fail "Escape in Sun Path ended the program"
timeout "$WAIT_SECONDS" xdotool windowfocus --sync "$MAIN_WINDOW" || fail "could not focus the main window"
keys alt+f x
expect_exit 0
