#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the game the way a desktop does: the command
# of its desktop entry, found on PATH, with no build tree around it. Also validates the desktop
# entry and the AppStream metainfo. Exit 77 (skipped) where the validators are not installed.
#   install-test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
for tool in appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "install-test: $tool missing, skipped"; exit 77; }
done
rm -rf "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

app=net.vornix.Vornix
desktop="$prefix/share/applications/$app.desktop"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || { echo "no ${size}px icon"; exit 1; }
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$app.svg" ] || { echo "no scalable icon"; exit 1; }

command=$(sed -n 's/^Exec=//p' "$desktop")
[ "$command" = vornix ] || { echo "unexpected Exec line: $command"; exit 1; }
"$prefix/bin/vornix" --version

# From an unrelated folder, with only the prefix on PATH: the game must find its installed data.
mkdir -p "$work/home"
cd "$work/home"
log="$work/run.log"
env -i HOME="$work/home" PATH="$prefix/bin:/usr/bin:/bin" \
  "$command" --headless --frames 30 --screenshot "$work/menu.png" >"$log" 2>&1 || {
  cat "$log"
  echo "install-test: the installed game did not run"
  exit 1
}
if grep -qiE "error|not found!|no font|content errors" "$log"; then
  cat "$log"
  echo "install-test: the installed game is missing its data"
  exit 1
fi
[ -s "$work/menu.png" ] || { echo "install-test: no picture"; exit 1; }
echo "install-test: installed, validated and started from the desktop entry's command"
