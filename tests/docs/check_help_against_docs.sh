#!/usr/bin/env bash
# What each program's --help says against what the program does and what its other
# documents say: the options against the manual page's OPTIONS and the README's,
# the exit codes against the manual pages' EXIT STATUS (in ascending order), and
# the folders it names for its files against those the runner really looks in when
# the data file is missing, the installed data folder among them.
#   check_help_against_docs.sh RUN-DIR SOURCE-DIR INSTALLED-DATA-DIR
# Exit 0 passed, 1 failed, 77 skipped (no man).
set -u
run=$1
source=$2
installed=$3
command -v man >/dev/null || { echo "man is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The lines of a --help section: from its heading to the next empty line.
help_section() { # HELP-FILE HEADING
    awk -v heading="$2" '$0 == heading {on = 1; next} on && $0 == "" {exit} on' "$1"
}

# The rendered manual page's section, its lines as man prints them.
man_section() { # PAGE HEADING
    LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null |
        awk -v heading="$2" '$0 == heading {on = 1; next} on && /^[A-Z]/ {exit} on'
}

# Options as "-h, --help" or "--scale N": in --help the text before the meaning's
# column, in the manual page each item's tag line.
help_options() { help_section "$1" "Options:" | sed -n 's/^  \(-[^ ].*[^ ]\)  .*/\1/p; s/^  \(-[^ ]*\)$/\1/p' | sort; }
man_options() { man_section "$1" OPTIONS | sed -n 's/^       \(-.*[^ ]\) *$/\1/p' | sort; }
# The README's option table of morva2, and the runner's list: "`-h`, `--help`".
# shellcheck disable=SC2016 # the backticks are the README's, not the shell's
readme_window_options() {
    sed -n '/^| Option | Effect |$/,/^$/p' "$source/README.md" | sed -n 's/^| \(`-[^|]*`\) |.*/\1/p' |
        tr -d '`' | sort
}
# shellcheck disable=SC2016
readme_runner_options() {
    sed -n '/^## The scripted runner$/,/^## /p' "$source/README.md" | grep '^- `-' |
        grep -o '`-[^`]*`[:,]' | tr -d '`:,' | sort
}

help_codes() { help_section "$1" "Exit codes:" | sed -n 's/^  \([0-9][0-9]*\) .*/\1/p'; }
man_codes() { man_section "$1" "EXIT STATUS" | sed -n 's/^       \([0-9][0-9]*\) .*/\1/p'; }

check_options() { # NAME HELP-FILE PAGE README-LIST
    local name=$1
    help_options "$2" >"$work/$name.help-options"
    man_options "$3" >"$work/$name.man-options"
    [ -s "$work/$name.help-options" ] || fail "$name --help lists no options"
    diff -u "$work/$name.help-options" "$work/$name.man-options" >"$work/diff" ||
        fail "$name --help and $(basename "$3") list different options:
$(cat "$work/diff")"
    # The README writes "-h, --help" as two items of one row; --help writes it so too.
    sed 's/, /\n/' "$work/$name.help-options" | sed 's/ .*//' | sort >"$work/$name.help-names"
    sed 's/ .*//' "$4" | sort >"$work/$name.readme-names"
    diff -u "$work/$name.help-names" "$work/$name.readme-names" >"$work/diff" ||
        fail "$name --help and the README name different options:
$(cat "$work/diff")"
}

mkdir "$work/empty"
cd "$work/empty" || exit 1
for program in morva2 morva2-script; do
    "$run/$program" --help >"$work/$program.help" 2>"$work/err" || fail "$program --help failed: $(cat "$work/err")"
done
readme_window_options | sed 's/, /\n/' >"$work/morva2.readme"
readme_runner_options >"$work/morva2-script.readme"
if [ ! -s "$work/morva2.readme" ] || [ ! -s "$work/morva2-script.readme" ]; then
    fail "the README lists no options"
fi
check_options morva2 "$work/morva2.help" "$source/docs/morva2.6" "$work/morva2.readme"
check_options morva2-script "$work/morva2-script.help" "$source/docs/morva2-script.6" "$work/morva2-script.readme"

# Exit codes: ascending in --help; the window program's page lists the same, the
# runner's page its own and refers to morva2(6) for the magazine's.
for program in morva2 morva2-script; do
    help_codes "$work/$program.help" >"$work/$program.codes"
    sort -n "$work/$program.codes" | diff -q - "$work/$program.codes" >/dev/null ||
        fail "$program --help lists its exit codes out of order: $(tr '\n' ' ' <"$work/$program.codes")"
done
man_codes "$source/docs/morva2.6" | sort -n >"$work/morva2.man-codes"
diff -u "$work/morva2.codes" "$work/morva2.man-codes" >"$work/diff" ||
    fail "morva2 --help and morva2(6) list different exit codes:
$(cat "$work/diff")"
man_codes "$source/docs/morva2-script.6" >"$work/runner-own"
[ -s "$work/runner-own" ] || fail "morva2-script(6) lists no exit codes"
while read -r code; do
    grep -qx "$code" "$work/morva2-script.codes" || fail "morva2-script(6) lists $code, which --help does not"
done <"$work/runner-own"
while read -r code; do
    grep -qx "$code" "$work/runner-own" || grep -qx "$code" "$work/morva2.man-codes" ||
        fail "morva2-script --help lists $code, which neither manual page explains"
done <"$work/morva2-script.codes"

# The folders --help names are those the runner looks in: with no data file
# anywhere, its line lists them in the same order.
help_section "$work/morva2-script.help" "$(grep '^Files: ' "$work/morva2-script.help")" |
    sed -n 's/^  //p' >"$work/help-folders"
help_section "$work/morva2.help" "$(grep '^Files: ' "$work/morva2.help")" |
    sed -n 's/^  //p' >"$work/window-help-folders"
diff -q "$work/help-folders" "$work/window-help-folders" >/dev/null ||
    fail "morva2 --help and morva2-script --help name different folders"
grep -qxF "$installed" "$work/help-folders" ||
    fail "--help does not name the installed data folder $installed: $(tr '\n' ' ' <"$work/help-folders")"
if [ ! -e "$installed/MORVA002.DAT" ]; then
    mkdir "$work/runner"
    cp "$run/morva2-script" "$work/runner/" # away from the build's data file
    printf 'type n\nidle\n' >"$work/n.script"
    "$work/runner/morva2-script" "$work/n.script" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 14 ] || fail "the runner without data ended with $code, expected 14"
    "$work/runner/morva2-script" --help >"$work/copy.help"
    help_section "$work/copy.help" "$(grep '^Files: ' "$work/copy.help")" | sed -n 's/^  //p' >"$work/copy-folders"
    sed -n 's/^morva2-script: MORVA002.DAT is in none of these folders: //p' "$work/err" |
        sed 's/, /\n/g' >"$work/looked-in"
    diff -u "$work/copy-folders" "$work/looked-in" >"$work/diff" ||
        fail "--help names other folders than the runner looks in:
$(cat "$work/diff")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "passed"
