"""Title logo and the menu scene's backdrop: sky, clouds and two city skylines (parallax layers that
tile horizontally), the top bar and the garage turntable."""

import math

from .common import Svg, circle_path, el, f, mix, pathel, poly, rrect, seeded

# ---------------------------------------------------------------- logo

LETTERS = {
    "V": (170, poly([(0, 0), (54, 0), (85, 118), (116, 0), (170, 0), (112, 200), (58, 200)])),
    "O": (170, rrect(0, 0, 170, 200, 66) + " " + rrect(52, 52, 66, 96, 18)),
    "R": (168, "M0,0 H108 C148,0 166,28 166,62 C166,92 152,108 130,116 L170,200 H110 L80,126 H52 V200 H0 Z "
               "M52,46 H102 C112,46 116,54 116,64 C116,76 110,84 100,84 H52 Z"),
    "N": (170, poly([(0, 0), (50, 0), (120, 112), (120, 0), (170, 0), (170, 200), (120, 200), (50, 88), (50, 200),
                     (0, 200)])),
    "I": (52, rrect(0, 0, 52, 200, 4)),
    "X": (178, poly([(0, 0), (58, 0), (89, 62), (120, 0), (178, 0), (119, 98), (180, 200), (121, 200), (89, 136),
                     (57, 200), (-2, 200), (59, 98)])),
}


def word_path(word, gap=16):
    parts, x = [], 0.0
    for ch in word:
        w, d = LETTERS[ch]
        parts.append('<path d="%s" transform="translate(%s,0)"/>' % (d, f(x)))
        x += w + gap
    return "".join(parts), x - gap


def logo():
    svg = Svg(1040, 400)
    letters, width = word_path("VORNIX")
    s = 0.92
    ox = (1040 - width * s) / 2 + 18
    oy = 70
    place = "translate(%s,%s) scale(%s) skewX(-11)" % (f(ox), f(oy), f(s))

    def layer(style, dy=0, extra=""):
        return '<g transform="translate(0,%s) %s" %s %s>%s</g>' % (f(dy), place, style, extra, letters)

    # speed streaks behind the word
    for k, (y, w, c) in enumerate([(120, 260, "#ff9d22"), (170, 200, "#3a96f0"), (220, 150, "#ff5a3c")]):
        svg.add(pathel(rrect(60 + k * 20, y, w, 16, 8), c, opacity=0.9, transform="skewX(-11)"))
    # swoosh underline
    swoosh = "M120,318 C360,286 700,282 960,300 L940,336 C690,322 380,326 100,352 Z"
    svg.add(pathel(swoosh, "#10162a", transform="translate(0,10)", opacity=0.5, filter=svg.blur(5)))
    svg.add(pathel(swoosh, "#1b2136", stroke="#1b2136", stroke_width=14, stroke_linejoin="round"))
    svg.add(pathel(swoosh, svg.linear([(0, "#3a96f0"), (1, "#8f5ef0")], 0, 0, 1, 0)))
    clip = svg.clip(swoosh)
    cells = []
    for k in range(16):
        for r in range(3):
            if (k + r) % 2 == 0:
                cells.append(el("rect", x=800 + k * 12, y=290 + r * 12, width=12, height=12, fill="#fff"))
    svg.group(cells, clip_path=clip, opacity=0.9)

    svg.add(layer('fill="#0c1020" opacity="0.55"', 22, 'filter="%s"' % svg.blur(8)))
    svg.add(layer('fill="#1b2136" stroke="#1b2136" stroke-width="34" stroke-linejoin="round"', 12))
    svg.add(layer('fill="#1b2136" stroke="#1b2136" stroke-width="34" stroke-linejoin="round"'))
    svg.add(layer('fill="#ffffff" stroke="#ffffff" stroke-width="12" stroke-linejoin="round"'))
    svg.add(layer('fill="#c2410c"', 12))
    face_grad = svg.linear([(0, "#fff6b0"), (0.42, "#ffd12e"), (0.6, "#ffa51f"), (1, "#ff6a13")], 0, 0, 0, 200,
                           user=True)
    svg.add(layer('fill="%s"' % face_grad))
    # glossy upper half
    gloss = svg.linear([(0, "#ffffff", 0.75), (0.45, "#ffffff", 0.15), (0.46, "#ffffff", 0)], 0, 0, 0, 200, user=True)
    svg.add(layer('fill="%s"' % gloss))
    # sparkle
    for x, y, r in ((905, 78, 20), (140, 300, 12)):
        svg.add(pathel("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(x), f(y - r), f(x), f(y), f(x + r), f(y), f(x), f(y), f(x), f(y + r), f(x), f(y), f(x - r), f(y),
            f(x), f(y), f(x), f(y - r)), "#fff"))
    return svg


