#!/usr/bin/env bash
# Installs the Debian packages Vornix builds, plays and tests with (only the missing ones).
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libstb-dev nlohmann-json3-dev zlib1g-dev
  librsvg2-bin fonttools fonts-bebas-neue fonts-roboto-unhinted fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  clang libclang-rt-14-dev
  xvfb xauth imagemagick appstream desktop-file-utils brotli gettext sox
  emscripten chromium python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node.js may come from elsewhere with npm bundled; only ask Debian when the commands are missing.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
