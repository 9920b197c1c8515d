#!/usr/bin/env bash
# The window's size as a user meets it, in a virtual 1280x1024 X display (no
# window manager: 1280x960 usable once the title bar's room is taken):
#   scale-clamp     --scale 8 is larger than the desktop: one line, and the largest
#                   whole multiple that fits (one: 656x496)
#   remembered      the size and full screen are kept in $XDG_CONFIG_HOME/morva2
#                   and come back at the next start; --scale overrides them; a
#                   damaged file is ignored with a warning
#   module-missing  music on without morva2.mod anywhere: the folders are named
#   fullscreen-storm
#                   Alt+Enter 200 and 201 times as fast as xdotool goes, under a
#                   window manager, on a screen of two units (1312x992): the window
#                   ends up showing the whole picture at one of its two sizes, and
#                   the settings kept say which
#   fullscreen-after-shrink
#                   full screen, then the screen shrinks to 1024x768 (xrandr): back
#                   in a window, the window fits the smaller screen and lies wholly
#                   on it
#   run_window_sizes.sh CASE MORVA2 DATA-FILE CLOSE-WINDOW [RUNNER]
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
case_name=$1
program=$2
data=$3
closer=$4
runner=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=../support/window_test.sh
. "$here/../support/window_test.sh" "$case_name"
need xdotool
cd "$work" || exit 1
cp "$data" MORVA002.DAT
prepare_program "$program"
settings=$XDG_CONFIG_HOME/morva2/window.conf

window_geometry() {
    xdotool getwindowgeometry --shell "$win" | awk -F= '
        $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h }'
}

window_is() { [ "$(window_geometry)" = "$1" ]; }

# Every pixel of the window on the screen as it is now.
window_on_screen() {
    local place screen left top right bottom width height
    place=$(xdotool getwindowgeometry --shell "$win" | awk -F= '
        $1 == "X" { x = $2 } $1 == "Y" { y = $2 } $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 }
        END { print x, y, x + w, y + h }')
    screen=$(xdotool getdisplaygeometry)
    window_test_detail="the window spans (x y right bottom) $place on a screen of $screen"
    read -r left top right bottom <<<"$place"
    read -r width height <<<"$screen"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$width" ] && [ "$bottom" -le "$height" ]
}

window_fits() { # WIDTH HEIGHT
    local size
    size=$(window_geometry)
    window_test_detail="the window is $size"
    [ "${size%x*}" -le "$1" ] && [ "${size#*x}" -le "$2" ] && [ "${size%x*}" -ge 600 ]
}

# Starts the program with options, finds its window and checks its size.
open_window() { # EXPECTED-SIZE OPTION...
    local expected=$1 geometry
    shift
    start_program n "$program" "$@"
    find_window
    geometry=$(xdotool getwindowgeometry --shell "$win" | awk -F= '
        $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h }')
    [ "$geometry" = "$expected" ] || fail "the window is $geometry, expected $expected ($*)"
}

close_window() {
    "$closer" "$win" || fail "could not ask the window to close"
    expect_exit 0
}

full_screen() { xdotool getwindowgeometry "$win" | grep -q "1280x1024"; }

expect_settings() { # SIZE FULLSCREEN
    if ! grep -qx "size $1" "$settings" || ! grep -qx "fullscreen $2" "$settings"; then
        fail "the settings kept are not size $1, fullscreen $2: $(cat "$settings" 2>&1)"
    fi
}

case $case_name in
scale-clamp)
    start_virtual_display
    open_window 656x496 --scale 8
    grep -qx "morva2: --scale 8 (5248x3968) is larger than the desktop's 1280x960; the window opens at 656x496" \
        "$work/err" || fail "no line about the scale"
    close_window
    ;;
remembered)
    start_virtual_display
    open_window 1269x960 # only one unit fits: the largest of the screen's shape
    xdotool windowsize --sync "$win" 900 700 || fail "the window could not be resized"
    close_window
    expect_settings 900x700 no
    open_window 900x700
    xdotool windowfocus --sync "$win" && xdotool key alt+Return
    wait_until "the window to fill the screen" full_screen
    close_window
    expect_settings 900x700 yes
    open_window 1280x1024 # full screen again
    close_window
    open_window 656x496 --scale 1 # the option wins, and opens a window
    close_window
    expect_settings 656x496 no
    printf 'size 900x700\nfullscreen sometimes\n' >"$settings"
    open_window 1269x960
    close_window
    grep -qF "morva2: window settings ignored: $settings, line 2: fullscreen takes yes or no, not 'sometimes'" \
        "$work/err" || fail "no warning about the damaged file"
    expect_settings 1269x960 no
    ;;
fullscreen-storm)
    need openbox xprop xdotool import convert identify compare
    runner_shots "$runner" 'type n
idle
shot menu.png
key x
'
    start_virtual_display_of 1312x992
    start_window_manager
    for presses in 200 201; do
        start_program n "$program" --scale 1
        find_window
        wait_for_shot "$work/menu.png"
        # shellcheck disable=SC2046
        xdotool key --delay 3 $(printf 'alt+Return %.0s' $(seq "$presses"))
        wait_for_shot "$work/menu.png"
        shown=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ { print $2 }')
        close_window
        case $shown in
        656x496) expect_settings 656x496 no ;;
        1312x992) expect_settings 656x496 yes ;;
        *) fail "the window is $shown after the storm" ;;
        esac
        rm -f "$settings"
    done
    ;;
fullscreen-after-shrink)
    need xrandr
    start_virtual_display_of 1600x1200
    open_window 1312x992
    xdotool key alt+Return
    wait_until "the window to fill the screen" window_is 1600x1200
    if ! xrandr --newmode 1024x768 63.50 1024 1072 1176 1328 768 771 775 798 ||
        ! xrandr --addmode screen 1024x768 || ! xrandr --output screen --mode 1024x768; then
        fail "the screen could not be made smaller"
    fi
    xdotool key alt+Return
    wait_until "the window to fit the smaller screen" window_fits 1024 768
    wait_until "the window to lie on the smaller screen" window_on_screen
    close_window
    ;;
module-missing)
    # A copy of the program that finds no module beside it either.
    cp "$program" ./morva2
    SDL_VIDEODRIVER=dummy start_program y11 ./morva2
    expect_exit 13
    grep -qF "MORVA2.MOD not found!" "$work/out" || fail "the program's own words are missing"
    grep -q "^morva2: morva2.mod is in none of these folders: $work, " "$work/err" ||
        fail "no line naming the folders"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "passed ($case_name)"
