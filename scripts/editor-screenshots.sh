#!/usr/bin/env bash
# Headless screenshots of the level editor for docs/editor.md:
#   scripts/editor-screenshots.sh BUILD_DIR OUT_DIR
# Every run is seeded and starts from an empty data folder, so the same build gives the same
# pictures.
set -euo pipefail
exe=$1/vornix
out=$2
[ -x "$exe" ] || { echo "editor-screenshots: $exe is not built"; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # name frames script-text
  rm -rf "$work/data"
  printf '%b\n' "$3" >"$work/script.txt"
  "$exe" --headless --seed 7 --scene LevelEditor --frames "$2" --data-dir "$work/data" \
    --script "$work/script.txt" --screenshot "$out/$1.png" >/dev/null 2>&1
  echo "$out/$1.png"
}

# Level 30, the last level of the game, has every kind of hazard.
open30='2 click PreviousLevelNameButton\n4 click OpenGameLevelButton\n6 click CreateButtonButton'
shot editor-lanes 6 '2 click SetThreeLanesButton'
shot editor-game-level 480 "$open30\n8 tap Space\n470 tap Space"
shot editor-add-car 490 "$open30\n8 tap Space\n470 tap Space\n480 tap 2\n484 click SelectPoliceButton"
shot editor-selected 490 "$open30\n8 tap Space\n470 tap Space\n480 pointer 150 1540\n481 down\n482 up"
shot editor-question 490 "$open30\n8 tap Space\n470 tap Space\n480 click ScrollSpeedUpButton\n484 click LeaveEditorButton"
shot editor-play-from-here 640 "$open30\n8 tap Space\n470 tap Space\n480 click PlayFromHereButton\n520 click StartButton"
