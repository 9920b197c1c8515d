#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of ours in a
# build folder's compile database, MORVA_JOBS files at a time:
#   tools/tidy.sh BUILD_DIR [REGEX]
# REGEX narrows the sources (matched against their paths from the source root, for
# example 'platform/sdl/'). Sources the build generates, and those of other
# projects, are left out; a header of ours is checked as part of each source that
# includes it. Each finding is printed once, as FILE:LINE:COLUMN: ... [CHECK]; the
# whole output, with the code it points at, stays in BUILD_DIR/clang-tidy.log.
# Ends with 1 when there is any finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
only=${2:-}
jobs=${MORVA_JOBS:-$(nproc)}
[ -f "$build/compile_commands.json" ] ||
    { echo "tidy: $build has no compile_commands.json (configure it with CMake first)" >&2; exit 64; }

folders='(app|articles|bench|flow|menu|platform|screen|tests|tools)/'
log=$build/clang-tidy.log
python3 - "$build/compile_commands.json" "$root" "^$folders" "$only" >"$build/clang-tidy.files" <<'PY'
import json, os, re, sys
database, root, ours, only = sys.argv[1:]
names = set()
for entry in json.load(open(database)):
    name = os.path.relpath(os.path.join(entry['directory'], entry['file']), root)
    if re.match(ours, name) and re.search(only, name):
        names.add(name)
print('\n'.join(sorted(names)))
PY
count=$(grep -c . "$build/clang-tidy.files" || true)
echo "clang-tidy: $count sources, $jobs at a time"
# GCC's own warning options (the database may be g++'s) mean nothing to clang.
extra=(--extra-arg=-Wno-unknown-warning-option)
# The browser build's database names em++, which adds the browser's target, system
# folders and macros by itself: clang-tidy is given those that em++ --cflags lists
# (not its code generator's -mllvm settings). For that target clang-tidy 14 takes
# an extern declaration of a constant (flow/intro_assets.h) for a header's
# dynamically initialised variable: that check stays with the native build.
if grep -q '"command": "[^" ]*em++ ' "$build/compile_commands.json"; then
    extra+=(--checks=-bugprone-dynamic-static-initializers)
    read -ra cflags <<<"$(NODE_PATH=/usr/share/nodejs em++ --cflags)"
    sysroot=
    for ((i = 0; i < ${#cflags[@]}; ++i)); do
        flag=${cflags[i]}
        case $flag in
        -target) extra+=(--extra-arg-before="--target=${cflags[++i]}") ;;
        -D*) extra+=(--extra-arg-before="$flag") ;;
        --sysroot=*) sysroot=${flag#--sysroot=}; extra+=(--extra-arg-before="$flag") ;;
        -Xclang) [[ ${cflags[++i]} == -iwithsysroot* ]] &&
            extra+=(--extra-arg-before="-isystem$sysroot${cflags[i]#-iwithsysroot}") ;;
        -mllvm) ((++i)) ;;
        esac
    done
fi
status=0
(cd "$root" && tr '\n' '\0' <"$build/clang-tidy.files" |
    xargs -0 -r -n 1 -P "$jobs" clang-tidy -p "$build" --quiet \
        --header-filter="^$root/$folders" "${extra[@]}") \
    >"$log" 2>&1 || status=$?
# A finding is its first line up to the check's name in brackets, which may come
# some lines on; the code lines and notes after it are left in the log.
findings=$(awk '
    /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { text = $0; open = 1 }
    open && text != $0 { text = text " " $0 }
    open && /\]$/ { sub(/,-warnings-as-errors\]$/, "]", text); print text; open = 0 }
' "$log" | sed "s|^$root/||" | sort -u)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "clang-tidy: $(echo "$findings" | wc -l) findings (the check is named in brackets; the" \
        "code each points at is in $log). Fix the code; where a finding is wrong," \
        "// NOLINT(check): the reason." >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "clang-tidy failed (see above)" >&2
    exit 1
fi
echo "clang-tidy: no findings"
