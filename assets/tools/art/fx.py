"""Obstacles, pickups, explosion frames, the shield bubble and the night and time-shift overlays."""

import math

from .common import (Svg, WORLD, catmull, circle_path, el, f, pathel, poly, rrect, seeded, shade, star_points)

PICKUP_PPU = 64
OBSTACLE_PPU = 64


def drop_shadow(svg, d, dx=7, dy=10, blur=5, opacity=0.45):
    return pathel(d, "#000", opacity=opacity, transform="translate(%s,%s)" % (f(dx), f(dy)), filter=svg.blur(blur))


# ---------------------------------------------------------------- obstacles

def blob(cx, cy, rx, ry, rnd, n=11, wobble=0.16):
    pts_ = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wobble, wobble)
        pts_.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return catmull(pts_)


def puddle():
    svg = Svg(2.25, 1.875, WORLD)
    rnd = seeded(3)
    cx, cy = svg.W / 2, svg.H / 2
    wet = blob(cx, cy, 104, 84, rnd, 12, 0.12)
    water = blob(cx + 2, cy, 92, 72, seeded(4), 12, 0.15)
    svg.path(wet, "#1c2028", opacity=0.3)
    svg.path(water, svg.radial([(0, "#9fc7e8"), (0.55, "#5f8fbf"), (1, "#3a5f8c")], 0.4, 0.35, 0.75))
    # sky reflections and ripples
    clip = svg.clip(water)
    items = [pathel(catmull([(cx - 70, cy - 30), (cx - 20, cy - 52), (cx + 30, cy - 46), (cx - 10, cy - 34),
                             (cx - 50, cy - 18)]), "#fff", opacity=0.55),
             pathel(catmull([(cx + 20, cy + 20), (cx + 60, cy + 6), (cx + 74, cy + 16), (cx + 40, cy + 34)]),
                    "#fff", opacity=0.3)]
    for r in (18, 32, 46):
        items.append(el("ellipse", cx=cx + 30, cy=cy - 6, rx=r, ry=r * 0.62, fill="none", stroke="#fff",
                        stroke_width=2.2, opacity=0.35 * (1 - r / 60)))
    items.append(pathel(water, "#fff", opacity=0.12, transform="translate(-6,-6)"))
    svg.group(items, clip_path=clip)
    svg.path(water, "none", stroke="#23364f", stroke_width=3, stroke_opacity=0.6)
    # small splashes around the edge
    for a, r in ((200, 7), (230, 5), (20, 6), (340, 4), (110, 5)):
        x, y = cx + 100 * math.cos(math.radians(a)), cy + 80 * math.sin(math.radians(a))
        svg.add(el("ellipse", cx=x, cy=y, rx=r, ry=r * 0.7, fill="#5f8fbf", stroke="#23364f", stroke_width=1.5,
                   opacity=0.8))
    return svg


def barrier():
    """Concrete road block with hazard stripes and two amber lamps, seen from above."""
    svg = Svg(2.5, 1.375, WORLD)
    cx, cy = svg.W / 2, svg.H / 2
    foot = rrect(cx - 110, cy - 50, 220, 100, 14)
    top = rrect(cx - 100, cy - 40, 200, 74, 10)
    svg.add(drop_shadow(svg, foot, 8, 12, 6, 0.5))
    svg.path(foot, svg.linear([(0, "#c3c7ce"), (1, "#8e949e")]), stroke="#3b3f47", stroke_width=2.5)
    svg.path(top, svg.linear([(0, "#f4f5f7"), (1, "#d3d6dc")]))
    clip = svg.clip(top)
    stripes = []
    for k in range(-6, 8):
        x = cx - 100 + k * 32
        stripes.append(pathel(poly([(x, cy - 40), (x + 16, cy - 40), (x - 20, cy + 34), (x - 36, cy + 34)]), "#e8352c"))
    svg.group(stripes, clip_path=clip)
    svg.path(top, "none", stroke="#6a707a", stroke_width=2)
    svg.add(el("rect", x=cx - 100, y=cy - 40, width=200, height=8, rx=4, fill="#fff", opacity=0.45))
    for s in (-1, 1):
        lx = cx + s * 76
        svg.add(el("circle", cx=lx, cy=cy - 46, r=24, fill=svg.radial([(0, "#ffd24a", 0.7), (1, "#ffb300", 0)])))
        svg.add(el("rect", x=lx - 12, y=cy - 54, width=24, height=16, rx=5, fill="#3b3f47"))
        svg.add(el("rect", x=lx - 9, y=cy - 51, width=18, height=10, rx=3, fill="#ffc21a"))
        svg.add(el("rect", x=lx - 6, y=cy - 50, width=8, height=3, rx=1.5, fill="#fff", opacity=0.9))
    return svg


