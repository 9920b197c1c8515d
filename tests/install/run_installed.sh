#!/usr/bin/env bash
# The magazine as installed: installs the build into an empty folder (tree) or makes
# the Debian package and unpacks it (deb), then starts the installed morva2 from an
# empty home folder in a virtual X display, answers the music question, checks that
# the window shows the menu the scripted runner shows, and quits with X.
#   run_installed.sh tree|deb BUILD-DIR
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
case_name=$1
build=$2
skip=77
title="MORVA issue #2"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/window_test.sh"


fail() {
    echo "FAIL ($case_name): $*"
    for log in out err; do
        [ -f "$work/$log" ] && { echo "--- std$log"; cat "$work/$log"; }
    done
    exit 1
}

# Puts the magazine under $work/prefix; sets bin and data to its folders.
install_tree() {
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
        fail "cmake --install failed: $(cat "$work/install.log")"
    bin=$work/prefix/games
    data=$work/prefix/share/games/morva2
    for file in games/morva2 games/morva2-script share/games/morva2/MORVA002.DAT \
        share/games/morva2/morva2.mod share/applications/morva2.desktop \
        share/man/man6/morva2.6.gz share/man/man6/morva2-script.6.gz \
        share/doc/morva2/README share/doc/morva2/copyright share/doc/morva2/changelog.gz \
        share/icons/hicolor/16x16/apps/morva2.png share/icons/hicolor/48x48/apps/morva2.png \
        share/icons/hicolor/256x256/apps/morva2.png share/icons/hicolor/scalable/apps/morva2.svg; do
        [ -s "$work/prefix/$file" ] || fail "the install has no $file"
    done
    grep -qx "Exec=morva2" "$work/prefix/share/applications/morva2.desktop" ||
        fail "the desktop entry does not start morva2"
}

# Makes the package, checks what it depends on and unpacks it under $work/root.
unpack_package() {
    command -v dpkg-deb >/dev/null || fail "dpkg-deb is not installed"
    cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
        fail "cpack failed: $(cat "$work/cpack.log")"
    local deb
    deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "cpack made no .deb"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libsdl2-2.0-0 libxmp4 libpng16-16 libstdc++6 libc6; do
        tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$package" ||
            fail "Depends lacks $package: $depends"
    done
    dpkg-deb -c "$deb" | grep -q " \./usr/games/morva2$" || fail "the package has no /usr/games/morva2"
    dpkg-deb -c "$deb" | grep -q " \./usr/share/games/morva2/MORVA002.DAT$" ||
        fail "the package has no /usr/share/games/morva2/MORVA002.DAT"
    dpkg-deb -x "$deb" "$work/root" || fail "the package does not unpack"
    bin=$work/root/usr/games
    data=$work/root/usr/share/games/morva2
}

start_display() {
    for tool in xdotool import convert compare; do
        command -v $tool >/dev/null || fail "$tool is not installed"
    done
    start_virtual_display
}

# The installed program from an empty home folder: the menu as the installed
# runner shows it, then X.
start_from_home() {
    export SDL_AUDIODRIVER=dummy
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    export LSAN_OPTIONS="suppressions=$here/../window/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    if nm -D "$bin/morva2" 2>/dev/null | grep -q __asan_init; then # a sanitized build
        export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
    fi
    mkdir -p "$work/home" "$work/shots"
    (cd "$data" && printf 'type n\nidle\nshot menu.png\nkey x\n' >"$work/menu.script" &&
        "$bin/morva2-script" --shots "$work/shots" "$work/menu.script" >/dev/null) ||
        fail "the installed runner failed in its data folder"
    cd "$work/home" || fail "no home folder"
    export HOME=$work/home
    printf 'n' | timeout 60 "$bin/morva2" --scale 1 >"$work/out" 2>"$work/err" &
    app=$!
    local win
    win=$(timeout 20 xdotool search --sync --name "^$title\$" | head -1)
    [ -n "$win" ] || fail "no window titled '$title'"
    timeout 10 xdotool windowfocus --sync "$win" || fail "the window took no focus"
    # The intro takes about five seconds; a loaded machine may take longer.
    local pixels="" attempt
    for attempt in $(seq 40); do
        sleep 0.5
        import -window "$win" "$work/window.png" 2>/dev/null || continue
        convert "$work/window.png" -crop 640x480+8+8 +repage "$work/window-menu.png"
        pixels=$(compare -metric AE "$work/window-menu.png" "$work/shots/menu.png" null: 2>&1)
        [ "${pixels%%.*}" = "0" ] && break
    done
    [ "${pixels%%.*}" = "0" ] || fail "the window never showed the menu ($pixels pixels differ)"
    xdotool key x
    wait "$app"
    local code=$?
    app=""
    [ "$code" -eq 0 ] || fail "exit code $code, expected 0"
    [ -z "$(ls -A "$work/home")" ] || fail "the program wrote into the home folder: $(ls -A "$work/home")"
}

case $case_name in
tree) install_tree ;;
deb) unpack_package ;;
*) fail "unknown case" ;;
esac
start_display
start_from_home
echo "passed ($case_name)"
exit 0
