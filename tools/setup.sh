#!/usr/bin/env bash
# Installs the Debian packages that a group of tasks needs, only those that are
# missing. Uses sudo when not run as root.
#   tools/setup.sh [GROUP...]     (default: run test)
#   run    building and running the magazine: compiler, CMake, Ninja, pkg-config,
#          SDL2, libxmp, libpng, libX11 and their headers
#   test   the test command's tools: clang and its sanitizer runtime, clang-format,
#          clang-tidy, the shell script checker and the Python checker,
#          GoogleTest, Google Benchmark, the X server and what drives and looks at
#          the window, a window manager, sox, openmpt123, aspell, man, and the
#          Debian packaging tools (dpkg-dev, debhelper, devscripts, lintian,
#          appstream)
#   web    the web page: Emscripten, Chromium, Node.js with npm, Python (each only
#          where its command is missing, so they may come from elsewhere)
set -euo pipefail

run=(build-essential cmake ninja-build pkg-config libsdl2-dev libxmp-dev libpng-dev libx11-dev)
test=(
    clang libclang-rt-14-dev clang-format clang-tidy shellcheck flake8 git
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-xserver-utils openbox imagemagick sox openmpt123 aspell aspell-en
    man-db groff-base dpkg-dev debhelper devscripts file lintian appstream
)
web=(emcc:emscripten chromium:chromium node:nodejs npm:npm python3:python3)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(run test)
wanted=()
for group in "${groups[@]}"; do
    case $group in
    run) wanted+=("${run[@]}") ;;
    test) wanted+=("${test[@]}") ;;
    web) wanted+=("${web[@]}") ;;
    *) echo "usage: tools/setup.sh [run|test|web]..." >&2; exit 64 ;;
    esac
done

missing=()
for entry in "${wanted[@]}"; do
    package=${entry#*:}
    if [ "$entry" != "$package" ]; then # COMMAND:PACKAGE, needed where the command is missing
        command -v "${entry%%:*}" >/dev/null || missing+=("$package")
    elif ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
