"""Top-down cars in layers: colour (tinted by paint), no-colour (glass, lights, wheels, shading)
and decals fitted to each body. Cars point up (front at the top of the image)."""

from .common import Svg, WORLD, catmull, el, f, pathel, poly, rrect, sym_path

CAR_W, CAR_H = 2.0, 3.5          # canvas in world units; the body itself is about 1.5 x 3.0
TRUCK_W, TRUCK_H = 2.25, 5.0     # body about 1.8 x 4.6
PPU = 64

GLASS_DARK = "#17202c"
GLASS_LIGHT = "#4b6180"
TYRE = "#1c1f25"
OUTLINE = "#141821"


class Car:
    """A model: outlines are (half width, y) points on the right side, front to rear, relative to the
    canvas centre; the shape is mirrored to the left."""

    def __init__(self, name, body, front, rear, glass=None, roof=None, wheels=(-92, 92), wheel_x=66,
                 wheel_len=50, wheel_w=24, mirrors=(-52, 74), headlights=None, taillights=None,
                 hood_end=-60, trunk_start=100, extras=(), canvas=(CAR_W, CAR_H), painted=(),
                 roof_detail=None, lines=()):
        self.name = name
        self.body = body
        self.front = front
        self.rear = rear
        self.glass = glass          # (right points, front y, rear y)
        self.roof = roof            # (right points, front y, rear y) or None for open cars
        self.wheels = wheels
        self.wheel_x = wheel_x
        self.wheel_len = wheel_len
        self.wheel_w = wheel_w
        self.mirrors = mirrors
        self.headlights = headlights or []
        self.taillights = taillights or []
        self.hood_end = hood_end
        self.trunk_start = trunk_start
        self.extras = extras        # callables(svg, car, layer, light) -> list of elements
        self.canvas = canvas
        self.painted = painted      # extra painted paths: callables(cx, cy) -> path d
        self.roof_detail = roof_detail
        self.lines = lines          # panel seam paths: callables(cx, cy) -> path d

    def centre(self):
        return self.canvas[0] * WORLD / 2, self.canvas[1] * WORLD / 2

    def body_d(self):
        cx, cy = self.centre()
        return sym_path(cx, cy, self.body, self.front, self.rear)

    def mirror_d(self):
        if not self.mirrors:
            return ""
        cx, cy = self.centre()
        y, hw = self.mirrors
        out = []
        for s in (-1, 1):
            x = cx + s * (hw + 5)
            out.append(catmull([(x - s * 8, cy + y - 4), (x + s * 6, cy + y - 1), (x + s * 7, cy + y + 6),
                                (x - s * 8, cy + y + 9)]))
        return " ".join(out)

    def painted_d(self):
        cx, cy = self.centre()
        return " ".join([self.body_d(), self.mirror_d()] + [p(cx, cy) for p in self.painted])

    def glass_d(self):
        cx, cy = self.centre()
        pts_, fr, rr = self.glass
        return sym_path(cx, cy, pts_, fr, rr)

    def roof_d(self):
        if not self.roof:
            return ""
        cx, cy = self.centre()
        pts_, fr, rr = self.roof
        return sym_path(cx, cy, pts_, fr, rr)

    def wheel_ds(self):
        cx, cy = self.centre()
        out = []
        for wy in self.wheels:
            for s in (-1, 1):
                x = cx + s * self.wheel_x - self.wheel_w / 2
                out.append(rrect(x, cy + wy - self.wheel_len / 2, self.wheel_w, self.wheel_len, 7))
        return out

    def side_light(self, points):
        """Right-side light outline mirrored to the left: two closed paths."""
        cx, cy = self.centre()
        right = catmull([(cx + x, cy + y) for x, y in points])
        left = catmull([(cx - x, cy + y) for x, y in points])
        return right + " " + left


# ---------------------------------------------------------------- layers

