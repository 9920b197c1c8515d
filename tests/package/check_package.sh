#!/usr/bin/env bash
# The Debian package as a distribution takes it: two packages made from one build
# (and so one commit) are the same bytes, every file and member carries the last
# commit's time, and lintian at its most pedantic finds nothing to say about it.
#   check_package.sh BUILD-DIR SOURCE-DIR
# Exit 0 passed, 1 failed, 77 skipped (no lintian or dpkg-deb).
set -u
build=$1
source=$2
for tool in lintian dpkg-deb ar cpack; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# One package into $work/$1; prints its path.
make_package() {
    env -u SOURCE_DATE_EPOCH cpack --config "$build/CPackConfig.cmake" -B "$work/$1" \
        >"$work/$1.log" 2>&1 || fail "cpack failed: $(cat "$work/$1.log")"
    local deb
    deb=$(find "$work/$1" -maxdepth 1 -name '*.deb' | head -1)
    [ -n "$deb" ] || fail "cpack made no .deb"
    echo "$deb"
}

first=$(make_package first) || exit 1
second=$(make_package second) || exit 1
cmp -s "$first" "$second" || fail "two packages of one build differ: $(cmp "$first" "$second")"

# The time in each ar member's header (bytes 16..27 of its 60).
member_times() {
    local deb=$1 offset=8 length
    length=$(stat -c %s "$deb")
    while [ "$offset" -lt "$length" ]; do
        dd if="$deb" bs=1 skip=$((offset + 16)) count=12 status=none | tr -d ' '
        echo
        size=$(dd if="$deb" bs=1 skip=$((offset + 48)) count=10 status=none | tr -d ' ')
        offset=$((offset + 60 + size + size % 2))
    done
}

commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null)
if [ -n "$commit_time" ]; then
    times=$(member_times "$first" | sort -u)
    [ "$times" = "$commit_time" ] || fail "the package's members have the times $times, not the commit's $commit_time"
    wanted=$(TZ=UTC0 date -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
    stamps=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC0 tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
    [ "$stamps" = "$wanted" ] || fail "the files' times are not all the commit's ($wanted): $stamps"
fi

# Every tag counts, down to the pedantic and informational ones.
tags=$(lintian --pedantic --display-info --tag-display-limit 0 "$first" 2>/dev/null)
[ -z "$tags" ] || fail "lintian says:
$tags"
echo "passed: $(basename "$first") is reproducible and lintian-clean"
