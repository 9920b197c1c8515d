#!/usr/bin/env bash
# The Debian package as a distribution builds it: dpkg-buildpackage makes the source
# and binary packages from a copy of the tree with debian/'s own rules; lintian at
# its most pedantic has nothing to say about the .dsc, the .changes and the .deb;
# packing the same build again gives the same bytes, every file and member at the
# changelog's time; the package installs (and goes again without a trace) into a
# root of its own whose dependencies are this machine's packages; and the installed
# AppStream metadata validates. The packages and the installed root stay in OUT-DIR
# for the tests that start the installed programs.
#   check_package.sh SOURCE-DIR OUT-DIR
# Exit 0 passed, 1 failed, 77 skipped (a packaging tool is missing).
set -u
source=$1
out=$2
for tool in dpkg-buildpackage dh lintian appstreamcli dpkg-deb dpkg-parsechangelog; do
    command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

fail() {
    echo "FAIL: $*"
    exit 1
}

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
released=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
rm -rf "$out"
tree=$out/morva2-$version
mkdir -p "$tree"

# The tree as a fresh clone has it (with the changes not yet committed): the files
# git knows and those it does not ignore, never a build folder.
copy_tree() {
    if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
        (cd "$source" && git ls-files -co --exclude-standard -z |
            while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
            tar --null -T - -cf -) | tar -xmf - -C "$tree"
    else
        tar -C "$source" --exclude-vcs --exclude='./build*' --exclude=node_modules -cf - . |
            tar -xmf - -C "$tree"
    fi
}
copy_tree || fail "the tree could not be copied"

export DEB_BUILD_OPTIONS="parallel=${MORVA_JOBS:-$(nproc)}"
(cd "$tree" && dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1 ||
    fail "dpkg-buildpackage failed: $(tail -30 "$out/build.log")"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
dsc=$out/morva2_$version.dsc
changes=$out/morva2_${version}_$arch.changes
deb=$out/morva2_${version}_$arch.deb
for file in "$dsc" "$out/morva2_$version.tar.xz" "$changes" "$deb"; do
    [ -s "$file" ] || fail "dpkg-buildpackage made no $(basename "$file")"
done

# Every tag counts, down to the pedantic and informational ones.
tags=$(lintian --pedantic --display-info --tag-display-limit 0 "$changes" "$dsc" "$deb" 2>/dev/null)
[ -z "$tags" ] || fail "lintian says:
$tags"

# The same build packed again: the same bytes. The debug symbols' package is packed
# again too but not compared (its files are split off the programs anew); the one
# the .changes lists is put back, so the folder stays as dpkg-buildpackage left it.
dbgsym=$out/morva2-dbgsym_${version}_$arch.deb
cp "$deb" "$out/first.deb"
[ ! -e "$dbgsym" ] || cp "$dbgsym" "$out/first-dbgsym.deb"
(cd "$tree" && debian/rules binary) >"$out/repack.log" 2>&1 ||
    fail "packing again failed: $(tail -30 "$out/repack.log")"
cmp -s "$deb" "$out/first.deb" || fail "two packings of one build differ: $(cmp "$deb" "$out/first.deb")"
[ ! -e "$out/first-dbgsym.deb" ] || mv "$out/first-dbgsym.deb" "$dbgsym"

# The time in each ar member's header (bytes 16..27 of its 60).
member_times() {
    local offset=8 length size
    length=$(stat -c %s "$1")
    while [ "$offset" -lt "$length" ]; do
        dd if="$1" bs=1 skip=$((offset + 16)) count=12 status=none | tr -d ' '
        echo
        size=$(dd if="$1" bs=1 skip=$((offset + 48)) count=10 status=none | tr -d ' ')
        offset=$((offset + 60 + size + size % 2))
    done
}
times=$(member_times "$deb" | sort -u)
[ "$times" = "$released" ] || fail "the package's members have the times $times, not the changelog's $released"
wanted=$(TZ=UTC0 date -d "@$released" '+%Y-%m-%d %H:%M:%S')
stamps=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
[ "$stamps" = "$wanted" ] || fail "the files' times are not all the changelog's ($wanted): $stamps"

# Installed into a root of its own, with this machine's packages as what it
# depends on: dpkg finds every dependency, and removing it leaves only dpkg's
# own records.
root=$out/root
install_package() {
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
    dpkg --root="$root" --force-not-root --force-script-chrootless --no-triggers \
        -i "$deb" >"$out/install.log" 2>&1 || fail "the package does not install: $(cat "$out/install.log")"
}
install_package
dpkg --root="$root" --force-not-root --force-script-chrootless --no-triggers -r morva2 \
    >"$out/remove.log" 2>&1 || fail "the package does not go: $(cat "$out/remove.log")"
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' \
    -not -path './var/lib/dpkg' -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "removing the package left: $left"
install_package
[ -x "$root/usr/games/morva2" ] || fail "the installed root has no /usr/games/morva2"

# What software centres read: valid with every pedantic remark counted (the
# screenshots' addresses are not fetched, as the machine may be offline).
metainfo=$root/usr/share/metainfo/org.morva2.morva2.metainfo.xml
[ -s "$metainfo" ] || fail "the package has no $metainfo"
for check in validate validate-tree; do
    target=$metainfo
    [ $check = validate-tree ] && target=$root
    said=$(appstreamcli $check --pedantic --no-net "$target" 2>&1)
    [ "$said" = "✔ Validation was successful." ] || fail "appstreamcli $check says:
$said"
done
echo "passed: $(basename "$changes") built, lintian-clean, reproducible, installable"
