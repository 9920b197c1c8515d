#!/usr/bin/env bash
# Screenshots of the page for looking at by hand: tests/web/look.sh [SITE [OUT_DIR]]
# (defaults: build-web and look/). Installs the browser driver as the lock file
# names it, then runs look.mjs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
site=$(realpath -m "${1:-$root/build-web}")
out=$(realpath -m "${2:-$root/look}")
if [ ! -d "$here/node_modules/puppeteer-core" ] ||
    [ "$here/package-lock.json" -nt "$here/node_modules" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/look.mjs" "$site" "$out"
