#!/usr/bin/env bash
# Headless screenshots of the level screens, for reviewing the look of a change:
#   scripts/screenshots.sh BUILD_DIR OUT_DIR
# e.g. scripts/screenshots.sh build/dev /tmp/shots. Every run is seeded, so the same build gives
# the same pictures; compare two builds by running it for each.
set -euo pipefail
exe=$1/vornix
out=$2
[ -x "$exe" ] || { echo "screenshots: $exe is not built"; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")/.." && pwd)

# Taps that take the car out of the way of a level's enemy rows (a car reaches the player's
# height about 1.7 s after its row's time).
dodge() {
  python3 - "$here/content/levels/$1.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
lanes, start, lead = level["lanes"], 2, 1.7
arrivals = sorted((e["time"] + lead, e["lane"]) for e in level["enemies"])
lane, out = 0, ["%d click StartButton" % start]
for at, row in arrivals:
    if row != lane:
        continue
    busy = {l for a, l in arrivals if abs(a - at) < 0.9}
    free = [l for l in range(lanes) if l not in busy]
    if not free:
        continue
    target = min(free, key=lambda l: abs(l - lane))
    frame = int(start + (at - 0.7) * 60)
    while lane != target:
        step = 1 if target > lane else -1
        out.append("%d tap %s" % (frame, "Right" if step > 0 else "Left"))
        lane += step
        frame += 3
print("\n".join(out))
PY
}

shot() {  # name scene frames script-text
  rm -rf "$work/data"
  printf '%b\n' "$4" >"$work/script.txt"
  "$exe" --headless --seed 7 --scene "$2" --frames "$3" --data-dir "$work/data" \
    --script "$work/script.txt" --screenshot "$out/$1.png" >/dev/null 2>&1
  echo "$out/$1.png"
}

start='2 click StartButton'
level1=$(dodge Level1)
shot splash Level1 40 "# splash"
shot running Level1 200 "$start"
shot lanemove Level1 202 "$start\n200 tap Right"
shot crash Level1 514 "$start"
shot gameover Level1 600 "$start"
shot paused Level1 260 "$start\n200 click PauseButton"
shot paused-exit Level1 266 "$start\n200 click PauseButton\n260 click ResumeButton"
shot splash-exit Level1 6 "$start"
shot completed Level1 2520 "$level1"
shot adwatched Level1 2900 "$level1\n2530 click MakeItDoubleButton\n2720 click AdCloseButton"
shot night Level7 200 "$start\n30 tap Right"
shot night-4lanes Level14 250 "$start"
shot fourlanes Level11 200 "$start"

# The menu's rewards: a new player's calendar opening by itself, a claim rising, and the badges
# and the achievement claim of a player who has finished level 1 (its data kept for those shots).
shot menu-calendar-opens MainMenu 20 "# a new player"
shot daily-claim-gain MainMenu 24 "3 click buttonClaim"
rm -rf "$work/played"
printf '%b\n' "$level1" >"$work/script.txt"
"$exe" --headless --seed 7 --scene Level1 --frames 2520 --data-dir "$work/played" \
  --script "$work/script.txt" >/dev/null 2>&1
played() {  # name frames script-text
  rm -rf "$work/data" && cp -r "$work/played" "$work/data"
  printf '%b\n' "$3" >"$work/script.txt"
  "$exe" --headless --seed 7 --scene MainMenu --frames "$2" --data-dir "$work/data" \
    --script "$work/script.txt" --screenshot "$out/$1.png" >/dev/null 2>&1
  echo "$out/$1.png"
}
played menu-badges 40 "3 click buttonCloseWindow"
played achievements-claim-gain 30 "3 click buttonCloseWindow\n6 click AchievementsButton\n12 click ClaimButton"
