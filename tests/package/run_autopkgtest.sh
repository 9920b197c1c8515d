#!/usr/bin/env bash
# Runs each test that debian/tests/control names the way autopkgtest does (from the
# source tree, AUTOPKGTEST_TMP and AUTOPKGTEST_ARTIFACTS set, anything on standard
# error a failure unless the test allows it), on the programs of an installed root.
#   run_autopkgtest.sh SOURCE-DIR ROOT
# Exit 0 passed, 1 failed, 77 skipped (no installed root: the package test was skipped).
set -u
source=$1
root=$2
[ -x "$root/usr/games/morva2" ] || { echo "no installed package in $root: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

control=$source/debian/tests/control
tests=$(sed -n 's/^Tests: *//p' "$control")
[ -n "$tests" ] || fail "debian/tests/control names no test"
allows_stderr=no
grep -q '^Restrictions:.*allow-stderr' "$control" && allows_stderr=yes
for test in $tests; do
    mkdir -p "$work/$test/tmp" "$work/$test/artifacts"
    (cd "$source" && env AUTOPKGTEST_TMP="$work/$test/tmp" AUTOPKGTEST_ARTIFACTS="$work/$test/artifacts" \
        MORVA2_GAMES="$root/usr/games" "debian/tests/$test") >"$work/$test/out" 2>"$work/$test/err"
    code=$?
    cat "$work/$test/out"
    [ "$code" -eq 0 ] || fail "$test ended with $code: $(cat "$work/$test/err")"
    [ $allows_stderr = yes ] || [ ! -s "$work/$test/err" ] ||
        fail "$test wrote to standard error: $(cat "$work/$test/err")"
done
echo "passed: $tests"
