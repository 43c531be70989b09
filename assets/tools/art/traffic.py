"""Enemy cars, trucks and the police car. Drawn pointing up with the light from the lower right,
because the game turns enemy traffic by 180 degrees (the police car keeps the player's light)."""

from .cars import (OUTLINE, PPU, TRUCK_H, TRUCK_W, Car, colour_layer, flank_shading, grille, mirrors_detail,
                   nocolor_layer, plate, roof_rails, seam_across, seam_door)
from .common import Svg, WORLD, el, f, pathel, rrect, seeded

ENEMY_LIGHT = -1


def van_ribs(y0, y1, hw, n):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        out = []
        for k in range(n):
            y = cy + y0 + (y1 - y0) * (k + 0.5) / n
            out.append(el("rect", x=cx - hw, y=y - 2, width=2 * hw, height=4, rx=2, fill="#000", opacity=0.12))
            out.append(el("rect", x=cx - hw, y=y + 2, width=2 * hw, height=2, rx=1, fill="#fff", opacity=0.25))
        return out
    return ex


def pickup_bed(y0, y1, hw):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        out = [pathel(rrect(cx - hw, cy + y0, 2 * hw, y1 - y0, 6), "#2b2f37"),
               pathel(rrect(cx - hw, cy + y0, 2 * hw, y1 - y0, 6), "none", stroke="#000", stroke_opacity=0.5,
                      stroke_width=2)]
        for k in range(5):
            x = cx - hw + 2 * hw * (k + 0.5) / 5
            out.append(el("rect", x=x - 2, y=cy + y0 + 6, width=4, height=y1 - y0 - 12, rx=2, fill="#3b414c"))
        # inner shadow from the front wall
        out.append(pathel(rrect(cx - hw, cy + y0, 2 * hw, 14, 6), svg.linear([(0, "#000", 0.5), (1, "#000", 0)])))
        return out
    return ex


def roof_rack(y0, y1, hw, bars):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        out = []
        for s in (-1, 1):
            out.append(el("rect", x=cx + s * hw - 3, y=cy + y0, width=6, height=y1 - y0, rx=3, fill="#262a31"))
        for k in range(bars):
            y = cy + y0 + 8 + (y1 - y0 - 16) * k / max(1, bars - 1)
            out.append(el("rect", x=cx - hw, y=y - 3, width=2 * hw, height=6, rx=3, fill="#2f343d"))
            out.append(el("rect", x=cx - hw + 2, y=y - 2, width=2 * hw - 4, height=1.6, fill="#6b7380"))
        return out
    return ex


def spare_wheel(y):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        return [pathel(rrect(cx - 24, cy + y, 48, 16, 7), "#1c1f25"),
                pathel(rrect(cx - 16, cy + y + 3, 32, 6, 3), "#454b56")]
    return ex


