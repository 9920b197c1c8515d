#!/usr/bin/env bash
# Takes the README's screenshots with the scripted runner, byte for byte the same on
# every run: make_screenshots.sh [BUILD-DIR [OUT-DIR]]. The defaults, build/ and this
# folder, regenerate the committed pictures after the program's look changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$here}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cd "$build/run" # the data file is here
./morva2-script --shots "$out" "$here/screenshots.script" >/dev/null
