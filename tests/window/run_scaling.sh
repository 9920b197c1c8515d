#!/usr/bin/env bash
# The window's picture at sizes that are no whole multiple of the 640x480 mode:
# it must be the scripted runner's shot of the same menu enlarged sharp by the
# whole number and then smoothly by the last fraction (ImageMagick's own linear
# resize), within 2 per colour channel.
#   run_scaling.sh CASE MORVA2 DATA-FILE RUNNER
# CASE: fullscreen-1080p | window-800x600
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
case_name=$1
program=$2
data=$3
runner=$4
here=$(cd "$(dirname "$0")" && pwd)

# The screen, the window's size and where the 4:3 picture lies in it: 640x480 in a
# 656x496 unit fitted into the window (2.18 and 1.21 times), picture centred.
case $case_name in
fullscreen-1080p)
    xvfb_screen=1920x1080x24 options=(--fullscreen) resize="" whole=2 picture=1393x1045+263+17
    ;;
window-800x600)
    xvfb_screen=1280x1024x24 options=() resize="800 600" whole=1 picture=775x581+12+9
    ;;
*)
    echo "unknown case $case_name"
    exit 1
    ;;
esac
# shellcheck source=../support/window_test.sh
. "$here/../support/window_test.sh" "$case_name"

need xdotool import convert compare identify
cd "$work" || exit 1
cp "$data" MORVA002.DAT
prepare_program "$program"
# A sanitized program draws with SDL's software renderer (see prepare_program),
# whose smoothing is not the accelerated renderer's: only the program's own
# enlargement is compared there.
if [ "${MORVA_WINDOW_PATH:-}" = renderer ] && [ "${SDL_RENDER_DRIVER:-}" = software ]; then
    skip "the sanitized build's renderer is SDL's software one"
fi

printf 'type n\nidle\nshot runner-menu.png\nkey x\n' >menu.script
"$runner" menu.script >/dev/null || fail "the scripted runner failed"
convert runner-menu.png -scale "$((whole * 100))%" -filter Triangle \
    -resize "${picture%%+*}!" expected.png || fail "no expected picture"

start_virtual_display
start_program n "$program" "${options[@]}"
find_window
if [ -n "$resize" ]; then
    # shellcheck disable=SC2086 # width and height are two words
    xdotool windowsize --sync "$win" $resize || fail "the window could not be resized"
fi

# The intro runs about five seconds before the menu has faded in: look until the
# picture matches the enlarged shot within 2 of 255 in every channel.
peak=""
menu_within_two() {
    import -window "$win" window.png 2>/dev/null || return 1
    convert window.png -crop "$picture" +repage window-menu.png || return 1
    # The peak difference of any channel, out of 255.
    peak=$(compare -metric PAE window-menu.png expected.png null: 2>&1 |
        sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' | awk '{ printf "%d", $1 * 255 + 0.5 }')
    window_test_detail="at last up to ${peak:-?} of 255 apart"
    [ -n "$peak" ] && [ "$peak" -le 2 ]
}
wait_until "the window's menu to equal the enlarged runner shot" menu_within_two
size=$(identify -format '%wx%h' window.png)
expected_size=${xvfb_screen%x24}
[ -n "$resize" ] && expected_size=${resize/ /x}
[ "$size" = "$expected_size" ] || fail "the window is $size, expected $expected_size"
xdotool windowfocus --sync "$win" && xdotool key x
expect_exit 0
echo "passed ($case_name): the picture within $peak of 255 of the enlarged runner shot"
