#!/usr/bin/env bash
# Runs the real morva2 as a user would: in a virtual X display of its own, answering
# the music question on standard input, pressing keys with xdotool, looking at the
# window with ImageMagick, then quitting with X or closing the window.
#   run_window.sh CASE MORVA2 DATA-FILE CLOSE-WINDOW RUNNER
# CASE: x | close-menu | close-intro | no-display | input-ended
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
case_name=$1
program=$2
data=$3
closer=$4
runner=${5:-}
skip=77
title="MORVA issue #2"
question="do you want music? (Y/N)"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/window_test.sh"

fail() {
    echo "FAIL ($case_name): $*"
    echo "--- stdout"; cat "$work/out" 2>/dev/null
    echo "--- stderr"; cat "$work/err" 2>/dev/null
    exit 1
}

cd "$work" || exit 1
if [ -s "$data" ]; then cp "$data" MORVA002.DAT; else : >MORVA002.DAT; fi
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# Under the leak checker: system libraries' own leaks are not ours, and the GL
# driver of the accelerated renderer leaks from a module it unloads, which cannot
# be told apart; so a sanitized program (gcc links the runtime as a library, clang
# builds it in: both export __asan_init) draws with SDL's software renderer.
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
if nm -D "$program" 2>/dev/null | grep -q __asan_init; then
    export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
fi

start_display() {
    for tool in xdotool import convert identify compare; do
        command -v $tool >/dev/null || fail "$tool is not installed"
    done
    start_virtual_display
}

# Starts the program with the given standard input text, in a window of one unit
# (the picture at its own size, pixel for pixel).
start_program() {
    printf '%s' "$1" | timeout 60 "$program" --scale 1 >"$work/out" 2>"$work/err" &
    app=$!
}

# Waits for the program's end and checks its code.
expect_exit() {
    wait "$app"
    local code=$?
    app=""
    [ "$code" -eq "$1" ] || fail "exit code $code, expected $1"
}

find_window() {
    win=$(timeout 20 xdotool search --sync --name "^$title\$" | head -1)
    [ -n "$win" ] || fail "no window titled '$title'"
    timeout 10 xdotool windowfocus --sync "$win" || fail "the window took no focus"
}

# A screenshot of the window that is the whole window and not blank.
look() {
    import -window "$win" "$1" || fail "no screenshot"
    local size colours
    size=$(identify -format '%wx%h' "$1")
    [ "$size" = "656x496" ] || fail "window shows $size, expected 656x496 (4:3 picture and border)"
    colours=$(convert "$1" -format '%k' info:)
    [ "$colours" -ge 8 ] || fail "$1 is blank ($colours colours)"
}

press() { xdotool key --delay 150 "$@"; }

# The window-surface path keeps every OpenGL library out of the process; the
# renderer path (unless a sanitized build draws in software) has one loaded.
check_picture_path() {
    local pid maps
    pid=$(pgrep -P "$app" | head -1)
    [ -n "$pid" ] || fail "no program process under $app"
    maps=$(grep -o '[^/]*\.so[.0-9]*$' "/proc/$pid/maps" | sort -u)
    case ${MORVA_WINDOW_PATH:-} in
    surface)
        ! grep -q '^lib\(GL\|EGL\|GLX\)' <<<"$maps" || fail "an OpenGL library is loaded on the surface path"
        ;;
    renderer)
        [ -n "${SDL_RENDER_DRIVER:-}" ] || grep -q '^libGL' <<<"$maps" || fail "the renderer path loaded no OpenGL"
        ;;
    esac
}

differs() {
    local pixels
    pixels=$(compare -metric AE "$1" "$2" null: 2>&1)
    [ "${pixels%%.*}" -gt 1000 ] 2>/dev/null
}

# The window's picture area (inside the 8-pixel border) against the scripted
# runner's shot of the same moment: the same program code, so the same pixels.
same_as_runner_menu() {
    [ -n "$runner" ] || fail "no scripted runner given"
    printf 'type n\nidle\nshot runner-menu.png\nkey x\n' >menu.script
    "$runner" menu.script >/dev/null || fail "the scripted runner failed"
    # A slow machine may still be fading the menu in: look again for a while.
    local pixels attempt
    for attempt in $(seq 30); do
        import -window "$win" "$1" || fail "no screenshot"
        convert "$1" -crop 640x480+8+8 +repage window-menu.png
        pixels=$(compare -metric AE window-menu.png runner-menu.png null: 2>&1)
        [ "${pixels%%.*}" = "0" ] && return 0
        sleep 0.5
    done
    fail "the window's menu differs from the runner's in $pixels pixels"
}

# The intro runs about five seconds before the menu has faded in.
menu_wait=7

case $case_name in
x)
    start_display
    start_program "qn" # q is no answer and is ignored
    find_window
    sleep $menu_wait
    check_picture_path
    look menu.png
    same_as_runner_menu menu.png
    press Down Down Return
    sleep 2.5
    look article.png
    differs menu.png article.png || fail "Enter in the menu changed nothing on the screen"
    press Escape
    sleep 1.5
    press x
    expect_exit 0
    grep -qF "$question" "$work/out" || fail "the notice's question was not printed"
    [ -z "$(xdotool search --name "^$title\$")" ] || fail "the window is still open"
    ;;
close-menu)
    start_display
    start_program "n"
    find_window
    sleep $menu_wait
    look menu.png
    "$closer" "$win" || fail "could not ask the window to close"
    expect_exit 0
    ;;
close-intro)
    start_display
    start_program "N"
    find_window
    sleep 1
    look intro.png
    "$closer" "$win" || fail "could not ask the window to close"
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
