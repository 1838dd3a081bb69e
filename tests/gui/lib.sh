# Shared steps of the real-window tests: a private X server, a private home,
# the program under test, keyboard input and screenshots. Every wait is
# bounded, and the trap takes the server and the program down on any exit.
#
# Usage in a test:  source lib.sh; gui_setup "$@"; start_program; ...
# Arguments: the program to run, the folder for screenshots.

set -euo pipefail

WAIT_SECONDS=${WAIT_SECONDS:-30}
GUI_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# For a sanitized build: what the font libraries keep is not a leak of ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$GUI_TESTS/lsan.supp:print_suppressions=0"
MAIN_TITLE='* Azelo 1.01 *'

# What a real-window test runs besides the program (scripts/install-deps
# installs them all): the X server, the keyboard, xrdb, xprop for window
# properties, ImageMagick for the screenshots, and a small window manager for
# the tests that need one (start_window_manager).
GUI_TOOLS=(Xvfb xdotool xrdb xprop import convert openbox)
# The status CTest takes for a skipped test (SKIP_RETURN_CODE in CMakeLists.txt).
SKIPPED=77

# The tools that are not installed, on one line; nothing when all are.
missing_gui_tools() {
    local tool missing=()
    for tool in "${GUI_TOOLS[@]}"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    # The stand-in for a window manager's close button (close_request.py).
    /usr/bin/python3 -c 'import Xlib' >/dev/null 2>&1 || missing+=(python3-xlib)
    echo "${missing[*]}"
}

# A test without its tools is skipped, and says so; under CI=true it fails,
# so that a machine without them cannot pass by running less.
require_gui_tools() {
    local missing ci=${CI:-}
    missing=$(missing_gui_tools)
    [ -z "$missing" ] && return 0
    if [ "${ci,,}" = true ]; then
        echo "FAIL: $TEST_NAME: not installed: $missing (scripts/install-deps installs them; under CI=true every test must run)" >&2
        exit 1
    fi
    echo "SKIPPED: $TEST_NAME: not installed: $missing (scripts/install-deps installs them)" >&2
    exit "$SKIPPED"
}

# Ends the test as failed, saying why (the trap then shows the program's output).
fail() {
    echo "FAIL: ${TEST_NAME:-$(basename "$0" .sh)}: $*" >&2
    exit 1
}

cleanup() {
    local status=$?
    if [ -n "${PROGRAM_PID:-}" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; then
        kill "$PROGRAM_PID" 2>/dev/null || true
        wait "$PROGRAM_PID" 2>/dev/null || true
    fi
    if [ -n "${WM_PID:-}" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${WORK:-}" ] && [ -d "$WORK" ]; then
        if [ "$status" -ne 0 ] && [ -s "$WORK/program.log" ]; then
            echo "--- program output ---" >&2
            cat "$WORK/program.log" >&2
        fi
        rm -rf "$WORK"
    fi
    exit "$status"
}

# Starts a private X server on a display number it picks itself.
gui_setup() {
    PROGRAM=$1
    SHOTS=$2
    TEST_NAME=$(basename "$0" .sh)
    require_gui_tools
    mkdir -p "$SHOTS"
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/azelo-gui.XXXXXX")
    trap cleanup EXIT
    trap 'exit 1' INT TERM HUP

    # The scale comes from the screen each test sets up, never from the caller.
    unset FLTK_SCALING_FACTOR
    export HOME="$WORK/home"
    export XDG_CONFIG_HOME="$WORK/home/.config"
    mkdir -p "$HOME" "$WORK/files"

    # The server must answer before the test goes on (one that gave up is
    # replaced); -noreset keeps it from restarting when a client disconnects,
    # which would turn away the program connecting just after.
    local attempt
    for attempt in 1 2 3 4 5; do
        start_server && return 0
        echo "X server attempt $attempt failed: $(cat "$WORK/xvfb.log")" >&2
    done
    fail "no X server would start"
}

start_server() {
    : >"$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE:-1024x768}x24" -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local deadline=$((SECONDS + WAIT_SECONDS))
    until grep -q '[0-9]' "$WORK/display" 2>/dev/null; do
        kill -0 "$XVFB_PID" 2>/dev/null || break
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.05
    done
    export DISPLAY=":$(tr -dc '0-9' <"$WORK/display")"
    while kill -0 "$XVFB_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
    return 1
}

# Starts a window manager (Openbox, with its built-in settings: click to
# focus, a new window gets the focus) and waits until it manages the screen.
# Without one, focus follows the pointer; with one, only what the program
# and the window manager do decides which window has the keyboard.
start_window_manager() {
    local config="$WORK/openbox.xml" deadline=$((SECONDS + WAIT_SECONDS))
    # An empty settings file of its own: neither the user's nor the system's.
    printf '<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' >"$config"
    openbox --sm-disable --config-file "$config" >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$WM_PID" 2>/dev/null || fail "the window manager ended: $(cat "$WORK/wm.log")"
        [ "$SECONDS" -lt "$deadline" ] || fail "the window manager did not start"
        sleep 0.05
    done
}

# The id of the window that has the keyboard focus (0 or 1 when none has).
focused_window() { xdotool getwindowfocus 2>/dev/null || echo 0; }

# An xdotool name pattern that matches exactly the title $1.
title_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's#[][\.*^$+?(){}|]#\\&#g')"; }

# Id of the visible window whose title is exactly $1; waits for it.
wait_window() {
    local title=$1 pattern id deadline=$((SECONDS + WAIT_SECONDS))
    pattern=$(title_pattern "$title")
    while :; do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ "$SECONDS" -lt "$deadline" ] || fail "no window titled \"$title\" appeared"
        kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended while waiting for \"$title\""
        sleep 0.05
    done
}