def flank_shading(svg, d, light, gloss, shadow, edge):
    """Across the shape: white gloss on the flank facing the light, dark on the other, both fading
    out within `edge` (a fraction of the width)."""
    lit = [(0, "#fff", gloss), (edge, "#fff", 0)]
    far = [(1 - edge, "#000", 0), (1, "#000", shadow)]
    if light < 0:
        lit = [(1 - o, c, a) for o, c, a in reversed(lit)]
        far = [(1 - o, c, a) for o, c, a in reversed(far)]
        return pathel(d, svg.linear(far + lit, 0, 0, 1, 0))
    return pathel(d, svg.linear(lit + far, 0, 0, 1, 0))


def body_shading(svg, light):
    """Greyscale paint: bright crown, darker flanks, the lit flank brighter. Multiplied by the tint."""
    lit, far = ("#dcdcdc", "#b9b9b9") if light > 0 else ("#b9b9b9", "#dcdcdc")
    return svg.linear([(0, lit), (0.16, "#f2f2f2"), (0.45, "#ffffff"), (0.6, "#fbfbfb"), (0.86, "#e6e6e6"),
                       (1, far)], 0, 0, 1, 0)


def colour_layer(car, light=1, svg=None):
    svg = svg or Svg(car.canvas[0], car.canvas[1], WORLD)
    fill = body_shading(svg, light)
    svg.path(car.painted_d(), fill)
    # the roof panel catches more light
    if car.roof:
        svg.path(car.roof_d(), svg.linear([(0, "#ffffff"), (1, "#ececec")]))
    for ex in car.extras:
        for item in ex(svg, car, "color", light):
            svg.add(item)
    return svg


def nocolor_layer(car, light=1, svg=None):
    svg = svg or Svg(car.canvas[0], car.canvas[1], WORLD)
    cx, cy = car.centre()
    body = car.body_d()
    painted = car.painted_d()
    outside = svg.mask_outside(painted)
    sx, sy = 7 * light, 10 * light

    # soft drop shadow and the tyres, both only where the body does not cover them
    items = [pathel(painted, "#000", opacity=0.5, transform="translate(%s,%s)" % (f(sx), f(sy)),
                    filter=svg.blur(5))]
    wheel_fill = svg.linear([(0, "#383c45"), (0.35, TYRE), (1, "#0e1014")], 0, 0, 1, 0)
    for d in car.wheel_ds():
        items.append(pathel(d, wheel_fill))
    for ex in car.extras:
        items += ex(svg, car, "under", light)
    svg.group(items, mask=outside)

    clip = svg.clip(body)
    on_body = []
    # soft form shading over paint and decals: gloss on the lit flank, shade on the far one
    on_body.append(flank_shading(svg, body, light, 0.32, 0.22, 0.22))
    # front and rear ends roll away from the light
    on_body.append(pathel(body, svg.linear([(0, "#000", 0.14), (0.06, "#000", 0), (0.94, "#000", 0),
                                            (1, "#000", 0.22)])))
    # panel seams
    seam = dict(stroke="#000", stroke_opacity=0.22, stroke_width=1.6, stroke_linecap="round")
    for line in car.lines:
        on_body.append(pathel(line(cx, cy), "none", **seam))
    # long highlight streak on the hood
    hx = cx - 30 * light
    on_body.append(pathel(catmull([(hx - 5, cy + car.front + 20), (hx + 4, cy + car.front + 22),
                                   (hx + 3 * light, cy + car.hood_end - 10), (hx - 3, cy + car.hood_end - 12)]),
                          "#fff", opacity=0.28))
    svg.group(on_body, clip_path=clip)

    # greenhouse: glass around the painted roof
    if car.glass:
        glass = car.glass_d()
        roof = car.roof_d()
        gfill = svg.linear([(0, GLASS_LIGHT), (0.45, GLASS_DARK), (1, "#22304a")], 0, 0, 0.4, 1)
        gmask = svg.mask_shapes([glass], [roof] if roof else [])
        g = [pathel(glass, gfill),
             pathel(glass, "none", stroke="#0b0f16", stroke_width=2, stroke_opacity=0.7)]
        # sky reflections
        gcl = svg.clip(glass)
        gx0 = cx - 70
        refl = [pathel(poly([(gx0 + 40, cy - 200), (gx0 + 70, cy - 200), (gx0 + 10, cy + 200), (gx0 - 20, cy + 200)]),
                       "#fff", opacity=0.16),
                pathel(poly([(gx0 + 86, cy - 200), (gx0 + 96, cy - 200), (gx0 + 36, cy + 200), (gx0 + 26, cy + 200)]),
                       "#fff", opacity=0.12)]
        g.append('<g clip-path="%s">%s</g>' % (gcl, "".join(refl)))
        svg.group(g, mask=gmask)
        if roof:
            svg.path(roof, "none", stroke="#000", stroke_opacity=0.25, stroke_width=1.5)
            rcl = svg.clip(roof)
            rx = cx - 22 * light
            svg.group([pathel(rrect(rx - 12, cy - 200, 24, 400, 12), "#fff", opacity=0.18)], clip_path=rcl)
    if car.roof_detail:
        for item in car.roof_detail(svg, car, light):
            svg.add(item)

    # lights
    if car.headlights:
        hl = car.side_light(car.headlights)
        svg.path(hl, svg.linear([(0, "#ffffff"), (1, "#dfe9f2")]), stroke="#6c7887", stroke_width=1.5)
    if car.taillights:
        tl = car.side_light(car.taillights)
        svg.path(tl, svg.linear([(0, "#ff5a4f"), (1, "#b3121c")]), stroke="#5a0a10", stroke_width=1.5)
    for ex in car.extras:
        for item in ex(svg, car, "over", light):
            svg.add(item)

    # crisp outline holds the shape on any road
    svg.path(painted, "none", stroke=OUTLINE, stroke_width=2.4, stroke_opacity=0.55)
    return svg


