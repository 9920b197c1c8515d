#!/usr/bin/env bash
# A window manager that unmaps, maps and resizes the window over and over does not
# end the program: run_window_churn.sh MORVA2 DATA-FILE [SECONDS]. The real program
# runs under openbox in a virtual X display while the window is churned, keeps
# running, and ends with 0 on X afterwards. Exit 0 passed, 1 failed, 77 skipped.
set -u
program=$1
data=$2
seconds=${3:-25}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/window_test.sh
. "$here/../support/window_test.sh" churn $((seconds + 60))

command -v openbox >/dev/null || skip "openbox is not installed"
need xdotool
cd "$work" || exit 1
cp "$data" MORVA002.DAT
prepare_program "$program"
start_virtual_display
start_window_manager
start_program n "$program"
wait_until "a window titled '$window_title'" window_found

# Unmapped, resized, mapped and resized again, as fast as xdotool goes, for a while.
rounds=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ] && ! program_ended; do
    rounds=$((rounds + 1))
    xdotool windowunmap "$win" 2>/dev/null
    xdotool windowsize "$win" $((400 + RANDOM % 600)) $((300 + RANDOM % 500)) 2>/dev/null
    xdotool windowmap "$win" 2>/dev/null
    xdotool windowsize "$win" $((400 + RANDOM % 600)) $((300 + RANDOM % 500)) 2>/dev/null
done
if program_ended; then
    wait "$app"
    code=$?
    app=""
    fail "the program ended with $code after $rounds rounds of churn"
fi

# Back in a steady window: X in the menu ends the program with 0.
press_x() {
    xdotool windowactivate "$win" key x 2>/dev/null
    sleep 0.2
    program_ended
}
xdotool windowmap --sync "$win" 2>/dev/null
wait_until "the program to end on X after the churn" press_x
expect_exit 0
echo "passed ($rounds rounds of churn)"
