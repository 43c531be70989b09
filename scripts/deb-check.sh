#!/usr/bin/env bash
# Builds the Debian package from the release preset and installs it in a brand-new Debian 12 root
# (/work/shared/tools/fresh-root.sh or FRESH_ROOT), then runs the installed game headless from an
# unrelated folder (a first run's missing-save notes aside, it must not complain). Needs root
# (debootstrap, chroot).
#   scripts/deb-check.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
fresh=${FRESH_ROOT:-/work/shared/tools/fresh-root.sh}
[ -x "$fresh" ] || [ -f "$fresh" ] || { echo "deb-check: $fresh not found (set FRESH_ROOT)"; exit 2; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset release -S "$here"
fi
cmake --build "$build" -j6
rm -f "$build"/vornix_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vornix_*.deb)
echo "deb-check: built $(basename "$deb")"
dpkg-deb --field "$deb" Depends

# The fresh root clones a git checkout: hand it one that holds only the package.
carry=$(mktemp -d)
trap 'rm -rf "$carry"' EXIT
cp "$deb" "$carry/"
git -C "$carry" init -q
git -C "$carry" add . && git -C "$carry" -c user.name=deb-check -c user.email=deb@check commit -qm deb
log=$(mktemp /tmp/deb-check-XXXX.log)
bash "$fresh" "$carry" 'set -e; export DEBIAN_FRONTEND=noninteractive; apt-get update -qq;
  apt-get install -y -qq ./vornix_*.deb; mkdir -p /tmp/elsewhere; cd /tmp/elsewhere;
  command -v vornix; vornix --version;
  LANG=de_DE.UTF-8 vornix --headless --frames 60 --screenshot /tmp/elsewhere/menu.png 2>&1 | tee run.log;
  if grep -iE "error|not found!|no font|content errors|translation" run.log; then
    echo "the installed game is missing some of its data"; exit 1; fi;
  test -s /tmp/elsewhere/menu.png; ls /usr/share/vornix/content/po /usr/share/applications /usr/share/metainfo' "$log" ||
  { tail -n 40 "$log"; echo "deb-check: FAILED (log $log)"; exit 1; }
tail -n 8 "$log"
echo "deb-check: installed and ran in a fresh Debian 12 root (log $log)"
