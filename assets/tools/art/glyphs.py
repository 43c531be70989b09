"""Interface glyphs drawn in a 100 x 100 box, in one colour (white by default) so they can be tinted.
A few (coin, star, trophy) carry their own colours when `colour` is None."""

import math

from .common import arc_point, catmull, circle_path, el, f, pathel, poly, rrect, star_points
from .fx import dollar

W = "#ffffff"
THICK = 13


def line(x1, y1, x2, y2, c, w=THICK):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=c, stroke_width=w, stroke_linecap="round")


def stroke(d, c, w=THICK):
    return pathel(d, "none", stroke=c, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def g_pause(c):
    return [pathel(rrect(24, 18, 19, 64, 7), c), pathel(rrect(57, 18, 19, 64, 7), c)]


def tri(x0, y0, x1, y1, r=6):
    """Right-pointing triangle with softened corners."""
    return catmull([(x0, y0 + 4), (x0 + 4, y0), (x1, (y0 + y1) / 2 - 3), (x1, (y0 + y1) / 2 + 3), (x0 + 4, y1),
                    (x0, y1 - 4)], True, 0.35)


def g_play(c):
    return [pathel(tri(30, 18, 82, 82), c)]


def g_next(c):
    return [pathel(tri(18, 22, 62, 78), c), pathel(rrect(66, 22, 15, 56, 6), c)]


def arc(cx, cy, r, a0, a1):
    x0, y0 = arc_point(cx, cy, r, a0)
    x1, y1 = arc_point(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s,%s A%s,%s 0 %d 1 %s,%s" % (f(x0), f(y0), f(r), f(r), large, f(x1), f(y1))


def g_restart(c):
    cx, cy, r = 50, 52, 29
    a0, a1 = -50, 230
    ex, ey = arc_point(cx, cy, r, a1)
    rad = math.radians(a1)
    dx, dy = -math.sin(rad), math.cos(rad)          # travel direction of a clockwise arc
    nx, ny = math.cos(rad), math.sin(rad)
    head = [(ex + dx * 16, ey + dy * 16), (ex + nx * 15 - dx * 4, ey + ny * 15 - dy * 4),
            (ex - nx * 15 - dx * 4, ey - ny * 15 - dy * 4)]
    return [stroke(arc(cx, cy, r, a0, a1 - 8), c, 12),
            pathel(poly(head), c, stroke=c, stroke_width=5, stroke_linejoin="round")]


def g_home(c):
    roof = poly([(50, 14), (88, 48), (78, 48), (78, 86), (58, 86), (58, 62), (42, 62), (42, 86), (22, 86), (22, 48),
                 (12, 48)])
    return [pathel(roof, c, stroke=c, stroke_width=6, stroke_linejoin="round")]


def g_menu(c):
    return [pathel(rrect(18, 22 + k * 22, 64, 13, 6.5), c) for k in range(3)]


def chevron(c, right):
    if right:
        return [stroke("M38,18 L70,50 L38,82", c, 16)]
    return [stroke("M62,18 L30,50 L62,82", c, 16)]


def g_left(c):
    return chevron(c, False)


def g_right(c):
    return chevron(c, True)


def g_settings(c):
    teeth = []
    for k in range(8):
        a = k * 45
        teeth.append(pathel(rrect(43, 8, 14, 24, 4), c, transform="rotate(%s 50 50)" % a))
    body = circle_path(50, 50, 30) + " " + circle_path(50, 50, 12)
    return teeth + [pathel(body, c, fill_rule="evenodd")]


def note(c):
    return [el("ellipse", cx=30, cy=74, rx=13, ry=10, fill=c, transform="rotate(-20 30 74)"),
            el("ellipse", cx=70, cy=64, rx=13, ry=10, fill=c, transform="rotate(-20 70 64)"),
            el("rect", x=37, y=22, width=8, height=52, fill=c),
            el("rect", x=77, y=12, width=8, height=52, fill=c),
            pathel(poly([(37, 22), (85, 12), (85, 28), (37, 38)]), c)]


def slash(c):
    """Strike-through with a dark rim so it reads over the glyph below."""
    return ['<g opacity="0.4">%s</g>' % line(16, 16, 84, 84, "#000", 22), line(16, 16, 84, 84, c, 10)]


def g_music_on(c):
    return note(c)


def g_music_off(c):
    return ['<g opacity="0.6">%s</g>' % "".join(note(c))] + slash(c)


def speaker(c):
    return [pathel(poly([(12, 38), (30, 38), (52, 18), (52, 82), (30, 62), (12, 62)]), c, stroke=c, stroke_width=6,
                   stroke_linejoin="round")]


def g_sound_on(c):
    return speaker(c) + [stroke(arc(52, 50, 16, -50, 50), c, 8), stroke(arc(52, 50, 30, -50, 50), c, 8)]


def g_sound_off(c):
    return speaker(c) + [line(66, 36, 88, 64, c, 9), line(88, 36, 66, 64, c, 9)]


def g_close(c):
    return [line(24, 24, 76, 76, c, 15), line(76, 24, 24, 76, c, 15)]


def g_check(c):
    return [stroke("M18,52 L40,74 L82,28", c, 15)]


def g_plus(c):
    return [line(50, 18, 50, 82, c, 15), line(18, 50, 82, 50, c, 15)]


def g_minus(c):
    return [line(18, 50, 82, 50, c, 15)]


def g_lock(c):
    body = rrect(20, 44, 60, 46, 10)
    hole = circle_path(50, 62, 7) + " " + rrect(46, 62, 8, 16, 3)
    return [stroke("M32,46 V34 A18,18 0 0 1 68,34 V46", c, 11),
            pathel(body + " " + circle_path(50, 62, 7), c, fill_rule="evenodd"),
            pathel(rrect(46, 64, 8, 16, 3), "#000", opacity=0.35)]


def g_coin(c):
    if c is None:
        out = [el("circle", cx=52, cy=54, r=40, fill="#b86e06"),
               el("circle", cx=50, cy=50, r=40, fill="#ffd23f", stroke="#8a5200", stroke_width=4),
               el("circle", cx=50, cy=50, r=30, fill="none", stroke="#e0a010", stroke_width=4),
               pathel("M22,42 A30,30 0 0 1 70,24", "none", stroke="#fff6c8", stroke_width=6, stroke_linecap="round",
                      opacity=0.8)]
        out += dollar(51.5, 51.5, 1.25, 6.5, "#a86405") + dollar(50, 50, 1.25, 6.5, "#fff")
        return out
    return [el("circle", cx=50, cy=50, r=40, fill=c),
            '<g opacity="0.35">%s</g>' % "".join(dollar(50, 50, 1.25, 7, "#000"))]


def g_video(c):
    screen = rrect(10, 24, 60, 52, 10)
    return [pathel(screen, c), pathel(poly([(74, 40), (92, 28), (92, 72), (74, 60)]), c, stroke=c, stroke_width=5,
                                      stroke_linejoin="round"),
            pathel(tri(30, 38, 54, 62), "#000", opacity=0.35)]


def shield_path():
    return catmull([(50, 10), (70, 18), (86, 20), (84, 50), (72, 76), (50, 92), (28, 76), (16, 50), (14, 20),
                    (30, 18)], True, 0.8)


def g_shield(c):
    return [pathel(shield_path(), c),
            pathel("M34,52 L46,64 L68,38", "none", stroke="#000", stroke_width=10, stroke_linecap="round",
                   stroke_linejoin="round", opacity=0.35)]


def g_trophy(c):
    col = c or "#ffd23f"
    out = [stroke("M28,26 C8,26 10,52 34,54", col, 7), stroke("M72,26 C92,26 90,52 66,54", col, 7),
           pathel("M24,14 H76 V34 C76,56 64,66 50,66 C36,66 24,56 24,34 Z", col),
           pathel(rrect(44, 62, 12, 14, 2), col), pathel(rrect(28, 76, 44, 12, 4), col)]
    if c is None:
        out.append(pathel("M32,20 V34 C32,48 38,56 44,58", "none", stroke="#fff6c8", stroke_width=5,
                          stroke_linecap="round"))
    return out


def g_calendar(c):
    page = rrect(14, 20, 72, 68, 10)
    out = [pathel(page, c), pathel(rrect(14, 20, 72, 18, 8), "#000", opacity=0.25),
           pathel(rrect(28, 10, 10, 22, 5), c), pathel(rrect(62, 10, 10, 22, 5), c)]
    for r in range(3):
        for k in range(4):
            out.append(el("rect", x=22 + k * 15, y=45 + r * 13, width=10, height=8, rx=2, fill="#000", opacity=0.3))
    return out


def g_garage(c):
    out = [pathel(poly([(8, 40), (50, 12), (92, 40), (92, 88), (80, 88), (80, 46), (20, 46), (20, 88), (8, 88)]), c,
                  stroke=c, stroke_width=5, stroke_linejoin="round")]
    for k in range(4):
        out.append(el("rect", x=26, y=52 + k * 9, width=48, height=6, rx=2, fill=c))
    return out


def g_cart(c):
    return [stroke("M8,20 H22 L32,64 H78 L88,32 H28", c, 9), el("circle", cx=38, cy=80, r=8, fill=c),
            el("circle", cx=72, cy=80, r=8, fill=c), pathel(poly([(28, 32), (88, 32), (78, 64), (32, 64)]), c)]


def g_brush(c):
    return [pathel(rrect(44, 6, 14, 52, 6), c, transform="rotate(35 50 50)"),
            pathel(rrect(38, 54, 26, 12, 3), c, transform="rotate(35 50 50)"),
            pathel("M22,70 C34,62 44,72 40,82 C36,92 18,94 10,92 C18,86 14,76 22,70 Z", c)]


def g_star(c):
    col = c or "#ffd23f"
    out = [pathel(catmull(star_points(50, 53, 44, 20), True, 0.25), col)]
    if c is None:
        out.insert(0, pathel(catmull(star_points(50, 53, 44, 20), True, 0.25), "#b8770a",
                             stroke="#b8770a", stroke_width=8, stroke_linejoin="round"))
        out.append(pathel(poly([(50, 14), (58, 42), (50, 50), (26, 42)]), "#fff6c8", opacity=0.7))
    return out


def g_info(c):
    return [el("circle", cx=50, cy=22, r=10, fill=c), pathel(rrect(40, 38, 20, 50, 8), c)]


def g_save(c):
    return [pathel(rrect(14, 14, 72, 72, 10), c), pathel(rrect(28, 14, 40, 24, 3), "#000", opacity=0.35),
            pathel(rrect(26, 52, 48, 30, 4), "#000", opacity=0.3)]


def g_folder(c):
    return [pathel("M10,28 a6,6 0 0 1 6,-6 H40 L48,30 H84 a6,6 0 0 1 6,6 V78 a6,6 0 0 1 -6,6 H16 a6,6 0 0 1 -6,-6 Z",
                   c), pathel("M10,42 H90 V48 H10 Z", "#000", opacity=0.25)]


def g_store(c):
    return [stroke("M36,36 V28 A14,14 0 0 1 64,28 V36", c, 8),
            pathel("M16,34 H84 L78,88 H22 Z", c, stroke=c, stroke_width=4, stroke_linejoin="round")]


def g_car(c):
    body = catmull([(8, 66), (10, 50), (26, 44), (36, 28), (64, 28), (76, 44), (90, 48), (92, 66)], True, 0.5)
    return [pathel(body, c), pathel(poly([(40, 34), (49, 34), (49, 45), (33, 45)]), "#000", opacity=0.35),
            pathel(poly([(54, 34), (62, 34), (70, 45), (54, 45)]), "#000", opacity=0.35),
            el("circle", cx=28, cy=68, r=12, fill=c, stroke="#000", stroke_opacity=0.35, stroke_width=5),
            el("circle", cx=72, cy=68, r=12, fill=c, stroke="#000", stroke_opacity=0.35, stroke_width=5)]


def g_decal(c):
    sheet = "M14,22 a8,8 0 0 1 8,-8 H78 a8,8 0 0 1 8,8 V60 L60,86 H22 a8,8 0 0 1 -8,-8 Z"
    hole = catmull(star_points(48, 50, 24, 11), True, 0.3)
    return [pathel(sheet + " " + hole, c, fill_rule="evenodd"),
            pathel("M86,60 L64,60 a4,4 0 0 0 -4,4 V86 Z", c, opacity=0.6)]


def g_upgrade(c):
    return [pathel(poly([(50, 10), (86, 48), (64, 48), (64, 88), (36, 88), (36, 48), (14, 48)]), c, stroke=c,
                   stroke_width=6, stroke_linejoin="round")]


def g_trash(c):
    return [pathel(rrect(22, 30, 56, 60, 8), c), pathel(rrect(14, 18, 72, 10, 4), c), pathel(rrect(40, 10, 20, 10, 3), c),
            el("rect", x=34, y=40, width=6, height=40, rx=3, fill="#000", opacity=0.3),
            el("rect", x=60, y=40, width=6, height=40, rx=3, fill="#000", opacity=0.3)]


def g_road(c):
    # A road seen from above, narrowing into the distance, with its dashed centre line.
    out = [stroke("M30,10 L12,90", c, 10), stroke("M70,10 L88,90", c, 10)]
    for y, h, w in ((10, 12, 6), (34, 16, 8), (62, 22, 10)):
        out.append(pathel(rrect(50 - w / 2, y, w, h, w / 2), c))
    return out


GLYPHS = {
    "pause": g_pause, "play": g_play, "restart": g_restart, "home": g_home, "menu": g_menu, "next": g_next,
    "left": g_left, "right": g_right, "settings": g_settings, "music_on": g_music_on, "music_off": g_music_off,
    "sound_on": g_sound_on, "sound_off": g_sound_off, "close": g_close, "lock": g_lock, "coin": g_coin,
    "video": g_video, "shield": g_shield, "trophy": g_trophy, "calendar": g_calendar, "garage": g_garage,
    "cart": g_cart, "brush": g_brush, "check": g_check, "plus": g_plus, "minus": g_minus, "star": g_star,
    "info": g_info, "save": g_save, "folder": g_folder, "store": g_store, "car": g_car, "decal": g_decal,
    "upgrade": g_upgrade, "trash": g_trash, "road": g_road,
}

# glyphs that keep their own colours when shown on their own
COLOURED = {"coin", "star", "trophy"}


def glyph(name, colour=W):
    fn = GLYPHS[name]
    if colour is None and name not in COLOURED:
        colour = W
    return fn(colour)
