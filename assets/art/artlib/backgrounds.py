"""Backgrounds of the story: 1620 x 1920, wider than the screen because the camera pans.

What moves on a background (clouds, flames, flags, glints on water, falling leaves...) is not
in these pictures but in ambient.py, which the game moves over them; every picture ends with
the same finish (light from the upper right, shade toward the lower left, a fine paint grain
and darker edges) so the places read as painted rather than flat.

The camera sees 1080 px of the width and pans 250 px to each side, so everything that matters
sits within the central 1580 px. Characters stand over the lower part and the speech box
covers the bottom ~22 %, so the lowest 30 % is kept calm (floor, grass, water).
"""

import math
import random

from . import ambient as A
from . import palette as P
from . import scenery as S
from .scenery import line
from .shapes import blob, mix, shade
from .svg import Svg, star_points

W, H = 1620, 1920
MID = W / 2


_prefix = [""]


def new():
    return Svg(W, H, prefix=_prefix[0])


def _prefixed(fn, word):
    """The same drawing with its own identifier prefix, so other pictures can embed it; a
    still picture shows what moves in the game where it starts."""
    def build(prefix):
        _prefix[0] = prefix
        try:
            svg = fn()
            A.draw_still(svg, word)
            return svg
        finally:
            _prefix[0] = ""
    return build


def grain_pattern(svg, seed=3):
    """A tile of fine brush marks, light and dark, repeated over the whole picture."""
    pid = svg.uid("grain")
    rnd = random.Random(seed)
    marks = []
    for _ in range(90):
        x, y = rnd.uniform(0, 200), rnd.uniform(0, 200)
        a = math.radians(rnd.uniform(-30, 30))
        ln = rnd.uniform(6, 18)
        col = "#ffffff" if rnd.random() < 0.5 else "#2a1a20"
        marks.append(f'<path d="M{x:.1f},{y:.1f} l{ln * math.cos(a):.1f},{ln * math.sin(a):.1f}" stroke="{col}" '
                     f'stroke-width="{rnd.uniform(1, 2.6):.1f}" stroke-linecap="round" opacity="{rnd.uniform(0.4, 1):.2f}"/>')
    svg.define(f'<pattern id="{pid}" width="200" height="200" patternUnits="userSpaceOnUse">{"".join(marks)}</pattern>')
    return f"url(#{pid})"


def finish(svg, light="#fff4d8", op=0.22, shade_op=0.14, grain=0.06, vig=0.22, vig_col="#1a0d12", at=(0.8, 0.08)):
    """The painted finish every background ends with: the light from the upper right, the
    shade it leaves toward the lower left, grain and darker edges."""
    svg.rect(0, 0, W, H, fill=svg.rad([(0, light, op), (0.5, light, op * 0.3), (1, light, 0)], at[0], at[1], 0.85))
    svg.rect(0, 0, W, H, fill=svg.lin([(0, "#000000", 0), (0.55, "#000000", 0), (1, "#1a0d20", shade_op)], 1, 0, 0, 1))
    svg.rect(0, 0, W, H, fill=grain_pattern(svg), opacity=grain)
    vignette(svg, vig_col, vig)


def ground(svg, top, col_far, col_near):
    svg.rect(0, top, W, H - top, fill=svg.lin([(0, col_far), (1, col_near)], 0, 0, 0, 1))


def vignette(svg, col="#000000", op=0.35):
    svg.rect(0, 0, W, H, fill=svg.rad([(0, col, 0), (0.65, col, 0), (1, col, op)], 0.5, 0.45, 0.75))


# ------------------------------------------------------------------ school
def school_building(svg, x0, x1, base, h, brick="#d9826a", trim="#f6e6cf", lit=False, door=True):
    dark = shade(brick, 0.35)
    top = base - h
    svg.rect(x0, top, x1 - x0, h, fill=svg.lin([(0, shade(brick, -0.05)), (1, shade(brick, 0.1))], 0, 0, 0, 1),
             **line(dark, 3))
    svg.rect(x0 - 14, top - 24, x1 - x0 + 28, 30, fill=trim, **line(dark, 3))
    rnd = random.Random(3)
    for row in range(int(h / 18)):
        y = top + 10 + row * 18
        off = 0 if row % 2 else 30
        for x in range(int(x0 + off), int(x1), 60):
            if rnd.random() < 0.2:
                svg.rect(x, y, 54, 12, fill=shade(brick, 0.12), opacity=0.5)
    cols = int((x1 - x0) / 150)
    for r in range(2):
        for c in range(cols):
            wx = x0 + 40 + c * (x1 - x0 - 80) / cols
            wy = top + 40 + r * h * 0.42
            ww, wh = (x1 - x0 - 80) / cols - 40, h * 0.26
            svg.rect(wx, wy, ww, wh, fill=svg.lin([(0, "#e6f6fc"), (1, "#9fd3ea")], 0, 0, 0, 1), **line(trim, 8))
            svg.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, stroke=trim, width=6)
    if door:
        dx = (x0 + x1) / 2
        svg.rect(dx - 90, base - h * 0.36, 180, h * 0.36, fill="#5f7fa8", **line(trim, 10))
        svg.line(dx, base - h * 0.36, dx, base, stroke=trim, width=8)
        svg.rect(dx - 130, base - h * 0.36 - 50, 260, 40, fill=trim, rx=6, **line(dark, 2))
        svg.text(dx, base - h * 0.36 - 20, "HIGH SCHOOL", size=26, fill=P.INK, letter_spacing=4)


def schoolyard():
    svg = new()
    S.sky(svg, "day")
    S.ridge(svg, 900, 60, "#a7d49a", seed=3)
    S.haze(svg, 880, 60, "#eaf6fb", 0.45)
    S.forest_band(svg, 960, 200, "#6faa63", seed=2, count=14, kind="round")
    school_building(svg, 180, 1440, 1120, 560)
    # the building's shadow on the yard, and the flag pole (its flag flies in ambient.py)
    svg.path("M180,1120 L1440,1120 L1380,1190 L120,1190 Z", fill="#000000", opacity=0.10)
    svg.rect(1500, 540, 10, 600, fill="#c8c8d0")
    svg.rect(1505, 540, 4, 600, fill="#ffffff", opacity=0.5)
    ground(svg, 1110, "#cfc4b4", "#b8ab98")
    # cracks and patches in the asphalt
    rnd = random.Random(31)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(1200, 1900)
        svg.path(f"M{x:.0f},{y:.0f} l{rnd.uniform(-40, 40):.0f},{rnd.uniform(-6, 6):.0f}", fill="none",
                 **line("#9a8e7c", rnd.uniform(1.5, 3)), opacity=0.4)
    svg.rect(0, 1110, W, 26, fill="#e9e0d0")
    # playground markings on the asphalt
    svg.path("M200,1500 Q810,1360 1420,1500", fill="none", **line("#ffffff", 8), opacity=0.7)
    for i, x in enumerate(range(260, 620, 90)):
        svg.rect(x, 1640 + (i % 2) * 10, 80, 80, fill="none", **line("#ffcb47", 6), opacity=0.8)
    S.round_tree(svg, 80, 1200, 130, P.FOREST)
    S.round_tree(svg, 1560, 1220, 140, "#4f8f4a")
    S.bench(svg, 1260, 1250, 200)
    # basketball hoop
    svg.rect(100, 760, 14, 440, fill="#7a7a86")
    svg.rect(40, 720, 150, 100, fill="#ffffff", **line("#7a7a86", 4))
    svg.rect(90, 760, 50, 36, fill="none", **line(P.CORAL, 4))
    svg.ellipse(150, 826, 36, 8, fill="none", **line(P.ORANGE, 5))
    finish(svg)
    return svg


