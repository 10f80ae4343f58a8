"""Pieces of scenery shared by the backgrounds: skies, trees, water, buildings and rooms."""

import math
import random

from . import palette as P
from .shapes import blob, mix, shade
from .svg import rrect_path  # noqa: F401  (re-exported for the backgrounds)


def line(col, w=3):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


# ------------------------------------------------------------------ sky and light
SKIES = {
    "day": [(0, "#62b9ea"), (0.55, "#a9def5"), (1, "#fff0d2")],
    "golden": [(0, "#f7a76c"), (0.45, "#ffd08a"), (1, "#fff1c9")],
    "sunset": [(0, "#5b4f9e"), (0.4, "#e0708a"), (0.75, "#ff9e6a"), (1, "#ffd38a")],
    "dusk": [(0, "#263063"), (0.5, "#6a4f8a"), (0.85, "#d57f8a"), (1, "#f4b48a")],
    "night": [(0, "#0d1430"), (0.6, "#1f2b5a"), (1, "#3a4a80")],
}


def sky(svg, kind, h=None, w=None):
    w = w or svg.w
    h = h or svg.h
    svg.rect(0, 0, w, h, fill=svg.lin(SKIES[kind], 0, 0, 0, 1))


def stars(svg, n, y_max, seed=1):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(0, svg.w), rnd.uniform(0, y_max) ** 1.0
        r = rnd.choice([1.2, 1.6, 2.0, 2.6])
        svg.circle(x, y * rnd.uniform(0.6, 1.0), r, fill="#fffbe8", opacity=rnd.uniform(0.45, 1.0))
    for _ in range(max(3, n // 30)):
        x, y = rnd.uniform(60, svg.w - 60), rnd.uniform(40, y_max * 0.7)
        svg.path(f"M{x},{y - 12} L{x + 3},{y - 3} L{x + 12},{y} L{x + 3},{y + 3} L{x},{y + 12} L{x - 3},{y + 3} "
                 f"L{x - 12},{y} L{x - 3},{y - 3} Z", fill="#fff8d8", opacity=0.9)


def haze(svg, y, h, col="#ffffff", op=0.35, w=None):
    """Air between the viewer and the distance: a soft band over the horizon."""
    w = w or svg.w
    svg.rect(0, y - h, w, 2 * h, fill=svg.lin([(0, col, 0), (0.5, col, op), (1, col, 0)], 0, 0, 0, 1))


def grass_texture(svg, y0, y1, cols, n, seed=7, x0=0, x1=None):
    """Blades of grass over a lawn: short and sparse in the distance, longer near."""
    x1 = x1 if x1 is not None else svg.w
    rnd = random.Random(seed)
    for _ in range(n):
        t = rnd.random()
        y = y0 + (y1 - y0) * t
        x = rnd.uniform(x0, x1)
        ln = 6 + 26 * t
        lean = rnd.uniform(-0.4, 0.4) * ln
        svg.path(f"M{x:.1f},{y:.1f} q{lean / 2:.1f},{-ln / 2:.1f} {lean:.1f},{-ln:.1f}", fill="none",
                 stroke=rnd.choice(cols), stroke_width=1.5 + 2.5 * t, stroke_linecap="round", opacity=0.55)


def glow(svg, x, y, r, col, op=0.6):
    svg.circle(x, y, r, fill=svg.rad([(0, col, op), (0.4, col, op * 0.45), (1, col, 0)]))


def sun(svg, x, y, r, col=P.SUN, halo="#fff2b0"):
    glow(svg, x, y, r * 4, halo, 0.55)
    svg.circle(x, y, r, fill=col)


def moon(svg, x, y, r):
    glow(svg, x, y, r * 4.5, "#dfe8ff", 0.35)
    svg.circle(x, y, r, fill=svg.rad([(0, "#fffbe8"), (1, "#f3e6bd")], 0.4, 0.4, 0.7))
    for dx, dy, rr in [(-0.3, -0.2, 0.18), (0.25, 0.15, 0.13), (-0.05, 0.4, 0.1), (0.35, -0.35, 0.08)]:
        svg.circle(x + dx * r, y + dy * r, rr * r, fill="#e8d9a8", opacity=0.7)


def cloud(svg, x, y, s, col="#ffffff", op=0.95, shadow=None):
    shadow = shadow or mix(col, "#9cc3e0", 0.35)
    parts = [(-1.0, 0.15, 0.45), (-0.45, -0.2, 0.6), (0.2, -0.35, 0.7), (0.8, -0.05, 0.55), (1.25, 0.2, 0.4)]
    with svg.g(opacity=op):
        for dx, dy, r in parts:
            svg.circle(x + dx * s, y + dy * s + 0.08 * s, r * s, fill=shadow)
        for dx, dy, r in parts:
            svg.circle(x + dx * s, y + dy * s, r * s, fill=col)
        svg.rect(x - 1.2 * s, y + 0.1 * s, 2.6 * s, 0.5 * s, fill=col, rx=0.25 * s)


# ------------------------------------------------------------------ land
def ridge(svg, y, amp, col, seed=0, step=90, bottom=None, w=None, **kw):
    """A rolling silhouette across the picture, filled down to bottom."""
    rnd = random.Random(seed)
    w = w or svg.w
    bottom = bottom if bottom is not None else svg.h
    pts = []
    x = -100
    while x < w + 200:
        pts.append((x, y - rnd.uniform(0, amp)))
        x += step * rnd.uniform(0.7, 1.3)
    from .shapes import smooth_through
    d = f"M{pts[0][0]:.1f},{bottom} L{pts[0][0]:.1f},{pts[0][1]:.1f} " + smooth_through(pts)
    d += f" L{pts[-1][0]:.1f},{bottom} Z"
    svg.path(d, fill=col, **kw)


def pine(svg, x, y, h, col=P.PINE, trunk=P.WOOD_DARK, light=None):
    w = h * 0.42
    svg.rect(x - h * 0.03, y - h * 0.12, h * 0.06, h * 0.14, fill=trunk)
    light = light or shade(col, -0.15)
    for i, (t, k) in enumerate([(0.0, 1.0), (0.28, 0.8), (0.52, 0.58)]):
        top = y - h * (0.45 + t * 1.0)
        base = y - h * (0.08 + t * 0.95)
        ww = w * k
        svg.path(f"M{x},{top - h * 0.12} L{x + ww},{base} Q{x},{base + h * 0.05} {x - ww},{base} Z", fill=col)
        svg.path(f"M{x},{top - h * 0.12} L{x + ww},{base} Q{x + ww * 0.5},{base + h * 0.03} {x + ww * 0.1},{base} Z",
                 fill=light, opacity=0.5)


def round_tree(svg, x, y, r, col=P.FOREST, trunk=P.WOOD_DARK, light=None):
    svg.path(f"M{x - r * 0.12},{y} L{x - r * 0.08},{y - r * 1.1} L{x + r * 0.08},{y - r * 1.1} L{x + r * 0.12},{y} Z",
             fill=trunk)
    light = light or shade(col, -0.2)
    cy = y - r * 1.55
    svg.path(blob([(x - r, cy + r * 0.3), (x - r * 0.8, cy - r * 0.5), (x - r * 0.1, cy - r * 0.95),
                   (x + r * 0.7, cy - r * 0.6), (x + r, cy + r * 0.2), (x + r * 0.5, cy + r * 0.75),
                   (x - r * 0.5, cy + r * 0.75)]), fill=col)
    svg.path(blob([(x - r * 0.1, cy - r * 0.8), (x + r * 0.6, cy - r * 0.5), (x + r * 0.7, cy + 0.0),
                   (x + r * 0.2, cy - r * 0.2)]), fill=light, opacity=0.6)


def willow(svg, x, y, r, col="#6fae5c", trunk=P.WOOD_DARK):
    svg.path(f"M{x - r * 0.14},{y} Q{x - r * 0.05},{y - r * 0.8} {x - r * 0.3},{y - r * 1.4} L{x + r * 0.1},{y - r * 1.4} "
             f"Q{x + r * 0.1},{y - r * 0.8} {x + r * 0.16},{y} Z", fill=trunk)
    cy = y - r * 1.5
    svg.ellipse(x, cy, r * 1.05, r * 0.6, fill=col)
    rnd = random.Random(int(x))
    for i in range(14):
        sx = x - r + i * (2 * r / 13)
        ln = r * rnd.uniform(0.9, 1.4)
        svg.path(f"M{sx},{cy} q{rnd.uniform(-10, 10)},{ln * 0.5} {rnd.uniform(-6, 6)},{ln}", fill="none",
                 **line(shade(col, rnd.uniform(-0.15, 0.15)), r * 0.14))


def forest_band(svg, y, h, col, seed, count=26, kind="pine", x0=-60, x1=None, light=None):
    rnd = random.Random(seed)
    x1 = x1 if x1 is not None else svg.w + 60
    for i in range(count):
        x = x0 + (x1 - x0) * (i + rnd.uniform(-0.3, 0.3)) / max(1, count - 1)
        hh = h * rnd.uniform(0.75, 1.2)
        if kind == "pine":
            pine(svg, x, y + rnd.uniform(-10, 10), hh, col, light=light)
        else:
            round_tree(svg, x, y + rnd.uniform(-6, 6), hh * 0.35, col, light=light)


def grass_tufts(svg, y0, y1, col, n, seed=5, x0=0, x1=None):
    rnd = random.Random(seed)
    x1 = x1 or svg.w
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        s = 6 + (y - y0) / max(1, (y1 - y0)) * 10
        svg.path(f"M{x - s},{y} L{x - s * 0.4},{y - s * 1.6} L{x},{y} L{x + s * 0.5},{y - s * 1.9} L{x + s},{y} Z",
                 fill=col, opacity=0.7)


def flowers(svg, y0, y1, cols, n, seed=8, x0=0, x1=None):
    rnd = random.Random(seed)
    x1 = x1 or svg.w
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = 3 + (y - y0) / max(1, (y1 - y0)) * 4
        svg.circle(x, y, r, fill=rnd.choice(cols))


# ------------------------------------------------------------------ water
def lake(svg, top, bottom, col_far, col_near, sparkle="#ffffff", seed=2, sparkles=40, x0=0, x1=None):
    x1 = x1 or svg.w
    svg.rect(x0, top, x1 - x0, bottom - top, fill=svg.lin([(0, col_far), (1, col_near)], 0, 0, 0, 1))
    rnd = random.Random(seed)
    for _ in range(sparkles):
        y = rnd.uniform(top + 10, bottom - 10)
        k = (y - top) / (bottom - top)
        x = rnd.uniform(x0, x1)
        ln = 20 + 90 * k
        svg.rect(x, y, ln, 2 + 4 * k, rx=2 + 2 * k, fill=sparkle, opacity=0.25 + 0.35 * rnd.random())


def reflection_column(svg, x, top, bottom, w, col, op=0.5, seed=4):
    rnd = random.Random(seed)
    y = top + 6
    while y < bottom:
        k = (y - top) / (bottom - top)
        ww = w * (0.4 + 0.8 * k) * rnd.uniform(0.5, 1.1)
        svg.rect(x - ww / 2 + rnd.uniform(-10, 10), y, ww, 4 + 6 * k, rx=4, fill=col, opacity=op * (1 - 0.5 * k))
        y += 12 + 18 * k


def jetty(svg, x, y_far, y_near, w_far, w_near, col=P.WOOD, dark=P.WOOD_DARK):
    """A wooden jetty running away from the viewer into the lake."""
    svg.path(f"M{x - w_near / 2},{y_near} L{x - w_far / 2},{y_far} L{x + w_far / 2},{y_far} L{x + w_near / 2},{y_near} Z",
             fill=col, **line(dark, 3))
    n = 14
    for i in range(1, n):
        t = (i / n) ** 1.6
        yy = y_far + (y_near - y_far) * t
        ww = w_far + (w_near - w_far) * t
        svg.line(x - ww / 2, yy, x + ww / 2, yy, stroke=dark, width=1.5 + 3 * t, opacity=0.7)
    for t in (0.0, 0.35, 0.7, 1.0):
        tt = t ** 1.6
        yy = y_far + (y_near - y_far) * tt
        ww = w_far + (w_near - w_far) * tt
        pw = 6 + 20 * tt
        for sx in (-1, 1):
            svg.rect(x + sx * ww / 2 - pw / 2, yy - 10 - 30 * tt, pw, 30 + 90 * tt, fill=dark, rx=3)


def boat(svg, x, y, s, col="#ff7b6b"):
    svg.path(f"M{x - s},{y} Q{x},{y + s * 0.45} {x + s},{y} L{x + s * 0.8},{y - s * 0.18} L{x - s * 0.8},{y - s * 0.18} Z",
             fill=col, **line(shade(col, 0.4), 3))
    svg.path(f"M{x - s * 0.8},{y - s * 0.18} L{x + s * 0.8},{y - s * 0.18}", fill="none", **line("#ffffff", 4))


# ------------------------------------------------------------------ buildings
def cabin(svg, x, y, w, h, wall=P.WOOD, roof="#8a4a3a", lit=False, door=True, porch=True, sign=None):
    """A log cabin standing on y (bottom), centred on x."""
    dark = shade(wall, 0.35)
    left, right, top = x - w / 2, x + w / 2, y - h
    svg.rect(left, top, w, h, fill=svg.lin([(0, shade(wall, -0.08)), (1, shade(wall, 0.12))], 0, 0, 1, 0),
             **line(dark, 3))
    for i in range(1, 8):
        yy = top + h * i / 8
        svg.line(left + 2, yy, right - 2, yy, stroke=dark, width=2, opacity=0.5)
    rh = h * 0.55
    svg.path(f"M{left - w * 0.1},{top + 6} L{x},{top - rh} L{right + w * 0.1},{top + 6} Z", fill=roof,
             **line(shade(roof, 0.35), 3))
    svg.path(f"M{left - w * 0.1},{top + 6} L{x},{top - rh} L{x},{top - rh + 14} L{left - w * 0.06},{top + 14} Z",
             fill=shade(roof, -0.15), opacity=0.6)
    # gable with a round window
    svg.circle(x, top - rh * 0.4, h * 0.09, fill="#ffe6a0" if lit else "#bfe2f2", **line(dark, 3))
    wy = top + h * 0.22
    ww, wh = w * 0.2, h * 0.3
    for wx in (left + w * 0.12, right - w * 0.12 - ww):
        fill = svg.lin([(0, "#fff0a8"), (1, "#ffc45c")], 0, 0, 0, 1) if lit else svg.lin(
            [(0, "#d8f0fb"), (1, "#9fd0e8")], 0, 0, 0, 1)
        if lit:
            glow(svg, wx + ww / 2, wy + wh / 2, ww * 1.3, "#ffd66b", 0.45)
        svg.rect(wx, wy, ww, wh, fill=fill, **line(dark, 4))
        svg.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, stroke=dark, width=3)
        svg.line(wx, wy + wh / 2, wx + ww, wy + wh / 2, stroke=dark, width=3)
        svg.rect(wx - 6, wy + wh, ww + 12, 8, fill=shade(wall, 0.2))
    if door:
        dw, dh = w * 0.2, h * 0.58
        svg.rect(x - dw / 2, y - dh, dw, dh, fill=shade(wall, 0.3), rx=4, **line(dark, 3))
        svg.circle(x + dw * 0.3, y - dh * 0.45, 4, fill="#f2c14e")
    if porch:
        svg.rect(left - 10, y - 6, w + 20, 18, fill=shade(wall, 0.25), **line(dark, 2))
    if sign:
        svg.rect(x - w * 0.16, top + h * 0.04, w * 0.32, h * 0.12, fill="#f6e2b8", rx=4, **line(dark, 2))
        svg.text(x, top + h * 0.135, sign, size=h * 0.08, fill=P.INK)


def lantern_string(svg, x0, y0, x1, y1, sag, n, cols=None, lit=True, seed=0, size=12):
    cols = cols or [P.LANTERN, "#ff9e6b", "#ff8fb1", "#9fe3c9"]
    mx, my = (x0 + x1) / 2, max(y0, y1) + sag
    svg.path(f"M{x0},{y0} Q{mx},{my + sag * 0.9} {x1},{y1}", fill="none", **line("#3b2a2a", 2.5))
    for i in range(1, n):
        t = i / n
        bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t ** 2 * x1
        by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (my + sag * 0.9) + t ** 2 * y1
        c = cols[(i + seed) % len(cols)]
        if lit:
            glow(svg, bx, by + size, size * 4, c, 0.5)
        svg.line(bx, by, bx, by + size * 0.5, stroke="#3b2a2a", width=2)
        svg.ellipse(bx, by + size * 1.1, size * 0.75, size, fill=c if lit else shade(c, 0.3))


def lantern(svg, x, y, s=1.0, lit=True):
    if lit:
        glow(svg, x, y, 90 * s, P.LANTERN, 0.55)
    svg.rect(x - 14 * s, y - 26 * s, 28 * s, 8 * s, fill="#3b2a2a", rx=3)
    svg.rect(x - 12 * s, y - 18 * s, 24 * s, 34 * s, fill="#ffe08a" if lit else "#d8c69a", rx=6 * s,
             **line("#3b2a2a", 3 * s))
    svg.rect(x - 14 * s, y + 16 * s, 28 * s, 6 * s, fill="#3b2a2a", rx=2)
    svg.path(f"M{x - 8 * s},{y - 26 * s} Q{x},{y - 44 * s} {x + 8 * s},{y - 26 * s}", fill="none",
             **line("#3b2a2a", 3 * s))


def lamp_post(svg, x, y, h, lit=False):
    svg.rect(x - 5, y - h, 10, h, fill="#4a3f4a")
    lantern(svg, x, y - h - 10, 1.3, lit)


def fence(svg, x0, x1, y, h, col="#e9d3b0", step=46):
    dark = shade(col, 0.35)
    svg.rect(x0, y - h * 0.75, x1 - x0, 10, fill=col, **line(dark, 2))
    svg.rect(x0, y - h * 0.35, x1 - x0, 10, fill=col, **line(dark, 2))
    x = x0
    while x <= x1:
        svg.path(f"M{x - 9},{y} L{x - 9},{y - h} L{x},{y - h - 12} L{x + 9},{y - h} L{x + 9},{y} Z", fill=col,
                 **line(dark, 2))
        x += step


def bench(svg, x, y, w, col=P.WOOD):
    dark = shade(col, 0.4)
    svg.rect(x - w / 2, y - 60, w, 14, fill=col, rx=4, **line(dark, 2))
    svg.rect(x - w / 2, y - 100, w, 14, fill=col, rx=4, **line(dark, 2))
    for sx in (-0.4, 0.4):
        svg.rect(x + sx * w - 6, y - 100, 12, 100, fill=dark)


# ------------------------------------------------------------------ rooms
class Room:
    """A one-point perspective room: back wall rectangle, floor, ceiling and side walls."""

    def __init__(self, svg, back, vp=None):
        self.svg = svg
        self.bx0, self.by0, self.bx1, self.by1 = back
        self.vp = vp or ((self.bx0 + self.bx1) / 2, (self.by0 + self.by1) * 0.5)

    def draw(self, wall, side, floor, ceiling, floor_lines=None):
        s = self.svg
        W, H = s.w, s.h
        x0, y0, x1, y1 = self.bx0, self.by0, self.bx1, self.by1
        s.rect(0, 0, W, H, fill=ceiling)
        s.path(f"M0,0 L{x0},{y0} L{x0},{y1} L0,{H} Z", fill=side)
        s.path(f"M{W},0 L{x1},{y0} L{x1},{y1} L{W},{H} Z", fill=side)
        s.path(f"M0,{H} L{x0},{y1} L{x1},{y1} L{W},{H} Z", fill=floor)
        s.path(f"M0,0 L{x0},{y0} L{x1},{y0} L{W},0 Z", fill=ceiling)
        s.rect(x0, y0, x1 - x0, y1 - y0, fill=wall)
        if floor_lines:
            col, n = floor_lines
            for i in range(1, n):
                t = i / n
                xb = x0 + (x1 - x0) * t
                xf = -W * 0.6 + W * 2.2 * t
                s.line(xb, y1, xf, H, stroke=col, width=2, opacity=0.5)
            for i in range(1, 7):
                t = (i / 7) ** 2
                yy = y1 + (H - y1) * t
                xl = x0 * (1 - t)
                xr = x1 + (W - x1) * t
                s.line(xl, yy, xr, yy, stroke=col, width=1.5, opacity=0.35)
        # Light and shade, so the room reads as a lit space: the side walls darken toward the
        # viewer, the back wall is lighter high up and shaded where it meets the floor, the floor
        # darkens toward the front and catches a pool of light in the middle; grain on the floor.
        s.path(f"M0,0 L{x0},{y0} L{x0},{y1} L0,{H} Z", fill=s.lin([(0, "#000000", 0.16), (1, "#000000", 0.0)], 0, 0, 1, 0))
        s.path(f"M{W},0 L{x1},{y0} L{x1},{y1} L{W},{H} Z",
               fill=s.lin([(0, "#000000", 0.0), (1, "#000000", 0.10)], 0, 0, 1, 0))
        s.rect(x0, y0, x1 - x0, y1 - y0, fill=s.lin([(0, "#ffffff", 0.10), (0.6, "#ffffff", 0.0), (1, "#000000", 0.10)],
                                                      0, 0, 0, 1))
        s.rect(x0, y1 - 46, x1 - x0, 46, fill=s.lin([(0, "#000000", 0.0), (1, "#000000", 0.16)], 0, 0, 0, 1))
        s.path(f"M0,{H} L{x0},{y1} L{x1},{y1} L{W},{H} Z",
               fill=s.lin([(0, "#000000", 0.12), (0.25, "#000000", 0.0), (1, "#000000", 0.18)], 0, 0, 0, 1))
        s.ellipse((x0 + x1) / 2, y1 + (H - y1) * 0.45, (x1 - x0) * 0.55, (H - y1) * 0.32,
                  fill=s.rad([(0, "#fff6e0", 0.16), (1, "#fff6e0", 0)]))
        rnd = random.Random(int(x0 + y1))
        for _ in range(70):
            t = rnd.uniform(0.05, 1)
            yy = y1 + (H - y1) * t * t
            xl, xr = x0 * (1 - t * t), x1 + (W - x1) * t * t
            xx = rnd.uniform(xl, xr)
            ln = 20 + 120 * t * t
            s.line(xx, yy, xx + ln, yy, stroke=shade(floor, 0.25), width=1 + 2 * t, opacity=0.25)
        # soft edges where the planes meet
        s.path(f"M0,0 L{x0},{y0} L{x0},{y1} L0,{H}", fill="none", **line(shade(side, 0.25), 3))
        s.path(f"M{W},0 L{x1},{y0} L{x1},{y1} L{W},{H}", fill="none", **line(shade(side, 0.25), 3))
        s.path(f"M{x0},{y1} L{x1},{y1}", fill="none", **line(shade(floor, 0.3), 3))

    def on_left(self, t_near, t_far, y_top_frac, y_bot_frac):
        """Corner points of a rectangle on the left wall. t runs 0 (front edge) to 1 (back wall);
        y fractions run 0 (ceiling line) to 1 (floor line)."""
        W, H = self.svg.w, self.svg.h
        pts = []
        for t, yf in ((t_near, y_top_frac), (t_far, y_top_frac), (t_far, y_bot_frac), (t_near, y_bot_frac)):
            x = self.bx0 * t
            top = self.by0 * t
            bot = H + (self.by1 - H) * t
            pts.append((x, top + (bot - top) * yf))
        return pts

    def on_right(self, t_near, t_far, y_top_frac, y_bot_frac):
        return self._right(t_near, t_far, y_top_frac, y_bot_frac)

    def _right(self, t_near, t_far, y_top_frac, y_bot_frac):
        W, H = self.svg.w, self.svg.h
        pts = []
        for t, yf in ((t_near, y_top_frac), (t_far, y_top_frac), (t_far, y_bot_frac), (t_near, y_bot_frac)):
            x = W + (self.bx1 - W) * t
            top = self.by0 * t
            bot = H + (self.by1 - H) * t
            pts.append((x, top + (bot - top) * yf))
        return pts


def window(svg, x, y, w, h, view="day", frame="#ffffff", seed=1, curtains=None):
    """A window onto the outside, drawn inside the rectangle."""
    clip = svg.clip_from(lambda s: s.rect(x, y, w, h))
    with svg.g(clip_path=clip):
        if view == "night":
            svg.rect(x, y, w, h, fill=svg.lin(SKIES["night"], 0, 0, 0, 1))
            stars(svg, 0, 0)
            rnd = random.Random(seed)
            for _ in range(int(w * h / 4000)):
                svg.circle(rnd.uniform(x, x + w), rnd.uniform(y, y + h * 0.6), 1.6, fill="#fff", opacity=0.8)
            svg.circle(x + w * 0.7, y + h * 0.25, min(w, h) * 0.09, fill=P.MOON)
            ridge(svg, y + h * 0.8, h * 0.1, "#1b2a40", seed, bottom=y + h + 10)
        else:
            kind = "golden" if view == "golden" else "day"
            svg.rect(x, y, w, h, fill=svg.lin(SKIES[kind], 0, 0, 0, 1))
            cloud(svg, x + w * 0.3, y + h * 0.25, w * 0.12)
            ridge(svg, y + h * 0.75, h * 0.1, "#8fc77a", seed, step=60, bottom=y + h + 10)
            for i in range(5):
                pine(svg, x + w * (0.1 + i * 0.2), y + h * 0.82, h * 0.3, P.FOREST)
            svg.rect(x, y + h * 0.85, w, h * 0.2, fill=P.GRASS)
    fw = max(10, w * 0.05)
    svg.rect(x, y, w, h, fill="none", **line(frame, fw))
    svg.line(x + w / 2, y, x + w / 2, y + h, stroke=frame, width=fw * 0.7)
    svg.line(x, y + h / 2, x + w, y + h / 2, stroke=frame, width=fw * 0.7)
    svg.rect(x - fw, y + h, w + 2 * fw, fw * 1.3, fill=frame, rx=4)
    if curtains:
        for sx, xx in ((1, x - fw * 2), (-1, x + w + fw * 2)):
            svg.path(f"M{xx},{y - fw * 2} L{xx + sx * w * 0.28},{y - fw * 2} Q{xx + sx * w * 0.12},{y + h * 0.5} "
                     f"{xx + sx * w * 0.2},{y + h + fw * 3} L{xx},{y + h + fw * 3} Z", fill=curtains,
                     **line(shade(curtains, 0.3), 3))
        svg.rect(x - fw * 4, y - fw * 3, w + fw * 8, fw, fill=shade(curtains, 0.4), rx=4)


def poster(svg, x, y, w, h, bg, art_col, kind=0, tilt=0):
    with svg.g(transform=f"rotate({tilt} {x + w / 2} {y + h / 2})"):
        svg.rect(x, y, w, h, fill=bg, **line(shade(bg, 0.3), 3))
        if kind == 0:
            svg.circle(x + w / 2, y + h * 0.4, w * 0.25, fill=art_col)
            svg.rect(x + w * 0.2, y + h * 0.75, w * 0.6, h * 0.06, fill=art_col, rx=4)
        elif kind == 1:
            svg.path(f"M{x + w * 0.1},{y + h * 0.75} L{x + w * 0.4},{y + h * 0.3} L{x + w * 0.6},{y + h * 0.55} "
                     f"L{x + w * 0.75},{y + h * 0.4} L{x + w * 0.9},{y + h * 0.75} Z", fill=art_col)
        else:
            from .svg import star_points
            svg.poly(star_points(x + w / 2, y + h / 2, w * 0.32, w * 0.14), fill=art_col)
        svg.circle(x + w / 2, y + 8, 5, fill="#e34b4b")


def plant(svg, x, y, s=1.0, pot="#e0855a"):
    for a in (-50, -25, 0, 25, 50, -10, 15):
        rad = math.radians(a - 90)
        ex, ey = x + math.cos(rad) * 90 * s, y - 40 * s + math.sin(rad) * 90 * s
        svg.path(f"M{x},{y - 40 * s} Q{(x + ex) / 2 + 10 * s},{(y - 40 * s + ey) / 2} {ex},{ey} "
                 f"Q{(x + ex) / 2 - 10 * s},{(y - 40 * s + ey) / 2 + 10 * s} {x},{y - 40 * s} Z", fill="#5fae5a",
                 **line("#3f7d4f", 2))
    svg.path(f"M{x - 36 * s},{y - 50 * s} L{x + 36 * s},{y - 50 * s} L{x + 28 * s},{y} L{x - 28 * s},{y} Z", fill=pot,
             **line(shade(pot, 0.35), 3))


def string_lights(svg, x0, x1, y, sag, n, seed=0, cols=None):
    lantern_string(svg, x0, y, x1, y, sag, n, cols=cols or ["#fff2a8", "#ffd0e0", "#c8f0ff", "#ffe0a0"], seed=seed,
                   size=7)


def rounded(svg, x, y, w, h, r, **kw):
    svg.path(rrect_path(x, y, w, h, r), **kw)
