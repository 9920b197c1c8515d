#!/usr/bin/env bash
# The magazine as a web page: installs what is missing, builds the page into
# build-web/ and serves it on localhost.
#   tools/web.sh [--port N]   build, then serve on 127.0.0.1:N (8002 unless told;
#                             prints the address; Ctrl+C stops)
#   tools/web.sh --build      build only
# The page is static: build-web/ holds index.html and its files (with .gz copies of
# the large ones), and any web server can host that folder.
# The browser build (the compiler's objects, the build's own tools) goes to
# build-web-obj/, a folder of its own beside the native build/.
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

# One configure of the project with Emscripten's toolchain builds the page: the
# program, the build's own tools for this machine, the module player from npm, and
# the page's folder. A folder configured from another source starts afresh.
# Debian's emcc runs its tools with the system's Node, which needs its modules.
export NODE_PATH=/usr/share/nodejs
jobs=${MORVA_JOBS:-$(nproc)}
export MORVA_JOBS=$jobs # the build's own tools are built with as many
# MORVA_WERROR=ON (as tools/test.sh sets it) makes the compiler's warnings errors.
werror=-DMORVA_WERROR=${MORVA_WERROR:-OFF}
if ! grep -qsx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$obj/CMakeCache.txt"; then
    rm -rf "$obj"
    emcmake cmake -S "$root" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DMORVA_PAGE_DIR="$out" "$werror" >/dev/null
elif ! grep -qx "MORVA_WERROR:BOOL=${MORVA_WERROR:-OFF}" "$obj/CMakeCache.txt"; then
    cmake "$werror" "$obj" >/dev/null
fi
cmake --build "$obj" -j "$jobs"
echo "Built the page in $out"

[ "$serve" -eq 1 ] || exit 0
exec python3 "$root/tools/web/serve.py" "$out" "$port"
