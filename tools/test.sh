#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: as built,
# and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
jobs=$(nproc)

# The C++ sources keep the committed .clang-format layout.
(cd "$root" && find app assets platform flow screen menu articles tools tests bench \
    -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror) ||
    { echo "Some C++ sources are not formatted: run clang-format -i on them." >&2; exit 1; }

"$root/tools/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

"$root/tools/build.sh" "$root/build-sanitize" -DMORVA_SANITIZE=ON -DMORVA_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
