#!/usr/bin/env bash
# The golden frames: tools/golden.sh [--update] [BUILD_DIR]
# Builds what the golden test needs and runs it. With --update it writes the
# references in tests/golden/reference/ anew from this build (after a meant change to
# a picture, a colour, the font, an article or a frame's timing) and lists what
# changed, and takes the README's screenshots (docs/screenshots/) anew as well; look
# at the new PNGs before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
update=0
if [ "${1:-}" = "--update" ]; then
    update=1
    shift
fi
build=${1:-$root/build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    "$root/tools/build.sh" "$build"
else
    cmake -S "$root" -B "$build" >/dev/null
    cmake --build "$build" --target golden_tests morva2-script article_data
fi
MORVA_GOLDEN_UPDATE=$update "$build/tests/golden/golden_tests"
if [ "$update" = 1 ]; then
    "$root/docs/screenshots/make_screenshots.sh" "$build"
    git -C "$root" status --short -- tests/golden/reference docs/screenshots
fi
