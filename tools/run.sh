#!/usr/bin/env bash
# Installs what building and running need (tools/setup.sh run, no test tools),
# builds the magazine (the window program and its two files, not the tests) and
# starts it from its run folder. Options go to morva2.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" run
options=()
if [ ! -f "$root/build/CMakeCache.txt" ]; then
    echo "Building the magazine (the first build takes a few minutes)..."
    # Without the test tools installed, a first build leaves the tests and benchmarks
    # out; tools/test.sh turns them on in the same folder.
    options=(-DMORVA_BUILD_TESTS=OFF -DMORVA_BUILD_BENCH=OFF)
fi
"$root/tools/build.sh" --target magazine "$root/build" "${options[@]}"
cd "$root/build/run"
exec ./morva2 "$@"
