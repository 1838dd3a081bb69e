#!/usr/bin/env bash
# Save As through the "File Save As" dialog: a typed name is saved in the
# folder shown, byte for byte; saving over it asks first; the closing prompt's
# Yes saves into a folder entered by typing its name.
source "$(dirname "$0")/lib.sh"
gui_setup "$@"
expected="$GUI_TESTS/expected/default_run.txt"
mkdir "$WORK/files/sub"
start_program

keys alt+r alt+f a
wait_window "File Save As" >/dev/null
shot save-as-dialog
type_text table.txt
keys Return
wait_gone "File Save As"
cmp "$expected" "$WORK/files/table.txt" || fail "table.txt differs from the default Run's table"

# The same name again: the overwrite question, Yes.
keys alt+f a
save_as_typed table.txt
wait_window "* File Already Exists! *" >/dev/null
shot overwrite-question
keys y
wait_gone "* File Already Exists! *"
cmp "$expected" "$WORK/files/table.txt" || fail "table.txt changed by saving the same table over it"

# A further Run, then Exit: Yes to the prompt, into the folder sub.
keys alt+r alt+f x
wait_window "Data have changed!" >/dev/null
keys y
wait_window "File Save As" >/dev/null
type_text sub
keys Return
settle
[ -n "$(xdotool search --onlyvisible --name "$(title_pattern "File Save As")" || true)" ] ||
    fail "the dialog closed on a folder name"
type_text second.txt
keys Return
expect_exit 0

second="$WORK/files/sub/second.txt"
[ -f "$second" ] || fail "nothing saved in sub/second.txt"
[ "$(wc -l <"$second")" -eq 38 ] || fail "sub/second.txt has $(wc -l <"$second") lines, not two tables"
cmp <(head -c "$(wc -c <"$expected")" "$second") "$expected" || fail "sub/second.txt does not start with the first table"
