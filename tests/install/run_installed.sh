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
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/window_test.sh
. "$here/../support/window_test.sh" "$case_name" 150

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
    deb=$(find "$work/package" -maxdepth 1 -name '*.deb' | head -1)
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
    need xdotool import convert compare
    start_virtual_display
}

# The installed program from an empty home folder: the menu as the installed
# runner shows it, then X.
start_from_home() {
    prepare_program "$bin/morva2"
    mkdir -p "$work/home"
    (cd "$data" && runner_shots "$bin/morva2-script" 'type n
idle
shot menu.png
key x
') || fail "the installed runner failed in its data folder"
    cd "$work/home" || fail "no home folder"
    export HOME=$work/home
    start_program n "$bin/morva2" --scale 1
    find_window
    wait_for_shot "$work/menu.png"
    xdotool key x
    expect_exit 0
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
