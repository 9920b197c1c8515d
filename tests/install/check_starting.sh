#!/usr/bin/env bash
# The window program as a user starts it: its options, nothing but its own lines in
# the terminal when there is no display or no sound card, and full screen that
# fills the screen of an X server without a window manager.
#   check_starting.sh CASE MORVA2 DATA-FOLDER CLOSE-WINDOW
# CASE: options | no-display | no-sound-card | sound-line | fullscreen | window-path
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
case_name=$1
program=$2
data=$3
closer=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/window_test.sh
. "$here/../support/window_test.sh" "$case_name"

cd "$work" || exit 1

# Runs the program without a display (so that a window it tried to open would end
# it with code 16) and checks its code; out and err hold what it printed.
run_without_display() {
    local expected=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$program" "$@" \
        </dev/null >out 2>err
    local code=$?
    [ "$code" -eq "$expected" ] || fail "'$*' exited with $code, expected $expected"
}

# Every line on standard error is the program's own.
only_own_lines() {
    local stranger
    stranger=$(grep -v '^morva2: ' err | grep -v '^$')
    [ -z "$stranger" ] || fail "lines that are not the program's own on standard error: $stranger"
}

start_display() {
    need xdotool xwininfo import convert
    start_virtual_display
    prepare_program "$program"
}

# The magazine with music, from a folder with its two files: answers the set-up
# (Sound Blaster, first port, first IRQ, 8 kHz) and closes the window once it is up.
run_with_music() {
    cp "$data/MORVA002.DAT" "$data/morva2.mod" .
    start_program y3112 "$program"
    find_window
    "$closer" "$win" || fail "could not ask the window to close"
    expect_exit 0
    grep -qF "do you want music? (Y/N)" out || fail "the question was not asked"
}

# Waits for the X window to stand at "X,Y WxH" and the picture to reach the
# screen's lower right corner when it is full screen (a window that stayed small
# leaves the root's black there).
geometry_is() {
    local now
    now=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x "," y " " w "x" h}')
    [ "$now" = "$1" ]
}

lower_right_shows_picture() {
    import -window root root.png 2>/dev/null &&
        [ "$(convert root.png -crop 200x150+1070+860 +repage -format '%k' info:)" -gt 1 ]
}

expect_geometry() {
    wait_until "the window to stand at $1 after $2" geometry_is "$1"
    [ "$1" = "0,0 1280x1024" ] || return 0
    wait_until "the screen's lower right corner to show the picture after $2" lower_right_shows_picture
}

case $case_name in
options)
    for help in --help -h; do
        run_without_display 0 "$help"
        grep -q "^Usage: morva2 " out || fail "$help prints no usage"
        for part in "--fullscreen" "--scale N" "Alt+Enter" "Exit codes:" "64 "; do
            grep -qF -- "$part" out || fail "$help does not mention $part"
        done
        [ ! -s err ] || fail "$help wrote to standard error"
    done
    run_without_display 0 --version
    grep -qx "morva2 [0-9][0-9.]*" out || fail "--version prints '$(cat out)'"
    for bad in "--bogus" "-x" "--scale" "--scale 0" "--scale 9" "--scale two" "--scale=1.5" "extra"; do
        # shellcheck disable=SC2086 # each case is split into its words on purpose
        run_without_display 64 $bad
        [ "$(wc -l <err)" -eq 1 ] || fail "'$bad' gave $(wc -l <err) lines on standard error, expected one"
        grep -q "^morva2: .*--help" err || fail "'$bad': the line does not point to --help"
        [ ! -s out ] || fail "'$bad' printed on standard output"
    done
    ;;
no-display)
    # With a display named, SDL asks the session bus too: libdbus's own leak is not ours.
    prepare_program "$program"
    # Wayland's client library complains about a missing XDG_RUNTIME_DIR by itself.
    printf 'n' | env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
        timeout 20 "$program" >out 2>err
    code=$?
    [ "$code" -eq 16 ] || fail "exit code $code without a display, expected 16"
    [ "$(wc -l <err)" -eq 1 ] || fail "$(wc -l <err) lines on standard error, expected one"
    grep -q "^morva2: no display: DISPLAY not set, WAYLAND_DISPLAY not set; " err ||
        fail "the line does not say that no display is named: $(cat err)"
    # A display that nobody serves is named, with what was found there. SDL's X11
    # driver opens a D-Bus connection first, whose buffers libdbus keeps (the
    # window's suppression).
    [ ! -e /tmp/.X11-unix/X329 ] || fail "display :329 is in use here"
    printf 'n' | env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=:329 \
        LSAN_OPTIONS="suppressions=$window_test_support/lsan_suppressions.txt:print_suppressions=0" \
        timeout 20 "$program" >out 2>err
    code=$?
    [ "$code" -eq 16 ] || fail "exit code $code with DISPLAY=:329, expected 16"
    [ "$(wc -l <err)" -eq 1 ] || fail "$(wc -l <err) lines on standard error with DISPLAY=:329"
    grep -qF "morva2: no display: DISPLAY=:329: no X server there (no /tmp/.X11-unix/X329), WAYLAND_DISPLAY not set; " err ||
        fail "the line does not say what was found at DISPLAY=:329: $(cat err)"
    ;;
no-sound-card)
    start_display
    # A card that no machine has: ALSA finds no device, as on a machine without one.
    export SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard
    run_with_music
    grep -q "^Sound: no audio device" out || fail "the kit did not say that there is no device"
    only_own_lines
    ;;
sound-line)
    start_display
    export SDL_AUDIODRIVER=dummy
    run_with_music
    only_own_lines
    grep -qx "morva2: the Sound Blaster at 8000 Hz plays through the system's audio output (SDL's dummy driver)" err ||
        fail "no line saying where the sound goes"
    ;;
fullscreen)
    start_display
    cp "$data/MORVA002.DAT" .
    start_program n "$program" --fullscreen
    find_window
    expect_geometry "0,0 1280x1024" "--fullscreen"
    xdotool key --delay 150 alt+Return
    expect_geometry "5,32 1269x960" "Alt+Enter in full screen"
    xdotool key --delay 150 alt+Return
    expect_geometry "0,0 1280x1024" "Alt+Enter in the window"
    "$closer" "$win" || fail "could not ask the window to close"
    expect_exit 0
    ;;
window-path)
    # The option wins over the environment: the surface path keeps OpenGL out of
    # the process, the renderer path (SDL's accelerated renderer) loads it. The
    # renderer is made after the window, so the map is read once a picture shows.
    start_display
    cp "$data/MORVA002.DAT" .
    for path in surface renderer; do
        other=renderer
        [ $path = renderer ] && other=surface
        MORVA_WINDOW_PATH=$other start_program n "$program" --window-path $path
        find_window
        wait_until "a picture with --window-path $path" window_not_blank
        gl=$(grep -c 'libGL' "/proc/$app/maps")
        if [ $path = surface ] && [ "$gl" -ne 0 ]; then
            fail "--window-path surface loaded OpenGL"
        elif [ $path = renderer ] && [ -z "${SDL_RENDER_DRIVER:-}" ] && [ "$gl" -eq 0 ]; then
            fail "--window-path renderer did not load OpenGL"
        fi
        "$closer" "$win" || fail "could not ask the window to close"
        expect_exit 0
    done
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "passed ($case_name)"
exit 0
