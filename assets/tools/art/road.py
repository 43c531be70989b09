"""Roads for 2, 3 and 4 lanes in three roadside looks: 11.25 x 20 world units, tileable vertically.

"meadow" is green grass with leafy trees, "autumn" olive grass with red and orange crowns and
fallen leaves, "desert" sand with palms, dry tufts and sandstone."""

import math

from .common import Svg, WORLD, catmull, circle_path, el, f, mix, pathel, rrect, seeded, shade

VIEW_W = 11.25
TILE_H = 20.0
LANE_W = 240.0          # centi-units
DASH_PERIOD = 250.0     # divides the tile height, so markings wrap
DASH_LEN = 130.0

ASPHALT = "#3c414c"
GRASS_A = "#62b043"
GRASS_B = "#5aa63d"
CURB = "#d9dce3"

LOOKS = {
    "meadow": dict(
        ground=(GRASS_A, GRASS_B), tufts=["#539b39", "#72bd52", "#4f9535", "#7cc65a"],
        flowers=["#ffffff", "#ffe066", "#ff9ecb", "#ffffff"], stone=("#a7adb6", "#d3d8de"),
        shadow="#1d3d18", stone_shadow="#2f5a25", curb_shadow="#173016",
        crown_dark=["#3d8a34", "#367f30", "#42923a"], crown_light=["#8fd462", "#86cc5c", "#9ad96b"],
        bush=["#4e9e3a", "#57a83f", "#4a9637"], tree="tree"),
    "autumn": dict(
        ground=("#8f9a48", "#86913f"), tufts=["#9c8a3c", "#a89a4a", "#7d7a34", "#b59f52"],
        flowers=["#e07a2a", "#d9482b", "#f2b233", "#c7411f"], stone=("#9c968c", "#c9c3b8"),
        shadow="#2f2410", stone_shadow="#4a4420", curb_shadow="#2a2712",
        crown_dark=["#b5531f", "#a0451a", "#8e3b17"], crown_light=["#f4a641", "#f7c04a", "#e98a35"],
        bush=["#9a5b2a", "#a8652c", "#8d5226"], tree="tree"),
    "desert": dict(
        ground=("#e3c27f", "#dcb874"), tufts=["#c9a862", "#b8975a", "#d4b46c", "#a88a50"],
        flowers=["#b08a5c", "#9c7a50", "#c49a66", "#8f6f48"], stone=("#c48a5a", "#e0aa78"),
        shadow="#6b4a22", stone_shadow="#8a6530", curb_shadow="#6b5228",
        crown_dark=["#2f7a3a", "#35803e", "#2a6e34"], crown_light=["#7cc25a", "#86c95e", "#70b651"],
        bush=["#b0764a", "#a86e44", "#bb8052"], tree="palm"),
}
LINE = "#f3f2ec"


def wrapped(h, y, extent):
    """Vertical offsets at which an element must be drawn so the tile wraps seamlessly."""
    out = [0.0]
    if y - extent < 0:
        out.append(h)
    if y + extent > h:
        out.append(-h)
    return out


def tree(svg, rnd, x, y, r, items_shadow, items_top, h, look=LOOKS["meadow"]):
    if look["tree"] == "palm":
        palm(rnd, x, y, r, items_shadow, items_top, h, look)
        return
    blobs = []
    for _ in range(5):
        a = rnd.uniform(0, 6.283)
        d = rnd.uniform(0.15, 0.45) * r
        blobs.append((x + d * math.cos(a), y + d * math.sin(a), r * rnd.uniform(0.5, 0.7)))
    blobs.append((x, y, r * 0.62))
    dark = rnd.choice(look["crown_dark"])
    light = rnd.choice(look["crown_light"])
    mid = mix(dark, light, 0.45)
    for dy in wrapped(h, y, r * 1.3):
        d_all = " ".join(circle_path(bx, by + dy, br) for bx, by, br in blobs)
        items_shadow.append(pathel(d_all, look["shadow"], opacity=0.45, transform="translate(%s,%s)" % (
            f(r * 0.28), f(r * 0.34))))
        clip = svg.clip(d_all)
        # lit canopy: the crown shifted toward the light and cut by its own outline
        lit = pathel(d_all, mid, transform="translate(%s,%s)" % (f(-r * 0.12), f(-r * 0.15)))
        tops = " ".join(circle_path(bx - br * 0.3, by + dy - br * 0.32, br * 0.42) for bx, by, br in blobs[:4])
        items_top.append(pathel(d_all, dark))
        items_top.append('<g clip-path="%s">%s%s</g>' % (clip, lit, pathel(tops, light, opacity=0.85)))