# ---------------------------------------------------------------- backdrop

def sky():
    svg = Svg(1080, 1920)
    svg.add(el("rect", width=1080, height=1920, fill=svg.linear(
        [(0, "#121a4a"), (0.35, "#2b2a78"), (0.6, "#6a3f9c"), (0.78, "#d9628a"), (0.9, "#ff9a6a"), (1, "#ffc98a")])))
    rnd = seeded(5)
    stars = []
    for _ in range(90):
        x, y = rnd.uniform(0, 1080), rnd.uniform(0, 900)
        stars.append(el("circle", cx=x, cy=y, r=rnd.uniform(4, 8), fill="#fff", opacity=rnd.uniform(0.3, 0.9) * (1 - y / 1000)))
    svg.add("".join(stars))
    svg.add(el("circle", cx=700, cy=1430, r=420, fill=svg.radial([(0, "#ffd9a0", 0.8), (0.4, "#ffb37a", 0.35),
                                                                  (1, "#ff8a6a", 0)])))
    svg.add(el("circle", cx=700, cy=1430, r=150, fill=svg.linear([(0, "#fff3c4"), (1, "#ffb46b")])))
    for k in range(5):
        svg.add(el("rect", x=500, y=1440 + k * 26, width=400, height=8 + k * 2, fill="#ff9a7a", opacity=0.9))
    return svg


def wrap_x(width, x, w):
    out = [0.0]
    if x < 0:
        out.append(width)
    if x + w > width:
        out.append(-width)
    return out


def clouds():
    svg = Svg(1080, 600)
    rnd = seeded(8)
    items = []
    for _ in range(6):
        x, y = rnd.uniform(0, 1080), rnd.uniform(140, 470)
        w = rnd.uniform(240, 400)
        puffs = [(x + w * t, y - rnd.uniform(20, 60) * math.sin(math.pi * t), rnd.uniform(42, 70))
                 for t in (0.12, 0.32, 0.52, 0.72, 0.9)]
        for dx in wrap_x(1080, x - 80, w + 160):
            d = " ".join(circle_path(px + dx, py, pr) for px, py, pr in puffs) + " " + rrect(x + dx, y - 20, w, 62, 31)
            lit = d
            items.append(pathel(d, "#9a6fb0", transform="translate(0,12)"))
            items.append(pathel(d, "#d99bc4"))
            items.append('<g clip-path="%s">%s</g>' % (svg.clip(d), pathel(lit, "#f2c1d7", transform="translate(-6,-14)")))
    svg.add('<g opacity="0.9">%s</g>' % "".join(items))
    return svg


