#!/usr/bin/env bash
# A message SDL sends to a window that is already gone does not end the program:
# run_late_wakeup.sh PROGRAM (late_wakeup). Exit 0 passed, 1 failed, 77 skipped.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/window_test.sh
. "$here/../support/window_test.sh" late-wakeup

start_virtual_display
"$program" --unguarded 2>"$work/err"
code=$?
[ "$code" -eq 1 ] || fail "without the guard the late message ended with $code, expected Xlib's 1"
grep -q BadWindow "$work/err" || fail "without the guard Xlib said no BadWindow"
"$program" 2>"$work/err" || fail "with the guard the late message ended the program with $?"
echo passed
