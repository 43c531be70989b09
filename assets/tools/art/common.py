"""Shared SVG building blocks: documents, paths, gradients, filters, colours, the sprite registry."""

import json
import math
import os
import random

SPRITES_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "sprites"))

# World art is drawn in centi-units (100 per world unit) so coordinates stay readable integers.
WORLD = 100.0


def f(v):
    """Compact number formatting for SVG attributes."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


# ---------------------------------------------------------------- colours

def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def shade(c, k):
    """k < 0 darkens toward black, k > 0 lightens toward white."""
    r, g, b = hex_rgb(c)
    if k < 0:
        return rgb_hex(r * (1 + k), g * (1 + k), b * (1 + k))
    return rgb_hex(r + (255 - r) * k, g + (255 - g) * k, b + (255 - b) * k)


def mix(a, b, t):
    ra, ga, ba = hex_rgb(a)
    rb, gb, bb = hex_rgb(b)
    return rgb_hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def hsv_hex(h, s, v):
    h = (h % 360) / 60.0
    i = int(h)
    fr = h - i
    p, q, t = v * (1 - s), v * (1 - s * fr), v * (1 - s * (1 - fr))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return rgb_hex(r * 255, g * 255, b * 255)


# ---------------------------------------------------------------- paths

def catmull(points, closed=True, tension=1.0):
    """Smooth path through every point (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    d = ["M%s,%s" % (f(points[0][0]), f(points[0][1]))]
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append("C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        d.append("Z")
    return " ".join(d)


def mirror_profile(cx, cy, right, front=None, rear=None):
    """Closed point loop of a left-right symmetric outline.

    right: (half_width, y) points from front to rear on the right side, relative to (cx, cy).
    front / rear: optional centre points (y) at the nose and the tail.
    """
    loop = []
    if front is not None:
        loop.append((cx, cy + front))
    loop += [(cx + hw, cy + y) for hw, y in right]
    if rear is not None:
        loop.append((cx, cy + rear))
    loop += [(cx - hw, cy + y) for hw, y in reversed(right)]
    return loop


def sym_path(cx, cy, right, front=None, rear=None, tension=1.0):
    return catmull(mirror_profile(cx, cy, right, front, rear), True, tension)


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%s h%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s h%s a%s,%s 0 0 1 %s,%s v%s "
            "a%s,%s 0 0 1 %s,%s Z") % (
        f(x + r), f(y), f(w - 2 * r), f(r), f(r), f(r), f(r), f(h - 2 * r), f(r), f(r), f(-r), f(r),
        f(-(w - 2 * r)), f(r), f(r), f(-r), f(-r), f(-(h - 2 * r)), f(r), f(r), f(r), f(-r))


def poly(points):
    return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points) + " Z"