def enemy_models():
    sedan = Car(
        "sedan",
        body=[(42, -146), (61, -140), (70, -124), (72, -95), (73, -40), (73, 60), (73, 110), (70, 134), (60, 144),
              (40, 147)], front=-147, rear=148,
        glass=([(50, -52), (62, -44), (66, -20), (67, 40), (64, 84), (46, 96)], -55, 98),
        roof=([(48, -12), (56, -4), (57, 30), (55, 56), (44, 64)], -14, 65),
        wheels=(-94, 96), mirrors=(-44, 73), hood_end=-52, trunk_start=100,
        headlights=[(40, -142), (58, -137), (68, -124), (62, -121), (46, -130)],
        taillights=[(46, 142), (62, 138), (70, 126), (66, 124), (52, 135)],
        lines=[seam_across(-56, 60, 6), seam_across(102, 62, -5), seam_door(18, 66, 74)],
        extras=[mirrors_detail, grille(-146, 28, 6), plate(134)])
    city = Car(
        "city",
        body=[(46, -128), (63, -121), (70, -104), (71, -70), (71, 60), (70, 104), (63, 122), (44, 128)],
        front=-129, rear=129,
        glass=([(54, -66), (63, -58), (65, -30), (65, 80), (60, 100), (46, 104)], -69, 106),
        roof=([(50, -28), (56, -20), (57, 60), (53, 76), (42, 80)], -30, 81),
        wheels=(-84, 84), wheel_len=42, wheel_w=22, mirrors=(-60, 70), hood_end=-68, trunk_start=104,
        headlights=[(44, -124), (60, -118), (67, -104), (62, -102), (50, -114)],
        taillights=[(48, 124), (62, 118), (68, 106), (64, 104), (54, 116)],
        lines=[seam_across(-72, 58, 6), seam_door(8, 64, 71)],
        extras=[mirrors_detail, grille(-127, 20, 5), plate(116, 26, 8)])
    van = Car(
        "van",
        body=[(50, -150), (66, -146), (73, -134), (75, -110), (75, 140), (72, 147), (50, 150)], front=-151, rear=151,
        glass=([(60, -116), (70, -110), (72, -90), (72, -40), (70, -30)], -118, -28),
        roof=([(58, -86), (66, -80), (66, 142), (60, 146)], -88, 147),
        wheels=(-108, 102), mirrors=(-112, 75), hood_end=-118, trunk_start=140,
        headlights=[(52, -146), (66, -142), (72, -132), (66, -130), (54, -138)],
        taillights=[(64, 142), (73, 138), (73, 128), (68, 128)],
        lines=[seam_across(-120, 64, 4)],
        extras=[mirrors_detail, grille(-149, 36, 7), van_ribs(-70, 130, 56, 6), roof_rails(-60, 130, 62)])
    pickup = Car(
        "pickup",
        body=[(48, -150), (66, -146), (73, -132), (75, -100), (75, 136), (73, 147), (50, 150)], front=-151, rear=151,
        glass=([(56, -66), (66, -58), (68, -34), (68, 10), (64, 18), (48, 20)], -68, 21),
        roof=([(54, -32), (60, -26), (61, 4), (58, 10), (48, 12)], -34, 13),
        wheels=(-100, 100), mirrors=(-62, 75), hood_end=-68, trunk_start=30,
        headlights=[(48, -146), (64, -142), (71, -130), (65, -128), (52, -138)],
        taillights=[(64, 138), (73, 134), (73, 124), (68, 124)],
        lines=[seam_across(-72, 62, 5), seam_door(-10, 68, 76)],
        extras=[mirrors_detail, grille(-149, 40, 8), pickup_bed(32, 138, 60)])
    suv = Car(
        "suv",
        body=[(48, -148), (66, -144), (74, -130), (76, -96), (76, 120), (75, 138), (68, 147), (44, 150)],
        front=-149, rear=151,
        glass=([(58, -64), (68, -56), (70, -30), (70, 120), (66, 132), (50, 136)], -66, 137),
        roof=([(56, -30), (62, -24), (63, 110), (60, 122), (48, 126)], -32, 127),
        wheels=(-96, 100), wheel_len=54, wheel_w=26, mirrors=(-60, 76), hood_end=-66, trunk_start=136,
        headlights=[(46, -144), (64, -140), (72, -128), (66, -126), (52, -136)],
        taillights=[(60, 142), (72, 136), (74, 124), (70, 124), (62, 136)],
        lines=[seam_across(-70, 64, 5), seam_door(30, 70, 77)],
        extras=[mirrors_detail, grille(-148, 40, 8), roof_rack(-20, 116, 48, 4), spare_wheel(146)])
    wagon = Car(
        "wagon",
        body=[(42, -148), (61, -142), (70, -126), (72, -96), (73, -40), (73, 120), (72, 138), (62, 146), (40, 149)],
        front=-149, rear=150,
        glass=([(50, -50), (62, -42), (66, -20), (67, 110), (64, 126), (48, 130)], -53, 131),
        roof=([(48, -12), (56, -4), (57, 100), (54, 116), (44, 120)], -14, 121),
        wheels=(-94, 98), mirrors=(-42, 73), hood_end=-50, trunk_start=132,
        headlights=[(40, -144), (58, -139), (68, -126), (62, -123), (46, -132)],
        taillights=[(56, 142), (68, 136), (72, 124), (68, 122), (60, 136)],
        lines=[seam_across(-54, 60, 6), seam_door(30, 66, 74)],
        extras=[mirrors_detail, grille(-148, 28, 6), roof_rails(-4, 112, 50), plate(138, 28, 8)])
    return [sedan, city, van, pickup, suv, wagon]