def cones():
    """A row of three traffic cones: the alternative rigid obstacle."""
    svg = Svg(2.5, 1.375, WORLD)
    cx, cy = svg.W / 2, svg.H / 2
    for x in (cx - 72, cx, cx + 72):
        base = rrect(x - 30, cy - 30, 60, 60, 16)
        svg.add(drop_shadow(svg, base, 10, 14, 6, 0.5))
        svg.path(base, svg.linear([(0, "#4a4f59"), (1, "#23262d")]), stroke="#17191e", stroke_width=2)
        svg.add(el("circle", cx=x, cy=cy, r=25, fill=svg.radial([(0, "#ffb35c"), (1, "#f0641e")], 0.38, 0.38, 0.7)))
        svg.add(el("circle", cx=x, cy=cy, r=17, fill="none", stroke="#fff", stroke_width=6))
        svg.add(el("circle", cx=x, cy=cy, r=8, fill="#ff8a2b"))
        svg.add(el("circle", cx=x - 3, cy=cy - 3, r=4, fill="#fff", opacity=0.8))
    return svg


# ---------------------------------------------------------------- pickups

PICKUPS = {
    "bomb": ("#ff5a3c", "#b81f1f"),
    "nitro": ("#3fb6ff", "#1557c9"),
    "teleport": ("#c27bff", "#6a2bd1"),
    "timeshift": ("#39e0c0", "#0e8d86"),
    "money": ("#ffd84a", "#d48a0c"),
}


def badge(svg, light, dark):
    cx, cy = svg.W / 2, svg.H / 2
    # glow in flat rings: reads as light on the road and keeps the image small
    for r, a in ((77, 0.14), (70, 0.18), (63, 0.24)):
        svg.add(el("circle", cx=cx, cy=cy, r=r, fill=light, opacity=a))
    svg.add(el("circle", cx=cx + 4, cy=cy + 7, r=52, fill="#000", opacity=0.3))
    svg.add(el("circle", cx=cx, cy=cy, r=52, fill="#fff"))
    svg.add(el("circle", cx=cx, cy=cy, r=46, fill=svg.linear([(0, shade(light, 0.3)), (0.55, light), (1, dark)])))
    svg.add(el("circle", cx=cx, cy=cy, r=52, fill="none", stroke=shade(dark, -0.3), stroke_width=2.5))
    # glossy cap
    svg.add(pathel("M%s,%s a40,40 0 0 1 80,0 a44,30 0 0 0 -80,0 Z" % (f(cx - 40), f(cy - 8)), "#fff",
                   opacity=0.28))
    return cx, cy


ICON_EDGE = dict(stroke="#1d2130", stroke_width=3, stroke_linejoin="round")


def icon_bomb(svg, cx, cy):
    out = [el("circle", cx=cx - 3, cy=cy + 5, r=24, fill=svg.radial([(0, "#5c6270"), (1, "#15181f")], 0.35, 0.3, 0.7),
              **ICON_EDGE),
           pathel(rrect(cx + 3, cy - 24, 16, 12, 3), "#3a3f4a", transform="rotate(40 %s %s)" % (f(cx + 11), f(cy - 18)),
                  **ICON_EDGE),
           pathel(catmull([(cx + 16, cy - 24), (cx + 22, cy - 32), (cx + 28, cy - 30)], False), "none",
                  stroke="#c9a46a", stroke_width=4, stroke_linecap="round"),
           pathel(poly(star_points(cx + 30, cy - 32, 12, 5, 8)), "#ffe45c", stroke="#ff7a1a", stroke_width=2),
           el("circle", cx=cx - 12, cy=cy - 5, r=7, fill="#fff", opacity=0.55)]
    return out