def brake():
    """School corridor with lockers on both sides."""
    svg = new()
    room = S.Room(svg, (600, 620, 1020, 1160))
    room.draw("#f3e6cc", "#e9d6b4", "#c9b89c", "#f7efe0", floor_lines=("#a8977c", 10))
    # lockers along both walls
    for side in ("L", "R"):
        n = 9
        for i in range(n):
            t0 = i / n
            t1 = (i + 0.92) / n
            ts = [1 - (1 - t0) ** 0.5 * 1.0, 1 - (1 - t1) ** 0.5 * 1.0]
            pts = (room.on_left if side == "L" else room.on_right)(ts[0], ts[1], 0.28, 0.9)
            col = ["#4f8fd0", "#ff8f7a", "#35b3a5", "#ffcb47"][i % 4]
            svg.poly(pts, fill=col, **line(shade(col, 0.35), 3))
            # vents
            (ax, ay), (bx, by), (cx, cy), (dx, dy) = pts
            for k in range(3):
                f = 0.1 + k * 0.05
                svg.line(ax + (bx - ax) * 0.2, ay + (dy - ay) * f, ax + (bx - ax) * 0.8, by + (cy - by) * f,
                         stroke=shade(col, 0.3), width=3)
            hx = ax + (bx - ax) * (0.8 if side == "L" else 0.2)
            svg.circle(hx, ay + (dy - ay) * 0.5, 5 + 6 * (1 - ts[0]), fill="#dcdcdc")
    # back wall: a double door with windows and a notice board
    svg.rect(700, 780, 220, 380, fill="#8fb3d9", **line("#5a6f8a", 4))
    svg.line(810, 780, 810, 1160, stroke="#5a6f8a", width=4)
    for x in (720, 830):
        svg.rect(x, 810, 70, 120, fill="#dff2fb", **line("#5a6f8a", 3))
    svg.rect(620, 700, 60, 40, fill="#ffffff", rx=4)
    svg.text(650, 730, "EXIT", size=18, fill="#2f9e58")
    svg.rect(940, 760, 60, 90, fill="#e8c99a", **line("#a8875a", 2))
    for i, c in enumerate(["#ffcb47", "#ff8fb1", "#9fe3c9"]):
        svg.rect(946 + (i % 2) * 26, 768 + i * 24, 22, 20, fill=c)
    # ceiling lights
    for t in (0.15, 0.45, 0.75):
        y = 620 * t + 30
        w = 700 * (1 - t) + 120
        svg.rect(MID - w / 2, y, w, 24 * (1 - t) + 8, fill="#fffbe8", rx=6)
    svg.rect(0, 0, W, H, fill=svg.lin([(0, "#ffffff", 0.0), (1, "#fff0d0", 0.12)], 0, 0, 0, 1))
    # the lights' reflections down the polished floor
    for y in (1300, 1500, 1720):
        svg.ellipse(MID, y, 120 + (y - 1200) * 0.5, 16 + (y - 1200) * 0.03, fill="#fffbe8", opacity=0.18)
    finish(svg, light="#fffbe8", op=0.15)
    return svg


def parking():
    svg = new()
    S.sky(svg, "day")
    S.haze(svg, 930, 70, "#eaf6fb", 0.4)
    S.forest_band(svg, 980, 200, "#6faa63", seed=4, count=14, kind="round")
    school_building(svg, 420, 1600, 1040, 430, brick="#cf7a63", door=False)
    ground(svg, 1030, "#8f949c", "#70757e")
    svg.rect(0, 1030, W, 20, fill="#c9c9c9")
    # parking bays
    for i in range(-2, 10):
        x = 120 + i * 200
        svg.path(f"M{x},1110 L{x - 80 + (x - MID) * 0.6},1500", fill="none", **line("#f4f4f4", 8))
    cars = [(300, 1120, "#ff7b6b"), (700, 1110, "#4f8fd0"), (1180, 1120, "#ffcb47"), (1520, 1130, "#9b6fd6")]
    for x, y, c in cars:
        svg.ellipse(x, y + 72, 190, 22, fill="#000000", opacity=0.22)
        car(svg, x, y, 1.0, c)
    svg.rect(0, 1540, W, 10, fill="#f4f4f4", opacity=0.5)
    S.lamp_post(svg, 90, 1240, 520)
    S.round_tree(svg, 1560, 1260, 120, P.FOREST)
    finish(svg)
    return svg


def car(svg, x, y, s, col):
    dark = shade(col, 0.4)
    svg.path(f"M{x - 170 * s},{y + 40 * s} L{x - 160 * s},{y - 20 * s} Q{x - 120 * s},{y - 40 * s} {x - 90 * s},{y - 44 * s} "
             f"L{x - 60 * s},{y - 100 * s} Q{x},{y - 112 * s} {x + 70 * s},{y - 100 * s} L{x + 110 * s},{y - 44 * s} "
             f"Q{x + 160 * s},{y - 36 * s} {x + 172 * s},{y - 10 * s} L{x + 176 * s},{y + 40 * s} Z", fill=col,
             **line(dark, 3))
    svg.path(f"M{x - 70 * s},{y - 48 * s} L{x - 48 * s},{y - 92 * s} Q{x},{y - 100 * s} {x + 56 * s},{y - 92 * s} "
             f"L{x + 90 * s},{y - 48 * s} Z", fill="#cfeaf6", **line(dark, 3))
    svg.line(x + 10 * s, y - 96 * s, x + 10 * s, y - 48 * s, stroke=dark, width=3)
    for wx in (-105, 110):
        svg.circle(x + wx * s, y + 40 * s, 34 * s, fill="#2b2b33")
        svg.circle(x + wx * s, y + 40 * s, 14 * s, fill="#c9c9d0")
    svg.rect(x + 150 * s, y - 14 * s, 22 * s, 14 * s, fill="#fff2b0", rx=4)


# ------------------------------------------------------------------ bus
def bus_side(svg, x, y, s=1.0, door_open=True):
    """A yellow school bus seen from the side; (x, y) is the middle of its bottom edge."""
    yel, dark = "#ffc533", "#b07d12"
    w, h = 900 * s, 330 * s
    left, top = x - w / 2, y - h
    svg.path(f"M{left},{y - 40 * s} L{left},{top + 40 * s} Q{left},{top} {left + 40 * s},{top} L{left + w - 120 * s},{top} "
             f"Q{left + w - 60 * s},{top} {left + w - 50 * s},{top + 60 * s} L{left + w - 40 * s},{top + 150 * s} "
             f"L{left + w},{top + 170 * s} L{left + w},{y - 40 * s} Z", fill=yel, **line(dark, 4))
    svg.rect(left, y - 110 * s, w, 16 * s, fill="#2b2b33")
    svg.rect(left, y - 170 * s, w - 40 * s, 10 * s, fill="#2b2b33")
    for i in range(6):
        wx = left + 40 * s + i * 118 * s
        svg.rect(wx, top + 40 * s, 96 * s, 90 * s, fill="#cfeaf6", rx=8 * s, **line(dark, 3))
    if door_open:
        svg.rect(left + w - 190 * s, top + 40 * s, 70 * s, h - 80 * s, fill="#3a3a44", **line(dark, 3))
        svg.rect(left + w - 182 * s, top + 50 * s, 54 * s, 90 * s, fill="#8fb8c8", rx=4 * s)
        svg.rect(left + w - 182 * s, top + 150 * s, 54 * s, 90 * s, fill="#6f98a8", rx=4 * s)
    else:
        svg.rect(left + w - 190 * s, top + 40 * s, 70 * s, h - 80 * s, fill="#cfeaf6", **line(dark, 3))
    svg.text(x - 60 * s, y - 130 * s, "SCHOOL BUS", size=38 * s, fill="#2b2b33", letter_spacing=3)
    for wx in (left + 170 * s, left + w - 170 * s):
        svg.circle(wx, y - 20 * s, 58 * s, fill="#2b2b33")
        svg.circle(wx, y - 20 * s, 24 * s, fill="#c9c9d0")
    svg.circle(left + w - 14 * s, y - 80 * s, 12 * s, fill="#fff2b0")
    svg.rect(left - 8 * s, y - 60 * s, 16 * s, 40 * s, fill="#ff6b5b")


