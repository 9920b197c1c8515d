#!/usr/bin/env bash
# The magazine as installed: installs the build into an empty folder (tree) or takes
# the Debian package that dpkg-buildpackage made and installed into a root of its
# own (deb, the debian_package test), then starts the installed morva2 from an empty
# home folder in a virtual X display, answers the music question, checks that the
# window shows the menu the scripted runner shows, quits with X, and finds its
# settings in ~/.config/morva2, both folders the user's alone. The package's
# program without its data names the folders a /usr install has, no other.
#   run_installed.sh tree|deb BUILD-DIR
# Exit 0 passed, 1 failed, 77 skipped (no Xvfb, or no package was made).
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
        share/games/morva2/morva2.mod share/applications/org.morva2.morva2.desktop \
        share/metainfo/org.morva2.morva2.metainfo.xml \
        share/man/man6/morva2.6.gz share/man/man6/morva2-script.6.gz \
        share/doc/morva2/README share/doc/morva2/copyright share/doc/morva2/changelog.gz \
        share/icons/hicolor/16x16/apps/morva2.png share/icons/hicolor/48x48/apps/morva2.png \
        share/icons/hicolor/256x256/apps/morva2.png share/icons/hicolor/scalable/apps/morva2.svg; do
        [ -s "$work/prefix/$file" ] || fail "the install has no $file"
    done
    grep -qx "Exec=morva2" "$work/prefix/share/applications/org.morva2.morva2.desktop" ||
        fail "the desktop entry does not start morva2"
}

# The package as installed by the debian_package test; checks what it depends on.
installed_package() {
    root=$build/debian-package/root
    deb=$(find "$build/debian-package" -maxdepth 1 -name 'morva2_*.deb' | head -1)
    if [ ! -x "$root/usr/games/morva2" ] || [ -z "$deb" ]; then
        echo "no installed package in $root: skipped"
        exit 77
    fi
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libsdl2-2.0-0 libxmp4 libpng16-16 libstdc++6 libc6; do
        tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$package" ||
            fail "Depends lacks $package: $depends"
    done
    bin=$root/usr/games
    data=$root/usr/share/games/morva2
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
    mkdir -p "$work/start"
    cd "$work/start" || fail "no folder to start in"
    export HOME=$work/home
    unset XDG_CONFIG_HOME
    start_program n "$bin/morva2" --scale 1
    find_window
    wait_for_shot "$work/menu.png"
    xdotool key x
    expect_exit 0
    # The window's settings, and nothing else, in the config folder it made.
    local written
    written=$(cd "$work/home" && find . -mindepth 1 | sort | tr '\n' ' ')
    [ "$written" = "./.config ./.config/morva2 ./.config/morva2/window.conf " ] ||
        fail "the program wrote into the home folder: $written"
    local modes
    modes=$(stat -c %a "$work/home/.config" "$work/home/.config/morva2" | tr '\n' ' ')
    [ "$modes" = "700 700 " ] || fail "the config folders have the modes $modes, not 700 700"
    [ -z "$(ls -A "$work/start")" ] || fail "the program wrote into the folder it started in: $(ls -A "$work/start")"
}

# The package's program with no data beside it (a copy of it in a folder of its
# own) from an empty folder, as a user with an empty home (run as root, the test
# runs it as nobody): the line names /usr/share/games/morva2 and nothing under
# /usr/local.
names_the_usr_folders() {
    mkdir -p "$work/user/copy/games" "$work/user/empty" "$work/user/home"
    cp "$bin/morva2" "$work/user/copy/games/"
    local as_user=()
    if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
        chmod 711 "$work"
        chmod -R a+rX "$work/user"
        chown 65534:65534 "$work/user/home"
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    cd "$work/user/empty" || fail "no empty folder"
    HOME=$work/user/home start_program n "${as_user[@]}" "$work/user/copy/games/morva2"
    expect_exit 14
    local written
    written=$(find "$work/user/home" "$work/user/empty" -mindepth 1)
    [ -z "$written" ] || fail "the program wrote into its folders: $written"
    grep -qF "Can't open file!" "$work/out" || fail "the program did not say \"Can't open file!\""
    local line
    line=$(grep "^morva2: MORVA002.DAT is in none of these folders: " "$work/err") ||
        fail "no line names the folders: $(cat "$work/err")"
    tr ',' '\n' <<<"${line#*: *: }" | sed 's/^ *//' | grep -qx /usr/share/games/morva2 ||
        fail "the line does not name /usr/share/games/morva2: $line"
    case $line in
    */usr/local*) fail "the line names a folder under /usr/local: $line" ;;
    esac
}

case $case_name in
tree) install_tree ;;
deb) installed_package ;;
*) fail "unknown case" ;;
esac
start_display
start_from_home
[ "$case_name" = deb ] && names_the_usr_folders
echo "passed ($case_name)"
exit 0
