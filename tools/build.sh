#!/usr/bin/env bash
# Configures and builds one build folder: tools/build.sh [--target NAME] DIR [cmake options...]
# Without --target it builds everything the folder is configured for (the programs,
# the tests, the benchmarks, or the fuzz targets). MORVA_JOBS sets the parallel jobs
# (default: one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=()
if [ "${1:-}" = "--target" ]; then
    target=(--target "$2")
    shift 2
fi
dir=$1
shift
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
else
    cmake -S "$root" -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j "${MORVA_JOBS:-$(nproc)}" "${target[@]}"
