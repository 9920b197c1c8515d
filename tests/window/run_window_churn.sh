#!/usr/bin/env bash
# A window manager that unmaps, maps and resizes the window over and over does not
# end the program: run_window_churn.sh MORVA2 DATA-FILE [SECONDS]. The real program
# runs under openbox in a virtual X display while the window is churned, keeps
# running, and ends with 0 on X afterwards. Exit 0 passed, 1 failed, 77 skipped.
set -u
program=$1
data=$2
seconds=${3:-25}
skip=77
title="MORVA issue #2"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/window_test.sh
. "$here/../support/window_test.sh"
wm=""
fail() {
    echo "FAIL: $*"
    echo "--- stderr"
    cat "$work/err" 2>/dev/null
    exit 1
}
end_churn_test() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    end_window_test
}
trap end_churn_test EXIT

command -v openbox >/dev/null || { echo "openbox is not installed: skipped"; exit "$skip"; }
command -v xdotool >/dev/null || fail "xdotool is not installed"
cd "$work" || exit 1
cp "$data" MORVA002.DAT
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
if nm -D "$program" 2>/dev/null | grep -q __asan_init; then
    export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
fi

start_virtual_display
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
printf n >"$work/in"
timeout $((seconds + 60)) "$program" <"$work/in" >"$work/out" 2>"$work/err" &
app=$!
win=$(timeout 20 xdotool search --sync --name "^$title\$" | head -1)
[ -n "$win" ] || fail "no window titled '$title'"

# Unmapped, resized, mapped and resized again, as fast as xdotool goes, for a while.
rounds=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ] && kill -0 "$app" 2>/dev/null; do
    rounds=$((rounds + 1))
    xdotool windowunmap "$win" 2>/dev/null
    xdotool windowsize "$win" $((400 + RANDOM % 600)) $((300 + RANDOM % 500)) 2>/dev/null
    xdotool windowmap "$win" 2>/dev/null
    xdotool windowsize "$win" $((400 + RANDOM % 600)) $((300 + RANDOM % 500)) 2>/dev/null
done
kill -0 "$app" 2>/dev/null || {
    wait "$app"
    fail "the program ended with $? after $rounds rounds of churn"
}

# Back in a steady window: X in the menu ends the program with 0.
xdotool windowmap --sync "$win" 2>/dev/null
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    xdotool windowactivate "$win" key x 2>/dev/null
    sleep 0.2
done
wait "$app"
code=$?
app=""
[ "$code" -eq 0 ] || fail "the program ended with $code after the churn, expected 0 on X"
echo "passed ($rounds rounds of churn)"