# ---------------------------------------------------------------- trucks

def box_body(y0, y1, hw):
    def ex(svg, car, layer, light):
        cx, cy = car.centre()
        d = rrect(cx - hw, cy + y0, 2 * hw, y1 - y0, 8)
        if layer == "over":
            out = [flank_shading(svg, d, light, 0.25, 0.22, 0.15)]
            n = 9
            for k in range(1, n):
                y = cy + y0 + (y1 - y0) * k / n
                out.append(el("rect", x=cx - hw + 4, y=y - 1.5, width=2 * hw - 8, height=3, fill="#000", opacity=0.13))
                out.append(el("rect", x=cx - hw + 4, y=y + 1.5, width=2 * hw - 8, height=1.5, fill="#fff", opacity=0.3))
            out.append(pathel(rrect(cx - hw + 6, cy + y0 + 6, 2 * hw - 12, y1 - y0 - 12, 5), "none", stroke="#000",
                              stroke_opacity=0.15, stroke_width=2))
            return out
        return []
    return ex


def cab_gap(y, hw):
    def ex(svg, car, layer, light):
        if layer != "under":
            return []
        cx, cy = car.centre()
        return [el("rect", x=cx - hw, y=cy + y - 12, width=2 * hw, height=24, fill="#23262d")]
    return ex


def tank(y0, y1, hw):
    def ex(svg, car, layer, light):
        cx, cy = car.centre()
        d = rrect(cx - hw, cy + y0, 2 * hw, y1 - y0, hw * 0.9)
        if layer == "under":
            return [pathel(d, "#000", opacity=0.5, transform="translate(%s,%s)" % (f(7 * light), f(10 * light)),
                           filter=svg.blur(5))]
        if layer != "over":
            return []
        metal = svg.linear([(0, "#7d8794"), (0.2, "#dfe4ea"), (0.38, "#ffffff"), (0.62, "#c4cbd4"),
                            (0.85, "#8a94a1"), (1, "#5f6873")], 0, 0, 1, 0)
        out = [pathel(d, metal), pathel(d, "none", stroke=OUTLINE, stroke_width=2.4, stroke_opacity=0.6)]
        for k in range(1, 4):
            y = cy + y0 + (y1 - y0) * k / 4
            out.append(el("rect", x=cx - hw, y=y - 2.5, width=2 * hw, height=5, fill="#000", opacity=0.18))
        # walkway and hatches along the top
        out.append(el("rect", x=cx - 10, y=cy + y0 + 20, width=20, height=y1 - y0 - 40, rx=3, fill="#4d5560"))
        for k in range(12):
            out.append(el("rect", x=cx - 8, y=cy + y0 + 24 + k * (y1 - y0 - 48) / 12, width=16, height=3,
                          fill="#7a838f"))
        for k in range(3):
            hy = cy + y0 + (y1 - y0) * (k + 0.5) / 3
            out.append(el("circle", cx=cx, cy=hy, r=15, fill="#9aa3ae", stroke="#4a525c", stroke_width=2.5))
            out.append(el("circle", cx=cx, cy=hy, r=7, fill="#6d7680"))
        # hazard diamond
        out.append(pathel("M%s,%s l14,14 l-14,14 l-14,-14 Z" % (f(cx - 52), f(cy + y1 - 60)), "#ff8a1c",
                          stroke="#fff", stroke_width=2))
        return out
    return ex