def icon_nitro(svg, cx, cy):
    body = rrect(cx - 14, cy - 18, 28, 46, 12)
    out = [pathel(poly([(cx - 14, cy + 20), (cx - 24, cy + 36), (cx - 4, cy + 30), (cx, cy + 42), (cx + 4, cy + 30),
                        (cx + 24, cy + 36), (cx + 14, cy + 20)]), "#ffb020", stroke="#e25a12", stroke_width=2.5,
                  stroke_linejoin="round"),
           pathel(rrect(cx - 6, cy - 32, 12, 16, 3), "#c8d0da", **ICON_EDGE),
           pathel(rrect(cx - 10, cy - 36, 20, 7, 3), "#e8352c", **ICON_EDGE),
           pathel(body, svg.linear([(0, "#eef3f8"), (0.5, "#ffffff"), (1, "#b7c4d3")], 0, 0, 1, 0), **ICON_EDGE),
           el("rect", x=cx - 14, y=cy - 4, width=28, height=16, fill="#1557c9"),
           pathel(poly([(cx - 7, cy + 9), (cx - 7, cy - 1), (cx - 3, cy - 1), (cx + 3, cy + 5), (cx + 3, cy - 1),
                        (cx + 7, cy - 1), (cx + 7, cy + 9), (cx + 3, cy + 9), (cx - 3, cy + 3), (cx - 3, cy + 9)]),
                  "#fff"),
           pathel(body, "none", **ICON_EDGE),
           el("rect", x=cx - 9, y=cy - 14, width=5, height=36, rx=2.5, fill="#fff", opacity=0.7)]
    return out


def icon_teleport(svg, cx, cy):
    out = [el("circle", cx=cx, cy=cy, r=30, fill=svg.radial([(0, "#ffffff"), (0.35, "#e9c9ff"), (1, "#7b2fe0")]),
              **ICON_EDGE)]
    for k in range(3):
        a0 = k * 120
        pts_ = []
        for i in range(9):
            t = i / 8
            a = math.radians(a0 + t * 200)
            r = 6 + t * 22
            pts_.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        out.append(pathel(catmull(pts_, False), "none", stroke="#fff", stroke_width=5, stroke_linecap="round",
                          opacity=0.9))
    out.append(el("circle", cx=cx, cy=cy, r=6, fill="#fff"))
    return out


def icon_timeshift(svg, cx, cy):
    out = [el("circle", cx=cx, cy=cy + 2, r=28, fill="#fff", **ICON_EDGE),
           el("circle", cx=cx, cy=cy + 2, r=22, fill="none", stroke="#bfeee6", stroke_width=3)]
    for k in range(12):
        x1, y1 = cx + 19 * math.cos(k * math.pi / 6), cy + 2 + 19 * math.sin(k * math.pi / 6)
        x2, y2 = cx + 23 * math.cos(k * math.pi / 6), cy + 2 + 23 * math.sin(k * math.pi / 6)
        out.append(el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke="#1d2130", stroke_width=2.5 if k % 3 == 0 else 1.5))
    out += [el("line", x1=cx, y1=cy + 2, x2=cx, y2=cy - 14, stroke="#1d2130", stroke_width=4, stroke_linecap="round"),
            el("line", x1=cx, y1=cy + 2, x2=cx - 11, y2=cy + 9, stroke="#1d2130", stroke_width=4,
               stroke_linecap="round"),
            el("circle", cx=cx, cy=cy + 2, r=3.5, fill="#e8352c"),
            # the rewind arrow around the dial
            pathel("M%s,%s A36,36 0 0 0 %s,%s" % (f(cx + 30), f(cy - 20), f(cx - 20), f(cy - 30)), "none",
                   stroke="#fff", stroke_width=5, stroke_linecap="round"),
            pathel(poly([(cx - 30, cy - 34), (cx - 14, cy - 40), (cx - 18, cy - 22)]), "#fff")]
    return out