def bus_inside():
    svg = new()
    svg.rect(0, 0, W, H, fill="#f2e4c6")
    # ceiling and the long rows of windows on both sides
    room = S.Room(svg, (640, 620, 980, 1000))
    room.draw("#e9dcc0", "#dfcfae", "#9c8f82", "#efe2c8", floor_lines=None)
    svg.path(f"M{MID - 60},{H} L{MID - 14},1000 L{MID + 14},1000 L{MID + 60},{H} Z", fill="#7d726a")
    for side, fn in (("L", room.on_left), ("R", room.on_right)):
        for i in range(5):
            t0 = 1 - (1 - i / 5) ** 0.6
            t1 = 1 - (1 - (i + 0.8) / 5) ** 0.6
            pts = fn(t0, t1, 0.12, 0.46)
            svg.poly(pts, fill=svg.lin([(0, "#bfe6f5"), (0.6, "#e9f7fc"), (1, "#a8dc8f")], 0, 0, 0, 1),
                     **line("#a89a80", 6))
    # seats: green bench backs in rows on both sides of the aisle, drawn from the back forward
    for k in (0.07, 0.12, 0.19, 0.30, 0.46, 0.72):      # depth: 1 at the viewer, 0 at the back wall
        floor_y = 1000 + (H - 1000) * k
        hh = 110 + 560 * k
        aisle = 20 + 130 * k
        outer = 330 + 520 * k
        for side in (-1, 1):
            xa, xb = MID + side * aisle, MID + side * outer
            xl, xr = min(xa, xb), max(xa, xb)
            top = floor_y - hh * 1.25
            svg.path(S.rrect_path(xl, top, xr - xl, hh, 14 + 40 * k), fill="#4e9b6a", **line("#2f6b4a", 3 + 3 * k))
            svg.path(S.rrect_path(xl + 6, top + 6, xr - xl - 12, hh * 0.18, 10 + 30 * k), fill="#66b883")
            svg.rect(xl + (xr - xl) * 0.1, top + hh, 10 + 14 * k, hh * 0.25, fill="#8a8f99")
            svg.rect(xr - (xr - xl) * 0.1 - 10 - 14 * k, top + hh, 10 + 14 * k, hh * 0.25, fill="#8a8f99")
    # grab bar across the ceiling
    svg.path(f"M0,260 Q{MID},200 {W},260", fill="none", **line("#c9c9d0", 14))
    svg.path(f"M0,252 Q{MID},192 {W},252", fill="none", **line("#ffffff", 4), opacity=0.6)
    svg.rect(0, 0, W, H, fill=svg.lin([(0, "#fff3d0", 0.15), (1, "#000000", 0.05)], 0, 0, 0, 1))
    finish(svg, op=0.18)
    return svg


def bus_stop():
    svg = new()
    S.sky(svg, "day")
    S.sun(svg, 1300, 300, 70)
    S.ridge(svg, 930, 80, "#a9d38e", seed=7)
    S.haze(svg, 920, 60, "#f2fbff", 0.4)
    S.ridge(svg, 1000, 50, "#8cc665", seed=8)
    S.forest_band(svg, 1010, 150, P.FOREST, seed=5, count=10, kind="round", x0=900, x1=1700)
    # country road running across
    ground(svg, 1040, "#9fcf78", "#7fb85a")
    svg.path(f"M0,1180 L{W},1160 L{W},1330 L0,1360 Z", fill="#8a8d94")
    svg.path(f"M0,1270 L{W},1248", fill="none", stroke="#f4f4f4", stroke_width=8, stroke_dasharray="60 50")
    svg.ellipse(760, 1292, 500, 26, fill="#000000", opacity=0.2)
    bus_side(svg, 760, 1290, 1.05)
    # bus stop sign and shelter
    svg.rect(1380, 800, 12, 480, fill="#8a8a96")
    svg.circle(1386, 790, 56, fill="#ffffff", **line("#3f7fd4", 10))
    svg.text(1386, 808, "BUS", size=40, fill="#3f7fd4")
    S.fence(svg, 0, 340, 1180, 80, "#f1e2c4")
    S.grass_texture(svg, 1360, 1920, ["#6aa74f", "#9fd07a", "#5a9a44"], 500, seed=13)
    S.grass_tufts(svg, 1380, 1900, "#6aa74f", 120)
    S.flowers(svg, 1400, 1900, ["#ffffff", "#ffcb47", "#ff8fb1"], 80)
    finish(svg)
    return svg


def bus_window():
    """The view from a bus seat: the sky stands still, the fields and trees below the horizon
    go by (a strip under this picture, seen through where it is left clear)."""
    svg = new()
    S.sky(svg, "day", h=860)
    S.cloud(svg, 500, 260, 100)
    S.cloud(svg, 1200, 380, 70)
    S.ridge(svg, 760, 70, "#9fc8a8", seed=9, bottom=860)
    S.ridge(svg, 840, 60, "#8cc665", seed=10, bottom=860)
    S.haze(svg, 850, 30, "#f2fbff", 0.5)
    # the bus interior framing the window
    wall = "#efe2c8"
    dark = "#a89a80"
    svg.path(f"M0,0 L{W},0 L{W},220 L0,220 Z", fill=wall)
    svg.rect(0, 1150, W, H - 1150, fill=wall)
    for x0 in (-120, 760):
        svg.rect(x0 + 120, 220, 620, 930, fill="none", rx=50, **line(dark, 60))
        # glass: a faint sheen and the reflection of the bus's own ceiling
        svg.path(f"M{x0 + 180},{260} L{x0 + 330},{260} L{x0 + 200},{700} L{x0 + 160},{700} Z", fill="#ffffff",
                 opacity=0.16)
    svg.rect(0, 200, W, 40, fill=dark)
    svg.rect(0, 1130, W, 40, fill=dark)
    svg.rect(0, 1170, W, 40, fill="#c9b999")
    svg.rect(740, 200, 140, 980, fill=wall, **line(dark, 4))
    svg.rect(740, 200, 30, 980, fill="#000000", opacity=0.08)
    # seat back in the front of the view
    svg.path("M120,1920 L160,1420 Q180,1360 260,1350 L1360,1350 Q1440,1360 1460,1420 L1500,1920 Z", fill="#4e9b6a",
             **line("#2f6b4a", 6))
    svg.rect(200, 1380, 1220, 60, fill="#5fb07c", rx=20)
    rnd = random.Random(43)
    for _ in range(160):
        x, y = rnd.uniform(170, 1450), rnd.uniform(1460, 1900)
        svg.circle(x, y, rnd.uniform(1.5, 3), fill="#3f8a5a", opacity=0.5)
    finish(svg, op=0.16)
    return svg


# ------------------------------------------------------------------ homes
def bed(svg, x, y, w, h, blanket, pillow="#ffffff", frame=P.WOOD):
    svg.rect(x - 20, y - h - 200, 40, h + 200, fill=frame, rx=8, **line(shade(frame, 0.35), 3))
    svg.rect(x, y - h, w, h, fill=blanket, rx=20, **line(shade(blanket, 0.3), 3))
    svg.rect(x + 30, y - h - 60, 240, 90, fill=pillow, rx=40, **line(shade(pillow, 0.2), 3))
    svg.rect(x, y - h * 0.5, w, h * 0.16, fill=shade(blanket, -0.2), opacity=0.7)
    svg.rect(x, y, w, 40, fill=frame, **line(shade(frame, 0.35), 3))


def broom():
    """Duza's bedroom: warm peach walls, a window, the bed, fairy lights."""
    svg = new()
    room = S.Room(svg, (250, 420, 1370, 1240))
    room.draw("#ffd9c2", "#f7c9ae", "#d9a57c", "#fff0e4", floor_lines=("#b98560", 9))
    S.window(svg, 560, 560, 500, 400, "day", curtains="#ff9fb8")
    S.string_lights(svg, 260, 1360, 470, 60, 14)
    bed(svg, 950, 1240, 520, 220, "#9fd0f0", frame="#f6f0f6")
    S.poster(svg, 310, 600, 180, 240, "#fff6e6", P.CORAL, 0, tilt=-4)
    S.poster(svg, 1140, 560, 160, 210, "#e6f4ff", P.TEAL, 1, tilt=3)
    # desk with a lamp and books
    svg.rect(300, 1010, 300, 24, fill=P.WOOD_LIGHT, **line(P.WOOD_DARK, 3))
    svg.rect(320, 1034, 20, 200, fill=P.WOOD)
    svg.rect(560, 1034, 20, 200, fill=P.WOOD)
    svg.path("M380,1010 L400,920 L430,920 L420,1010 Z", fill="#ffcb47")
    svg.path("M360,930 L470,930 L440,880 L390,880 Z", fill="#ff8f7a")
    for i, c in enumerate(["#4f8fd0", "#35b3a5", "#f58fb1"]):
        svg.rect(490 + i * 22, 930 - i * 6, 20, 80 + i * 6, fill=c)
    # rug
    svg.ellipse(MID, 1560, 560, 140, fill="#ffcb9e", **line("#e0a070", 4))
    svg.ellipse(MID, 1560, 440, 100, fill="none", **line("#ffffff", 6), opacity=0.6)
    S.plant(svg, 1470, 1300, 1.2)
    # the window's daylight falling across the floor
    svg.path("M560,960 L1060,960 L1250,1920 L240,1920 Z", fill="#fffbe8", opacity=0.10)
    finish(svg, light="#fff0e0", op=0.18)
    return svg