def dump_bed(y0, y1, hw):
    def ex(svg, car, layer, light):
        if layer != "over":
            return []
        cx, cy = car.centre()
        inner = rrect(cx - hw + 12, cy + y0 + 12, 2 * hw - 24, y1 - y0 - 24, 6)
        out = [pathel(inner, "#6b5a48")]
        rnd = seeded(7)
        gravel = []
        for _ in range(70):
            x = rnd.uniform(cx - hw + 16, cx + hw - 16)
            y = rnd.uniform(cy + y0 + 16, cy + y1 - 16)
            r = rnd.uniform(5, 9)
            gravel.append(el("circle", cx=x, cy=y, r=r, fill=rnd.choice(["#8d7a63", "#a08b70", "#7a6752", "#b59f82"])))
        out.append('<g clip-path="%s">%s</g>' % (svg.clip(inner), "".join(gravel)))
        out.append(pathel(inner, "none", stroke="#000", stroke_opacity=0.25, stroke_width=10))
        out.append(pathel(inner, "none", stroke="#000", stroke_opacity=0.5, stroke_width=2))
        for k in range(1, 5):
            y = cy + y0 + (y1 - y0) * k / 5
            for s in (-1, 1):
                out.append(el("rect", x=cx + s * (hw - 6) - 3, y=y - 8, width=6, height=16, rx=2, fill="#000",
                              opacity=0.18))
        return out
    return ex


def truck_models():
    cab = [(60, -228), (80, -224), (87, -212), (88, -190), (88, -132), (86, -124)]
    cab_glass = ([(66, -214), (80, -208), (82, -196), (82, -180), (78, -176)], -216, -176)
    cab_roof = ([(62, -190), (74, -186), (76, -150), (72, -140)], -192, -138)
    wheels = (-178, 128, 182)
    box = Car(
        "box", body=cab, front=-229, rear=-122, glass=cab_glass, roof=cab_roof,
        wheels=wheels, wheel_x=80, wheel_len=54, wheel_w=26, mirrors=(-196, 88), hood_end=-214,
        canvas=(TRUCK_W, TRUCK_H),
        headlights=[(60, -224), (78, -220), (84, -212), (78, -212), (62, -218)],
        painted=[lambda cx, cy: rrect(cx - 90, cy - 112, 180, 340, 8)],
        extras=[mirrors_detail, cab_gap(-117, 70), grille(-228, 44, 6), box_body(-112, 228, 90)])
    tanker = Car(
        "tanker", body=cab, front=-229, rear=-122, glass=cab_glass, roof=cab_roof,
        wheels=wheels, wheel_x=80, wheel_len=54, wheel_w=26, mirrors=(-196, 88), hood_end=-214,
        canvas=(TRUCK_W, TRUCK_H),
        headlights=[(60, -224), (78, -220), (84, -212), (78, -212), (62, -218)],
        extras=[mirrors_detail, cab_gap(-110, 60), chassis(-122, 226, 50), grille(-228, 44, 6),
                tank(-104, 226, 84)])
    dump = Car(
        "dump", body=cab, front=-229, rear=-122, glass=cab_glass, roof=cab_roof,
        wheels=wheels, wheel_x=80, wheel_len=54, wheel_w=26, mirrors=(-196, 88), hood_end=-214,
        canvas=(TRUCK_W, TRUCK_H),
        headlights=[(60, -224), (78, -220), (84, -212), (78, -212), (62, -218)],
        painted=[lambda cx, cy: rrect(cx - 88, cy - 108, 176, 336, 10)],
        extras=[mirrors_detail, cab_gap(-114, 70), grille(-228, 44, 6), box_body(-108, 228, 88),
                dump_bed(-108, 228, 88)])
    return [box, tanker, dump]


def chassis(y0, y1, hw):
    def ex(svg, car, layer, light):
        if layer != "under":
            return []
        cx, cy = car.centre()
        return [el("rect", x=cx - hw, y=cy + y0, width=2 * hw, height=y1 - y0, rx=6, fill="#2a2d34")]
    return ex


# ---------------------------------------------------------------- police

