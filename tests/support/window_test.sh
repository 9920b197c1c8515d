# shellcheck shell=bash
# The harness of the scripts that run a real program in a window: sourced as
#   . tests/support/window_test.sh [NAME [SECONDS]]
# NAME names the test in its messages (default: the script's name); SECONDS (default
# 75) is the one time limit of everything the script waits for. The caller sets
# nothing else. The program's settings go to a config folder of the test's own
# (XDG_CONFIG_HOME). It gives:
#   work                 a folder of the test's own, removed at exit (with the
#                        program and the X server the script started)
#   fail MESSAGE         "FAIL (NAME): MESSAGE", the program's output, exit 1
#   skip MESSAGE         exit 77, CTest's code for a skipped test
#   need TOOL...         fails unless each tool is installed
#   start_virtual_display
#                        an X server of its own as DISPLAY, its screen
#                        $xvfb_screen (default 1280x1024x24); skips the test where
#                        Xvfb is missing
#   start_virtual_display_of WxH
#                        the same with a screen of that size
#   start_window_manager a window manager (openbox) on that display, once it runs
#   prepare_program PROGRAM
#                        the environment a window program runs in here: SDL's dummy
#                        audio unless SDL_AUDIODRIVER is set, no Wayland, and for a
#                        sanitized build the leak checker's suppressions and SDL's
#                        software renderer
#   start_program INPUT PROGRAM [ARGUMENTS...]
#                        starts it in the background with INPUT as its standard
#                        input, output in $work/out and $work/err; its PID in app
#   program_ended        the program has ended now
#   expect_exit CODE     waits for the program's end and checks its exit code
#   find_window          waits for the program's window; its id in win, focused
#   wait_until WHAT COMMAND...
#                        runs COMMAND every tenth of a second until it succeeds;
#                        fails naming WHAT once the time limit has passed
#   window_shows SHOT    the window's picture equals the runner's PNG SHOT of a
#                        640x480 mode now, in a window of 656x496 (an 8-pixel
#                        border) or a whole multiple of it (each pixel a square)
#   wait_for_shot SHOT   waits until it does
#   window_not_blank     the window shows a picture now (8 colours or more)
#   runner_shots RUNNER SCRIPT-TEXT
#                        the scripted runner runs SCRIPT-TEXT in the current folder
#                        and writes its shots into $work
#   end_with PID         a process of the script's own, ended with the test
#   window_title         the magazine's window title
window_test_name=${1:-$(basename "$0" .sh)}
# A script that sources this without arguments hands it its own: a second one that
# is no number of seconds is not the time limit.
window_test_seconds=75
[[ ${2:-} =~ ^[0-9]+$ ]] && window_test_seconds=$2
window_test_deadline=$((SECONDS + window_test_seconds))
window_test_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
window_title="MORVA issue #2"
window_test_detail="" # what the last check saw, for the message of a timeout
work=$(mktemp -d)
# The program keeps its window's size in the config folder: one of the test's own.
export XDG_CONFIG_HOME="$work/config"
app=""
win=""
xvfb=""
window_test_others=()

end_with() { window_test_others+=("$1"); }

end_window_test() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    for pid in "${window_test_others[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap end_window_test EXIT

fail() {
    echo "FAIL ($window_test_name): $*"
    for log in out err; do
        [ -f "$work/$log" ] && { echo "--- std$log"; cat "$work/$log"; }
    done
    exit 1
}

skip() {
    echo "$* ($window_test_name): skipped"
    exit 77
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
}

wait_until() {
    local what=$1
    shift
    window_test_detail=""
    until "$@"; do
        [ "$SECONDS" -lt "$window_test_deadline" ] ||
            fail "timed out waiting for $what${window_test_detail:+ ($window_test_detail)}"
        sleep 0.1
    done
}

start_virtual_display_of() {
    xvfb_screen=${1}x24
    start_virtual_display
}

start_virtual_display() {
    command -v Xvfb >/dev/null || skip "Xvfb is not installed"
    # Xvfb picks a free display number and writes it to fd 3 once it is ready. It
    # must not reset when its last client leaves (a program closing, or one look by
    # xdotool): a program that connects during the reset finds no display.
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    wait_until "Xvfb to start ($(cat "$work/xvfb.log" 2>/dev/null))" test -s "$work/display"
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
}

window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_window_manager() {
    need openbox xprop
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    end_with $!
    wait_until "the window manager to run" window_manager_runs
}

prepare_program() {
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    # Under the leak checker: system libraries' own leaks are not ours, and the GL
    # driver of the accelerated renderer leaks from a module it unloads, which cannot
    # be told apart; so a sanitized program (gcc links the runtime as a library,
    # clang builds it in: both export __asan_init) draws with SDL's software renderer.
    export LSAN_OPTIONS="suppressions=$window_test_support/lsan_suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    if nm -D "$1" 2>/dev/null | grep -q __asan_init; then
        export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
    fi
}

start_program() {
    printf '%s' "$1" >"$work/input"
    shift
    "$@" <"$work/input" >"$work/out" 2>"$work/err" &
    app=$!
}

program_ended() { ! kill -0 "$app" 2>/dev/null; }

expect_exit() {
    wait_until "the program to end" program_ended
    wait "$app"
    local code=$?
    app=""
    [ "$code" -eq "$1" ] || fail "exit code $code, expected $1"
}

window_found() {
    win=$(xdotool search --name "^$window_title\$" 2>/dev/null | head -1)
    [ -n "$win" ] && return 0
    # A program that has ended opens no window: say so now, not at the time limit.
    if [ -n "$app" ] && program_ended; then
        wait "$app"
        fail "the program ended with $? before its window opened"
    fi
    return 1
}

find_window() {
    wait_until "a window titled '$window_title'" window_found
    wait_until "the window to take the focus" timeout 5 xdotool windowfocus --sync "$win"
}

window_shows() {
    local size width height scale pixels
    import -window "$win" "$work/window.png" 2>/dev/null || return 1
    size=$(identify -format '%w %h' "$work/window.png") || return 1
    read -r width height <<<"$size"
    window_test_detail="the window is ${width}x$height"
    scale=$((width / 656))
    [ "$scale" -ge 1 ] && [ "$width" -eq $((656 * scale)) ] && [ "$height" -eq $((496 * scale)) ] ||
        return 1
    convert "$work/window.png" -crop "$((640 * scale))x$((480 * scale))+$((8 * scale))+$((8 * scale))" \
        +repage -sample 640x480 "$work/window-picture.png" &&
        pixels=$(compare -metric AE "$work/window-picture.png" "$1" null: 2>&1)
    window_test_detail="at last $pixels pixels differed"
    [ "${pixels%%.*}" = "0" ]
}

wait_for_shot() {
    wait_until "the window to show $(basename "$1")" window_shows "$1"
}

window_not_blank() {
    import -window "$win" "$work/window.png" 2>/dev/null &&
        [ "$(convert "$work/window.png" -format '%k' info:)" -ge 8 ]
}

runner_shots() {
    printf '%s' "$2" >"$work/runner.script"
    "$1" --shots "$work" "$work/runner.script" >"$work/runner.out" 2>&1 ||
        fail "the scripted runner failed: $(cat "$work/runner.out")"
}
