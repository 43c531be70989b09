"""Interface sprites in reference-canvas pixels (1080 x 1920): buttons, round icon buttons, panels,
progress bar, stars, daily reward cells, colour wheel and small widgets."""

from .common import (Svg, arc_point, catmull, circle_path, el, f, hsv_hex, pathel, poly, rrect, shade,
                     star_points)
from .glyphs import GLYPHS, glyph

# (top, face, lip) of each button colour
PALETTE = {
    "green": ("#6fe36f", "#3fc556", "#25923a"),
    "blue": ("#6cc0ff", "#3a96f0", "#1f63b8"),
    "orange": ("#ffc75a", "#ff9d22", "#c9680a"),
    "red": ("#ff8a7a", "#f0483e", "#b32a25"),
    "purple": ("#c39bff", "#8f5ef0", "#6136b8"),
    "yellow": ("#fff08a", "#ffd12e", "#c99a0a"),
    "grey": ("#c8ced6", "#a2aab6", "#737b87"),
}
DARK = "#1b2136"


def shadow(svg, d, dy=8, blur=6, opacity=0.35):
    return pathel(d, "#000", opacity=opacity, transform="translate(0,%s)" % f(dy), filter=svg.blur(blur))


def button(colour, pressed=False, disabled=False):
    svg = Svg(256, 160)
    top, face, lip = PALETTE["grey" if disabled else colour]
    drop = 4 if pressed else 0
    whole = rrect(8, 8, 240, 132, 44)
    svg.add(shadow(svg, whole, 6 if pressed else 10, 6, 0.35))
    svg.path(rrect(8, 20, 240, 120, 44), lip)
    body = rrect(8, 8 + drop * 2, 240, 120, 44)
    if pressed:
        top, face = shade(top, -0.1), shade(face, -0.1)
    svg.path(body, svg.linear([(0, top), (0.55, face), (1, shade(face, -0.06))]))
    svg.path(rrect(24, 14 + drop * 2, 208, 44, 22), svg.linear([(0, "#fff", 0.45), (1, "#fff", 0.05)]))
    svg.path(whole, "none", stroke="#000", stroke_opacity=0.28, stroke_width=3)
    if disabled:
        svg.path(whole, "#ffffff", opacity=0.18)
    return svg


ICON_COLOURS = {
    "pause": "blue", "play": "green", "restart": "orange", "home": "blue", "menu": "blue", "next": "green",
    "left": "blue", "right": "blue", "settings": "purple", "music_on": "blue", "music_off": "grey",
    "sound_on": "blue", "sound_off": "grey", "close": "red", "lock": "grey", "coin": "yellow", "video": "purple",
    "shield": "blue", "trophy": "orange", "calendar": "red", "garage": "orange", "cart": "green", "brush": "purple",
    "check": "green", "plus": "green", "minus": "red", "star": "yellow", "info": "blue", "save": "blue",
    "folder": "orange", "store": "green", "car": "blue", "decal": "purple", "upgrade": "green", "trash": "red",
    "road": "orange",
}


def glyph_group(name, colour, scale, x, y, **attrs):
    extra = "".join(' %s="%s"' % (k.replace("_", "-"), f(v)) for k, v in attrs.items())
    return '<g transform="translate(%s,%s) scale(%s)"%s>%s</g>' % (f(x), f(y), f(scale), extra,
                                                                   "".join(glyph(name, colour)))


def icon_button(name, colour=None, pressed=False):
    svg = Svg(176, 184)
    top, face, lip = PALETTE[colour or ICON_COLOURS[name]]
    cx, cy, r = 88, 82, 74
    drop = 6 if pressed else 0
    svg.add(shadow(svg, circle_path(cx, cy + 10, r), 6, 6, 0.35))
    svg.path(circle_path(cx, cy + 10, r), lip)
    if pressed:
        top, face = shade(top, -0.1), shade(face, -0.1)
    svg.path(circle_path(cx, cy + drop, r), svg.linear([(0, top), (0.6, face), (1, shade(face, -0.08))]))
    svg.add(pathel("M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 0 %s,%s Z" % (
        f(cx - r + 14), f(cy - 10 + drop), f(r - 14), f(r - 14), f(cx + r - 14), f(cy - 10 + drop),
        f(r + 20), f(r - 24), f(cx - r + 14), f(cy - 10 + drop)), "#fff", opacity=0.22))
    own = name in ("coin", "star", "trophy")
    col = None if own else "#ffffff"
    s = 0.86
    gx, gy = cx - 50 * s, cy - 50 * s + drop
    if not own:
        svg.add(glyph_group(name, "#000", s, gx, gy + 5, opacity=0.25))
    svg.add(glyph_group(name, col, s, gx, gy))
    return svg


