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
# shellcheck disable=SC2034 # read by window_test.sh
skip=77
title="MORVA issue #2"
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL ($case_name): $*"
    echo "--- stderr"; cat "$work/err" 2>/dev/null
    exit 1
}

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
. "$here/../support/window_test.sh"

for tool in xdotool import convert compare; do
    command -v $tool >/dev/null || fail "$tool is not installed"
done
cd "$work" || exit 1
cp "$data" MORVA002.DAT
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

printf 'type n\nidle\nshot runner-menu.png\nkey x\n' >menu.script
"$runner" menu.script >/dev/null || fail "the scripted runner failed"
convert runner-menu.png -scale "$((whole * 100))%" -filter Triangle \
    -resize "${picture%%+*}!" expected.png || fail "no expected picture"

start_virtual_display
printf 'n' | timeout 60 "$program" "${options[@]}" >"$work/out" 2>"$work/err" &
app=$!
win=$(timeout 20 xdotool search --sync --name "^$title\$" | head -1)
[ -n "$win" ] || fail "no window titled '$title'"
if [ -n "$resize" ]; then
    # shellcheck disable=SC2086 # width and height are two words
    xdotool windowsize --sync "$win" $resize || fail "the window could not be resized"
fi

# The intro runs about five seconds before the menu has faded in; look until the
# picture matches, for at most 30 s.
peak=""
for _ in $(seq 60); do
    if import -window "$win" window.png 2>/dev/null; then
        convert window.png -crop "$picture" +repage window-menu.png
        # The peak difference of any channel, out of 255.
        peak=$(compare -metric PAE window-menu.png expected.png null: 2>&1 |
            sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' | awk '{ printf "%d", $1 * 255 + 0.5 }')
        [ -n "$peak" ] && [ "$peak" -le 2 ] && break
    fi
    sleep 0.5
done
if [ -z "$peak" ] || [ "$peak" -gt 2 ]; then
    fail "the window's menu differs from the enlarged runner shot by up to ${peak:-?} of 255"
fi
size=$(identify -format '%wx%h' window.png)
expected_size=${xvfb_screen%x24}
[ -n "$resize" ] && expected_size=${resize/ /x}
[ "$size" = "$expected_size" ] || fail "the window is $size, expected $expected_size"
xdotool windowfocus --sync "$win" && xdotool key x
wait "$app"
code=$?
app=""
[ "$code" -eq 0 ] || fail "exit code $code"
echo "passed ($case_name): the picture within $peak of 255 of the enlarged runner shot"