def skyline(seed, height, colour, window_colour, lit, min_h, max_h, detail):
    svg = Svg(1080, height)
    rnd = seeded(seed)
    x = -20.0
    items = []
    while x < 1080:
        w = rnd.uniform(90, 170)
        h = rnd.uniform(min_h, max_h)
        top = height - h
        body_col = mix(colour, "#000000", rnd.uniform(0, 0.18))
        for dx in wrap_x(1080, x, w):
            bx = x + dx
            shape = [el("rect", x=bx, y=top, width=w, height=h + 2, fill=body_col)]
            kind = rnd.random()
            if kind < 0.3:
                shape.append(poly([(bx + w * 0.15, top), (bx + w * 0.5, top - w * 0.35), (bx + w * 0.85, top)]))
                shape[-1] = pathel(shape[-1], body_col)
            elif kind < 0.55:
                shape.append(el("rect", x=bx + w * 0.25, y=top - 40, width=w * 0.5, height=41, fill=body_col))
                shape.append(el("rect", x=bx + w * 0.48, y=top - 110, width=6, height=72, fill=body_col))
                shape.append(el("circle", cx=bx + w * 0.48 + 3, cy=top - 112, r=6, fill="#ff4d5a"))
            elif kind < 0.7 and detail:
                shape.append(el("rect", x=bx + w * 0.6, y=top - 46, width=34, height=34, rx=4, fill=body_col))
                shape.append(el("rect", x=bx + w * 0.6 + 6, y=top - 12, width=4, height=12, fill=body_col))
            # lit edge toward the sunset
            shape.append(el("rect", x=bx + w - 8, y=top, width=8, height=h, fill="#ffb48a", opacity=0.25))
            items += shape
            # windows
            cols = max(2, int(w / 30))
            gap = w / cols
            for r in range(int(h / 40)):
                for c in range(cols):
                    if rnd.random() < lit:
                        items.append(el("rect", x=bx + c * gap + gap * 0.25, y=top + 24 + r * 40, width=gap * 0.5,
                                        height=18, fill=window_colour, opacity=rnd.uniform(0.55, 1)))
        x += w + rnd.uniform(-10, 12)
    svg.add("".join(items))
    return svg


def garage_pad():
    svg = Svg(720, 720)
    c = 360
    for r, a in ((350, 0.08), (330, 0.1), (310, 0.14)):
        svg.add(el("circle", cx=c, cy=c, r=r, fill="#6cc0ff", opacity=a))
    svg.add(el("circle", cx=c, cy=c + 12, r=292, fill="#0b1020", opacity=0.45))
    svg.add(el("circle", cx=c, cy=c, r=290, fill="#3b4566"))
    svg.add(el("circle", cx=c, cy=c, r=262, fill="#2b3352"))
    svg.add(el("circle", cx=c, cy=c, r=200, fill="#2f3858"))
    for k in range(24):
        a = 2 * math.pi * k / 24
        x1, y1 = c + 268 * math.cos(a), c + 268 * math.sin(a)
        x2, y2 = c + 284 * math.cos(a), c + 284 * math.sin(a)
        svg.add(el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke="#8fb8ff", stroke_width=6, stroke_linecap="round",
                   opacity=0.55))
    svg.add(el("circle", cx=c, cy=c, r=262, fill="none", stroke="#6cc0ff", stroke_width=5, opacity=0.8))
    svg.add(el("circle", cx=c, cy=c, r=290, fill="none", stroke="#0b0f1d", stroke_width=4))
    return svg


def topbar():
    svg = Svg(256, 176)
    svg.add(el("rect", x=0, y=150, width=256, height=20, fill="#000", opacity=0.35, filter=svg.blur(6)))
    svg.add(el("rect", x=0, y=0, width=256, height=156, fill=svg.linear([(0, "#2a3560"), (1, "#1b2140")])))
    svg.add(el("rect", x=0, y=150, width=256, height=6, fill="#6f86cf", opacity=0.7))
    svg.add(el("rect", x=0, y=0, width=256, height=50, fill="#fff", opacity=0.05))
    return svg


def build(reg):
    reg.save("ui_logo", logo(), "ui", 0.5)
    reg.save("menu_sky", sky(), "menu", 0.125)
    reg.save("menu_clouds", clouds(), "menu", 0.3)
    reg.save("menu_city_far", skyline(21, 900, "#5a4c9c", "#ffd9a0", 0.18, 380, 820, False), "menu", 0.4)
    reg.save("menu_city_near", skyline(34, 760, "#241f4a", "#ffcf6e", 0.42, 200, 640, True), "menu", 0.4)
    reg.save("ui_garage_pad", garage_pad(), "ui", 0.25)
    reg.save("ui_topbar", topbar(), "ui", 0.5, border=(64, 0, 64, 0))