def eroom():
    """Emily's bedroom: mint walls, bookshelf, bunk-style bed, guitar."""
    svg = new()
    room = S.Room(svg, (300, 440, 1320, 1220))
    room.draw("#cdebd9", "#bde0cb", "#9c7f66", "#eef8f0", floor_lines=("#7f6550", 12))
    S.window(svg, 980, 560, 280, 380, "golden", frame="#fff6e6", curtains="#ffcb47")
    # bookshelf
    svg.rect(360, 560, 360, 660, fill=P.WOOD_LIGHT, **line(P.WOOD_DARK, 4))
    rnd = random.Random(11)
    for r in range(4):
        y = 590 + r * 160
        svg.rect(360, y + 130, 360, 16, fill=P.WOOD)
        x = 378
        while x < 690:
            bw = rnd.randint(18, 34)
            bh = rnd.randint(90, 125)
            svg.rect(x, y + 130 - bh, bw, bh, fill=rnd.choice(["#e06b5b", "#4f8fd0", "#ffcb47", "#35b3a5",
                                                                 "#9b6fd6", "#f58fb1"]))
            x += bw + 3
    bed(svg, 780, 1230, 560, 200, "#ff9a7a", pillow="#fff6e6", frame="#8f6a4a")
    # guitar leaning by the bed
    svg.ellipse(1440, 1330, 70, 90, fill="#e9934f", **line("#8a4a2a", 4))
    svg.ellipse(1440, 1220, 52, 62, fill="#e9934f", **line("#8a4a2a", 4))
    svg.circle(1440, 1300, 20, fill="#5a3020")
    svg.rect(1430, 960, 20, 260, fill="#5a3020")
    S.poster(svg, 820, 600, 130, 170, "#fff6e6", "#9b6fd6", 2, tilt=-3)
    S.plant(svg, 300, 1330, 1.1, pot="#35b3a5")
    svg.rect(MID - 420, 1500, 840, 220, rx=30, fill="#ffe9b0", **line("#e0b860", 4))
    for i in range(6):
        svg.rect(MID - 400 + i * 140, 1520, 60, 180, fill="#ffcb47", opacity=0.35)
    svg.path("M980,940 L1260,940 L1500,1920 L760,1920 Z", fill="#ffe8a0", opacity=0.12)
    finish(svg, light="#fff0c8", op=0.2)
    return svg


# ------------------------------------------------------------------ camp
def camp_gate():
    svg = new()
    S.sky(svg, "day")
    S.ridge(svg, 860, 120, "#8fb8a0", seed=21)
    S.haze(svg, 850, 60, "#f2fbff", 0.4)
    S.lake(svg, 900, 980, "#8ccbe0", "#5fb2d2", sparkles=20)
    S.forest_band(svg, 1000, 260, P.PINE, seed=5, count=18)
    ground(svg, 990, "#9fcf78", "#86bf62")
    # path through the gate
    svg.path(f"M{MID - 90},1000 L{MID + 90},1000 L{MID + 460},{H} L{MID - 460},{H} Z", fill=P.PATH)
    svg.path(f"M{MID - 90},1000 L{MID - 460},{H}", fill="none", **line("#c09a62", 6))
    svg.path(f"M{MID + 90},1000 L{MID + 460},{H}", fill="none", **line("#c09a62", 6))
    # log gate with the sign
    wood, dark = P.WOOD, P.WOOD_DARK
    for x in (MID - 420, MID + 420):
        svg.rect(x - 36, 560, 72, 760, fill=svg.lin([(0, shade(wood, -0.1)), (1, shade(wood, 0.2))], 0, 0, 1, 0),
                 **line(dark, 4))
        for k in range(5):
            svg.path(f"M{x - 30},{640 + k * 140} q30,10 60,0", fill="none", **line(dark, 3), opacity=0.6)
        svg.ellipse(x, 560, 36, 12, fill=P.WOOD_LIGHT, **line(dark, 3))
    svg.rect(MID - 480, 600, 960, 50, fill=wood, rx=20, **line(dark, 4))
    svg.path(f"M{MID - 380},650 L{MID - 340},720 M{MID + 380},650 L{MID + 340},720", fill="none", **line(dark, 8))
    svg.rect(MID - 360, 660, 720, 170, fill="#f6e2b8", rx=18, **line(dark, 6))
    svg.rect(MID - 340, 676, 680, 138, fill="none", rx=12, **line(P.WOOD_LIGHT, 3))
    svg.text(MID, 742, "Willow Lake", size=76, fill="#6a3a22", family="DejaVu Serif", weight="bold")
    svg.text(MID, 800, "CAMP", size=44, fill=P.TEAL_DARK, letter_spacing=14)
    for x in (MID - 300, MID + 300):
        S.pine(svg, x, 790, 70, P.PINE)
    S.willow(svg, 110, 1240, 190)
    S.willow(svg, 1530, 1260, 170, "#7fb86a")
    S.lantern(svg, MID - 420, 520, 1.4, lit=False)
    S.lantern(svg, MID + 420, 520, 1.4, lit=False)
    S.flowers(svg, 1300, 1900, ["#ffffff", "#ffcb47", "#ff8fb1", "#b49be0"], 120, x0=0, x1=320)
    S.flowers(svg, 1300, 1900, ["#ffffff", "#ffcb47", "#ff8fb1", "#b49be0"], 120, x0=1300, x1=W)
    S.grass_texture(svg, 1000, 1920, ["#6aa74f", "#9fd07a", "#5a9a44"], 700, seed=21, x1=MID - 300)
    S.grass_texture(svg, 1000, 1920, ["#6aa74f", "#9fd07a", "#5a9a44"], 700, seed=22, x0=MID + 300)
    finish(svg)
    return svg


def _cabins(svg, lit, wall=P.WOOD):
    S.cabin(svg, 260, 1160, 380, 280, wall=wall, roof="#a84a3a", lit=lit, sign="3")
    S.cabin(svg, 1360, 1150, 400, 300, wall=shade(wall, 0.05), roof="#3f7d6a", lit=lit, sign="4")
    S.cabin(svg, 820, 1020, 300, 220, wall=shade(wall, -0.05), roof="#6a5aa6", lit=lit, porch=False, sign="5")


def camp_day():
    svg = new()
    S.sky(svg, "day")
    S.sun(svg, 1380, 240, 80)
    S.ridge(svg, 800, 120, "#9cc4b0", seed=30)
    S.haze(svg, 800, 60, "#f2fbff", 0.4)
    S.forest_band(svg, 960, 300, P.PINE, seed=31, count=20)
    ground(svg, 940, "#a3d27c", "#86bf62")
    S.grass_texture(svg, 960, 1920, ["#6aa74f", "#b5de8a", "#5a9a44"], 900, seed=33)
    svg.path(f"M{MID - 60},1030 Q{MID - 200},1400 {MID - 500},{H} L{MID + 400},{H} Q{MID + 40},1400 {MID + 60},1030 Z",
             fill=P.PATH)
    _cabins(svg, False)
    S.lantern_string(svg, 420, 920, 1180, 900, 70, 10, lit=False)
    # flagpole and a picnic table
    svg.rect(1040, 560, 10, 480, fill="#c8c8d0")
    svg.rect(1045, 560, 4, 480, fill="#ffffff", opacity=0.5)
    svg.rect(80, 1400, 360, 26, fill=P.WOOD, rx=6, **line(P.WOOD_DARK, 3))
    for x in (110, 380):
        svg.path(f"M{x},1426 L{x - 30},1540 M{x},1426 L{x + 30},1540", fill="none", **line(P.WOOD_DARK, 12))
    S.grass_tufts(svg, 1300, 1900, "#6aa74f", 140, seed=12)
    finish(svg)
    return svg


