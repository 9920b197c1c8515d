#!/usr/bin/env bash
# X errors about a window that is gone do not end the program, every other X error
# goes on as before, and the first ignored one is said once, or never when the window
# is the program's own (its end says that it is gone):
# run_gone_window.sh PROGRAM (gone_window). Exit 0 passed, 1 failed, 77 skipped.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/window_test.sh
. "$here/../support/window_test.sh" gone-window

start_virtual_display
"$program" --unguarded 2>"$work/err"
code=$?
[ "$code" -eq 1 ] || fail "without the guard the gone window ended with $code, expected Xlib's 1"
grep -q BadWindow "$work/err" || fail "without the guard Xlib said no BadWindow"
"$program" 2>"$work/err" || fail "with the guard the errors ended with $?"
said=$(grep -c "no longer knew the window" "$work/err")
[ "$said" -eq 1 ] || fail "the ignored errors were said $said times, expected once"
"$program" --own 2>"$work/err" || fail "with the guard the errors about the own window ended with $?"
! grep -q "no longer knew the window" "$work/err" || fail "errors about the program's own window were said"
echo passed
