#!/usr/bin/env bash
# The web page's tests in headless Chromium: tests/web/run.sh [NATIVE_BUILD [SITE]]
# (defaults: build and build-web). Build the page first with tools/web.sh --build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=${1:-$root/build}
site=${2:-$root/build-web}
# No page built: nothing to check (exit 77, as CTest's skip).
[ -f "$site/index.html" ] ||
    { echo "no web page in $site: build it with tools/web.sh --build" >&2; exit 77; }
# The browser driver, exactly as the lock file names it.
if [ ! -d "$here/node_modules/puppeteer-core" ] ||
    [ "$here/package-lock.json" -nt "$here/node_modules" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$here"
exec node page_test.mjs "$site" "$native/run/morva2-script" "$native/run"
