#!/usr/bin/env bash
# Installs what is missing, builds the magazine (the window program and its two
# files, not the tests) and starts it from its run folder. Options go to morva2.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
[ -f "$root/build/CMakeCache.txt" ] || echo "Building the magazine (the first build takes a few minutes)..."
"$root/tools/build.sh" --target magazine "$root/build"
cd "$root/build/run"
exec ./morva2 "$@"
