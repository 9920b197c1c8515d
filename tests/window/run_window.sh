#!/usr/bin/env bash
# Runs the real morva2 as a user would: in a virtual X display of its own, answering
# the music question on standard input, pressing keys with xdotool, looking at the
# window with ImageMagick, then quitting with X or closing the window. Each step
# waits until the window shows the scripted runner's shot of that moment.
#   run_window.sh CASE MORVA2 DATA-FILE CLOSE-WINDOW RUNNER
# CASE: x | close-menu | close-intro | shot-title | no-display | input-ended
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
case_name=$1
program=$2
data=$3
closer=$4
runner=${5:-}
question="do you want music? (Y/N)"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/window_test.sh
. "$here/../support/window_test.sh" "$case_name"

cd "$work" || exit 1
if [ -s "$data" ]; then cp "$data" MORVA002.DAT; else : >MORVA002.DAT; fi
prepare_program "$program"

start_display() {
    need xdotool import convert identify compare
    start_virtual_display
}

# The window is the whole 4:3 picture with its border.
check_size() {
    import -window "$win" "$work/size.png" || fail "no screenshot"
    local size
    size=$(identify -format '%wx%h' "$work/size.png")
    [ "$size" = "656x496" ] || fail "window shows $size, expected 656x496 (4:3 picture and border)"
}

press() { xdotool key --delay 150 "$@"; }

# The window's title is $1 now; what it is goes into a timeout's message.
title_is() {
    window_test_detail="the title is '$(xdotool getwindowname "$win")'"
    [ "$(xdotool getwindowname "$win")" = "$1" ]
}

# The window-surface path keeps every OpenGL library out of the process; the
# renderer path (unless a sanitized build draws in software) has one loaded. Called
# once the window shows a picture, so the renderer has been made.
check_picture_path() {
    local maps
    maps=$(grep -o '[^/]*\.so[.0-9]*$' "/proc/$app/maps" | sort -u)
    case ${MORVA_WINDOW_PATH:-} in
    surface)
        ! grep -q '^lib\(GL\|EGL\|GLX\)' <<<"$maps" || fail "an OpenGL library is loaded on the surface path"
        ;;
    renderer)
        [ -n "${SDL_RENDER_DRIVER:-}" ] || grep -q '^libGL' <<<"$maps" || fail "the renderer path loaded no OpenGL"
        ;;
    esac
}

case $case_name in
x)
    [ -n "$runner" ] || fail "no scripted runner given"
    # The same program code as the window's, so the same pixels at each resting point.
    runner_shots "$runner" 'type n
idle
shot menu.png
key Down
key Down
key Enter
idle
shot article.png
key Esc
idle
shot back.png
key x
'
    start_display
    start_program "qn" "$program" --scale 1 # q is no answer and is ignored
    find_window
    wait_for_shot "$work/menu.png"
    check_size
    check_picture_path
    press Down Down Return
    wait_for_shot "$work/article.png"
    press Escape
    wait_for_shot "$work/back.png"
    press x
    expect_exit 0
    grep -qF "$question" "$work/out" || fail "the notice's question was not printed"
    [ -z "$(xdotool search --name "^$window_title\$")" ] || fail "the window is still open"
    ;;
close-menu)
    runner_shots "$runner" 'type n
idle
shot menu.png
key x
'
    start_display
    start_program "n" "$program" --scale 1
    find_window
    wait_for_shot "$work/menu.png"
    "$closer" "$win" || fail "could not ask the window to close"
    expect_exit 0
    ;;
close-intro)
    start_display
    start_program "N" "$program"
    find_window
    wait_until "the intro's picture" window_not_blank
    "$closer" "$win" || fail "could not ask the window to close"
    expect_exit 0
    ;;
shot-title)
    # Ctrl+F5 in the menu: the title says where the shot went, then is plain again.
    runner_shots "$runner" 'type n
idle
shot menu.png
key x
'
    start_display
    start_program "n" "$program" --scale 1
    find_window
    wait_for_shot "$work/menu.png"
    [ "$(xdotool getwindowname "$win")" = "$window_title" ] || fail "the title is not plain at first"
    # The shot goes into the current folder, named whole while that is short.
    shot="$work/morva2-shot-001.png"
    [ "${#shot}" -le 60 ] || shot=".../morva2-shot-001.png"
    noted="$window_title - saved $shot"
    # Timed from before the press, so that a slow look can only make it longer.
    pressed_at=$(date +%s%N)
    press ctrl+F5
    wait_until "the title '$noted'" title_is "$noted"
    [ -s "$work/morva2-shot-001.png" ] || fail "no morva2-shot-001.png in the current folder"
    wait_until "the plain title again" title_is "$window_title"
    shown_ms=$((($(date +%s%N) - pressed_at) / 1000000))
    [ "$shown_ms" -ge 3000 ] || fail "the note went $shown_ms ms after the press, before three seconds"
    grep -qF "morva2: screenshot saved as $work/morva2-shot-001.png" "$work/err" ||
        fail "no line on standard error for the shot"
    press x
    expect_exit 0
    ;;
no-display)
    printf 'n' | env -u DISPLAY timeout 20 "$program" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 16 ] || fail "exit code $code without a display, expected 16"
    grep -q "^morva2: no display: " "$work/err" || fail "no 'no display' line"
    [ ! -s "$work/out" ] || fail "the notice was printed although nothing can be shown"
    ;;
input-ended)
    SDL_VIDEODRIVER=dummy timeout 20 "$program" </dev/null >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 15 ] || fail "exit code $code when input ends, expected 15"
    grep -qF "$question" "$work/out" || fail "the question was not asked"
    grep -qF "morva2: standard input ended before an answer" "$work/err" || fail "no line about the input"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "passed ($case_name)"
exit 0