def camp_dusk():
    svg = new()
    S.sky(svg, "dusk")
    S.stars(svg, 40, 500, seed=3)
    S.ridge(svg, 800, 120, "#4a4a78", seed=30)
    S.forest_band(svg, 960, 300, "#23364a", seed=31, count=20, light="#3a5068")
    ground(svg, 940, "#4f6a5a", "#3a4f48")
    svg.path(f"M{MID - 60},1030 Q{MID - 200},1400 {MID - 500},{H} L{MID + 400},{H} Q{MID + 40},1400 {MID + 60},1030 Z",
             fill="#8a7a6a")
    _cabins(svg, True, wall="#8a5a3a")
    S.lantern_string(svg, 420, 920, 1180, 900, 70, 10, lit=True)
    for x in (560, 1080):
        S.lamp_post(svg, x, 1240, 300, lit=True)
    svg.rect(0, 0, W, H, fill=svg.lin([(0, "#2a2050", 0.0), (1, "#1a1030", 0.25)], 0, 0, 0, 1))
    # warm light spilling from the cabins' windows onto the path
    for x, y in ((260, 1180), (1360, 1170), (820, 1040)):
        svg.ellipse(x, y + 30, 220, 40, fill="#ffd66b", opacity=0.12)
    finish(svg, light="#c8b8ff", op=0.12, vig=0.3)
    return svg


def campfire():
    svg = new()
    S.sky(svg, "night")
    S.stars(svg, 160, 900, seed=5)
    S.moon(svg, 1300, 260, 60)
    S.forest_band(svg, 1000, 420, "#12253a", seed=40, count=18, light="#1c3550")
    ground(svg, 980, "#243a3a", "#1a2a2c")
    fx, fy = MID, 1240
    S.glow(svg, fx, fy - 80, 720, "#ff9a3c", 0.3)
    # sitting logs and a tent
    svg.path("M1060,1000 L1260,700 L1460,1000 Z", fill="#c2553f", **line("#7a2f24", 4))
    svg.path("M1260,700 L1230,1000 L1290,1000 Z", fill="#3a1a14")
    for x, y, w in ((fx - 460, 1300, 300), (fx + 420, 1310, 320)):
        svg.rect(x - w / 2, y - 50, w, 70, rx=35, fill="#8a5430", **line("#553220", 4))
        svg.ellipse(x + w / 2 - 12, y - 15, 20, 33, fill="#c99a6a", **line("#553220", 3))
    # the fire
    for i, (dx, ang) in enumerate([(-70, 20), (70, -20), (0, 0)]):
        svg.rect(fx - 110, fy - 14, 220, 34, rx=16, fill="#6a3a22", transform=f"rotate({ang} {fx} {fy})",
                 **line("#3a1a10", 3))
    # stones ringing the fire, lit on the side toward it
    for k in range(9):
        a = math.radians(180 + k * 22.5)
        sx, sy = fx + 170 * math.cos(a), fy + 30 + 40 * math.sin(a) + 40
        svg.ellipse(sx, sy, 30, 20, fill="#5a5a62", **line("#2a2a30", 3))
        svg.ellipse(sx - 6 * math.cos(a), sy - 8, 16, 8, fill="#ffb070", opacity=0.5)
    svg.ellipse(fx, fy + 40, 400, 90, fill="#ff9a3c", opacity=0.18)
    finish(svg, light="#ffb070", op=0.1, at=(0.5, 0.62), vig=0.35, vig_col="#05040a")
    return svg


def sports_field():
    svg = new()
    S.sky(svg, "day")
    S.haze(svg, 700, 80, "#f2fbff", 0.3)
    S.forest_band(svg, 920, 280, P.PINE, seed=50, count=22)
    ground(svg, 900, "#8fd06a", "#6fb54e")
    # mowing stripes and lines
    for i in range(8):
        y0 = 900 + i * 130 * (1 + i * 0.2)
        svg.rect(0, y0, W, 60 * (1 + i * 0.25), fill="#ffffff", opacity=0.06)
    svg.path(f"M60,1000 L{W - 60},1000 L{W + 300},{H} L-300,{H} Z", fill="none", **line("#ffffff", 8), opacity=0.85)
    svg.ellipse(MID, 1250, 240, 70, fill="none", **line("#ffffff", 8), opacity=0.85)
    svg.line(MID, 1000, MID, H, stroke="#ffffff", width=8, opacity=0.85)
    # goal on the far side, bleachers on the left
    svg.rect(MID - 160, 860, 320, 130, fill="none", **line("#ffffff", 10))
    for x in range(int(MID - 150), int(MID + 160), 24):
        svg.line(x, 866, x, 990, stroke="#ffffff", width=2, opacity=0.6)
    for r in range(4):
        svg.rect(40, 860 + r * 50, 420 - r * 30, 30, fill=["#ff7b6b", "#ffcb47", "#35b3a5", "#4f8fd0"][r],
                 **line("#ffffff", 3))
    for x in (1320, 1480):
        svg.rect(x, 700, 8, 320, fill="#e8e8ee")
    S.grass_texture(svg, 920, 1920, ["#7cc25a", "#a8dc84", "#62a848"], 900, seed=51)
    svg.ellipse(1108, 1532, 52, 12, fill="#000000", opacity=0.2)
    svg.circle(1100, 1480, 50, fill="#ffffff", **line("#333333", 4))
    svg.poly(star_points(1100, 1480, 22, 12, 5), fill="#333333")
    finish(svg)
    return svg


def woods():
    svg = new()
    svg.rect(0, 0, W, H, fill=svg.lin([(0, "#cfe8c8"), (0.6, "#9fcf98"), (1, "#6a9f5a")], 0, 0, 0, 1))
    for k, col in enumerate(["#a8cfa0", "#7fb37a", "#5a8f5a"]):
        S.forest_band(svg, 880 + k * 60, 500 + k * 160, col, seed=60 + k, count=12 - k * 2)
    # light rays
    for i, x in enumerate((500, 820, 1120)):
        svg.path(f"M{x},0 L{x + 120},0 L{x + 320},{H} L{x + 80},{H} Z", fill="#fff8d0", opacity=0.16)
    ground(svg, 1040, "#7fb35a", "#5f9a46")
    svg.path(f"M{MID - 40},1040 Q{MID - 260},1300 {MID - 120},1500 Q{MID + 40},1700 {MID - 300},{H} "
             f"L{MID + 360},{H} Q{MID + 260},1700 {MID + 120},1500 Q{MID},1300 {MID + 40},1040 Z", fill="#cda56a")
    # big trunks framing the picture
    for x, w in ((60, 180), (1540, 200), (330, 90), (1260, 110)):
        svg.path(f"M{x - w / 2},{H} Q{x - w * 0.4},900 {x - w * 0.3},0 L{x + w * 0.3},0 Q{x + w * 0.4},900 {x + w / 2},{H} Z",
                 fill=svg.lin([(0, "#5a3a24"), (0.6, "#7f5434"), (1, "#4a2e1c")], 0, 0, 1, 0))
    for x, y in ((200, 0), (1400, 0)):
        svg.ellipse(x, y + 40, 420, 200, fill="#3f7d4f", opacity=0.95)
    S.grass_tufts(svg, 1200, 1900, "#4f8a3c", 160, seed=61)
    S.flowers(svg, 1200, 1900, ["#ffffff", "#ffcb47", "#b49be0"], 60, seed=62)
    # mushrooms
    for x, y in ((420, 1580), (1180, 1640)):
        svg.rect(x - 8, y - 30, 16, 30, fill="#fff6e6")
        svg.path(f"M{x - 30},{y - 26} Q{x},{y - 70} {x + 30},{y - 26} Z", fill="#e34b4b")
        svg.circle(x - 8, y - 42, 5, fill="#ffffff")
    # bark on the big trunks, and sunlit patches on the path
    rnd = random.Random(63)
    for x, w in ((60, 180), (1540, 200), (330, 90), (1260, 110)):
        for _ in range(26):
            bx, by = x + rnd.uniform(-0.25, 0.25) * w, rnd.uniform(60, 1880)
            svg.path(f"M{bx:.0f},{by:.0f} q{rnd.uniform(-6, 6):.0f},30 0,{rnd.uniform(40, 90):.0f}", fill="none",
                     **line("#3a2414", 3), opacity=0.5)
    for x, y, rx in ((MID - 120, 1250, 90), (MID + 40, 1560, 140), (MID - 60, 1800, 180)):
        svg.ellipse(x, y, rx, rx * 0.22, fill="#fff4c0", opacity=0.25)
    S.grass_texture(svg, 1040, 1920, ["#4f8a3c", "#8fc46a", "#3f7a30"], 800, seed=64)
    finish(svg, light="#fff8d0", op=0.2)
    return svg