def palm(rnd, x, y, r, items_shadow, items_top, h, look):
    """A palm from above: a star of fronds, each with a lighter midrib, round a dark heart."""
    n = rnd.randint(7, 9)
    turn = rnd.uniform(0, 360)
    dark = rnd.choice(look["crown_dark"])
    light = rnd.choice(look["crown_light"])
    for dy in wrapped(h, y, r * 1.3):
        fronds, ribs = [], []
        for i in range(n):
            a = turn + 360.0 * i / n + rnd.uniform(-8, 8)
            length = r * rnd.uniform(0.85, 1.1)
            t = "rotate(%s %s %s)" % (f(a), f(x), f(y + dy))
            fronds.append(el("ellipse", cx=x + length / 2, cy=y + dy, rx=length / 2, ry=r * 0.16,
                             fill=dark, transform=t))
            ribs.append(el("ellipse", cx=x + length / 2, cy=y + dy, rx=length / 2 * 0.9, ry=r * 0.05,
                           fill=light, transform=t))
        items_shadow.append('<g transform="translate(%s,%s)" opacity="0.45">%s</g>' % (
            f(r * 0.3), f(r * 0.36), "".join(fr.replace(dark, look["shadow"]) for fr in fronds)))
        items_top.append("".join(fronds) + "".join(ribs))
        items_top.append(el("circle", cx=x, cy=y + dy, r=r * 0.14, fill=shade(dark, -0.3)))


def bush(svg, rnd, x, y, r, items_shadow, items_top, h, look=LOOKS["meadow"]):
    color = rnd.choice(look["bush"])
    for dy in wrapped(h, y, r * 1.2):
        items_shadow.append(el("ellipse", cx=x + r * 0.25, cy=y + dy + r * 0.3, rx=r, ry=r * 0.85,
                               fill=look["shadow"], opacity=0.4))
        items_top.append(el("ellipse", cx=x, cy=y + dy, rx=r, ry=r * 0.85, fill=color))
        items_top.append(el("ellipse", cx=x - r * 0.25, cy=y + dy - r * 0.22, rx=r * 0.55, ry=r * 0.45,
                            fill=shade(color, 0.3)))