def police_livery(svg, car):
    """Dark body, white doors and roof: painted in its own colours (the police car is not tinted)."""
    cx, cy = car.centre()
    base = svg.linear([(0, "#2b3142"), (0.2, "#3a4258"), (0.5, "#48526b"), (0.8, "#353c50"), (1, "#1e2330")],
                      0, 0, 1, 0)
    white = svg.linear([(0, "#c9ced8"), (0.2, "#eef1f5"), (0.5, "#ffffff"), (0.8, "#e6e9ef"), (1, "#b9bfca")],
                       0, 0, 1, 0)
    svg.path(car.painted_d(), base)
    clip = svg.clip(car.body_d())
    svg.group([pathel(rrect(cx - 100, cy - 40, 200, 100, 0), white)], clip_path=clip)
    svg.path(car.roof_d(), white)
    # star badges on the doors
    from .common import star_points, poly
    for s in (-1, 1):
        svg.path(poly(star_points(cx + s * 58, cy + 12, 11, 5)), "#e3b23c", stroke="#6b5212", stroke_width=1.2)


def police_car():
    car = enemy_models()[0]
    car.name = "police"
    car.extras = list(car.extras) + [lightbar_base]
    return car


LIGHTBAR_Y = 10


def lightbar_base(svg, car, layer, light):
    if layer != "over":
        return []
    cx, cy = car.centre()
    y = cy + LIGHTBAR_Y
    return [pathel(rrect(cx - 40, y - 9, 80, 18, 7), "#1c2029"),
            pathel(rrect(cx - 36, y - 6, 34, 12, 5), "#7a1f26"),
            pathel(rrect(cx + 2, y - 6, 34, 12, 5), "#1f3b7a"),
            el("rect", x=cx - 3, y=y - 6, width=6, height=12, fill="#c8ccd4")]


def police_light(frame):
    """Lightbar glow frames: 0 red, 1 both dim, 2 blue, 3 both dim (loop them in order)."""
    car = police_car()
    svg = Svg(car.canvas[0], car.canvas[1], WORLD)
    cx, cy = car.centre()
    y = cy + LIGHTBAR_Y
    on = {0: ("red",), 1: (), 2: ("blue",), 3: ("red", "blue")}[frame]
    strength = 0.35 if frame == 3 else 1.0
    for colour, x, lens, glow in (("red", cx - 19, "#ff3b3b", "#ff2a2a"), ("blue", cx + 19, "#4d8dff", "#2f6bff")):
        if colour in on:
            for rx, a in ((74, 0.16), (58, 0.2), (42, 0.28), (26, 0.4)):
                svg.add(el("ellipse", cx=x, cy=y, rx=rx, ry=rx * 0.85, fill=glow, opacity=a * strength))
            svg.add(pathel(rrect(x - 17, y - 6, 34, 12, 5), lens))
            svg.add(pathel(rrect(x - 12, y - 4, 24, 5, 2.5), "#fff", opacity=0.85 * strength))
        else:
            svg.add(pathel(rrect(x - 17, y - 6, 34, 12, 5), lens, opacity=0.25))
    return svg


def build(reg):
    for i, car in enumerate(enemy_models(), start=1):
        reg.save("enemy%d_color" % i, colour_layer(car, ENEMY_LIGHT), "traffic", PPU)
        reg.save("enemy%d_nocolor" % i, nocolor_layer(car, ENEMY_LIGHT), "traffic", PPU)
    for i, car in enumerate(truck_models(), start=1):
        reg.save("truck%d_color" % i, colour_layer(car, ENEMY_LIGHT), "traffic", PPU)
        reg.save("truck%d_nocolor" % i, nocolor_layer(car, ENEMY_LIGHT), "traffic", PPU)
    car = police_car()
    svg = Svg(car.canvas[0], car.canvas[1], WORLD)
    police_livery(svg, car)
    nocolor_layer(car, 1, svg)
    reg.save("police_body", svg, "traffic", PPU)
    for frame in range(4):
        reg.save("police_light_%d" % frame, police_light(frame), "traffic", PPU)