# ------------------------------------------------------------------ lake
def _ripples(svg, top, bottom, col, op, seed=1):
    """Short bright strokes across the water, thin and close in the distance, longer near."""
    rnd = random.Random(seed)
    for _ in range(120):
        t = rnd.random() ** 1.5
        y = top + (bottom - top) * t
        x = rnd.uniform(0, W)
        ln = 14 + 90 * t
        svg.path(f"M{x:.0f},{y:.0f} q{ln / 2:.0f},{-3 - 4 * t:.1f} {ln:.0f},0", fill="none",
                 **line(col, 1.5 + 2.5 * t), opacity=op * (0.5 + t))


def _sand(svg, top, col, seed=1):
    rnd = random.Random(seed)
    for _ in range(260):
        t = rnd.random()
        svg.circle(rnd.uniform(0, W), top + (H - top) * t, 1.5 + 2.5 * t, fill=col, opacity=0.35)


def lake_day():
    svg = new()
    S.sky(svg, "day")
    S.sun(svg, 1250, 260, 80)
    S.ridge(svg, 820, 150, "#8db6c8", seed=70)
    S.haze(svg, 820, 70, "#f2fbff", 0.45)
    S.forest_band(svg, 900, 180, "#4f8a62", seed=71, count=26)
    S.lake(svg, 900, 1500, "#7cc4df", P.WATER, sparkles=60)
    S.reflection_column(svg, 1250, 900, 1500, 140, "#fff6c8", 0.6)
    _ripples(svg, 910, 1480, "#ffffff", 0.25, seed=73)
    S.jetty(svg, MID + 80, 1120, 1560, 80, 520)
    ground(svg, 1480, "#f1d59a", "#e4c080")
    _sand(svg, 1480, "#c9a46a", seed=74)
    svg.path(f"M0,1500 Q{MID},1440 {W},1500", fill="none", **line("#ffffff", 10), opacity=0.5)
    S.willow(svg, 160, 1560, 180)
    S.grass_tufts(svg, 1500, 1900, "#b09060", 60, seed=72)
    finish(svg)
    return svg


def lake_sunset():
    svg = new()
    S.sky(svg, "sunset")
    S.sun(svg, MID + 180, 860, 110, col="#ffd38a", halo="#ffb870")
    S.ridge(svg, 880, 120, "#7a4f7a", seed=80)
    S.haze(svg, 880, 50, "#ffb8a0", 0.35)
    S.forest_band(svg, 940, 160, "#4a3560", seed=81, count=26, light="#5f4575")
    S.lake(svg, 940, 1520, "#f2a08a", "#7a5a9a", sparkle="#ffe0a0", sparkles=70)
    S.reflection_column(svg, MID + 180, 940, 1520, 260, "#ffe0a0", 0.7)
    _ripples(svg, 950, 1500, "#ffe0c0", 0.22, seed=83)
    S.jetty(svg, MID - 340, 1180, 1620, 70, 420, col="#8a5a4a", dark="#4a2a2a")
    ground(svg, 1500, "#6a4a5a", "#4a3040")
    S.grass_tufts(svg, 1500, 1900, "#3a2a3a", 80, seed=82)
    finish(svg, light="#ffd0a0", op=0.2, at=(0.62, 0.45))
    return svg


def lake_night():
    svg = new()
    S.sky(svg, "night")
    S.stars(svg, 220, 950, seed=7)
    S.moon(svg, 1120, 330, 90)
    S.ridge(svg, 900, 130, "#1a2648", seed=90)
    S.forest_band(svg, 960, 170, "#0f1c33", seed=91, count=26, light="#1a2c48")
    S.lake(svg, 960, 1520, "#2a3a70", "#141d40", sparkle="#c8d8ff", sparkles=60)
    S.reflection_column(svg, 1120, 960, 1520, 170, "#fff6d8", 0.55)
    S.jetty(svg, MID - 200, 1180, 1620, 70, 440, col="#4a3a4a", dark="#2a1e2a")
    S.lantern(svg, MID - 200 + 170, 1500, 1.5, lit=True)
    ground(svg, 1500, "#1e2a3a", "#151e2a")
    _ripples(svg, 970, 1500, "#c8d8ff", 0.15, seed=93)
    finish(svg, light="#c8d8ff", op=0.12, at=(0.69, 0.17), vig=0.35, vig_col="#05050f")
    return svg


def playscreen():
    """Title artwork: the lake and the camp in golden light with an open sky for the title."""
    svg = new()
    S.sky(svg, "golden")
    S.sun(svg, MID, 1020, 150, col="#fff0b0", halo="#ffd08a")
    S.ridge(svg, 1000, 140, "#c99a8a", seed=100)
    S.haze(svg, 1000, 50, "#ffe0b0", 0.35)
    S.forest_band(svg, 1070, 200, "#6a6a4a", seed=101, count=26, light="#8a8050")
    S.lake(svg, 1060, 1500, "#ffd8a0", "#e69a6a", sparkle="#fff6d0", sparkles=60)
    S.reflection_column(svg, MID, 1060, 1500, 260, "#fff6d0", 0.7)
    # cabins and the jetty on the near shore
    # kept inside the middle 1080 px so the main menu, which shows only that much, keeps them whole
    S.cabin(svg, 470, 1330, 330, 240, wall="#b5784a", roof="#a84a3a", lit=True, porch=False)
    _ripples(svg, 1080, 1480, "#fff6d0", 0.25, seed=103)
    S.jetty(svg, 1000, 1240, 1600, 60, 360, col="#b5784a", dark="#6a3a22")
    ground(svg, 1480, "#c9a070", "#a8804f")
    S.willow(svg, 1430, 1640, 170, "#8a9a4a")
    S.lantern_string(svg, 250, 1180, 700, 1200, 50, 6, lit=True)
    S.grass_tufts(svg, 1500, 1900, "#8a6a3a", 80, seed=102)
    finish(svg, light="#fff0c0", op=0.2, at=(0.5, 0.5))
    return svg