def road(lanes, name="meadow"):
    look = LOOKS[name]
    svg = Svg(VIEW_W, TILE_H, WORLD)
    W, H = svg.W, svg.H
    rnd = seeded(100 + lanes + 10 * list(LOOKS).index(name))
    road_w = lanes * LANE_W
    x0 = W / 2 - road_w / 2
    x1 = x0 + road_w
    curb_w = 16.0

    # grass with mowing bands that scroll with the road
    svg.add(el("rect", width=W, height=H, fill=look["ground"][0]))
    for i in range(0, int(H), 200):
        svg.add(el("rect", x=0, y=i, width=W, height=100, fill=look["ground"][1]))
    # grass tufts
    tufts = []
    for side in (0, 1):
        gx0, gx1 = (0, x0 - curb_w) if side == 0 else (x1 + curb_w, W)
        if gx1 - gx0 < 8:
            continue
        for _ in range(int((gx1 - gx0) * H / 16000)):
            tx, ty = rnd.uniform(gx0, gx1), rnd.uniform(0, H)
            col = rnd.choice(look["tufts"])
            for dy in wrapped(H, ty, 8):
                tufts.append(el("ellipse", cx=tx, cy=ty + dy, rx=rnd.uniform(3, 6), ry=rnd.uniform(2, 4),
                                fill=col))
    # flower patches and a few stones
    for side in (0, 1):
        gx0, gx1 = (0, x0 - curb_w) if side == 0 else (x1 + curb_w, W)
        if gx1 - gx0 < 60:
            continue
        for _ in range(int((gx1 - gx0) * H / 140000)):
            fx, fy = rnd.uniform(gx0 + 10, gx1 - 10), rnd.uniform(0, H)
            col = rnd.choice(look["flowers"])
            for _k in range(rnd.randint(4, 7)):
                px, py = fx + rnd.uniform(-14, 14), fy + rnd.uniform(-10, 10)
                for dy in wrapped(H, py, 6):
                    tufts.append(el("circle", cx=px, cy=py + dy, r=3.2, fill=col))
        for _ in range(int((gx1 - gx0) * H / 150000) + 1):
            sx, sy = rnd.uniform(gx0 + 12, gx1 - 12), rnd.uniform(0, H)
            rr = rnd.uniform(7, 12)
            for dy in wrapped(H, sy, rr * 2):
                tufts.append(el("ellipse", cx=sx + 2, cy=sy + dy + 3, rx=rr, ry=rr * 0.75,
                                fill=look["stone_shadow"], opacity=0.5))
                tufts.append(el("ellipse", cx=sx, cy=sy + dy, rx=rr, ry=rr * 0.75, fill=look["stone"][0]))
                tufts.append(el("ellipse", cx=sx - rr * 0.25, cy=sy + dy - rr * 0.2, rx=rr * 0.5, ry=rr * 0.35,
                                fill=look["stone"][1]))
    svg.add("".join(tufts))

    # trees and bushes on the roadside, where it is wide enough
    shadows, tops = [], []
    for side in (0, 1):
        gx0, gx1 = (0, x0 - curb_w) if side == 0 else (x1 + curb_w, W)
        width = gx1 - gx0
        edge = 0 if side == 0 else W
        if width > 150:
            y = rnd.uniform(0, 200)
            while y < H:
                r = rnd.uniform(70, 95)
                x = rnd.uniform(gx0 + r * 0.9, gx1 - r * 1.2) if width > 2.4 * r else (gx0 + gx1) / 2
                tree(svg, rnd, x, y, r, shadows, tops, H, look)
                if width > 260 and rnd.random() < 0.5:
                    # a second, farther row, offset along the road
                    far = (gx0 + 10) if side == 0 else (gx1 - 10)
                    tree(svg, rnd, far, y + rnd.uniform(150, 220), rnd.uniform(80, 105), shadows, tops, H,
                         look)
                # a bush between trees, closer to the curb
                by = y + rnd.uniform(130, 180)
                if by < H:
                    bx = (gx1 - 40) if side == 0 else (gx0 + 40)
                    bush(svg, rnd, bx, by, rnd.uniform(24, 34), shadows, tops, H, look)
                y += rnd.uniform(330, 420)
        else:
            # narrow roadside: a hedge row of bushes at the screen edge
            y = rnd.uniform(0, 100)
            while y < H:
                bush(svg, rnd, edge + (-10 if side == 1 else 10), y, rnd.uniform(36, 48), shadows, tops, H,
                     look)
                y += rnd.uniform(150, 210)
    blur = svg.blur(7)
    svg.add('<g filter="%s">%s</g>' % (blur, "".join(shadows)))
    svg.add("".join(tops))

    # curb shadow on the grass, the curbs and the asphalt
    soft = svg.blur(5)
    svg.add('<g filter="%s" opacity="0.45">%s%s</g>' % (
        soft, el("rect", x=x0 - curb_w - 6, y=-100, width=road_w + 2 * curb_w + 12, height=H + 200,
           fill=look["curb_shadow"]),
        ""))
    for cx in (x0 - curb_w, x1):
        svg.add(el("rect", x=cx, y=0, width=curb_w, height=H, fill=CURB))
        svg.add(el("rect", x=cx + (curb_w - 4 if cx < x0 else 0), y=0, width=4, height=H, fill="#aeb2bb"))
        for j in range(0, int(H), 100):
            svg.add(el("rect", x=cx, y=j, width=curb_w, height=3, fill="#b3b7c0"))
    svg.add(el("rect", x=x0, y=0, width=road_w, height=H, fill=ASPHALT))

    # asphalt: worn tyre tracks, a lighter crown, patches and cracks
    svg.add(el("rect", x=x0, y=0, width=road_w, height=H,
               fill=svg.linear([(0, "#000", 0.18), (0.08, "#000", 0), (0.92, "#000", 0), (1, "#000", 0.18)],
                               0, 0, 1, 0)))
    wear = []
    for lane in range(lanes):
        cx = x0 + LANE_W * (lane + 0.5)
        for off in (-48, 48):
            wear.append(el("rect", x=cx + off - 16, y=-100, width=32, height=H + 200, fill="#50555f"))
    svg.add('<g filter="%s" opacity="0.45">%s</g>' % (svg.blur(6), "".join(wear)))
    patches = []
    for _ in range(2 + lanes):
        px = rnd.uniform(x0 + 70, x1 - 70)
        py = rnd.uniform(0, H)
        pw, ph = rnd.uniform(40, 70), rnd.uniform(50, 110)
        pts_ = []
        for i in range(9):
            a = 2 * math.pi * i / 9
            k = rnd.uniform(0.75, 1.15)
            pts_.append((px + pw * k * math.cos(a), py + ph * k * math.sin(a)))
        for dy in wrapped(H, py, ph * 1.2):
            patches.append(pathel(catmull([(x, y + dy) for x, y in pts_]), "#393d48", opacity=0.6))
    for _ in range(4 + lanes):
        cx = rnd.uniform(x0 + 20, x1 - 20)
        cy = rnd.uniform(0, H)
        p = [(cx, cy)]
        for _k in range(4):
            p.append((p[-1][0] + rnd.uniform(-14, 14), p[-1][1] + rnd.uniform(10, 22)))
        for dy in wrapped(H, cy, 90):
            d = "M" + " L".join("%s,%s" % (f(x), f(y + dy)) for x, y in p)
            patches.append(pathel(d, "none", stroke="#2c3038", stroke_width=2.5, stroke_linecap="round"))
    svg.add("".join(patches))

    # markings: solid edge lines, dashed lane lines
    edge_in = 12.0
    for ex in (x0 + edge_in, x1 - edge_in - 12):
        svg.add(el("rect", x=ex, y=0, width=12, height=H, fill=LINE))
    dashes = []
    for lane in range(1, lanes):
        lx = x0 + LANE_W * lane
        y = 0.0
        while y < H:
            dashes.append(pathel(rrect(lx - 5.5, y + (DASH_PERIOD - DASH_LEN) / 2, 11, DASH_LEN, 3), LINE))
            y += DASH_PERIOD
    svg.add("".join(dashes))
    # subtle shadow of the curb on the asphalt
    svg.add(el("rect", x=x0, y=0, width=10, height=H, fill=svg.linear([(0, "#000", 0.35), (1, "#000", 0)], 0, 0, 1, 0)))
    svg.add(el("rect", x=x1 - 10, y=0, width=10, height=H, fill=svg.linear([(0, "#000", 0), (1, "#000", 0.35)], 0, 0, 1, 0)))
    return svg


def build(reg):
    for name in LOOKS:
        for lanes in (2, 3, 4):
            sprite = "road_%d" % lanes if name == "meadow" else "road_%d_%s" % (lanes, name)
            reg.save(sprite, road(lanes, name), "road", 40)