def glyph_sprite(name):
    svg = Svg(112, 112)
    svg.add(glyph_group(name, None, 1.0, 6, 6))
    return svg


def panel_dark():
    svg = Svg(208, 208)
    card = rrect(8, 8, 192, 192, 40)
    svg.add(shadow(svg, card, 8, 7, 0.45))
    svg.path(card, svg.linear([(0, "#323f6b"), (1, "#1d2442")]))
    svg.path(rrect(14, 14, 180, 60, 34), svg.linear([(0, "#fff", 0.1), (1, "#fff", 0)]))
    svg.path(rrect(10, 10, 188, 188, 38), "none", stroke="#6f86cf", stroke_opacity=0.6, stroke_width=3)
    svg.path(card, "none", stroke="#0b0f1d", stroke_opacity=0.8, stroke_width=2)
    return svg


def panel_light():
    svg = Svg(208, 208)
    svg.add(shadow(svg, rrect(8, 8, 192, 192, 36), 6, 6, 0.3))
    svg.path(rrect(8, 16, 192, 184, 36), "#c3ccdc")
    svg.path(rrect(8, 8, 192, 184, 36), svg.linear([(0, "#ffffff"), (1, "#edf1f7")]))
    svg.path(rrect(8, 8, 192, 192, 36), "none", stroke="#000", stroke_opacity=0.18, stroke_width=2)
    return svg


def header():
    svg = Svg(256, 136)
    top, face, lip = PALETTE["orange"]
    svg.add(shadow(svg, rrect(8, 8, 240, 112, 30), 8, 6, 0.4))
    svg.path(rrect(8, 20, 240, 100, 30), lip)
    svg.path(rrect(8, 8, 240, 100, 30), svg.linear([(0, top), (1, face)]))
    svg.path(rrect(22, 14, 212, 34, 17), "#fff", opacity=0.3)
    # stitched edge
    svg.path(rrect(18, 18, 220, 80, 22), "none", stroke="#fff", stroke_opacity=0.55, stroke_width=2.5,
             stroke_dasharray="8 7")
    svg.path(rrect(8, 8, 240, 112, 30), "none", stroke="#000", stroke_opacity=0.28, stroke_width=3)
    return svg


def pill():
    svg = Svg(136, 80)
    svg.path(rrect(4, 6, 128, 68, 34), "#000", opacity=0.25)
    svg.path(rrect(4, 4, 128, 68, 34), "#0f1426", opacity=0.72)
    svg.path(rrect(4, 4, 128, 68, 34), "none", stroke="#fff", stroke_opacity=0.2, stroke_width=3)
    return svg


def plain(size, radius, fill="#ffffff", opacity=1.0):
    svg = Svg(size, size)
    if radius:
        svg.path(rrect(0, 0, size, size, radius), fill, opacity=opacity)
    else:
        svg.add(el("rect", width=size, height=size, fill=fill, opacity=opacity))
    return svg


def swatch():
    svg = Svg(112, 112)
    svg.add(shadow(svg, circle_path(56, 54, 46), 4, 3, 0.35))
    svg.add(el("circle", cx=56, cy=54, r=46, fill=svg.radial([(0, "#ffffff"), (0.75, "#f1f1f1"), (1, "#c4c4c4")],
                                                              0.4, 0.35, 0.7)))
    svg.path("M24,40 A34,34 0 0 1 80,22", "none", stroke="#fff", stroke_width=7, stroke_linecap="round")
    svg.add(el("circle", cx=56, cy=54, r=46, fill="none", stroke="#000", stroke_opacity=0.3, stroke_width=3))
    return svg