# Waits until no visible window has the title $1.
wait_gone() {
    local title=$1 pattern deadline=$((SECONDS + WAIT_SECONDS))
    pattern=$(title_pattern "$title")
    while xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "window \"$title\" did not close"
        sleep 0.05
    done
}

# Starts the program in the test's file folder (where the file dialog opens)
# and gives its main window the keyboard.
start_program() {
    (cd "$WORK/files" && exec "$PROGRAM") >"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    MAIN_WINDOW=$(wait_window "$MAIN_TITLE")
    timeout "$WAIT_SECONDS" xdotool windowfocus --sync "$MAIN_WINDOW" || fail "could not focus the main window"
}

# Presses keys, one after the other (xdotool key names).
keys() { timeout "$WAIT_SECONDS" xdotool key --delay 40 "$@" || fail "xdotool key $*"; }

# Types text into whatever has the keyboard.
type_text() { timeout "$WAIT_SECONDS" xdotool type --delay 20 -- "$1" || fail "xdotool type $1"; }

# Waits for the "File Save As" dialog, types name $1 and saves there.
save_as_typed() {
    wait_window "File Save As" >/dev/null
    type_text "$1"
    keys Return
    wait_gone "File Save As"
}

# Lets FLTK finish drawing what the last keys caused.
settle() { sleep 0.3; }

# Takes screenshot $1: checked from the test's own copy, kept in the build folder.
shot() {
    settle
    import -window root "$WORK/$1.png" || fail "screenshot $1"
    cp "$WORK/$1.png" "$SHOTS/.$1.$$.part" && mv -f "$SHOTS/.$1.$$.part" "$SHOTS/$1.png"
}

# Mean brightness (0..1) of a region WxH+X+Y of screenshot $1.
brightness() { convert "$WORK/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }

# Waits for the program to end and checks its exit status.
expect_exit() {
    local expected=$1 deadline=$((SECONDS + WAIT_SECONDS)) status=0
    while kill -0 "$PROGRAM_PID" 2>/dev/null; do
        # A zombie has ended: wait collects it below.
        [ "$(sed 's/.*) //' "/proc/$PROGRAM_PID/stat" 2>/dev/null | cut -d' ' -f1)" = "Z" ] && break
        [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end"
        sleep 0.05
    done
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

# The geometry of a window as "X Y W H".
geometry() {
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$1")"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    echo "$x $y $w $h"
}

# The region WxH at DX, DY inside window $1, for brightness.
region_in() {
    local x y
    read -r x y _ _ <<<"$(geometry "$1")"
    echo "$2x$3+$((x + $4))+$((y + $5))"
}

# Succeeds when the comparison of two numbers with awk holds: less 0.5 1
less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
