#!/usr/bin/env bash
# Installs what is missing, then runs the test command's stages: the named ones, in
# the order given, or all of them in this order:
#   tools/test.sh [STAGE...]        tools/test.sh --help
#   format    the C++ sources keep the committed .clang-format layout; every shell
#             script passes shellcheck
#   lint      ESLint over our JavaScript, flake8 over the Python generators
#   gcc       builds everything with g++ (warnings as errors) into build/ and runs
#             the suite, all but the page's tests (label browser)
#   web       builds the web page with Emscripten into build-web/, checks the
#             sources only it compiles with clang-tidy, and runs the page's tests
#             in headless Chromium (ctest -L browser in build/)
#   sanitize  builds everything with clang under AddressSanitizer and
#             UndefinedBehaviorSanitizer (warnings as errors) into build-sanitize/
#             and runs the suite again, less what does not depend on the compiler
#             (label compiler-independent) and the page's tests
#   tidy      clang-tidy with the checks of .clang-tidy (tests/.clang-tidy for the
#             tests) over every source of ours in build/ (tools/tidy.sh)
#   fuzz      builds the fuzz targets (clang) into build-fuzz/, checks their
#             sources with clang-tidy, and runs each for 20 s, side by side, from
#             its committed corpus
# A stage builds what it needs that an earlier stage has not (web and tidy build
# build/ first). MORVA_JOBS sets the parallel jobs of builds and tests (default:
# one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
all_stages=(format lint gcc web sanitize tidy fuzz)

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; }
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
    case " ${all_stages[*]} " in
    *" $stage "*) ;;
    *)
        if [ "$stage" = --help ] || [ "$stage" = -h ]; then usage; exit 0; fi
        echo "tools/test.sh: no stage '$stage' (stages: ${all_stages[*]})" >&2
        exit 64
        ;;
    esac
done

current=setup
report_failure() {
    local status=$?
    [ "$status" -eq 0 ] || echo "tools/test.sh: stage $current failed (exit $status)" >&2
}
trap report_failure EXIT
"$root/tools/setup.sh" run test web
jobs=${MORVA_JOBS:-$(nproc)}
export MORVA_JOBS=$jobs

# A build folder configured with another compiler starts afresh, as CMake keeps
# the compiler of a folder's first run.
fresh_for() { # DIR COMPILER-ID
    grep -qs "set(CMAKE_CXX_COMPILER_ID \"$2\")" "$1"/CMakeFiles/*/CMakeCXXCompiler.cmake ||
        rm -rf "$1"
}
# The normal build, g++'s, with the tests and benchmarks; made once per run.
gcc_built=0
build_gcc() {
    [ "$gcc_built" -eq 0 ] || return 0
    fresh_for "$root/build" GNU
    CC=gcc CXX=g++ "$root/tools/build.sh" "$root/build" -DMORVA_BUILD_TESTS=ON -DMORVA_BUILD_BENCH=ON \
        -DMORVA_WERROR=ON
    gcc_built=1
}

stage_format() {
    (cd "$root" && find app assets platform flow screen menu articles tools tests bench \
        \( -name '*.cpp' -o -name '*.h' \) -not -path '*/node_modules/*' -print0 |
        xargs -0 clang-format --dry-run --Werror) ||
        { echo "Some C++ sources are not formatted: run clang-format -i on them." >&2; return 1; }
    (cd "$root" && find tools tests bench docs packaging -name '*.sh' -not -path '*/node_modules/*' -print0 |
        xargs -0 shellcheck) ||
        { echo "shellcheck found faults in the shell scripts above." >&2; return 1; }
}

stage_lint() {
    # ESLint exactly as the lock file names it.
    local lint=$root/tools/lint
    if [ ! -x "$lint/node_modules/.bin/eslint" ] || [ "$lint/package-lock.json" -nt "$lint/node_modules" ]; then
        (cd "$lint" && npm ci --no-audit --no-fund --loglevel=error)
    fi
    (cd "$root" && "$lint/node_modules/.bin/eslint" --max-warnings 0 -c tools/lint/eslint.config.mjs .) ||
        { echo "ESLint found faults in the JavaScript above (rules: tools/lint/eslint.config.mjs)." >&2
          return 1; }
    (cd "$root" && flake8) ||
        { echo "flake8 found faults in the Python above (settings: .flake8)." >&2; return 1; }
}

stage_gcc() {
    build_gcc
    ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -LE browser
}

stage_web() {
    build_gcc
    MORVA_WERROR=ON "$root/tools/web.sh" --build
    # The sources only the browser build compiles, which the tidy stage cannot see.
    "$root/tools/tidy.sh" "$root/build-web-obj" '^(app/morva2_web\.cpp|platform/web/)'
    ctest --test-dir "$root/build" --output-on-failure -L browser
}

stage_sanitize() {
    fresh_for "$root/build-sanitize" Clang
    CC=clang CXX=clang++ "$root/tools/build.sh" "$root/build-sanitize" -DMORVA_SANITIZE=ON \
        -DMORVA_BUILD_BENCH=OFF -DMORVA_WERROR=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -LE 'compiler-independent|browser'
}

stage_tidy() {
    build_gcc
    "$root/tools/tidy.sh" "$root/build"
}

# The parsers of everything a file or a script hands the programs, under libFuzzer.
stage_fuzz() {
    fresh_for "$root/build-fuzz" Clang
    CC=clang CXX=clang++ "$root/tools/build.sh" --target morva_fuzzers "$root/build-fuzz" -DMORVA_FUZZ=ON \
        -DMORVA_BUILD_TESTS=OFF -DMORVA_BUILD_BENCH=OFF -DMORVA_WERROR=ON
    "$root/tools/tidy.sh" "$root/build-fuzz" '^tests/fuzz/'
    "$root/tests/fuzz/run_fuzzers.sh" "$root/build-fuzz" 20
}

# Each stage runs under set -e (never as the left of || or &&, which would turn
# that off inside it); the trap names the one that failed.
for current in "${stages[@]}"; do
    echo "== tools/test.sh: $current"
    start=$SECONDS
    "stage_$current"
    echo "== tools/test.sh: $current passed in $((SECONDS - start)) s"
done
current=finished
echo "tools/test.sh: passed: ${stages[*]}"