# ------------------------------------------------------------------ the old cottage
def cottage_house(svg, x, y, s=1.0):
    wood, dark = "#8a6a54", "#4a3428"
    w, h = 760 * s, 480 * s
    left, top = x - w / 2, y - h
    svg.rect(left, top, w, h, fill=svg.lin([(0, "#9a7a62"), (1, "#6f5442")], 0, 0, 0, 1), **line(dark, 4))
    for i in range(1, 12):
        svg.line(left + i * w / 12, top + 4, left + i * w / 12, y - 4, stroke=dark, width=2, opacity=0.5)
    svg.path(f"M{left - 60 * s},{top + 10} L{x - 40 * s},{top - 300 * s} L{x + 60 * s},{top - 290 * s} "
             f"L{left + w + 60 * s},{top + 20} Z", fill="#5a4a52", **line("#2f262c", 4))
    svg.rect(x + 180 * s, top - 300 * s, 70 * s, 160 * s, fill="#7a6a6a", **line("#2f262c", 3))
    # windows, one with a hanging shutter; the door ajar
    for wx, broken in ((left + 90 * s, False), (left + w - 250 * s, True)):
        svg.rect(wx, top + 110 * s, 160 * s, 150 * s, fill="#2a2a36", **line(dark, 6))
        svg.line(wx + 80 * s, top + 110 * s, wx + 80 * s, top + 260 * s, stroke=dark, width=5)
        if broken:
            svg.rect(wx + 170 * s, top + 120 * s, 60 * s, 150 * s, fill="#6a7a5a", transform=f"rotate(14 {wx + 170 * s} "
                     f"{top + 120 * s})", **line(dark, 3))
            svg.path(f"M{wx + 20 * s},{top + 130 * s} L{wx + 70 * s},{top + 200 * s} L{wx + 40 * s},{top + 240 * s}",
                     fill="none", **line("#9aa0b0", 3))
        else:
            svg.rect(wx - 62 * s, top + 110 * s, 60 * s, 150 * s, fill="#6a7a5a", **line(dark, 3))
    svg.rect(x - 70 * s, y - 260 * s, 140 * s, 260 * s, fill="#1a1418", **line(dark, 5))
    svg.path(f"M{x - 70 * s},{y - 260 * s} L{x - 20 * s},{y - 240 * s} L{x - 20 * s},{y + 10 * s} L{x - 70 * s},{y} Z",
             fill="#5a4236", **line(dark, 3))
    # ivy
    rnd = random.Random(13)
    for _ in range(90):
        ix = left + rnd.uniform(0, 0.3) * w if rnd.random() < 0.6 else left + w - rnd.uniform(0, 0.25) * w
        iy = top + rnd.uniform(-40, h)
        svg.circle(ix, iy, rnd.uniform(8, 16) * s, fill=rnd.choice(["#4f7a3a", "#3f6a30", "#5f8a44"]))
    svg.rect(left - 20, y - 10, w + 40, 30, fill="#5a4a3a", **line(dark, 3))


def cottage_outside():
    svg = new()
    svg.rect(0, 0, W, H, fill=svg.lin([(0, "#b9c8b0"), (0.55, "#dcd6b0"), (1, "#8a9a6a")], 0, 0, 0, 1))
    for k, col in enumerate(["#9ab098", "#74906e"]):
        S.forest_band(svg, 1000 + k * 40, 700 + k * 150, col, seed=110 + k, count=10)
    ground(svg, 1160, "#7a8a52", "#5a6a3e")
    cottage_house(svg, MID + 40, 1200, 1.0)
    svg.path(f"M{MID - 20},1200 Q{MID - 120},1500 {MID - 360},{H} L{MID + 260},{H} Q{MID + 80},1500 {MID + 100},1200 Z",
             fill="#a88a5a")
    S.fence(svg, 0, 420, 1300, 120, "#a89a82", step=70)
    S.fence(svg, 1250, W, 1320, 120, "#a89a82", step=70)
    for x, w in ((40, 200), (1580, 180)):
        svg.path(f"M{x - w / 2},{H} Q{x - w * 0.4},900 {x - w * 0.3},0 L{x + w * 0.3},0 Q{x + w * 0.4},900 {x + w / 2},{H} Z",
                 fill="#4a3a2c")
    svg.ellipse(100, 60, 500, 240, fill="#4f6a44")
    svg.ellipse(1520, 80, 500, 260, fill="#4f6a44")
    S.grass_tufts(svg, 1300, 1900, "#4a5a30", 200, seed=111)
    # crows on the roof ridge
    for x in (790, 850):
        svg.ellipse(x, 415, 18, 12, fill="#1a1418")
        svg.circle(x + 14, 404, 8, fill="#1a1418")
    S.grass_texture(svg, 1170, 1920, ["#4a5a30", "#7a8a52", "#3a4a26"], 700, seed=112)
    # mossy shadow at the cottage's foot
    svg.ellipse(MID + 40, 1215, 460, 30, fill="#1a2010", opacity=0.25)
    vignette(svg, "#1a2010", 0.4)
    finish(svg, light="#eef0d8", op=0.12, grain=0.07, vig=0.1)
    return svg


def cobweb(svg, x, y, r, sx=1, sy=1):
    for a in range(0, 91, 18):
        rad = math.radians(a)
        svg.line(x, y, x + sx * r * math.cos(rad), y + sy * r * math.sin(rad), stroke="#e8e8f0", width=2, opacity=0.5)
    for k in (0.35, 0.6, 0.85):
        pts = [(x + sx * r * k * math.cos(math.radians(a)), y + sy * r * k * math.sin(math.radians(a)))
               for a in range(0, 91, 18)]
        svg.polyline(pts, stroke="#e8e8f0", width=1.5, opacity=0.45)


def cottage_inside():
    svg = new()
    room = S.Room(svg, (300, 460, 1320, 1220))
    room.draw("#8a7460", "#7a6452", "#5a4636", "#6a5646", floor_lines=("#3a2a20", 12))
    # a window with a beam of light and dust
    S.window(svg, 900, 560, 300, 340, "golden", frame="#5a4636")
    svg.path(f"M900,560 L1200,560 L900,{H} L240,{H} Z", fill="#ffe8b0", opacity=0.14)
    rnd = random.Random(17)
    for _ in range(14):
        svg.circle(rnd.uniform(500, 1100), rnd.uniform(700, 1700), rnd.uniform(1.5, 3.5), fill="#fff4d0",
                   opacity=0.6)
    # fireplace on the back wall
    svg.rect(380, 760, 380, 460, fill="#7a6a66", **line("#3a2f2c", 4))
    svg.rect(440, 900, 260, 320, fill="#1e1614", rx=10)
    svg.rect(350, 740, 440, 40, fill="#5a4030", **line("#2a1e18", 3))
    svg.rect(420, 690, 60, 50, fill="#b9a070")
    svg.rect(640, 700, 40, 40, fill="#8a9aa0")
    # old armchair with a sheet over it and a framed picture
    svg.path(S.blob([(1040, 1260), (1030, 1060), (1120, 1000), (1260, 1010), (1330, 1070), (1340, 1270)]),
             fill="#e8e2d4", **line("#a8a090", 4))
    svg.path("M1060,1180 Q1180,1140 1320,1190", fill="none", **line("#c8c0b0", 3))
    svg.rect(820, 600, 60, 80, fill="#c9a86a", transform="rotate(-8 850 640)", **line("#5a4030", 4))
    cobweb(svg, 0, 0, 260)
    cobweb(svg, W, 0, 220, sx=-1)
    # creaky floorboards with a trapdoor
    svg.poly([(620, 1500), (1000, 1500), (1060, 1700), (560, 1700)], fill="#5a4434", **line("#2a1e16", 4))
    svg.circle(810, 1610, 12, fill="none", **line("#a8905a", 5))
    vignette(svg, "#100808", 0.5)
    finish(svg, light="#ffe8b0", op=0.14, at=(0.65, 0.35), grain=0.08, vig=0.1)
    return svg


def basement():
    svg = new()
    room = S.Room(svg, (340, 500, 1280, 1200))
    room.draw("#5a5a62", "#4a4a54", "#3a3436", "#3a3a40", floor_lines=None)
    # stone wall blocks
    rnd = random.Random(19)
    for r in range(12):
        y = 500 + r * 58
        off = 0 if r % 2 else 50
        for x in range(340 - off, 1280, 110):
            x0 = max(340, x)
            x1 = min(1280, x + 104)
            if x1 > x0:
                svg.rect(x0, y + 3, x1 - x0, 52, fill=mix("#6a6a72", "#4a4a52", rnd.random()), rx=6)
    # stairs coming down on the left
    for i in range(7):
        y = 520 + i * 110
        svg.rect(0, y, 300 - i * 10, 36, fill="#6a5440", **line("#2a1e16", 3))
        svg.rect(0, y + 36, 300 - i * 10, 74, fill="#4a3a2c")
    # shelves with jars and boxes
    for k in range(3):
        y = 700 + k * 180
        svg.rect(900, y, 340, 16, fill="#6a5440")
        for j in range(5):
            c = ["#c9a86a", "#8aa06a", "#a86a6a", "#6a8aa8", "#c9c06a"][(j + k) % 5]
            svg.rect(920 + j * 62, y - 70, 46, 70, fill=c, rx=8, opacity=0.85)
            svg.rect(920 + j * 62, y - 80, 46, 14, fill="#7a6a5a", rx=3)
    for x, y, w, h in ((1280, 1360, 260, 200), (1360, 1220, 180, 150), (380, 1380, 240, 170)):
        svg.rect(x - w / 2, y - h / 2, w, h, fill="#a8865a", **line("#5a4030", 4))
        svg.line(x - w / 2, y, x + w / 2, y, stroke="#5a4030", width=3)
    # the one bulb
    svg.line(MID, 0, MID, 360, stroke="#1a1a1a", width=4)
    S.glow(svg, MID, 390, 900, "#ffd88a", 0.2)
    svg.circle(MID, 390, 28, fill="#fff2c0")
    # damp stains on the floor and the boxes' shadows
    for x, y, w in ((1280, 1465, 150), (380, 1470, 140), (900, 1600, 220)):
        svg.ellipse(x, y, w, 26, fill="#000000", opacity=0.3)
    vignette(svg, "#000000", 0.7)
    finish(svg, light="#ffd88a", op=0.1, at=(0.5, 0.2), grain=0.08, vig=0.1)
    return svg


