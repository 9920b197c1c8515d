#!/usr/bin/env bash
# Installs what is missing, builds, and starts the magazine from its run folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build" >/dev/null
cd "$root/build/run"
exec ./morva2
