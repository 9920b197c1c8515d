#!/usr/bin/env bash
# The README's screenshots are what the scripted runner shows now: takes them again
# into a folder of its own and compares each with the committed picture, byte for
# byte. check_screenshots.sh BUILD-DIR
set -u
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
committed=$root/docs/screenshots
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

"$committed/make_screenshots.sh" "$build" "$fresh" || { echo "FAIL: the screenshot script failed"; exit 1; }
status=0
for picture in "$committed"/*.png "$fresh"/*.png; do
    name=$(basename "$picture")
    if [ ! -f "$committed/$name" ]; then
        echo "FAIL: the script writes $name, which is not committed"; status=1
    elif [ ! -f "$fresh/$name" ]; then
        echo "FAIL: docs/screenshots/$name is committed but the script no longer writes it"; status=1
    elif ! cmp -s "$committed/$name" "$fresh/$name"; then
        echo "FAIL: docs/screenshots/$name differs from a fresh run"; status=1
    fi
done
[ $status -eq 0 ] || echo "If the change is meant, run docs/screenshots/make_screenshots.sh and commit the pictures."
exit $status