def dollar(cx, cy, s=1.0, width=6, colour="#fff"):
    d = catmull([(cx + 11 * s, cy - 12 * s), (cx, cy - 16 * s), (cx - 11 * s, cy - 9 * s), (cx - 6 * s, cy - 2 * s),
                 (cx + 7 * s, cy + 2 * s), (cx + 11 * s, cy + 9 * s), (cx, cy + 16 * s), (cx - 12 * s, cy + 12 * s)],
                False)
    return [pathel(d, "none", stroke=colour, stroke_width=width * s, stroke_linecap="round", stroke_linejoin="round"),
            el("line", x1=cx, y1=cy - 23 * s, x2=cx, y2=cy + 23 * s, stroke=colour, stroke_width=width * 0.8 * s,
               stroke_linecap="round")]


def icon_money(svg, cx, cy):
    out = [el("circle", cx=cx + 3, cy=cy + 4, r=29, fill="#b86e06"),
           el("circle", cx=cx, cy=cy, r=29, fill=svg.radial([(0, "#fff3b0"), (0.6, "#ffd23f"), (1, "#e09a10")],
                                                             0.38, 0.35, 0.7), stroke="#8a5200", stroke_width=3),
           el("circle", cx=cx, cy=cy, r=22, fill="none", stroke="#c9800c", stroke_width=2.5)]
    out += dollar(cx + 1.5, cy + 1.5, 0.95, 6.5, "#a86405")
    out += dollar(cx, cy, 0.95, 6.5, "#fff")
    return out


ICONS = {"bomb": icon_bomb, "nitro": icon_nitro, "teleport": icon_teleport, "timeshift": icon_timeshift,
         "money": icon_money}


def pickup(kind):
    svg = Svg(1.625, 1.625, WORLD)
    light, dark = PICKUPS[kind]
    cx, cy = badge(svg, light, dark)
    for item in ICONS[kind](svg, cx, cy):
        svg.add(item)
    return svg


# ---------------------------------------------------------------- explosion, shield, overlays

def explosion(frame, frames=8):
    svg = Svg(3.25, 3.25, WORLD)
    cx, cy = svg.W / 2, svg.H / 2
    t = frame / (frames - 1)
    rnd = seeded(11)
    blobs = [(rnd.uniform(0, 6.283), rnd.uniform(0.1, 1.0), rnd.uniform(0.5, 1.0)) for _ in range(16)]
    grow = 1 - (1 - min(1.0, t * 1.6)) ** 2        # fast start, then settles
    size = 40 + 95 * grow
    # smoke: appears after the flash, darkens and fades at the end
    smoke_a = 0 if t < 0.15 else min(1.0, (t - 0.15) * 3) * (1 - max(0.0, t - 0.6) / 0.4)
    fire_a = 1.0 if t < 0.45 else max(0.0, 1 - (t - 0.45) / 0.4)
    items, lit = [], []
    if smoke_a > 0:
        for a, d, r in blobs:
            x = cx + math.cos(a) * d * size * 0.6
            y = cy + math.sin(a) * d * size * 0.6 - t * 24
            rr = r * size * 0.42 * (0.8 + t * 0.4)
            grey = "#2e3037" if d > 0.5 else "#3c3f47"
            items.append(el("circle", cx=x, cy=y, r=rr, fill=grey))
            lit.append(el("circle", cx=x - rr * 0.25, cy=y - rr * 0.3, r=rr * 0.6, fill="#6a6d76"))
        svg.add('<g filter="%s" opacity="%s">%s<g opacity="0.55">%s</g></g>' % (
            svg.blur(2 + 3 * t), f(0.92 * smoke_a), "".join(items), "".join(lit)))
    if fire_a > 0:
        fire = []
        for a, d, r in blobs[:12]:
            x = cx + math.cos(a) * d * size * 0.55
            y = cy + math.sin(a) * d * size * 0.55
            rr = r * size * 0.5 * (1.1 - t * 0.6)
            fire.append(el("circle", cx=x, cy=y, r=rr, fill=svg.radial(
                [(0, "#fff6c8"), (0.35, "#ffd23a"), (0.7, "#ff7a1a"), (1, "#d8321c", 0.0)]), opacity=fire_a))
        svg.add("".join(fire))
        core = size * (0.65 - 0.4 * t)
        svg.add(el("circle", cx=cx, cy=cy, r=core, fill=svg.radial(
            [(0, "#ffffff", fire_a), (0.4, "#fff1a8", fire_a), (1, "#ffb43a", 0)])))
    if t <= 0.45:
        # shock ring and flying sparks
        ring = 30 + 150 * (t / 0.45)
        svg.add(el("circle", cx=cx, cy=cy, r=ring, fill="none", stroke="#fff3c4", stroke_width=10 * (1 - t / 0.45) + 1,
                   opacity=0.7 * (1 - t / 0.45)))
    if 0.1 < t < 0.8:
        for i in range(10):
            a = 2 * math.pi * i / 10 + 0.3
            d = 40 + 120 * t
            x, y = cx + d * math.cos(a), cy + d * math.sin(a)
            svg.add(el("line", x1=x, y1=y, x2=x - 14 * math.cos(a), y2=y - 14 * math.sin(a), stroke="#ffd23a",
                       stroke_width=5, stroke_linecap="round", opacity=1 - t))
    return svg


