#!/usr/bin/env bash
# Runs every fuzz target of a build folder for SECONDS each, as many at once as there
# are cores: run_fuzzers.sh BUILD_DIR SECONDS. New inputs go to BUILD_DIR/fuzz-work;
# the committed corpus (tests/fuzz/corpus/NAME) is only read. Exit 1 on any finding,
# with the target's report and the input that caused it.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=$2
work="$build/fuzz-work"
mkdir -p "$work"

names=()
for program in "$build"/tests/fuzz/*_fuzz; do
    name=$(basename "$program" _fuzz)
    names+=("$name")
done
[ ${#names[@]} -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }

# An input slower than a minute is a hang; less could be a busy machine's pause.
run_one() { # NAME
    local name=$1 dir="$work/$1"
    mkdir -p "$dir/corpus"
    "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" "$here/corpus/$name" \
        >"$dir/log" 2>&1
}

# At most one target a core, the rest waiting for a free one.
slots=$(nproc)
failed=0
pids=()
for name in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n; done
    run_one "$name" &
    pids+=("$!")
done
for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$')
        echo "fuzz $name: ${runs:-?} runs, nothing found"
    else
        failed=1
        echo "fuzz $name: FOUND A FAULT (input kept in $work/$name/)" >&2
        tail -40 "$work/$name/log" >&2
    fi
done
exit $failed