# ---------------------------------------------------------------- details used by several models

def mirrors_detail(svg, car, layer, light):
    if layer != "over" or not car.mirrors:
        return []
    return [pathel(car.mirror_d(), "none", stroke=OUTLINE, stroke_width=1.5, stroke_opacity=0.45)]


def grille(y, hw, h=8):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        return [pathel(rrect(cx - hw, cy + y, 2 * hw, h, h / 2), "#262b33"),
                pathel(rrect(cx - hw + 3, cy + y + 2, 2 * hw - 6, 2, 1), "#5a6270")]
    return ex


def plate(y, w=30, h=9):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        return [pathel(rrect(cx - w / 2, cy + y, w, h, 2), "#f1f3f6", stroke="#30343c", stroke_width=1.2)]
    return ex


def exhausts(y, xs, r=4.5):
    def ex(svg, car, layer, light):
        if layer != "under":
            return []
        cx, cy = car.centre()
        out = []
        for x in xs:
            out.append(el("circle", cx=cx + x, cy=cy + y, r=r, fill="#8d96a3", stroke="#3a3f48", stroke_width=1.5))
        return out
    return ex


def hood_scoop(y0, y1, hw):
    def ex(svg, car, layer, light):
        cx, cy = car.centre()
        d = catmull([(cx - hw * 0.8, cy + y0), (cx + hw * 0.8, cy + y0), (cx + hw, cy + y1),
                     (cx - hw, cy + y1)], True, 0.6)
        if layer == "color":
            return [pathel(d, "#f4f4f4")]
        if layer == "over":
            return [pathel(rrect(cx - hw * 0.7, cy + y0 + 3, hw * 1.4, 7, 3), "#20242b"),
                    pathel(d, "none", stroke="#000", stroke_opacity=0.35, stroke_width=1.5)]
        return []
    return ex


