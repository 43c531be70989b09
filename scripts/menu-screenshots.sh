#!/usr/bin/env bash
# Headless screenshots of every screen of the menu scene, each from a prepared profile:
#   scripts/menu-screenshots.sh BUILD_DIR OUT_DIR
# e.g. scripts/menu-screenshots.sh build/dev docs/screenshots. Every run is seeded and starts
# from its own data folder, so the same build gives the same pictures.
set -euo pipefail
exe=$1/vornix
out=$2
[ -x "$exe" ] || { echo "menu-screenshots: $exe is not built"; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A default profile, written by a first run and dumped once as JSON.
"$exe" --headless --frames 2 --data-dir "$work/first" >/dev/null 2>&1
"$exe" records dump "$work/first/PlayerData.save" >"$work/profile.json"

# profile MONEY CARS DECALS MODES LEVEL: the profile of the next shot. CARS, DECALS and MODES are
# comma-separated ids; LEVEL is the highest open level of every open mode.
profile() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  python3 - "$work/profile.json" "$work/edited.json" "$@" <<'PY'
import copy, json, sys
src, dst, money, cars, decals, modes, level = sys.argv[1:8]
doc = json.load(open(src))
members = {m["name"]: m for m in doc["root"]["members"]}
ids = lambda text: [int(x) for x in text.split(",") if x]
members["Money"]["value"] = int(money)
members["PurchasedCars"]["value"]["items"] = ids(cars)
members["PurchasedDecals"]["value"]["items"] = ids(decals)
mode = members["UnlockedGameModes"]["value"]["items"][0]
members["UnlockedGameModes"]["value"]["items"] = []
for m in ids(modes):
    item = copy.deepcopy(mode)
    item["members"][0]["value"] = m
    members["UnlockedGameModes"]["value"]["items"].append(item)
for entry in members["UnlockedLevels"]["value"]["items"]:
    levels = {f["name"]: f for f in entry["members"]}
    opened = levels["GameMode"]["value"]["members"][0]["value"] in ids(modes)
    levels["Level"]["value"] = int(level) if opened else 0
json.dump(doc, open(dst, "w"))
PY
  "$exe" records encode "$work/edited.json" "$work/data/PlayerData.save" >/dev/null
}

shot() {  # name frames script-text
  printf '%b\n' "$3" >"$work/script.txt"
  "$exe" --headless --seed 7 --frames "$2" --data-dir "$work/data" \
    --script "$work/script.txt" --screenshot "$out/$1.png" >/dev/null 2>&1
  echo "$out/$1.png"
}

garage='2 click CarTuningButton'
profile 0 1 "" 0 1
shot menu 60 "# the main panel of a first run"
shot menu-levels 60 "2 click LevelSelectButton"
shot menu-about 20 "2 click AboutButton"
shot menu-settings 20 "2 click SettingsButton\n6 click ToggleMusicButton"
profile 2600 1 "" 0,1,2 12
shot menu-modes 60 "2 click ChangeGameModeButton\n4 click ChangeGameModeButton"
shot menu-levels-hardcore 60 "2 click ChangeGameModeButton\n4 click ChangeGameModeButton\n6 click LevelSelectButton"
shot garage 60 "$garage"
shot garage-upgrades 60 "$garage\n40 click BuyUpgradesButton"
profile 5000 1,2 1,3 0 5
shot garage-paint 60 "$garage\n40 click ChangeColorsButton\n45 pointer 420 535\n46 down\n47 up"
shot garage-cars 60 "$garage\n40 click ChooseCarButton"
shot garage-car-preview 60 "$garage\n40 click ChooseCarButton\n44 click Car3Item"
shot garage-car-owned 60 "$garage\n40 click ChooseCarButton\n44 click Car2Item"
shot garage-decals 60 "$garage\n40 click SelectDecalsButton"
shot garage-decal-preview 60 "$garage\n40 click SelectDecalsButton\n44 click Decal3Item\n48 pointer 895 1175\n49 down\n50 up"
shot garage-decal-clean 60 "$garage\n40 click SelectDecalsButton\n44 click OpenDecalCleanPromptButton"
