#!/usr/bin/env bash
# Builds the browser version (when anything changed) and serves it on this machine only.
#
#   scripts/serve-web.sh              then open http://localhost:8080
#   PORT=9000 scripts/serve-web.sh    another port
#   scripts/serve-web.sh --no-build   serve what was built last
#
# The page is plain files in build/web/site; any static web server can serve that folder. This
# one also sends the precompressed .br / .gz copies beside each file.
set -euo pipefail
cd "$(dirname "$0")/.."

port=${PORT:-8080}
build=1
for arg in "$@"; do
  case "$arg" in
    --no-build) build=0 ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "serve-web.sh: unknown option $arg (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$build" -eq 1 ]; then
  if ! command -v emcc >/dev/null; then
    echo "emscripten is not installed: run scripts/setup.sh first." >&2
    exit 1
  fi
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)"
fi

site=build/web/site
if [ ! -f "$site/index.html" ] || [ ! -f "$site/vornix.wasm" ]; then
  echo "No browser build in $site: run scripts/serve-web.sh without --no-build." >&2
  exit 1
fi

echo "Vornix in the browser: http://localhost:$port   (Ctrl+C stops the server)"
exec python3 scripts/serve_web.py "$port" "$site"