def spoiler(y, hw, depth=12, stands=28):
    def ex(svg, car, layer, light):
        cx, cy = car.centre()
        wing = rrect(cx - hw, cy + y, 2 * hw, depth, depth / 2)
        if layer == "color":
            return [pathel(wing, "#efefef")]
        if layer == "over":
            return [pathel(wing, svg.linear([(0, "#fff", 0.3), (1, "#000", 0.25)])),
                    pathel(wing, "none", stroke=OUTLINE, stroke_width=1.6, stroke_opacity=0.6)]
        if layer == "under":
            return [pathel(wing, "#000", opacity=0.4, transform="translate(%s,%s)" % (f(6 * light), f(9 * light)),
                           filter=svg.blur(4))]
        return []
    return ex


def side_intakes(y, length, hw):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        out = []
        for s in (-1, 1):
            pts_ = [(cx + s * (hw - 14), cy + y), (cx + s * (hw + 2), cy + y + 4), (cx + s * (hw + 2), cy + y + length),
                    (cx + s * (hw - 6), cy + y + length - 4)]
            out.append(pathel(catmull(pts_, True, 0.5), "#1d2027"))
            for k in range(3):
                yy = cy + y + 10 + k * (length - 14) / 3
                out.append(el("line", x1=cx + s * (hw - 6), y1=yy, x2=cx + s * hw, y2=yy + 2, stroke="#444a55",
                              stroke_width=1.6))
        return out
    return ex


def engine_louvres(y0, y1, hw):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        out = [pathel(rrect(cx - hw, cy + y0, 2 * hw, y1 - y0, 10), "#1a1e25"),
               pathel(rrect(cx - hw, cy + y0, 2 * hw, y1 - y0, 10), "none", stroke="#000", stroke_opacity=0.4,
                      stroke_width=1.5)]
        n = int((y1 - y0) / 9)
        for k in range(n):
            yy = cy + y0 + 6 + k * 9
            out.append(el("rect", x=cx - hw + 6, y=yy, width=2 * hw - 12, height=3.5, rx=1.5, fill="#4b525e"))
        return out
    return ex


def roof_rails(y0, y1, x):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        out = []
        for s in (-1, 1):
            out.append(el("rect", x=cx + s * x - 3, y=cy + y0, width=6, height=y1 - y0, rx=3, fill="#2b3038"))
            out.append(el("rect", x=cx + s * x - 1.5, y=cy + y0 + 2, width=2, height=y1 - y0 - 4, rx=1, fill="#6b7482"))
        return out
    return ex


def roadster_cockpit(svg, car, light):
    cx, cy = car.centre()
    tub = sym_path(cx, cy, [(44, -22), (56, -12), (58, 20), (56, 52), (42, 62)], -26, 64)
    out = [pathel(tub, "#2a2d34"), pathel(tub, "none", stroke="#0c0e12", stroke_width=2.5)]
    for s in (-1, 1):
        sx = cx + s * 25
        out.append(pathel(rrect(sx - 17, cy - 6, 34, 44, 12), "#3d424d"))
        out.append(pathel(rrect(sx - 13, cy + 34, 26, 16, 7), "#474d59"))
        out.append(pathel(rrect(sx - 11, cy, 22, 28, 9), "#4b515d"))
    # steering wheel and roll hoops
    out.append(el("circle", cx=cx - 25, cy=cy - 14, r=10, fill="none", stroke="#15171c", stroke_width=4))
    for s in (-1, 1):
        out.append(pathel(catmull([(cx + s * 12, cy + 56), (cx + s * 25, cy + 50), (cx + s * 38, cy + 56)], False),
                          "none", stroke="#9aa3b0", stroke_width=5, stroke_linecap="round"))
    # windscreen
    ws = sym_path(cx, cy, [(52, -40), (60, -32), (57, -26)], -44, -28)
    out.append(pathel(ws, svg.linear([(0, GLASS_LIGHT), (1, GLASS_DARK)]), stroke="#0b0f16", stroke_width=1.5))
    return out


# ---------------------------------------------------------------- the player's five models

def seam_across(y, hw, bow=6):
    return lambda cx, cy: catmull([(cx - hw, cy + y), (cx, cy + y - bow), (cx + hw, cy + y)], False)


