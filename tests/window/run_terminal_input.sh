#!/usr/bin/env bash
# What a user types into the terminal while the window has the keys must not run
# in the shell after the program: morva2 on a terminal of its own, "echo LEAKED"
# typed into that terminal while the window is open, the window closed, and then
# the shell's next read must find nothing.
#   run_terminal_input.sh MORVA2 DATA-FILE CLOSE-WINDOW PTY-SESSION
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
program=$1
data=$2
closer=$3
session=$4
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../support/window_test.sh
. "$here/../support/window_test.sh" terminal-input
need xdotool
cd "$work" || exit 1
cp "$data" MORVA002.DAT
prepare_program "$program"
start_virtual_display

# The shell's part: the program, then one read of what the terminal holds (a whole
# line typed ahead would be there at once).
# shellcheck disable=SC2016 # expanded by that shell
shell='"$0"; code=$?; line=none; read -r -t 0 && read -r line; echo "code $code, then the shell read: [$line]"'
find="timeout 20 xdotool search --sync --name '^$window_title\$' >window"
"$session" expect "do you want music? (Y/N)" send "n" run "$find" \
    send $'echo LEAKED\n' expect "echo LEAKED" run "\"$closer\" \$(head -1 window)" \
    -- bash -c "$shell" "$program" >session.txt
status=$?
cat session.txt
[ "$status" -eq 0 ] || fail "the terminal session did not go as a user's would"
grep -qF "code 0, then the shell read: [none]" session.txt ||
    fail "what was typed while the window was open reached the shell"
echo "passed: nothing typed while the window was open reached the shell"
