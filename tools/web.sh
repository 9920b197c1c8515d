#!/usr/bin/env bash
# The magazine as a web page: installs what is missing, builds the page into
# build-web/ and serves it on localhost.
#   tools/web.sh            build, then serve (prints the address; Ctrl+C stops)
#   tools/web.sh --build    build only
# The page is static: build-web/ holds index.html and its files, and any web
# server can host that folder. The compiler's objects go to build-web-obj/, a
# folder of their own beside the native build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-web
obj=$root/build-web-obj # the compiler's objects, kept out of the page
serve=1
case "${1:-}" in
    --build) serve=0 ;;
    "") ;;
    *) echo "usage: tools/web.sh [--build]" >&2; exit 64 ;;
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
echo "Built the page in $out"

[ "$serve" -eq 1 ] || exit 0
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "Serving the magazine at http://127.0.0.1:$port/ (Ctrl+C stops)"
cd "$out" && exec python3 -m http.server --bind 127.0.0.1 "$port"