def circle_path(cx, cy, r):
    return "M%s,%s a%s,%s 0 1 1 %s,0 a%s,%s 0 1 1 %s,0 Z" % (
        f(cx - r), f(cy), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def arc_point(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def ring_sector(cx, cy, r0, r1, a0, a1):
    """Annular sector between angles a0..a1 (degrees, clockwise from +x)."""
    large = 1 if (a1 - a0) % 360 > 180 else 0
    x0, y0 = arc_point(cx, cy, r1, a0)
    x1, y1 = arc_point(cx, cy, r1, a1)
    x2, y2 = arc_point(cx, cy, r0, a1)
    x3, y3 = arc_point(cx, cy, r0, a0)
    return ("M%s,%s A%s,%s 0 %d 1 %s,%s L%s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        f(x0), f(y0), f(r1), f(r1), large, f(x1), f(y1), f(x2), f(y2), f(r0), f(r0), large, f(x3), f(y3)))


# ---------------------------------------------------------------- documents

class Svg:
    """One SVG document. width/height are the sprite's size in units (world units or canvas pixels);
    scale is the number of SVG user units per unit."""

    def __init__(self, width, height, scale=1.0):
        self.width = width
        self.height = height
        self.scale = scale
        self.W = width * scale
        self.H = height * scale
        self._defs = []
        self._body = []
        self._n = 0

    def uid(self, prefix):
        self._n += 1
        return "%s%d" % (prefix, self._n)

    def defs(self, text):
        self._defs.append(text)

    def add(self, text):
        self._body.append(text)

    def path(self, d, fill="none", **attrs):
        self.add('<path d="%s" fill="%s"%s/>' % (d, fill, attr_text(attrs)))

    # gradients take stops as (offset, colour[, opacity])
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False, transform=None):
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        tr = ' gradientTransform="%s"' % transform if transform else ""
        self.defs('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s%s>%s</linearGradient>' % (
            gid, f(x1), f(y1), f(x2), f(y2), units, tr, stop_text(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, transform=None):
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        tr = ' gradientTransform="%s"' % transform if transform else ""
        foc = ""
        if fx is not None:
            foc = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s%s>%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), foc, units, tr, stop_text(stops)))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self.uid("b")
        self.defs('<filter id="%s" x="-60%%" y="-60%%" width="220%%" height="220%%">'
                  '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(std)))
        return "url(#%s)" % fid

    def clip(self, d):
        cid = self.uid("c")
        self.defs('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    def mask_outside(self, d):
        """Mask that shows everything except the given shape."""
        mid = self.uid("m")
        self.defs('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">'
                  '<rect width="%s" height="%s" fill="#fff"/><path d="%s" fill="#000"/></mask>' % (
                      mid, f(self.W), f(self.H), f(self.W), f(self.H), d))
        return "url(#%s)" % mid

    def mask_shapes(self, show, hide=()):
        mid = self.uid("m")
        inner = "".join('<path d="%s" fill="#fff"/>' % d for d in show)
        inner += "".join('<path d="%s" fill="#000"/>' % d for d in hide)
        self.defs('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">%s</mask>' % (
            mid, f(self.W), f(self.H), inner))
        return "url(#%s)" % mid

    def group(self, items, **attrs):
        self.add("<g%s>%s</g>" % (attr_text(attrs), "".join(items)))

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n') % (
            "%g" % self.width, "%g" % self.height, "%g" % self.W, "%g" % self.H, "\n".join(self._defs),
            "\n".join(self._body))


def attr_text(attrs):
    out = []
    for k, v in attrs.items():
        if v is None:
            continue
        out.append(' %s="%s"' % (k.rstrip("_").replace("_", "-"), f(v)))
    return "".join(out)


def stop_text(stops):
    out = []
    for s in stops:
        op = "" if len(s) < 3 else ' stop-opacity="%s"' % f(s[2])
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(s[0]), s[1], op))
    return "".join(out)


def el(tag, **attrs):
    return "<%s%s/>" % (tag, attr_text(attrs))


def pathel(d, fill="none", **attrs):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, attr_text(attrs))


# ---------------------------------------------------------------- registry

class Registry:
    def __init__(self):
        self.sprites = {}

    def save(self, name, svg, folder, ppu, pivot=None, border=None):
        for size in (svg.width, svg.height):
            px = size * ppu
            assert abs(px - round(px)) < 1e-6, "%s: %s units at %s px per unit is not whole pixels" % (name, size, ppu)
        rel = "%s/%s.svg" % (folder, name)
        path = os.path.join(SPRITES_DIR, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(svg.text())
        entry = {"svg": rel, "pixelsPerUnit": ppu}
        if pivot is not None:
            entry["pivot"] = [round(pivot[0], 4), round(pivot[1], 4)]
        if border is not None:
            # given in units (canvas pixels for the interface), stored in pixels of the PNG
            entry["border"] = [int(round(b * ppu)) for b in border]
        self.sprites[name] = entry

    def write_manifest(self):
        lines = ['{', '  "sprites": {']
        names = list(self.sprites)
        for i, n in enumerate(names):
            sep = "," if i + 1 < len(names) else ""
            lines.append('    "%s": %s%s' % (n, json.dumps(self.sprites[n]), sep))
        lines += ['  }', '}', '']
        with open(os.path.join(SPRITES_DIR, "sprites.json"), "w") as fh:
            fh.write("\n".join(lines))


def seeded(seed):
    return random.Random(seed)
