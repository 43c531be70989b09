#!/usr/bin/env python3
"""Plots what the levels pay against what the garage costs: docs/money-curve.svg.

Reads content/levels/Level*.json and content/catalogues/*.json; rerun after changing rewards,
money pickups or prices: python3 scripts/money-curve.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MODES = [("Normal", 1.0, "#1e88e5"), ("New Game +", 1.5, "#43a047"), ("Hardcore", 2.0, "#fb8c00"),
         ("True Gamer", 2.5, "#e53935")]
SHIELD = 500  # PauseMenu::kShieldPrice


def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def main():
    levels = [load("content/levels/Level%d.json" % n) for n in range(1, 31)]
    rewards = [lv["moneyReward"] for lv in levels]
    pickups = [sum(int(p["value"]) for p in lv.get("pickups", []) if p["type"] == "Money") for lv in levels]
    cars = [c["price"] for c in load("content/catalogues/cars.json")["cars"] if c["price"] > 0]
    decals = [d["price"] for d in load("content/catalogues/decals.json")["decals"]]

    # money after each level, the modes played one after the other, every pickup taken
    total, points = 0, []
    for name, mult, color in MODES:
        line = []
        for r, p in zip(rewards, pickups):
            total += int(r * mult) + p
            line.append(total)
        points.append((name, color, line))

    w, h, left, right, top, bottom = 900, 520, 70, 170, 30, 50
    # the garage is the scale: later modes run off the top once everything is bought
    garage = sum(cars) + SHIELD + sum(decals)
    top_money = int(garage * 1.2)
    x = lambda i: left + (w - left - right) * i / 59.0
    y = lambda m: h - bottom - (h - top - bottom) * m / top_money
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" '
           'font-size="12">' % (w, h), '<rect width="100%" height="100%" fill="#ffffff"/>']
    out.append('<clipPath id="plot"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (
        left, top, w - left - right, h - top - bottom))
    for m in range(0, top_money + 1, 5000):
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#eeeeee"/>' % (left, w - right, y(m), y(m)))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%d$</text>' % (left - 6, y(m) + 4, m))
    # what buying the garage in price order costs, step by step
    spent, last_label, items = 0, 1e9, sorted([(p, "car %d$" % p) for p in cars] + [(SHIELD, "shield %d$" % SHIELD)] +
                             [(p, "decal %d$" % p) for p in decals])
    for price, label in items:
        spent += price
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#9e9e9e" stroke-dasharray="4 4"/>'
                   % (left, w - right, y(spent), y(spent)))
        label_y = min(y(spent) + 4, last_label - 13)  # stacked labels stay readable
        last_label = label_y
        out.append('<text x="%d" y="%.1f" fill="#616161">+ %s = %d$</text>' % (w - right + 6, label_y,
                                                                             label, spent))
    for k, (name, color, line) in enumerate(points[:2]):
        pts = " ".join("%.1f,%.1f" % (x(30 * k + i), y(m)) for i, m in enumerate(line))
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2.5" clip-path="url(#plot)"/>'
                   % (pts, color))
        out.append('<text x="%.1f" y="%d" text-anchor="middle" fill="%s">%s</text>' % (
            x(30 * k + 14.5), h - bottom + 20, color, name))
    out.append('<text x="%d" y="%d" text-anchor="middle">money after each level (rewards and every money '
               'pickup); dashed: the garage bought cheapest first</text>' % ((left + w - right) / 2, h - 10))
    out.append("</svg>")
    with open(os.path.join(ROOT, "docs", "money-curve.svg"), "w") as f:
        f.write("\n".join(out) + "\n")
    print("after Normal %d, the garage costs %d" % (points[0][2][-1], garage))
    print("Normal pays %d in rewards and up to %d in pickups; all four modes %d" % (
        sum(rewards), sum(pickups), top_money))


if __name__ == "__main__":
    main()
