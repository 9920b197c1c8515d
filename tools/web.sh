#!/usr/bin/env bash
# The magazine as a web page: installs what is missing, builds the page into
# build-web/ and serves it on localhost.
#   tools/web.sh [--port N]   build, then serve on 127.0.0.1:N (8002 unless told;
#                             prints the address; Ctrl+C stops)
#   tools/web.sh --build      build only
# The page is static: build-web/ holds index.html and its files (with .gz copies of
# the large ones), and any web server can host that folder.
# The compiler's objects go to build-web-obj/, a folder of their own beside the
# native build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-web
obj=$root/build-web-obj # the compiler's objects, kept out of the page
serve=1
port=8002
usage="usage: tools/web.sh [--build | --port N]"
case "${1:-}" in
    --build) serve=0 ;;
    --port)
        port=${2:-}
        if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
            echo "$usage (N from 1 to 65535)" >&2
            exit 64
        fi
        ;;
    "") ;;
    *) echo "$usage" >&2; exit 64 ;;
esac

"$root/tools/setup.sh" run web
# The page's module player, exactly as the lock file names it.
if [ ! -f "$root/platform/web/node_modules/chiptune3/chiptune3.js" ] ||
    [ "$root/platform/web/package-lock.json" -nt "$root/platform/web/node_modules" ]; then
    (cd "$root/platform/web" && npm ci --no-audit --no-fund --loglevel=error)
fi

# The native build makes the converted pictures, font and menu page and the two
# data files (and in a folder configured for them, the tests too).
"$root/tools/build.sh" "$root/build"

# Debian's emcc runs its tools with the system's Node, which needs its modules.
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$obj/CMakeCache.txt" ]; then
    emcmake cmake -S "$root/platform/web/wasm" -B "$obj" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DMORVA_NATIVE_BUILD="$root/build" >/dev/null
fi
cmake --build "$obj" -j "${MORVA_JOBS:-$(nproc)}"

# The page's folder: program, page, module player, the magazine's files.
player=$root/platform/web/node_modules/chiptune3
mkdir -p "$out/chiptune3"
cp "$obj/morva2.js" "$obj/morva2.wasm" "$root/platform/web/page/"* "$out/"
cp "$player/chiptune3.js" "$player/chiptune3.worklet.js" "$player/libopenmpt.worklet.js" \
    "$player/LICENSE" "$out/chiptune3/"
cp "$root/build/run/MORVA002.DAT" "$root/build/run/morva2.mod" "$out/"
# The licences travel with the page: the program's, the content's, and the
# package's list of what the page bundles.
cp "$root/LICENSE" "$root/LICENSE-content" "$out/"
cp "$root/packaging/copyright" "$out/COPYRIGHT"
# The tab's icons (and the installed app's), the articles as text for readers, screen readers and search
# engines (from the data file itself), and packed copies of the large files for
# servers that send them as they are.
mkdir -p "$out/icons"
cp "$root"/packaging/icons/morva2-{16,32,64,128,256}.png "$out/icons/"
rm -rf "$out/articles"
"$root/build/tools/articlec/articlec" decode "$out/MORVA002.DAT" "$out/articles" >/dev/null
python3 "$root/tools/web/article_index.py" "$out/articles" "$root/assets/menu_page/menu_page.txt"
find "$out" -name '*.gz' -delete
# The service worker that keeps this build's files for visits without a network.
python3 "$root/tools/web/service_worker.py" "$out"
find "$out" -type f \( -name '*.js' -o -name '*.wasm' -o -name '*.html' -o -name '*.css' \
    -o -name '*.DAT' -o -name '*.mod' -o -name '*.txt' \) -size +4k -exec gzip -9 -n -k {} +
echo "Built the page in $out"

[ "$serve" -eq 1 ] || exit 0
exec python3 "$root/tools/web/serve.py" "$out" "$port"
