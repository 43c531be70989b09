#!/usr/bin/env bash
# Sets up, builds and starts Vornix. Without a display it says so and serves the browser build on
# localhost instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found, so the desktop window cannot open here."
  echo "Serving the browser build instead: open http://localhost:8080 in a browser on this machine."
  exec bash scripts/serve-web.sh
fi
exec build/release/vornix "$@"
