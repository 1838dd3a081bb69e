#!/usr/bin/env bash
# On a 192-dpi screen (the X resource Xft.dpi, as a desktop sets it) the
# program shows everything twice as large as at 96 dpi: the main window, the
# worksheet's text, the menu bar and the About box; and the worksheet's table
# still fits in the window, nothing cut off. The same test starts the program
# once at each scale on one X server and compares; FLTK_SCALING_FACTOR, when
# set, overrides the resource.
SCREEN_SIZE=2048x1536
source "$(dirname "$0")/lib.sh"
gui_setup "$@"

# The box WxH+X+Y around what is drawn (non-white) in region $2 of shot $1.
ink() { convert "$WORK/$1.png" -crop "$2" +repage -fuzz 10% -trim -format '%w %h %X %Y' info:; }

# Ratio of two numbers lies within 10 % of 2.
twice() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; exit !(r > 1.8 && r < 2.2) }'; }

# Rows from the window's top to the first white pixel in column 4 of shot $1
# at window position $2 $3: the menu bar's height.
menu_height() {
    local column
    column=$(convert "$WORK/$1.png" -crop "1x400+$(($2 + 4))+$3" +repage txt:-)
    awk -F'[,:]' '/#FFFFFF/ { print $2; exit }' <<<"$column"
}

# Starts the program at scale $2, runs a table, takes a shot; sets WIDTH
# HEIGHT (window), CLIENT_W CLIENT_H (the worksheet area), INK (width height
# x y of the table in it) and ABOUT_W ABOUT_H (the About box).
measure() {
    local name=$1 scale=$2 x y menu bar
    start_program
    read -r x y WIDTH HEIGHT <<<"$(geometry "$MAIN_WINDOW")"
    keys alt+r
    shot "$name"
    menu=$(menu_height "$name" "$x" "$y")
    [ -n "$menu" ] || fail "no worksheet below the menu bar"
    bar=$((16 * scale))
    CLIENT_W=$((WIDTH - bar)) CLIENT_H=$((HEIGHT - menu - bar))
    INK=$(ink "$name" "${CLIENT_W}x${CLIENT_H}+$x+$((y + menu))")
    keys alt+h a
    ABOUT=$(wait_window "About Azelo")
    read -r _ _ ABOUT_W ABOUT_H <<<"$(geometry "$ABOUT")"
    shot "$name-about"
    keys Return
    wait_gone "About Azelo"
    keys alt+f x
    wait_window "Data have changed!" >/dev/null
    keys n
    expect_exit 0
}

measure scale-1 1
read -r w1 h1 a1w a1h <<<"$WIDTH $HEIGHT $ABOUT_W $ABOUT_H"
read -r i1w i1h _ _ <<<"$INK"

echo 'Xft.dpi: 192' | xrdb -merge - || fail "xrdb could not set Xft.dpi"
measure scale-2 2
read -r w2 h2 a2w a2h <<<"$WIDTH $HEIGHT $ABOUT_W $ABOUT_H"
read -r i2w i2h i2x i2y <<<"$INK"

echo "main window ${w1}x${h1} -> ${w2}x${h2}; table ${i1w}x${i1h} -> ${i2w}x${i2h}; About ${a1w}x${a1h} -> ${a2w}x${a2h}"
twice "$w2" "$w1" && twice "$h2" "$h1" || fail "the main window is not twice as large"
twice "$i2w" "$i1w" && twice "$i2h" "$i1h" || fail "the table's text is not twice as large"
twice "$a2w" "$a1w" && twice "$a2h" "$a1h" || fail "the About box is not twice as large"
# Nothing clipped: the whole table lies inside the worksheet area, clear of
# its edges (a cut table would also have failed the size test above).
[ $((i2x + i2w)) -lt "$CLIENT_W" ] || fail "the table reaches the worksheet's right edge"
[ $((i2y + i2h)) -lt "$CLIENT_H" ] || fail "the table reaches the worksheet's bottom edge"

# FLTK_SCALING_FACTOR, when set, wins over Xft.dpi.
export FLTK_SCALING_FACTOR=1
start_program
read -r _ _ w3 h3 <<<"$(geometry "$MAIN_WINDOW")"
[ "${w3}x$h3" = "${w1}x$h1" ] || fail "with FLTK_SCALING_FACTOR=1 the main window is ${w3}x$h3, not ${w1}x$h1"
keys alt+f x
expect_exit 0
