#!/usr/bin/env bash
# Desktop window smoke test: opens the real SDL window on a virtual X display, lets the game run,
# grabs the display and checks that a picture is on it. The frame comes through the whole desktop
# path, both ways it can reach the window: the window's own pixels (the default without a GPU)
# and the renderer's streaming texture, letterboxed and presented.
#
# Usage: window-smoke.sh VORNIX_EXECUTABLE [WORK_DIR]
# Exit status: 0 passed, 1 failed, 77 skipped (xvfb-run or ImageMagick missing).
set -euo pipefail

if [ "${1:-}" = "--inside-display" ]; then
  # Runs inside xvfb-run: start the game, grab the screen until the picture shows.
  exe=$2 work=$3
  for present in window gpu; do
    rm -rf "$work/data" "$work/screen.png"
    VORNIX_PRESENT=$present "$exe" --frames 240 --data-dir "$work/data" >"$work/vornix.log" 2>&1 &
    pid=$!
    shown=0
    for _ in $(seq 1 60); do
      sleep 0.25
      kill -0 "$pid" 2>/dev/null || break
      import -window root "$work/screen.png" 2>/dev/null || continue
      # The root window is black (-br): more than one colour means the game's frame is up.
      if [ "$(identify -format '%k' "$work/screen.png")" -gt 1 ]; then
        shown=1
        break
      fi
    done
    status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "vornix ($present) exited with status $status:"
      cat "$work/vornix.log"
      exit 1
    fi
    if [ "$shown" -ne 1 ]; then
      echo "the screen stayed blank while the game ran ($present); log:"
      cat "$work/vornix.log"
      exit 1
    fi
    expected="own pixels"
    [ "$present" = gpu ] && expected="renderer"
    if ! grep -q "^Window .*$expected" "$work/vornix.log"; then
      echo "the window was not drawn the $present way:"
      cat "$work/vornix.log"
      exit 1
    fi
  done

  # A scripted run plays the same in the window as headless, whatever the real frame times:
  # the two traces of what happened must be equal, line for line.
  printf '30 click StartButton\n100 tap Left\n160 tap Right\n220 tap Right\n300 tap Left\n' \
    >"$work/replay.txt"
  for where in window headless; do
    flag=""
    [ "$where" = headless ] && flag=--headless
    rm -rf "$work/data-$where"
    "$exe" $flag --scene Level2 --seed 5 --script "$work/replay.txt" --frames 900 \
      --trace "$work/$where.jsonl" --data-dir "$work/data-$where" >"$work/$where.log" 2>&1 || {
      cat "$work/$where.log"
      exit 1
    }
  done
  if ! cmp -s "$work/window.jsonl" "$work/headless.jsonl" || [ ! -s "$work/window.jsonl" ]; then
    echo "the scripted run differs between the window and headless:"
    diff "$work/window.jsonl" "$work/headless.jsonl" | head -n 20
    exit 1
  fi
  exit 0
fi

exe=$(realpath "$1")
work=${2:-$(mktemp -d)}
mkdir -p "$work"
work=$(realpath "$work")
for tool in xvfb-run import identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
rm -rf "$work/data" "$work/screen.png" "$work/vornix.log"

# No sound card on a build machine: the dummy driver still drains the queue like a device.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 720x1280x24 -br -nolisten tcp" \
  bash "$0" --inside-display "$exe" "$work"
echo "window smoke test passed: $(identify -format '%wx%h, %k colours' "$work/screen.png"); a scripted run played as headless ($(wc -l <"$work/window.jsonl") trace lines)"