def ring(size, r, width, colour="#ffffff", glow=None):
    svg = Svg(size, size)
    c = size / 2
    if glow:
        svg.add(el("circle", cx=c, cy=c, r=r, fill="none", stroke=glow, stroke_width=width * 2.4, opacity=0.35,
                   filter=svg.blur(4)))
    svg.add(el("circle", cx=c, cy=c, r=r, fill="none", stroke="#000", stroke_opacity=0.45, stroke_width=width + 4))
    svg.add(el("circle", cx=c, cy=c, r=r, fill="none", stroke=colour, stroke_width=width))
    return svg


# ---------------------------------------------------------------- level buttons

def level_button():
    svg = Svg(200, 208)
    svg.add(shadow(svg, rrect(10, 10, 180, 190, 40), 8, 6, 0.4))
    svg.path(rrect(10, 22, 180, 178, 40), "#9aa7c0")
    svg.path(rrect(10, 10, 180, 178, 40), svg.linear([(0, "#ffffff"), (1, "#dfe6f2")]))
    svg.path(rrect(26, 18, 148, 56, 28), "#fff", opacity=0.6)
    return svg


def level_frame():
    """Ring drawn over the level button, tinted with the row's colour."""
    svg = Svg(200, 208)
    outer = rrect(10, 10, 180, 190, 40)
    inner = rrect(22, 22, 156, 154, 30)
    svg.path(outer + " " + inner, "#ffffff", fill_rule="evenodd")
    svg.path(rrect(10, 10, 180, 190, 40), "none", stroke="#000", stroke_opacity=0.3, stroke_width=2.5)
    svg.path(rrect(22, 22, 156, 154, 30), "none", stroke="#000", stroke_opacity=0.2, stroke_width=2)
    svg.path(rrect(16, 14, 168, 20, 10), "#fff", opacity=0.3)
    return svg


def lock_overlay():
    svg = Svg(200, 208)
    svg.path(rrect(10, 10, 180, 190, 40), "#0c1020", opacity=0.62)
    svg.add(glyph_group("lock", "#000", 0.8, 60, 70, opacity=0.35))
    svg.add(glyph_group("lock", "#e9edf5", 0.8, 60, 64))
    return svg


# ---------------------------------------------------------------- level progress

def progress_track():
    svg = Svg(56, 400)
    body = rrect(6, 6, 44, 388, 22)
    svg.path(body, "#0b1020", opacity=0.6)
    svg.path(rrect(10, 10, 36, 380, 18), "none", stroke="#000", stroke_opacity=0.35, stroke_width=4)
    for y in range(40, 370, 40):
        svg.add(el("rect", x=26, y=y, width=4, height=18, rx=2, fill="#fff", opacity=0.28))
    svg.path(body, "none", stroke="#fff", stroke_opacity=0.4, stroke_width=3)
    return svg


def progress_fill():
    svg = Svg(40, 200)
    body = rrect(4, 4, 32, 192, 16)
    svg.path(body, svg.linear([(0, "#ffe14a"), (0.5, "#7ee04a"), (1, "#2fbf5a")]))
    svg.path(rrect(8, 10, 9, 180, 4.5), "#fff", opacity=0.45)
    svg.path(body, "none", stroke="#0d4a20", stroke_opacity=0.5, stroke_width=2)
    return svg


def progress_car():
    svg = Svg(72, 112)
    cx = 36
    body = catmull([(cx, 8), (cx + 20, 10), (cx + 26, 30), (cx + 26, 84), (cx + 22, 102), (cx, 104), (cx - 22, 102),
                    (cx - 26, 84), (cx - 26, 30), (cx - 20, 10)], True, 0.8)
    svg.add(shadow(svg, body, 5, 3, 0.5))
    svg.path(body, "#ffffff", stroke="#ffffff", stroke_width=8, stroke_linejoin="round")
    svg.path(body, svg.linear([(0, "#ffb23a"), (1, "#ff7a1a")], 0, 0, 1, 0))
    svg.path(rrect(cx - 17, 34, 34, 18, 6), "#1b2436")
    svg.path(rrect(cx - 15, 76, 30, 11, 4), "#1b2436")
    svg.path(rrect(cx - 14, 54, 28, 20, 6), "#fff", opacity=0.25)
    svg.add(el("circle", cx=cx - 12, cy=14, r=4, fill="#fffbe0"))
    svg.add(el("circle", cx=cx + 12, cy=14, r=4, fill="#fffbe0"))
    return svg