def seam_door(y, x0, x1):
    return lambda cx, cy: "M%s,%s L%s,%s M%s,%s L%s,%s" % (
        f(cx + x0), f(cy + y), f(cx + x1), f(cy + y + 2), f(cx - x0), f(cy + y), f(cx - x1), f(cy + y + 2))


def player_models():
    hatch = Car(
        "hatch",
        body=[(40, -145), (61, -139), (71, -124), (74, -96), (75, -50), (75, 70), (74, 112), (71, 133), (60, 143),
              (36, 146)], front=-146, rear=147,
        glass=([(50, -66), (62, -58), (66, -30), (67, 50), (66, 100), (60, 117), (44, 122)], -68, 124),
        roof=([(46, -20), (54, -12), (56, 20), (56, 80), (53, 92), (42, 96)], -22, 97),
        wheels=(-92, 94), mirrors=(-56, 74), hood_end=-66,
        headlights=[(36, -141), (56, -136), (67, -124), (63, -119), (42, -128)],
        taillights=[(48, 140), (63, 135), (70, 124), (67, 120), (56, 131), (40, 137)],
        lines=[seam_across(-70, 58), seam_door(-2, 66, 75), seam_door(56, 66, 75)],
        extras=[mirrors_detail, grille(-144, 26, 6), plate(133), exhausts(148, [-34])])
    coupe = Car(
        "coupe",
        body=[(34, -149), (54, -143), (65, -128), (70, -100), (71, -55), (72, -5), (76, 45), (76, 100), (73, 128),
              (61, 145), (34, 150)], front=-150, rear=150,
        glass=([(46, -42), (58, -34), (62, -5), (64, 40), (60, 78), (42, 90)], -46, 92),
        roof=([(42, 0), (50, 8), (52, 30), (48, 54), (36, 60)], -2, 61),
        wheels=(-94, 96), mirrors=(-36, 70), hood_end=-46, wheel_x=63,
        headlights=[(34, -145), (52, -140), (63, -128), (58, -124), (40, -134)],
        taillights=[(40, 146), (58, 141), (69, 130), (64, 128), (48, 139)],
        lines=[seam_across(-48, 56, 8), seam_across(100, 60, -6), seam_door(30, 68, 76)],
        extras=[mirrors_detail, grille(-148, 20, 5), exhausts(151, [-22, 22]), spoiler(126, 58, 10, 30)])
    muscle = Car(
        "muscle",
        body=[(52, -150), (68, -147), (74, -135), (75, -100), (75, 100), (75, 128), (72, 143), (58, 149), (30, 150)],
        front=-150, rear=150,
        glass=([(56, -28), (64, -20), (66, 10), (66, 80), (62, 98), (48, 102)], -30, 103),
        roof=([(52, 10), (58, 16), (58, 60), (55, 72), (44, 76)], 8, 77),
        wheels=(-96, 98), mirrors=(-24, 75), hood_end=-30, wheel_x=65,
        headlights=[(50, -146), (66, -142), (70, -132), (64, -132), (50, -139)],
        taillights=[(34, 146), (68, 142), (72, 136), (66, 136), (34, 140)],
        lines=[seam_across(-34, 62, 4), seam_across(112, 64, -4), seam_door(40, 68, 76)],
        extras=[mirrors_detail, grille(-150, 34, 7), plate(138, 28, 8), exhausts(151, [-40, 40], 5),
                hood_scoop(-110, -60, 22)])
    supercar = Car(
        "supercar",
        body=[(26, -149), (48, -144), (63, -128), (71, -96), (73, -40), (76, 10), (78, 60), (77, 110), (72, 136),
              (52, 149), (26, 151)], front=-150, rear=151,
        glass=([(40, -62), (54, -54), (60, -30), (61, 0), (56, 20), (38, 24)], -66, 25),
        roof=([(40, -30), (48, -24), (50, -6), (46, 10), (34, 14)], -32, 15),
        wheels=(-92, 98), wheel_len=52, wheel_w=26, mirrors=(-48, 70), hood_end=-66, wheel_x=65,
        headlights=[(30, -144), (50, -139), (62, -126), (56, -124), (36, -134)],
        taillights=[(30, 147), (56, 142), (70, 132), (66, 130), (40, 140)],
        lines=[seam_across(-70, 50, 10)],
        extras=[mirrors_detail, grille(-149, 18, 5), engine_louvres(32, 92, 30), side_intakes(10, 40, 72),
                spoiler(128, 62, 13, 34), exhausts(152, [-12, 12], 5)])
    roadster = Car(
        "roadster",
        body=[(44, -147), (63, -139), (71, -118), (73, -72), (71, -24), (72, 30), (74, 96), (71, 128), (58, 144),
              (34, 148)], front=-148, rear=148,
        glass=None, roof=None, roof_detail=roadster_cockpit,
        wheels=(-96, 96), mirrors=(-36, 72), hood_end=-46, wheel_x=64,
        headlights=[(42, -143), (60, -136), (69, -121), (65, -118), (48, -130)],
        taillights=[(42, 144), (58, 140), (68, 128), (64, 126), (50, 137)],
        lines=[seam_across(84, 58, -5), seam_across(-108, 46, 10)],
        extras=[mirrors_detail, grille(-147, 24, 6), exhausts(149, [-30, 30])])
    return [hatch, coupe, muscle, supercar, roadster]


