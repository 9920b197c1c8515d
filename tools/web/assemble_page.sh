#!/usr/bin/env bash
# Puts the web page's folder together (run by the browser build):
#   assemble_page.sh SITE ROOT PROGRAM_DIR PAGE_TABLES PLAYER_DIR RUN_DIR ARTICLEC
# SITE: the page's folder, made anew; ROOT: the source tree (the page's own files,
# the licences, the icons); PROGRAM_DIR: morva2.js and morva2.wasm; PAGE_TABLES: the
# tables the build wrote; PLAYER_DIR: the module player's npm folder; RUN_DIR:
# MORVA002.DAT and morva2.mod; ARTICLEC: the article decoder.
set -euo pipefail
if [ "$#" -ne 7 ]; then
    echo "usage: assemble_page.sh SITE ROOT PROGRAM_DIR PAGE_TABLES PLAYER_DIR RUN_DIR ARTICLEC" >&2
    exit 64
fi
site=$1 root=$2 program=$3 tables=$4 player=$5 run=$6 articlec=$7

mkdir -p "$site/chiptune3" "$site/icons"
# The page's folder: program, page, module player, the magazine's files.
cp "$program/morva2.js" "$program/morva2.wasm" "$root/platform/web/page/"* "$tables" "$site/"
cp "$player/chiptune3.js" "$player/chiptune3.worklet.js" "$player/libopenmpt.worklet.js" \
    "$player/LICENSE" "$site/chiptune3/"
cp "$run/MORVA002.DAT" "$run/morva2.mod" "$site/"
# The licences travel with the page: the program's, the content's, and the
# source package's list followed by the module player that the page bundles.
cp "$root/LICENSE" "$root/LICENSE-content" "$site/"
{ cat "$root/debian/copyright"; echo; cat "$root/platform/web/bundled-copyright"; } >"$site/COPYRIGHT"
# The tab's icons (and the installed app's), the articles as text for readers, screen readers and search
# engines (from the data file itself), and packed copies of the large files for
# servers that send them as they are.
cp "$root"/packaging/icons/morva2-{16,32,64,128,256}.png "$site/icons/"
rm -rf "$site/articles"
"$articlec" decode "$site/MORVA002.DAT" "$site/articles" >/dev/null
python3 "$root/tools/web/article_index.py" "$site/articles" "$root/assets/menu_page/menu_page.txt"
find "$site" -name '*.gz' -delete
find "$site" -type f \( -name '*.js' -o -name '*.wasm' -o -name '*.html' -o -name '*.css' \
    -o -name '*.DAT' -o -name '*.mod' -o -name '*.txt' \) -size +4k -exec gzip -9 -n -k {} +
# The service worker that keeps this build's files for visits without a network.
python3 "$root/tools/web/service_worker.py" "$site"
