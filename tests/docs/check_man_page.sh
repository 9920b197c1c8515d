#!/usr/bin/env bash
# The manual page renders with man -l, groff finds nothing to warn about in it, and
# it has the sections a user looks for. check_man_page.sh PAGE
set -u
page=$1
for tool in man groff; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "FAIL: groff warns:"; echo "$warnings"; exit 1; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1) || { echo "FAIL: man -l failed"; exit 1; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
    grep -q "^$section\$" <<<"$text" || { echo "FAIL: no $section section"; exit 1; }
done
for words in "--help" "--version" "--fullscreen" "--scale N" "--window-path PATH" "MORVA002.DAT" "morva2.mod" "Alt+Enter"; do
    grep -qF -- "$words" <<<"$text" || { echo "FAIL: the page does not mention $words"; exit 1; }
done
echo "passed"