def bathroom():
    svg = new()
    room = S.Room(svg, (300, 460, 1320, 1220))
    room.draw("#d8eef2", "#c6e4ea", "#a8c8d0", "#eef8fa", floor_lines=("#8fb0b8", 14))
    # tiles on the back wall
    for y in range(460, 1220, 60):
        svg.line(300, y, 1320, y, stroke="#b0d4dc", width=2)
    for x in range(300, 1320, 60):
        svg.line(x, 460, x, 1220, stroke="#b0d4dc", width=2)
    svg.rect(300, 980, 1020, 240, fill="#7ec8c0", opacity=0.5)
    # mirrors and sinks
    for x in (420, 700):
        svg.rect(x, 620, 220, 260, rx=20, fill=svg.lin([(0, "#f4fbfd"), (1, "#bfe0ea")], 0, 0, 1, 1),
                 **line("#8aa8b0", 6))
        svg.path(f"M{x + 40},{680} L{x + 90},{640} M{x + 60},{720} L{x + 140},{650}", fill="none",
                 **line("#ffffff", 6), opacity=0.8)
        svg.path(f"M{x - 10},960 L{x + 230},960 Q{x + 220},1040 {x + 110},1040 Q{x},1040 {x - 10},960 Z", fill="#ffffff",
                 **line("#8aa8b0", 4))
        svg.rect(x + 100, 920, 20, 40, fill="#c8d0d8")
    # stall doors on the right
    for i, x in enumerate((960, 1140)):
        svg.rect(x, 560, 160, 620, fill="#ffb38a" if i == 0 else "#ffcb47", **line("#c8804a", 4))
        svg.circle(x + 20, 880, 8, fill="#8aa8b0")
    # shower curtain on the near right wall
    pts = room.on_right(0.05, 0.6, 0.1, 0.8)
    svg.poly(pts, fill="#9fe3c9", opacity=0.9, **line("#5fb7a0", 4))
    for k in range(1, 8):
        a = pts[0][0] + (pts[1][0] - pts[0][0]) * k / 8
        svg.line(a, pts[0][1] + (pts[1][1] - pts[0][1]) * k / 8, a, pts[3][1] + (pts[2][1] - pts[3][1]) * k / 8,
                 stroke="#5fb7a0", width=3, opacity=0.6)
    S.plant(svg, 220, 1400, 1.0, pot="#ffffff")
    svg.rect(MID - 200, 1560, 400, 120, rx=30, fill="#ff9fb8", opacity=0.8)
    # the shine of the wet tiles
    for x, y in ((600, 1350), (1000, 1450), (760, 1700)):
        svg.ellipse(x, y, 160, 18, fill="#ffffff", opacity=0.25)
    finish(svg, light="#f4ffff", op=0.16)
    return svg


def party():
    svg = new()
    room = S.Room(svg, (240, 420, 1380, 1180))
    room.draw("#6a3f5a", "#5a3450", "#3a2440", "#2e1c38", floor_lines=("#24142c", 12))
    # wooden lodge beams and string lights
    for y in (420, 560):
        svg.rect(240, y, 1140, 30, fill="#5a3a30")
    for i, (y, sag) in enumerate(((300, 80), (430, 70), (180, 90))):
        S.lantern_string(svg, 0, y, W, y, sag, 18, cols=["#ff6bb5", "#ffd24a", "#6bd8ff", "#9dff8a", "#c38aff"],
                         seed=i, size=10)
    # disco ball and light spots
    svg.line(MID, 0, MID, 140, stroke="#c8c8d0", width=4)
    svg.circle(MID, 190, 60, fill=svg.rad([(0, "#ffffff"), (1, "#8a8aa0")], 0.35, 0.35, 0.7))
    for k in range(-2, 3):
        svg.line(MID - 60, 190 + k * 20, MID + 60, 190 + k * 20, stroke="#6a6a80", width=2)
        svg.line(MID + k * 20, 130, MID + k * 20, 250, stroke="#6a6a80", width=2)
    rnd = random.Random(23)
    for _ in range(8):
        x, y = rnd.uniform(100, W - 100), rnd.uniform(500, 1800)
        c = rnd.choice(["#ff6bb5", "#ffd24a", "#6bd8ff", "#c38aff"])
        S.glow(svg, x, y, rnd.uniform(40, 110), c, 0.4)
    # a DJ table and a banner
    svg.rect(560, 980, 500, 200, fill="#24142c", rx=12, **line("#ff6bb5", 4))
    for x in (640, 980):
        svg.circle(x, 1020, 40, fill="#3a2440", **line("#6bd8ff", 4))
    svg.path("M380,640 Q810,720 1240,640 L1240,720 Q810,800 380,720 Z", fill="#ffd24a", **line("#c99a20", 4))
    svg.text(MID, 742, "SUMMER PARTY", size=54, fill="#6a2a5a", letter_spacing=6)
    svg.rect(0, 0, W, H, fill=svg.rad([(0, "#ff6bb5", 0.0), (1, "#2a1040", 0.45)], 0.5, 0.4, 0.8))
    # the dance floor's shine
    svg.ellipse(MID, 1500, 520, 120, fill="#ff6bb5", opacity=0.1)
    finish(svg, light="#ffb0e0", op=0.1, at=(0.5, 0.1), grain=0.05, vig=0.15)
    return svg


BACKGROUNDS = {
    "BRAKE": brake,
    "BROOM": broom,
    "BUS": bus_inside,
    "BUS1": bus_stop,
    "BUS2": bus_window,
    "CAMP": camp_gate,
    "CAMPD": camp_day,
    "CAMPN": camp_dusk,
    "EROOM": eroom,
    "LAKED": lake_day,
    "LAKEN": lake_sunset,
    "PARKING": parking,
    "PARTY": party,
    "PLAYSCREEN": playscreen,
    "SCHOOLYARD": schoolyard,
    "LAKENIGHT": lake_night,
    "CAMPNIGHT": campfire,
    "CAMPDAY": sports_field,
    "WOODS": woods,
    "COTTAGE": cottage_outside,
    "BATHROOM": bathroom,
    "COTTAGE2": cottage_inside,
    "BASEMENT": basement,
}


playscreen_svg = _prefixed(playscreen, "PLAYSCREEN")
schoolyard_svg = _prefixed(schoolyard, "SCHOOLYARD")
camp_gate_svg = _prefixed(camp_gate, "CAMP")
lake_night_svg = _prefixed(lake_night, "LAKENIGHT")
cottage_outside_svg = _prefixed(cottage_outside, "COTTAGE")
lake_day_svg = _prefixed(lake_day, "LAKED")
cottage_inside_svg = _prefixed(cottage_inside, "COTTAGE2")
bus_stop_svg = _prefixed(bus_stop, "BUS1")
woods_svg = _prefixed(woods, "WOODS")
party_svg = _prefixed(party, "PARTY")


def woods_night():
    """The woods after dark, for a chapter cover: the same trees under a deep blue night."""
    svg = woods()
    svg.rect(0, 0, W, H, fill="#0b1230", opacity=0.62)
    S.stars(svg, 40, 500, seed=12)
    return svg


woods_night_svg = _prefixed(woods_night, "")


def items():
    return [(f"BGS/{word}.png", W, H, fn) for word, fn in BACKGROUNDS.items()]
