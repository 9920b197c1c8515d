#!/usr/bin/env bash
# The ways the window's run can end from outside, and the window's settings file as
# something other than a file, with the real program in a virtual X display:
#   x-server-killed   the X server is killed: one line, code 18, the settings kept
#   window-destroyed  another program destroys the window (xdotool windowclose): its
#                     one line and no other (none about X errors of the gone window),
#                     code 19, the settings kept
#   sigterm, sighup   the signal while the window is open: ended as a close, code 143
#                     or 129, the settings kept
#   huge-window       the window made 32767x32767 from outside: given 8192 a side
#                     back, still showing the menu; a sane size kept
#   settings-pipe     window.conf a pipe (no reader), then a link to a pipe that the
#                     test holds open: one line each, the run ends with 0 at once,
#                     nothing reaches the pipe, the names stay as they were
#   relative-home     HOME relative and no XDG_CONFIG_HOME: one line, nothing made
#                     under the current folder
#   data-not-a-file   a folder, then a pipe, named MORVA002.DAT and no data file
#                     anywhere: "Can't open file!" as ever, code 14, and a line that
#                     says what is at the name
#   run_window_ends.sh CASE MORVA2 DATA-FILE CLOSE-WINDOW RUNNER
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
case_name=$1
program=$2
data=$3
closer=$4
runner=$5
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../support/window_test.sh
. "$here/../support/window_test.sh" "$case_name"
need xdotool import convert identify compare
cd "$work" || exit 1
cp "$data" MORVA002.DAT
prepare_program "$program"
settings=$XDG_CONFIG_HOME/morva2/window.conf

# The program at the menu in a window of 656x496 (it opens at 1312x992 here), so
# that the size kept can be told.
start_at_menu() {
    runner_shots "$runner" 'type n
idle
shot menu.png
key x
'
    start_virtual_display_of 1600x1200
    start_program n "$program"
    find_window
    xdotool windowsize --sync "$win" 656 496 || fail "the window could not be resized"
    wait_for_shot "$work/menu.png"
}

expect_line() {
    grep -qxF "$1" "$work/err" || fail "no line '$1'"
}

expect_settings() { # SIZE
    if ! grep -qx "size $1" "$settings" 2>/dev/null || ! grep -qx "fullscreen no" "$settings"; then
        fail "the settings kept are not size $1: $(cat "$settings" 2>&1)"
    fi
}

window_size() {
    xdotool getwindowgeometry --shell "$win" 2>/dev/null | awk -F= '
        $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h }'
}

window_given_back() { [ "$(window_size)" = "8192x8192" ]; }

close_and_expect() { # CODE
    "$closer" "$win" || fail "could not ask the window to close"
    expect_exit "$1"
}

case $case_name in
x-server-killed)
    start_at_menu
    kill "$xvfb"
    xvfb=""
    expect_exit 18
    grep -qE "^morva2: the connection to the X server \(:[0-9]+\) was lost; ending$" "$work/err" ||
        fail "no line about the lost connection"
    expect_settings 656x496
    ;;
window-destroyed)
    start_at_menu
    xdotool windowclose "$win" || fail "xdotool could not destroy the window"
    expect_exit 19
    expect_line "morva2: another program destroyed the window; ending"
    ! grep -q "no longer knew the window" "$work/err" ||
        fail "a line about X errors of the gone window came too"
    expect_settings 656x496
    ;;
sigterm | sighup)
    start_at_menu
    kill "-${case_name#sig}" "$app"
    if [ "$case_name" = sigterm ]; then expect_exit 143; else expect_exit 129; fi
    expect_settings 656x496
    ;;
huge-window)
    start_at_menu
    xdotool windowsize "$win" 32767 32767 || fail "xdotool could not resize the window"
    wait_until "the window to be given 8192x8192 back" window_given_back
    expect_line "morva2: the window was made 32767x32767, larger than the 8192 a side it can show; it is given 8192x8192 back"
    xdotool windowsize --sync "$win" 656 496 || fail "the window could not be resized"
    wait_for_shot "$work/menu.png"
    xdotool windowsize "$win" 32767 32767 || fail "xdotool could not resize the window"
    wait_until "the window to be given 8192x8192 back" window_given_back
    close_and_expect 0
    expect_settings 8192x8192
    ;;
settings-pipe)
    mkdir -p "$(dirname "$settings")"
    mkfifo "$settings" "$work/held"
    start_at_menu
    close_and_expect 0
    expect_line "morva2: window settings ignored and not kept: $settings is a pipe, left as it is"
    [ -p "$settings" ] || fail "the pipe was replaced"
    # A link to a pipe with a reader (the test, which never reads).
    exec 3<>"$work/held"
    rm "$settings"
    ln -s "$work/held" "$settings"
    : >"$work/err"
    start_program n "$program"
    find_window
    close_and_expect 0
    expect_line "morva2: window settings ignored and not kept: $settings is a pipe, left as it is"
    ! read -r -t 0 -u 3 || fail "the settings were written into the pipe"
    [ -L "$settings" ] || fail "the link was replaced"
    ;;
relative-home)
    start_virtual_display
    mkdir current
    (cd current && HOME=home env -u XDG_CONFIG_HOME "$program" <<<n >"$work/out" 2>"$work/err") &
    app=$!
    find_window
    close_and_expect 0
    expect_line "morva2: HOME=home is not an absolute path; left out"
    [ -z "$(ls -A current)" ] || fail "something was made under the current folder: $(ls -AR current)"
    ;;
data-not-a-file)
    # A copy of the program that finds no data beside it either.
    mkdir bin
    cp "$program" bin/morva2
    rm MORVA002.DAT
    for kind in folder pipe; do
        if [ $kind = folder ]; then mkdir MORVA002.DAT; else rmdir MORVA002.DAT && mkfifo MORVA002.DAT; fi
        SDL_VIDEODRIVER=dummy start_program n bin/morva2
        expect_exit 14
        [ "$(tail -c 18 "$work/out" | od -An -c | tr -d ' \n')" = "Can'topenfile!\\r\\n" ] ||
            fail "the console does not end with the program's own words"
        expect_line "morva2: $work/MORVA002.DAT is a $kind, not a file"
        grep -q "^morva2: MORVA002.DAT is in none of these folders: $work, " "$work/err" ||
            fail "no line naming the folders"
    done
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "passed ($case_name)"