def progress_flag():
    svg = Svg(80, 80)
    svg.add(el("rect", x=14, y=8, width=7, height=66, rx=3.5, fill="#e9edf5", stroke="#1b2136", stroke_width=2))
    flag = "M21,10 C36,4 48,18 66,10 V42 C48,50 36,36 21,42 Z"
    svg.path(flag, "#ffffff", stroke="#1b2136", stroke_width=3, stroke_linejoin="round")
    clip = svg.clip(flag)
    cells = []
    for r in range(4):
        for c in range(6):
            if (r + c) % 2 == 0:
                cells.append(el("rect", x=21 + c * 8, y=2 + r * 11, width=8, height=11, fill="#1b2136",
                                transform="skewY(-4)"))
    svg.group(cells, clip_path=clip)
    return svg


# ---------------------------------------------------------------- stars, medal, daily cells, toggles

def star(filled=True):
    svg = Svg(128, 128)
    pts_ = star_points(64, 68, 56, 26)
    d = catmull(pts_, True, 0.22)
    svg.add(shadow(svg, d, 5, 3, 0.4))
    if filled:
        svg.path(d, "#c27a0a", stroke="#8a5200", stroke_width=10, stroke_linejoin="round")
        svg.path(d, svg.linear([(0, "#fff08a"), (0.5, "#ffd12e"), (1, "#ff9d22")]))
        svg.path(poly([(64, 16), (74, 50), (64, 62), (20, 50)]), "#fff", opacity=0.45)
    else:
        svg.path(d, "#2a3150", stroke="#151a2c", stroke_width=10, stroke_linejoin="round")
        svg.path(d, "#3d4670")
        svg.path(poly([(64, 16), (74, 50), (64, 62), (20, 50)]), "#fff", opacity=0.08)
    return svg


def medal():
    svg = Svg(160, 208)
    for s, col in ((-1, "#e8352c"), (1, "#3a96f0")):
        svg.path(poly([(80 + s * 6, 4), (80 + s * 46, 4), (80 + s * 22, 96), (80 - s * 14, 84)]), col,
                 stroke="#1b2136", stroke_width=3, stroke_linejoin="round")
    svg.add(shadow(svg, circle_path(80, 136, 60), 5, 4, 0.4))
    svg.add(el("circle", cx=80, cy=136, r=60, fill=svg.linear([(0, "#fff08a"), (1, "#e8960c")]), stroke="#8a5200",
               stroke_width=4))
    svg.add(el("circle", cx=80, cy=136, r=44, fill="none", stroke="#b8770a", stroke_width=4))
    svg.path(catmull(star_points(80, 138, 30, 13), True, 0.25), "#fff6c8", stroke="#b8770a", stroke_width=3)
    svg.path("M36,120 A46,46 0 0 1 96,84", "none", stroke="#fff", stroke_width=6, stroke_linecap="round",
             stroke_opacity=0.6)
    return svg


def day_cell(state):
    """Daily reward day: 'normal', 'today' (claimable, glowing) or 'claimed'."""
    svg = Svg(216, 264)
    card = rrect(12, 12, 192, 236, 32)
    if state == "today":
        svg.add(pathel(card, "none", stroke="#ffd12e", stroke_width=12, opacity=0.6, filter=svg.blur(4)))
    svg.add(shadow(svg, card, 6, 5, 0.35))
    svg.path(rrect(12, 20, 192, 228, 32), "#b9c3d6")
    svg.path(rrect(12, 12, 192, 228, 32), svg.linear([(0, "#ffffff"), (1, "#e8edf5")]))
    band = PALETTE["orange" if state == "today" else "blue"]
    head = "M12,44 a32,32 0 0 1 32,-32 H172 a32,32 0 0 1 32,32 V64 H12 Z"
    svg.path(head, svg.linear([(0, band[0]), (1, band[1])]))
    svg.path(rrect(24, 16, 168, 16, 8), "#fff", opacity=0.3)
    # a pile of coins as the prize picture
    for k, (x, y) in enumerate([(86, 170), (128, 172), (107, 150), (94, 132), (120, 128)]):
        svg.add(glyph_group("coin", None, 0.5, x - 25, y - 25))
    svg.path(card, "none", stroke="#000", stroke_opacity=0.2, stroke_width=2.5)
    if state == "today":
        svg.path(card, "none", stroke="#ffc21a", stroke_width=6)
    if state == "claimed":
        svg.path(rrect(12, 12, 192, 236, 32), "#1b2136", opacity=0.45)
        svg.add(el("circle", cx=108, cy=150, r=46, fill="#3fc556", stroke="#fff", stroke_width=6))
        svg.add(glyph_group("check", "#ffffff", 0.6, 78, 120))
    return svg