def shield():
    svg = Svg(2.625, 4.0, WORLD)
    cx, cy = svg.W / 2, svg.H / 2
    rx, ry = 118, 186
    shape = "M%s,%s a%s,%s 0 1 0 %s,0 a%s,%s 0 1 0 %s,0 Z" % (f(cx - rx), f(cy), f(rx), f(ry), f(2 * rx), f(rx), f(ry),
                                                            f(-2 * rx))
    svg.path(shape, "#7fe8ff", opacity=0.1)
    for k, a in ((0.9, 0.12), (0.95, 0.18)):
        svg.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="none", stroke="#5fd6ff",
                   stroke_width=(1 - k) * rx * 2, opacity=a))
    # hexagonal energy mesh
    clip = svg.clip(shape)
    hexes = []
    r = 22
    for row in range(-10, 11):
        for col in range(-4, 5):
            x = cx + col * r * 1.732 + (r * 0.866 if row % 2 else 0)
            y = cy + row * r * 1.5
            hp = [(x + r * math.cos(math.radians(60 * k + 30)), y + r * math.sin(math.radians(60 * k + 30)))
                  for k in range(6)]
            hexes.append(poly(hp))
    svg.group([pathel(" ".join(hexes), "none", stroke="#dff8ff", stroke_width=1.6, opacity=0.28)], clip_path=clip)
    svg.path(shape, "none", stroke="#e9fbff", stroke_width=5, stroke_opacity=0.85)
    svg.path(shape, "none", stroke="#44c8ff", stroke_width=12, stroke_opacity=0.25)
    # glints
    svg.add(pathel("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(cx - rx + 20), f(cy - 60), f(rx - 20), f(ry - 20), f(cx - 20),
                                                 f(cy - ry + 22)), "none", stroke="#fff", stroke_width=8,
                   stroke_linecap="round", opacity=0.7))
    svg.add(el("circle", cx=cx + 60, cy=cy + ry - 46, r=7, fill="#fff", opacity=0.7))
    return svg


# Large enough to cover the whole view around the car in any lane, spinning, shaken or driving
# off at the level's end (the car is 34 units above the bottom edge).
NIGHT_W, NIGHT_H, NIGHT_CAR_Y = 36.0, 60.0, 26.0


