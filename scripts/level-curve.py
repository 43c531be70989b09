#!/usr/bin/env python3
"""The levels' difficulty curve: the slowest reaction that still finishes each level.

    python3 scripts/level-curve.py [LEVEL...]          measure (all 30 by default) and check
    python3 scripts/level-curve.py --write             ... and put the table into docs/content.md
    python3 scripts/level-curve.py --check-docs        measure and compare with docs/content.md
    python3 scripts/level-curve.py --tune LEVEL SECS   scale LEVEL's speeds until its slowest
                                                       reaction in Normal is SECS

Each level runs `vornix levels check --slowest N` in a process of its own (-j, default the
cores). The curve holds when the slowest reaction in Normal falls at every level inside each
block of ten, level 30 needs at most 0.45 s, and every level is finished at 0.25 s in both modes.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCS = os.path.join(ROOT, "docs", "content.md")
BEGIN = "<!-- the curve: scripts/level-curve.py --write -->"
END = "<!-- end of the curve -->"
LEVELS = 30
BLOCK = 10
FINALE_MOST = 0.45
MODES = ("Normal", "True Gamer")


def binary(build):
    path = os.path.join(build, "vornix")
    if not os.path.exists(path):
        sys.exit(f"no {path}: build first (cmake --build --preset dev)")
    return path


def measure(vornix, build, level, content=os.path.join(ROOT, "content")):
    """{mode: slowest reaction in s, or None when not even 0.25 s finishes}"""
    # The level files as they are in the tree, not the build's copy.
    env = dict(os.environ, VORNIX_ASSETS_DIR=os.path.join(build, "assets"),
               VORNIX_CONTENT_DIR=content)
    out = subprocess.run([vornix, "levels", "check", "--slowest", str(level)], env=env,
                         capture_output=True, text=True).stdout
    found = {}
    for line in out.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 9 and cells[0] == str(level) and cells[1] in MODES:
            found[cells[1]] = None if cells[8] == "none" else float(cells[8].split()[0])
    if set(found) != set(MODES):
        sys.exit(f"level {level}: no slowest reaction in\n{out}")
    return found


def measure_all(vornix, build, levels, jobs):
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = pool.map(lambda n: (n, measure(vornix, build, n)), levels)
        return dict(results)


def problems(curve):
    found = []
    for n, r in sorted(curve.items()):
        for mode in MODES:
            if r[mode] is None:
                found.append(f"level {n} is not finished at 0.25 s in {mode}")
        before = curve.get(n - 1)
        if (n - 1) % BLOCK and before and before["Normal"] and r["Normal"]:
            if r["Normal"] >= before["Normal"]:
                found.append(f"level {n} ({r['Normal']:.3f} s) does not fall below level "
                             f"{n - 1} ({before['Normal']:.3f} s)")
    if LEVELS in curve and (curve[LEVELS]["Normal"] or 0) > FINALE_MOST:
        found.append(f"level {LEVELS} needs {curve[LEVELS]['Normal']:.3f} s, "
                     f"more than {FINALE_MOST} s")
    return found


def seconds(value):
    return "none" if value is None else f"{value:.3f} s"


def table(curve):
    lines = ["| level | Normal | True Gamer |", "|---|---|---|"]
    for n, r in sorted(curve.items()):
        lines.append(f"| {n} | {seconds(r['Normal'])} | {seconds(r['True Gamer'])} |")
    return "\n".join(lines)


def docs_block(text):
    start = text.index(BEGIN) + len(BEGIN)
    return start, text.index(END, start)


def level_path(level):
    return os.path.join(ROOT, "content", "levels", f"Level{level}.json")


SPEED = re.compile(r'("(?:speed|scrollSpeed)": )([0-9.]+)')


def scaled(text, k):
    # repr: the shortest form that reads back, as the level tools write it (12.0, not 12).
    return SPEED.sub(lambda m: m.group(1) + repr(round(float(m.group(2)) * k, 2)), text)


def tune(vornix, build, level, target):
    """Bisects one factor for every speed of the level until Normal's slowest is the target."""
    path = level_path(level)
    with open(path) as f:
        original = f.read()
    # Tried in a copy of the content, so that several levels can be tuned at once.
    content = tempfile.mkdtemp(prefix="level-curve-")
    shutil.copytree(os.path.join(ROOT, "content"), content, dirs_exist_ok=True)
    trial = os.path.join(content, "levels", os.path.basename(path))
    # The reaction a level needs goes about as the inverse of its speeds.
    now = measure(vornix, build, level)["Normal"] or target
    low, high = now / target / 1.3, now / target * 1.3
    best = None
    for _ in range(8):
        k = (low + high) / 2
        with open(trial, "w") as f:
            f.write(scaled(original, k))
        r = measure(vornix, build, level, content)
        print(f"level {level} x{k:.4f}: Normal {seconds(r['Normal'])}, "
              f"True Gamer {seconds(r['True Gamer'])}", flush=True)
        ok = r["True Gamer"] is not None and r["Normal"] is not None
        if ok and abs(r["Normal"] - target) < 1e-6:
            best = (r["Normal"], k)
            break
        if ok and r["Normal"] > target:
            low = k
            continue
        high = k
        if ok and (best is None or r["Normal"] > best[0]):
            best = (r["Normal"], k)
    shutil.rmtree(content)
    # The factor that hit the target, else the closest one below it, else none.
    if best:
        with open(path, "w") as f:
            f.write(scaled(original, best[1]))
    return best is not None and abs(best[0] - target) < 1e-6


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("levels", nargs="*", type=int)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "dev"),
                        help="the build folder (build/dev)")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--write", action="store_true", help="write the table into the docs")
    parser.add_argument("--check-docs", action="store_true",
                        help="fail when the docs' table is not what the levels measure")
    parser.add_argument("--tune", nargs=2, metavar=("LEVEL", "SECONDS"))
    args = parser.parse_args()
    vornix = binary(args.build)

    if args.tune:
        sys.exit(0 if tune(vornix, args.build, int(args.tune[0]), float(args.tune[1])) else 1)

    levels = args.levels or list(range(1, LEVELS + 1))
    curve = measure_all(vornix, args.build, levels, args.jobs)
    print(table(curve))
    found = problems(curve)
    for p in found:
        print("curve:", p)
    if not (args.write or args.check_docs):
        sys.exit(1 if found else 0)
    with open(DOCS) as f:
        text = f.read()
    start, end = docs_block(text)
    if args.write:
        with open(DOCS, "w") as f:
            f.write(text[:start] + "\n" + table(curve) + "\n" + text[end:])
    if args.check_docs and text[start:end].strip() != table(curve):
        print(f"{DOCS}: the curve differs from what the levels measure; "
              "scripts/level-curve.py --write puts it in")
        sys.exit(1)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