def toggle(on):
    svg = Svg(176, 96)
    track = rrect(8, 8, 160, 76, 38)
    svg.add(shadow(svg, track, 4, 3, 0.3))
    svg.path(track, svg.linear([(0, shade(PALETTE["green" if on else "grey"][2], -0.1)),
                                (1, PALETTE["green" if on else "grey"][1])]))
    svg.path(track, "none", stroke="#000", stroke_opacity=0.3, stroke_width=3)
    kx = 130 if on else 46
    svg.add(shadow(svg, circle_path(kx, 46, 30), 3, 2, 0.4))
    svg.add(el("circle", cx=kx, cy=46, r=30, fill=svg.linear([(0, "#ffffff"), (1, "#dfe5ee")])))
    svg.add(el("circle", cx=kx, cy=46, r=30, fill="none", stroke="#000", stroke_opacity=0.2, stroke_width=2))
    return svg


# ---------------------------------------------------------------- colour picker

def colour_wheel():
    """Hue around, saturation outward, full value: the picker reads these pixels."""
    svg = Svg(512, 512)
    c, r = 256, 254
    wedges = []
    for k in range(360):
        a0, a1 = k - 0.7, k + 0.7
        p0 = arc_point(c, c, r, a0 - 90)
        p1 = arc_point(c, c, r, a1 - 90)
        wedges.append(pathel("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (f(c), f(c), f(p0[0]), f(p0[1]), f(r), f(r),
                                                                   f(p1[0]), f(p1[1])), hsv_hex(k, 1, 1)))
    clip = svg.clip(circle_path(c, c, r))
    svg.group(wedges, clip_path=clip)
    svg.add(el("circle", cx=c, cy=c, r=r, fill=svg.radial([(0, "#fff", 1), (1, "#fff", 0)])))
    return svg


def colour_marker():
    return ring(56, 20, 6, "#ffffff")


def control_pad(direction):
    """Big see-through lane buttons for the level's touch controls."""
    svg = Svg(240, 240)
    svg.add(el("circle", cx=120, cy=124, r=104, fill="#000", opacity=0.25))
    svg.add(el("circle", cx=120, cy=120, r=104, fill="#0b1020", opacity=0.38))
    svg.add(el("circle", cx=120, cy=120, r=101, fill="none", stroke="#ffffff", stroke_width=6, opacity=0.55))
    svg.add(glyph_group(direction, "#000", 1.3, 55, 61, opacity=0.3))
    svg.add(glyph_group(direction, "#ffffff", 1.3, 55, 55, opacity=0.92))
    return svg


# ---------------------------------------------------------------- editor

def lanes_picture(lanes):
    svg = Svg(224, 224)
    svg.add(shadow(svg, rrect(10, 10, 200, 200, 36), 6, 5, 0.35))
    svg.path(rrect(10, 10, 200, 200, 36), "#62b043")
    clip = svg.clip(rrect(10, 10, 200, 200, 36))
    lw = 40
    x0 = 110 - lanes * lw / 2
    items = [el("rect", x=x0 - 6, y=0, width=lanes * lw + 12, height=220, fill="#d9dce3"),
             el("rect", x=x0, y=0, width=lanes * lw, height=220, fill="#3c414c")]
    for k in range(1, lanes):
        for y in range(14, 220, 44):
            items.append(el("rect", x=x0 + k * lw - 2, y=y, width=4, height=22, rx=2, fill="#f3f2ec"))
    items.append(el("rect", x=x0 + 3, y=0, width=3, height=220, fill="#f3f2ec"))
    items.append(el("rect", x=x0 + lanes * lw - 6, y=0, width=3, height=220, fill="#f3f2ec"))
    # the player car in the first lane
    cx = x0 + lw / 2
    items.append(pathel(rrect(cx - 12, 136, 24, 44, 9), "#ff9d22", stroke="#1b2136", stroke_width=2))
    items.append(pathel(rrect(cx - 9, 146, 18, 9, 3), "#1b2136"))
    svg.group(items, clip_path=clip)
    svg.path(rrect(10, 10, 200, 200, 36), "none", stroke="#000", stroke_opacity=0.3, stroke_width=3)
    svg.path(rrect(14, 14, 192, 192, 32), "none", stroke="#fff", stroke_opacity=0.5, stroke_width=3)
    return svg