def night():
    """Darkness around the player car with one headlight cone ahead; the pivot sits on the car."""
    svg = Svg(NIGHT_W, NIGHT_H, WORLD)
    cx, cy = svg.W / 2, NIGHT_CAR_Y * WORLD
    front = cy - 165
    far = front - 1150
    cone = poly([(cx - 55, front), (cx + 55, front), (cx + 250, far), (cx - 250, far)])
    # The light fades with distance: full at the bumper, a third of the dark at the far end.
    fade = svg.linear([(0, "#000"), (0.55, "#1a1a1a"), (1, "#707070")], 0, front, 0, far, user=True)
    glow = circle_path(cx, cy - 20, 240)
    mask_id = svg.uid("m")
    soft = svg.blur(38)
    softer = svg.blur(80)
    svg.defs('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">'
             '<rect width="%s" height="%s" fill="#fff"/>'
             '<g filter="%s"><path d="%s" fill="%s"/></g>'
             '<g filter="%s"><path d="%s" fill="#000" opacity="0.7"/></g></mask>' % (
                 mask_id, f(svg.W), f(svg.H), f(svg.W), f(svg.H), soft, cone, fade, softer, glow))
    # Deep blue, not black: dark cars still show as shapes against the road.
    svg.add(el("rect", width=svg.W, height=svg.H, fill="#02050d", opacity=0.88, mask="url(#%s)" % mask_id))
    # A faint warm tint near the lamps only; more would turn the light into a grey wash.
    warm = svg.linear([(0, "#ffe6a6", 0.14), (0.6, "#ffe6a6", 0.03), (1, "#ffe6a6", 0)], 0, front, 0, far,
                      user=True)
    svg.add('<g filter="%s">%s</g>' % (soft, pathel(cone, warm)))
    # The lamps themselves.
    for sx in (-1, 1):
        svg.add('<g filter="%s">%s</g>' % (svg.blur(9), pathel(circle_path(cx + sx * 46, front + 12, 16),
                                                                "#fff7dc", opacity=0.85)))
    return svg


LAMPS_W, LAMPS_H = 2.6, 4.0


def night_lamps():
    """A car's headlights at night, drawn over the darkness: two lamps at the bottom edge (the
    bumper, the pivot) and their short beams reaching up."""
    svg = Svg(LAMPS_W, LAMPS_H, WORLD)
    cx, base = svg.W / 2, svg.H - 12
    beams = []
    for sx in (-1, 1):
        x = cx + sx * 52
        beams.append(poly([(x - 16, base), (x + 16, base), (x + sx * 40 + 62, 20), (x + sx * 40 - 62, 20)]))
    light = svg.linear([(0, "#fff1c8", 0.34), (0.5, "#fff1c8", 0.12), (1, "#fff1c8", 0)], 0, base, 0, 20, user=True)
    svg.add('<g filter="%s">%s</g>' % (svg.blur(12), pathel(" ".join(beams), light)))
    for sx in (-1, 1):
        x = cx + sx * 52
        svg.add('<g filter="%s">%s</g>' % (svg.blur(8), pathel(circle_path(x, base - 4, 17), "#fff4d6",
                                                                opacity=0.9)))
        svg.add(pathel(circle_path(x, base - 4, 7), "#ffffff"))
    return svg


STREAK_W, STREAK_H = 2.4, 3.0


def lane_streak():
    """Motion lines of a lane change, one lane long: faint where the car was (left), strong where
    it went (right). Drawn mirrored for a move to the left."""
    svg = Svg(STREAK_W, STREAK_H, WORLD)
    fade = svg.linear([(0, "#ffffff", 0), (0.6, "#ffffff", 0.55), (1, "#ffffff", 0.9)], 0, 0, 1, 0)
    rows = [(40, 10), (85, 14), (135, 18), (185, 16), (232, 12), (270, 9)]
    for i, (y, h) in enumerate(rows):
        x0 = 20 + (i * 37) % 70
        svg.add(pathel(rrect(x0, y - h / 2, svg.W - 25 - x0, h, h / 2), fade))
    return svg


GLOW_W, GLOW_H = 3.2, 4.8


