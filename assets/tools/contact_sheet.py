#!/usr/bin/env python3
"""Renders a contact sheet of the sprites, with cars composed from their layers and tinted the way
the game tints them. Needs rsvg-convert and ImageMagick (convert, montage); a review tool only.

    contact_sheet.py OUTPUT.png [--work DIR] [--width PIXELS]
"""

import argparse
import json
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.normpath(os.path.join(HERE, "..", "sprites"))
BG = "#232a40"
FONT_SIZE = 15

PAINTS = [(0.92, 0.18, 0.16), (0.16, 0.46, 0.95), (1.0, 0.76, 0.12), (0.22, 0.78, 0.36), (1, 1, 1),
          (0.6, 0.3, 0.9), (0.28, 0.3, 0.35), (1.0, 0.5, 0.1), (0.1, 0.72, 0.8)]
DECAL_TINTS = [(1, 1, 1), (1, 0.84, 0.1), (0.12, 0.12, 0.14), (1, 1, 1), (0.2, 0.9, 1)]


def run(*cmd):
    subprocess.run(cmd, check=True)


class Sheet:
    def __init__(self, work):
        self.work = work
        with open(os.path.join(SPRITES, "sprites.json")) as fh:
            self.manifest = json.load(fh)["sprites"]
        self.n = 0

    def tmp(self, stem):
        self.n += 1
        return os.path.join(self.work, "%s_%d.png" % (stem, self.n))

    def png(self, name, scale=1.0):
        entry = self.manifest[name]
        out = self.tmp(name)
        run("rsvg-convert", "--zoom", str(entry["pixelsPerUnit"] * scale), "--output", out,
            os.path.join(SPRITES, entry["svg"]))
        return out

    def tint(self, path, rgb):
        out = self.tmp("tint")
        r, g, b = rgb
        run("convert", path, "-channel", "R", "-evaluate", "multiply", str(r), "-channel", "G", "-evaluate",
            "multiply", str(g), "-channel", "B", "-evaluate", "multiply", str(b), "+channel", out)
        return out

    def stack(self, layers, rotate=0):
        out = self.tmp("stack")
        cmd = ["convert", layers[0]]
        for layer in layers[1:]:
            cmd += [layer, "-composite"]
        if rotate:
            cmd += ["-rotate", str(rotate)]
        run(*(cmd + [out]))
        return out

    def row(self, tiles, title, tile="x1", geometry="+8+8", bg=BG):
        out = self.tmp("row")
        run("montage", *tiles, "-tile", tile, "-geometry", geometry, "-background", bg, out)
        titled = self.tmp("titled")
        run("convert", out, "-background", BG, "-fill", "#dfe6f5", "-pointsize", str(FONT_SIZE), "-gravity", "west",
            "label:  " + title, "+swap", "-append", titled)
        return titled

    def names(self, prefix):
        return [n for n in self.manifest if n.startswith(prefix)]