# ---------------------------------------------------------------- decals (white, tinted by the decal colour)

DECAL_EDGE = dict(stroke="#000", stroke_opacity=0.45, stroke_width=2.2, stroke_linejoin="round")


def outlined(d, fill, width=2.2):
    """A dark rim under the shape, so overlapping sub-shapes show one outer outline."""
    return [pathel(d, "#000", opacity=0.45, stroke="#000", stroke_width=width * 2, stroke_linejoin="round"),
            pathel(d, fill)]


def decal_stripes(svg, car):
    cx, cy = car.centre()
    out = []
    for s in (-1, 1):
        out.append(pathel(rrect(cx + s * 13 - 8, cy - 170, 16, 340, 0), "#fff", **DECAL_EDGE))
        out.append(pathel(rrect(cx + s * 27 - 2.5, cy - 170, 5, 340, 0), "#fff", **DECAL_EDGE))
    return out


def flame_tongue(x, nose, length, width, sway):
    """One tongue flowing back from the nose: full at the root, waisted, its tip swept by sway."""
    return catmull([(x - width, nose - 30), (x - width * 1.05, nose + length * 0.3),
                    (x - width * 0.55 + sway * 0.35, nose + length * 0.62), (x - width * 0.1 + sway * 0.8, nose + length * 0.86),
                    (x + sway * 1.2, nose + length), (x + width * 0.25 + sway * 0.55, nose + length * 0.72),
                    (x + width * 0.75 + sway * 0.2, nose + length * 0.42), (x + width, nose - 30)], True, 1.0)


def decal_flames(svg, car):
    cx, cy = car.centre()
    nose = cy + car.front
    reach = car.hood_end - car.front
    outer, inner = [], []
    # four tongues across the hood, the middle ones longest, each swept away from the centre line
    for u, lk, wk in ((-0.66, 0.62, 24), (-0.22, 0.95, 26), (0.22, 0.88, 26), (0.66, 0.58, 24)):
        x = cx + u * 60
        L = reach * lk + 22
        sway = 22 if u > 0 else -22
        outer.append(flame_tongue(x, nose, L, wk, sway))
        inner.append(flame_tongue(x - sway * 0.1, nose, L * 0.66, wk * 0.5, sway * 0.6))
    band = rrect(cx - 90, nose - 40, 180, 50, 0)
    whole = " ".join(outer) + " " + band
    return outlined(whole, "#bdbdbd") + [pathel(" ".join(inner), "#ffffff")]


SEVEN = [(-13, -20), (14, -20), (14, -14), (-1, 20), (-9, 20), (5, -12), (-13, -12)]


def roof_centre(car):
    """y of the roof's middle, or of the hood's for open cars."""
    if car.roof:
        _pts, fr, rr = car.roof
        return (fr + rr) / 2
    return (car.front + car.hood_end) / 2 + 4


