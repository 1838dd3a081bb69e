#!/usr/bin/env bash
# The Events dialog on the precise model at 96 and at 192 dpi, in a zone whose
# abbreviation is the longest form ("+0545"): every time of the golden and
# blue hours and of the moon is shown whole at both scales, twice as wide at
# the second, and none fills its field (right-aligned text that does not fit
# fills the field and is cut at its left).
SCREEN_SIZE=2048x1536
source "$(dirname "$0")/lib.sh"
gui_setup "$@"

mkdir -p "$XDG_CONFIG_HOME/azelo"
cat >"$XDG_CONFIG_HOME/azelo/AZELO.INI" <<'INI'
[azelo]
longdeg=85
longmin=19
longew=E
latdeg=27
latmin=43
latns=N
timzon=6
model=precise
year=2026
zone=Asia/Kathmandu
INI

TITLE="Sun events for current observer position"
# The dialog's width and height in dialog units, and the fields of the times:
# the left, width and top of each (resources): the hours' two columns, then
# moonrise, the moon's transit and moonset.
DIALOG_W=240 DIALOG_H=282
FIELDS=()
for top in 146 157 168 179; do FIELDS+=("90 70 $top" "164 70 $top"); done
FIELDS+=("74 76 208" "74 76 219" "74 76 230")
ROW_H=10

# The ink width of each of those fields in the dialog's shot $1, one a line;
# fails when a field is empty or filled to its left edge.
field_inks() {
    local name=$1 x y w h field left width top crop ink
    read -r x y w h <<<"$DIALOG"
    for field in "${FIELDS[@]}"; do
        read -r left width top <<<"$field"
        # Inside the field's frame, on its white: the text is the ink.
        crop="$((width * w / DIALOG_W - 8))x$((ROW_H * h / DIALOG_H - 4))+$((x + left * w / DIALOG_W + 4))+$((y + top * h / DIALOG_H + 2))"
        ink=$(convert "$WORK/$name.png" -crop "$crop" +repage -bordercolor white -border 1 \
            -fuzz 10% -trim -format '%w %X' info:)
        read -r iw ix <<<"$ink"
        [ "$iw" -gt 4 ] || fail "$name: the field at $left,$top shows nothing"
        [ "$ix" -gt 6 ] || fail "$name: the text at $left,$top fills its field: cut off"
        echo "$iw"
    done
}

# Opens the Events dialog at scale $2 and takes shot $1; sets DIALOG and INKS.
measure() {
    start_program
    keys alt+n
    local dialog
    dialog=$(wait_window "$TITLE")
    DIALOG=$(geometry "$dialog")
    shot "$1"
    INKS=$(field_inks "$1")
    keys Return
    wait_gone "$TITLE"
    keys alt+f x
    expect_exit 0
}

measure events-scale-1
read -r _ _ w1 h1 <<<"$DIALOG"
inks1=$INKS
echo 'Xft.dpi: 192' | xrdb -merge - || fail "xrdb could not set Xft.dpi"
measure events-scale-2
read -r _ _ w2 h2 <<<"$DIALOG"
inks2=$INKS

twice() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; exit !(r > 1.8 && r < 2.2) }'; }
echo "dialog ${w1}x${h1} -> ${w2}x${h2}; field inks $(echo $inks1) -> $(echo $inks2)"
twice "$w2" "$w1" && twice "$h2" "$h1" || fail "the dialog is not twice as large"
paste <(echo "$inks1") <(echo "$inks2") | while read -r a b; do
    twice "$b" "$a" || fail "a time is $a pixels wide at 96 dpi but $b at 192"
done
