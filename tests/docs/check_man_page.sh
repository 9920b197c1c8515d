#!/usr/bin/env bash
# A manual page renders with man -l, groff finds nothing to warn about in it, it has
# the sections a user looks for, names the program's version and mentions the
# given words. check_man_page.sh PAGE VERSION WORD...
set -u
page=$1
version=$2
shift 2
for tool in man groff; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns:"; echo "$warnings"; exit 1; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1) || { echo "FAIL: man -l failed"; exit 1; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section\$" <<<"$text" || { echo "FAIL: no $section section"; exit 1; }
done
# The footer: the package and its version.
tail -1 <<<"$text" | grep -qF "morva2 $version" ||
    { echo "FAIL: the footer does not name morva2 $version: $(tail -1 <<<"$text")"; exit 1; }
for words in "$@"; do
    grep -qF -- "$words" <<<"$text" || { echo "FAIL: the page does not mention $words"; exit 1; }
done
echo "passed"