def decal_number(svg, car):
    cx, cy = car.centre()
    y = cy + roof_centre(car)
    r = min(27, min(hw for hw, _y in car.roof[0]) - 8) if car.roof else 27
    k = r / 27
    out = [el("circle", cx=cx, cy=y, r=r, fill="#fff", stroke="#000", stroke_opacity=0.5, stroke_width=2.5),
           el("circle", cx=cx, cy=y, r=r - 6 * k, fill="none", stroke="#000", stroke_opacity=0.25, stroke_width=1.5),
           pathel(poly([(cx + x * 0.95 * k, y + y2 * 0.95 * k) for x, y2 in SEVEN]), "#1a1d24")]
    # a matching roundel on the hood
    yh = cy + (car.front + car.hood_end) / 2 + 2
    if car.roof:
        out += [el("circle", cx=cx, cy=yh, r=17, fill="#fff", stroke="#000", stroke_opacity=0.5, stroke_width=2),
                pathel(poly([(cx + x * 0.58, yh + y2 * 0.58) for x, y2 in SEVEN]), "#1a1d24")]
    return out


BOLT = [(0.62, 0), (0.3, 0.36), (0.52, 0.36), (0.24, 0.7), (0.46, 0.7), (0.12, 1.0), (0.86, 0.6),
        (0.62, 0.6), (0.9, 0.29), (0.68, 0.29), (0.98, 0)]


def bolt(x0, y0, w, h):
    return poly([(x0 + u * w, y0 + t * h) for u, t in BOLT])


def decal_lightning(svg, car):
    """A big bolt down the hood and a small one on the roof (or the rear deck of open cars)."""
    cx, cy = car.centre()
    y0, y1 = cy + car.front + 14, cy + car.hood_end - 4
    out = outlined(bolt(cx - 44, y0, 88, y1 - y0), "#fff")
    if car.roof:
        _pts, fr, rr = car.roof
        out += outlined(bolt(cx - 24, cy + fr + 8, 48, rr - fr - 16), "#fff")
    else:
        out += outlined(bolt(cx - 24, cy + car.trunk_start - 10, 48, car.rear - car.trunk_start), "#fff")
    return out


def decal_checker(svg, car):
    cx, cy = car.centre()
    y = cy + car.hood_end - 44
    size = 13
    out = [el("rect", x=cx - 90, y=y - 5, width=180, height=3, fill="#fff"),
           el("rect", x=cx - 90, y=y + 2 * size + 2, width=180, height=3, fill="#fff")]
    for row in range(2):
        for col in range(-7, 7):
            if (row + col) % 2 == 0:
                out.append(el("rect", x=cx + col * size, y=y + row * size, width=size, height=size, fill="#fff"))
    # a thin checked band across the tail too
    yb = cy + car.trunk_start + 8
    for col in range(-7, 7):
        if col % 2 == 0:
            out.append(el("rect", x=cx + col * 9, y=yb, width=9, height=9, fill="#fff"))
        else:
            out.append(el("rect", x=cx + col * 9, y=yb + 9, width=9, height=9, fill="#fff"))
    return out


DECALS = [("stripes", decal_stripes), ("flames", decal_flames), ("number", decal_number),
          ("lightning", decal_lightning), ("checker", decal_checker)]


def decal_layer(car, fn):
    svg = Svg(car.canvas[0], car.canvas[1], WORLD)
    clip = svg.clip(car.body_d())
    svg.group(fn(svg, car), clip_path=clip)
    return svg


def build(reg):
    for i, car in enumerate(player_models(), start=1):
        reg.save("car%d_color" % i, colour_layer(car), "cars", PPU)
        reg.save("car%d_nocolor" % i, nocolor_layer(car), "cars", PPU)
        for j, (_dname, fn) in enumerate(DECALS, start=1):
            reg.save("car%d_decal%d" % (i, j), decal_layer(car, fn), "cars", PPU)