def build(sheet, width):
    s = sheet
    rows = []
    # a moment of play: road, traffic, pickups and the player's car
    road = s.png("road_3", 1.2)
    scene = s.tmp("scene")
    lane = 115        # 2.4 units at 48 px per unit
    car = s.stack([s.tint(s.png("car2_color", 0.75), PAINTS[0]), s.tint(s.png("car2_decal1", 0.75), (1, 1, 1)),
                   s.png("car2_nocolor", 0.75)])
    enemy = s.stack([s.tint(s.png("enemy1_color", 0.75), PAINTS[1]), s.png("enemy1_nocolor", 0.75)], 180)
    truck = s.stack([s.tint(s.png("truck1_color", 0.75), PAINTS[2]), s.png("truck1_nocolor", 0.75)], 180)
    police = s.stack([s.png("police_body", 0.75), s.png("police_light_0", 0.75)])
    run("convert", road, enemy, "-geometry", "+%d+%d" % (270 - 46 - lane, 100), "-composite",
        truck, "-geometry", "+%d+%d" % (270 - 53 + lane, 20), "-composite",
        s.png("pickup_nitro", 0.75), "-geometry", "+%d+%d" % (270 - 38, 400), "-composite",
        s.png("obstacle_puddle", 0.75), "-geometry", "+%d+%d" % (270 + lane - 53, 330), "-composite",
        s.png("shield_bubble", 1.0), "-geometry", "+%d+%d" % (270 - 62, 610), "-composite",
        car, "-geometry", "+%d+%d" % (270 - 46, 624), "-composite",
        police, "-geometry", "+%d+%d" % (270 - 46 - lane, 830), "-composite", scene)
    night = s.tmp("night")
    run("convert", scene, s.png("night_overlay", 6), "-geometry", "-%d-%d" % (480 - 270, 1056 - 706), "-composite",
        night)
    rows.append(s.row([s.png("road_2", 1.2), s.png("road_4", 1.2), scene, night], "Roads for 2, 3 and 4 lanes; "
                      "a level in play by day and by night", "x1"))

    cars = []
    for i in range(1, 6):
        colour, nocolor = s.png("car%d_color" % i), s.png("car%d_nocolor" % i)
        for j in range(0, 6):
            layers = [s.tint(colour, PAINTS[(i + j) % 6])]
            if j:
                layers.append(s.tint(s.png("car%d_decal%d" % (i, j)), DECAL_TINTS[j - 1]))
            layers.append(nocolor)
            cars.append(s.stack(layers))
    rows.append(s.row(cars, "Player cars 1-5: paint layer (tinted) + decal 1-5 (tinted) + fixed layer", "15x"))

    traffic = []
    for k, name in enumerate(["enemy%d" % i for i in range(1, 7)] + ["truck%d" % i for i in range(1, 4)]):
        traffic.append(s.stack([s.tint(s.png(name + "_color"), PAINTS[k]), s.png(name + "_nocolor")], 180))
    body = s.png("police_body")
    for frame in range(4):
        traffic.append(s.stack([body, s.png("police_light_%d" % frame)]))
    rows.append(s.row(traffic, "Enemy cars 1-6 and trucks 1-3 (turned as in play), police car light frames 0-3"))

    fx = [s.png(n) for n in s.names("pickup_")] + [s.png(n) for n in s.names("obstacle_")]
    fx += [s.png("explosion_%d" % i, 1.5) for i in range(8)] + [s.png("shield_bubble")]
    rows.append(s.row(fx, "Pickups, obstacles, explosion frames 0-7, shield bubble", "x1"))

    buttons = [s.png(n, 0.9) for n in s.names("ui_button_")]
    rows.append(s.row(buttons, "Buttons: normal, pressed, disabled (9-slice)", "13x"))
    icons = [s.png(n, 1.2) for n in s.names("icon_")]
    rows.append(s.row(icons, "Round icon buttons and bases", "18x", "+4+4"))
    glyphs = [s.png(n, 1.2) for n in s.names("glyph_")]
    rows.append(s.row(glyphs, "Glyphs (white, tintable)", "18x", "+4+4", "#3a96f0"))
    widgets = [s.png(n, 0.9) for n in s.names("ui_") if not n.startswith(("ui_button", "ui_logo", "ui_garage",
                                                                            "ui_topbar"))]
    widgets += [s.png(n, 0.9) for n in s.names("editor_")]
    rows.append(s.row(widgets, "Panels, level button layers, progress bar, stars, daily cells, toggles, colour "
                      "picker, editor lane choice", "x2", "+6+6"))

    menu = s.tmp("menu")
    run("convert", "(", s.png("menu_sky", 4), "-resize", "540x960!", ")",
        s.png("menu_clouds", 1.25), "-geometry", "+0+250", "-composite",
        s.png("menu_city_far", 1.25), "-geometry", "+0+440", "-composite",
        s.png("menu_city_near", 1.25), "-geometry", "+0+580", "-composite",
        "(", s.png("ui_topbar"), "-resize", "540x88!", ")", "-geometry", "+0+0", "-composite",
        s.png("ui_logo"), "-geometry", "+10+110", "-composite", menu)
    garage = s.tmp("garage")
    gcar = s.stack([s.tint(s.png("car4_color", 1.8), PAINTS[8]), s.tint(s.png("car4_decal4", 1.8), (1, 1, 1)),
                    s.png("car4_nocolor", 1.8)])
    run("convert", menu, s.png("ui_garage_pad", 1.6), "-geometry", "+126+616", "-composite", gcar, "-geometry",
        "+160+564", "-composite", garage)
    rows.append(s.row([menu, garage, s.png("ui_logo")], "Menu backdrop (sky, clouds, far and near city), logo, "
                      "garage turntable", "x1"))

    out = s.tmp("sheet")
    fitted = []
    for r in rows:
        f = s.tmp("fit")
        run("convert", r, "-resize", "%dx>" % width, f)
        fitted.append(f)
    run("convert", *fitted, "-background", BG, "-gravity", "west", "-append", out)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("output")
    ap.add_argument("--work")
    ap.add_argument("--width", type=int, default=1400)
    ap.add_argument("--colors", type=int, default=0, help="quantize to this many colours (smaller file)")
    args = ap.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="vornix-sheet-")
    os.makedirs(work, exist_ok=True)
    sheet = build(Sheet(work), args.width)
    cmd = ["convert", sheet, "+repage", "-depth", "8"]
    output = args.output
    if args.colors:
        cmd += ["-dither", "None", "-colors", str(args.colors)]
        output = "PNG8:" + output
    run(*(cmd + [output]))


if __name__ == "__main__":
    main()