def player_glow():
    """A soft light under the player's car, so it stands out from traffic of any colour."""
    svg = Svg(GLOW_W, GLOW_H, WORLD)
    cx, cy = svg.W / 2, svg.H / 2
    fill = svg.radial([(0, "#5ee7ff", 0.75), (0.55, "#2fc4ff", 0.4), (1, "#1a8cff", 0)])
    svg.add(el("ellipse", cx=cx, cy=cy, rx=svg.W / 2, ry=svg.H / 2, fill=fill))
    return svg


MARKS_W, MARKS_H = 3.6, 1.8


def tyre_marks():
    """The rear tyres' marks of a lane change to the right: two S-curves from the old lane (bottom
    left) to the new one (top right), darker where the tyres bit hardest. Mirrored for the left."""
    svg = Svg(MARKS_W, MARKS_H, WORLD)
    ink = svg.linear([(0, "#101010", 0.15), (0.5, "#101010", 0.55), (1, "#101010", 0.2)], 0, 0, 1, 0)
    for x0 in (20, 130):
        d = "M%s,%s C%s,%s %s,%s %s,%s" % (f(x0), f(svg.H - 15), f(x0 + 120), f(svg.H - 15),
                                             f(x0 + 110), f(15), f(x0 + 230), f(15))
        svg.add(pathel(d, "none", stroke=ink, stroke_width=11, stroke_linecap="round"))
    return svg


def timeshift_overlay():
    svg = Svg(1080, 1920, 1)
    cx, cy = 540, 960
    svg.add(el("rect", width=1080, height=1920, fill=svg.radial(
        [(0, "#6a3cff", 0), (0.55, "#6a3cff", 0.04), (0.8, "#5a2fe0", 0.28), (1, "#2a1080", 0.56)],
        0.5, 0.5, 0.62, transform="translate(0.5 0.5) scale(1.6 1) translate(-0.5 -0.5)")))
    svg.add(el("rect", width=1080, height=1920, fill="#3a7bff", opacity=0.04))
    return svg


def nitro_flame(frame):
    """Twin exhaust flames behind the player car under nitro; the frames flicker in length."""
    svg = Svg(1.25, 2.0, WORLD)
    length = (150, 185, 135, 170)[frame]
    for x in (36, 89):
        for width, colour, opacity, blur in ((56, "#3a7dff", 0.9, 6), (34, "#6fd0ff", 0.95, 3),
                                            (16, "#ffffff", 1.0, 1.5)):
            tip = length * (0.55 + 0.45 * width / 56)
            d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
                f(x - width / 2), f(4), f(x - width / 2), f(tip * 0.45), f(x - 2), f(tip * 0.8), f(x), f(tip),
                f(x + 2), f(tip * 0.8), f(x + width / 2), f(tip * 0.45), f(x + width / 2), f(4))
            svg.add(pathel(d, colour, opacity=opacity, filter=svg.blur(blur)))
    return svg


def build(reg):
    reg.save("obstacle_puddle", puddle(), "obstacles", OBSTACLE_PPU)
    reg.save("obstacle_barrier", barrier(), "obstacles", OBSTACLE_PPU)
    reg.save("obstacle_cones", cones(), "obstacles", OBSTACLE_PPU)
    for kind in PICKUPS:
        reg.save("pickup_%s" % kind, pickup(kind), "pickups", PICKUP_PPU)
    for i in range(8):
        reg.save("explosion_%d" % i, explosion(i), "fx", 32)
    reg.save("shield_bubble", shield(), "fx", 40)
    for i in range(4):
        reg.save("nitro_flame_%d" % i, nitro_flame(i), "fx", 64)
    reg.save("night_overlay", night(), "fx", 8, pivot=(0.5, 1 - NIGHT_CAR_Y / NIGHT_H))
    reg.save("night_lamps", night_lamps(), "fx", 20, pivot=(0.5, 0))
    reg.save("lane_streak", lane_streak(), "fx", 40)
    reg.save("player_glow", player_glow(), "fx", 20)
    reg.save("tyre_marks", tyre_marks(), "fx", 40)
    reg.save("timeshift_overlay", timeshift_overlay(), "fx", 0.1)
