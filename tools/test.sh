#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, builds, and runs the whole
# test suite twice: as built with g++, and built with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer (so both compilers see every source); between them
# the web page in headless Chromium, last the fuzzers. Tests that do not depend on
# the compiler (label compiler-independent) run in the g++ pass only.
# MORVA_JOBS sets the parallel jobs of builds and tests (default: one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" run test web
jobs=${MORVA_JOBS:-$(nproc)}
export MORVA_JOBS=$jobs

# The C++ sources keep the committed .clang-format layout, and every shell script
# passes shellcheck.
(cd "$root" && find app assets platform flow screen menu articles tools tests bench \
    \( -name '*.cpp' -o -name '*.h' \) -not -path '*/node_modules/*' -print0 |
    xargs -0 clang-format --dry-run --Werror) ||
    { echo "Some C++ sources are not formatted: run clang-format -i on them." >&2; exit 1; }
(cd "$root" && find tools tests bench docs packaging -name '*.sh' -not -path '*/node_modules/*' -print0 |
    xargs -0 shellcheck) ||
    { echo "shellcheck found faults in the shell scripts above." >&2; exit 1; }

# The normal build is g++'s; a build folder configured with another compiler starts
# afresh, as CMake keeps the compiler of a folder's first run.
fresh_for() { # DIR COMPILER-ID
    grep -qs "set(CMAKE_CXX_COMPILER_ID \"$2\")" "$1"/CMakeFiles/*/CMakeCXXCompiler.cmake ||
        rm -rf "$1"
}
fresh_for "$root/build" GNU
CC=gcc CXX=g++ "$root/tools/build.sh" "$root/build" -DMORVA_BUILD_TESTS=ON -DMORVA_BUILD_BENCH=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

# The web page, built with Emscripten and checked in headless Chromium.
"$root/tools/web.sh" --build
"$root/tests/web/run.sh" "$root/build" "$root/build-web"

fresh_for "$root/build-sanitize" Clang
CC=clang CXX=clang++ "$root/tools/build.sh" "$root/build-sanitize" -DMORVA_SANITIZE=ON -DMORVA_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -LE compiler-independent

# The parsers of everything a file or a script hands the programs, under libFuzzer
# for about 20 s each, side by side.
fresh_for "$root/build-fuzz" Clang
CC=clang CXX=clang++ "$root/tools/build.sh" --target morva_fuzzers "$root/build-fuzz" -DMORVA_FUZZ=ON \
    -DMORVA_BUILD_TESTS=OFF -DMORVA_BUILD_BENCH=OFF
"$root/tests/fuzz/run_fuzzers.sh" "$root/build-fuzz" 20