# Raster scales (PNG pixels per canvas pixel): small widgets stay sharp at 0.625 on a 1080-wide screen
# and exact at half size; big soft pictures go lower.
UI = 0.625
ICONS = 0.5

# round buttons the screens use; every glyph also exists on its own (glyph_*) for custom buttons
ICON_BUTTONS = ["pause", "play", "restart", "home", "menu", "next", "left", "right", "settings", "music_on",
                "music_off", "sound_on", "sound_off", "close", "lock", "coin", "video", "shield", "trophy",
                "calendar", "garage", "cart", "brush", "check", "plus", "minus", "store", "car", "decal", "upgrade",
                "road"]


def icon_base(colour):
    svg = icon_button("pause", colour)
    svg._body = [b for b in svg._body if "scale(0.86)" not in b]
    return svg


def build(reg):
    B = (56, 60, 56, 52)      # left, bottom, right, top in canvas pixels
    for colour in ("green", "blue", "orange", "red", "purple", "yellow"):
        reg.save("ui_button_%s" % colour, button(colour), "ui", UI, border=B)
        reg.save("ui_button_%s_pressed" % colour, button(colour, pressed=True), "ui", UI, border=B)
    reg.save("ui_button_disabled", button("grey", disabled=True), "ui", UI, border=B)
    for name in ICON_BUTTONS:
        reg.save("icon_%s" % name, icon_button(name), "ui/icons", ICONS)
    for colour in ("blue", "green", "orange"):
        reg.save("icon_base_%s" % colour, icon_base(colour), "ui/icons", ICONS)
    for name in GLYPHS:
        reg.save("glyph_%s" % name, glyph_sprite(name), "ui/glyphs", ICONS)
    reg.save("ui_panel", panel_dark(), "ui", UI, border=(64, 64, 64, 64))
    reg.save("ui_panel_light", panel_light(), "ui", UI, border=(60, 64, 60, 60))
    reg.save("ui_header", header(), "ui", UI, border=(56, 56, 56, 48))
    reg.save("ui_pill", pill(), "ui", UI, border=(40, 36, 40, 36))
    reg.save("ui_dim", plain(16, 0, "#05070e", 0.68), "ui", 1)
    reg.save("ui_white", plain(48, 16), "ui", 1, border=(20, 20, 20, 20))
    reg.save("ui_swatch", swatch(), "ui", UI)
    reg.save("ui_swatch_selected", ring(136, 58, 7, "#ffffff"), "ui", UI)
    reg.save("ui_level_button", level_button(), "ui", UI)
    reg.save("ui_level_frame", level_frame(), "ui", UI)
    reg.save("ui_lock_overlay", lock_overlay(), "ui", UI)
    reg.save("ui_progress_track", progress_track(), "ui", UI, border=(0, 30, 0, 30))
    reg.save("ui_progress_fill", progress_fill(), "ui", UI, border=(0, 22, 0, 22))
    reg.save("ui_progress_car", progress_car(), "ui", UI)
    reg.save("ui_progress_flag", progress_flag(), "ui", UI)
    reg.save("ui_star", star(True), "ui", UI)
    reg.save("ui_star_empty", star(False), "ui", UI)
    reg.save("ui_medal", medal(), "ui", UI)
    for state in ("normal", "today", "claimed"):
        reg.save("ui_day_cell" if state == "normal" else "ui_day_cell_%s" % state, day_cell(state), "ui", UI)
    reg.save("ui_control_left", control_pad("left"), "ui", UI)
    reg.save("ui_control_right", control_pad("right"), "ui", UI)
    reg.save("ui_toggle_on", toggle(True), "ui", UI)
    reg.save("ui_toggle_off", toggle(False), "ui", UI)
    reg.save("ui_color_wheel", colour_wheel(), "ui", 0.25)
    reg.save("ui_color_marker", colour_marker(), "ui", UI)
    for lanes in (2, 3, 4):
        reg.save("editor_lanes_%d" % lanes, lanes_picture(lanes), "ui", UI)
