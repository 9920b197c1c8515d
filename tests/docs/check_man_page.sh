#!/usr/bin/env bash
# The manual page renders with man -l without a warning from groff, and it has the
# sections a user looks for. check_man_page.sh PAGE
set -u
page=$1
command -v man >/dev/null || { echo "man is not installed: skipped"; exit 77; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$page" 2>warnings.$$)
warnings=$(cat warnings.$$)
rm -f warnings.$$
[ -z "$warnings" ] || { echo "FAIL: groff warns:"; echo "$warnings"; exit 1; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
    grep -q "^$section\$" <<<"$text" || { echo "FAIL: no $section section"; exit 1; }
done
for words in "--help" "--version" "--fullscreen" "--scale N" "MORVA002.DAT" "morva2.mod" "Alt+Enter"; do
    grep -qF -- "$words" <<<"$text" || { echo "FAIL: the page does not mention $words"; exit 1; }
done
echo "passed"
