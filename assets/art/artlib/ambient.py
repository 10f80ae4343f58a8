"""What moves on the backgrounds: small pictures the game moves about (BGS/ambient/<piece>.png)
and the table of where each one goes on which background and how it moves (BGS/ambient.txt).

Every piece is drawn with its anchor in the middle of its picture: a cloud's own middle, a
flame's or a flag's foot (a flame is drawn in the upper half, a flag in the right half, so
that growing and shrinking about the middle keeps them on their base or their pole).

The motion of a piece, as the game computes it each frame (t in seconds, x and y in pixels
of the background, y down):

  x = x0 + ax * sin(2 pi t / px + phase) + vx * t      (vx with wrap: kept within wrap pixels)
  y = y0 + ay * sin(2 pi t / py + phase) + vy * t      (vy with wrap: kept within wrapy pixels)
  alpha = alpha + aa * wave(t / pa + phase)            (wave: a sine, or with flicker a restless
                                                        mix of three)
  scale x, y = 1 + sx (or sy) * sin(2 pi t / ps + phase)

A drift wraps round within a band of wrap (or wrap_y) pixels centred on where the piece
starts; a piece with fade fades in and out near the ends of its band. behind puts a
piece under the background (seen through its holes: the bus window's passing fields),
front above the characters; the rest lie between.

The backgrounds draw none of what moves; for a still picture (a chapter cover, the menu's
backdrop) draw_still() draws the pieces where they start.
"""

import math
import random

from . import scenery as S
from .scenery import line
from .shapes import blob, shade
from .svg import Svg, star_points


# ------------------------------------------------------------------ the pieces
def _cloud(s, col="#ffffff", op=0.95, shadow=None):
    def draw(svg, x, y):
        S.cloud(svg, x, y, s, col=col, op=op, shadow=shadow)
    return (int(3.5 * s), int(2.3 * s), draw)


def _bird(col):
    def draw(svg, x, y):
        s = 16
        svg.path(f"M{x - s},{y} q{s / 2},{-s / 2} {s},0 q{s / 2},{-s / 2} {s},0", fill="none", **line(col, 4))
    return (48, 28, draw)


def _glint(col, r=12):
    def draw(svg, x, y):
        S.glow(svg, x, y, r * 1.6, col, 0.5)
        svg.poly(star_points(x, y, r, r * 0.25, 4), fill=col)
    return (int(r * 3.4), int(r * 3.4), draw)


def _glow(col, r, op=0.6):
    def draw(svg, x, y):
        S.glow(svg, x, y, r, col, op)
    return (int(r * 2 + 4), int(r * 2 + 4), draw)


def _firefly(svg, x, y):
    S.glow(svg, x, y, 26, "#eaff8a", 0.7)
    svg.circle(x, y, 4, fill="#fbffd8")


def _twinkle(svg, x, y):
    svg.poly(star_points(x, y, 9, 2.2, 4), fill="#fff8e0")
    svg.circle(x, y, 2.2, fill="#ffffff")


def _spark(svg, x, y):
    S.glow(svg, x, y, 10, "#ffb04a", 0.8)
    svg.circle(x, y, 2.5, fill="#ffe6a0")


def _flame(k, cols):
    """A campfire's flame, its foot in the middle of the picture."""
    def draw(svg, fx, fy):
        for col, kk in cols:
            q = k * kk
            svg.path(f"M{fx - 90 * q},{fy} Q{fx - 100 * q},{fy - 120 * q} {fx - 30 * q},{fy - 200 * q} "
                     f"Q{fx - 20 * q},{fy - 120 * q} {fx},{fy - 260 * q} Q{fx + 40 * q},{fy - 150 * q} {fx + 60 * q},{fy - 190 * q} "
                     f"Q{fx + 110 * q},{fy - 100 * q} {fx + 90 * q},{fy} Z", fill=col)
    return (int(240 * k), int(560 * k), draw)


def _smoke(svg, x, y):
    for dx, dy, r, op in ((0, 0, 34, 0.5), (-18, 10, 24, 0.4), (20, 8, 26, 0.4), (4, -16, 22, 0.35)):
        svg.circle(x + dx, y + dy, r, fill="#d8d8d4", opacity=op)


def _mote(svg, x, y):
    svg.circle(x, y, 3, fill="#fff4d0", opacity=0.9)
    S.glow(svg, x, y, 7, "#fff4d0", 0.35)


def _leaf(col, vein):
    def draw(svg, x, y):
        svg.path(f"M{x - 16},{y} Q{x - 4},{y - 12} {x + 16},{y - 2} Q{x + 2},{y + 12} {x - 16},{y} Z", fill=col,
                 **line(vein, 1.5))
        svg.path(f"M{x - 14},{y} L{x + 12},{y - 2}", fill="none", **line(vein, 1.2))
    return (40, 30, draw)


def _light_patch(svg, x, y):
    svg.ellipse(x, y, 150, 46, fill=svg.rad([(0, "#fff8e0", 0.9), (0.6, "#fff8e0", 0.4), (1, "#fff8e0", 0)]))


def _steam(svg, x, y):
    svg.path(f"M{x},{y + 60} Q{x - 26},{y + 20} {x},{y - 10} Q{x + 26},{y - 40} {x},{y - 70}", fill="none",
             stroke="#ffffff", stroke_width=16, stroke_linecap="round", opacity=0.5)


def _drip(svg, x, y):
    svg.path(f"M{x},{y - 8} Q{x + 6},{y + 2} {x},{y + 7} Q{x - 6},{y + 2} {x},{y - 8} Z", fill="#bfe6ff",
             **line("#7fb6d6", 1.5))


def _flag(col, w=120, h=80, pennant=False):
    """A flag on the pole at the middle of the picture (it flies to the right)."""
    def draw(svg, x, y):
        if pennant:
            svg.poly([(x, y - h / 2), (x + w, y - h / 2 + h * 0.45), (x, y + h / 2)], fill=col,
                     **line(shade(col, 0.35), 2))
        else:
            svg.path(f"M{x},{y - h / 2} Q{x + w / 2},{y - h / 2 - 20} {x + w},{y - h / 2 + 10} L{x + w},{y + h / 2 + 10} "
                     f"Q{x + w / 2},{y + h / 2 - 20} {x},{y + h / 2} Z", fill=col, **line(shade(col, 0.3), 2))
            svg.path(f"M{x + 10},{y - h / 2 + 14} Q{x + w / 2},{y - h / 2 - 2} {x + w - 10},{y - h / 2 + 22}",
                     fill="none", **line("#ffffff", 4), opacity=0.35)
    return (int(2 * w + 8), int(h + 60), draw)


def _balloon(col):
    def draw(svg, x, y):
        svg.ellipse(x, y, 46, 56, fill=col, **line(shade(col, 0.3), 3))
        svg.ellipse(x - 16, y - 20, 10, 16, fill="#ffffff", opacity=0.45)
        svg.path(f"M{x - 6},{y + 56} L{x + 6},{y + 56} L{x},{y + 64} Z", fill=shade(col, 0.2))
        svg.path(f"M{x},{y + 64} q-10,60 6,140", fill="none", **line("#e8e8e8", 2))
    return (110, 420, draw)


def _disco(col):
    def draw(svg, x, y):
        svg.ellipse(x, y, 80, 50, fill=svg.rad([(0, col, 0.55), (0.5, col, 0.25), (1, col, 0)]))
    return (170, 110, draw)


def _boat(col):
    def draw(svg, x, y):
        S.boat(svg, x, y, 110, col=col)
    return (260, 120, draw)


def _mist(svg, x, y):
    svg.ellipse(x, y, 440, 70, fill=svg.rad([(0, "#e8ecdc", 0.5), (0.6, "#e8ecdc", 0.25), (1, "#e8ecdc", 0)]))


def _tube(svg, x, y):
    svg.ellipse(x, y, 300, 60, fill=svg.rad([(0, "#fffbe0", 0.7), (0.5, "#fffbe0", 0.25), (1, "#fffbe0", 0)]))


def _fields(svg, x, y):
    """The countryside seen from the bus: a strip of fields and trees, as wide as the
    background and seamless end to end (two of them follow each other by)."""
    w, h = 1620, 300
    x0, y0 = x - w / 2, y - h / 2
    svg.rect(x0, y0, w, h, fill=svg.lin([(0, "#a9d36f"), (1, "#86bf5a")], 0, 0, 0, 1))
    rnd = random.Random(41)
    # furrows, fence posts and trees, each repeated at the same places on both ends
    for i in range(18):
        fx = x0 + i * 90
        svg.path(f"M{fx},{y0 + h} L{fx + 40},{y0 + 40}", fill="none", **line("#78ad50", 10), opacity=0.55)
    for i in range(0, 40):
        px = x0 + 20 + i * 40
        svg.rect(px, y0 + 150, 6, 36, fill="#8a6a4a")
    svg.rect(x0, y0 + 158, w, 4, fill="#8a6a4a")
    for i in range(7):
        tx = x0 + 110 + i * 230 + rnd.uniform(-30, 30)
        S.round_tree(svg, tx, y0 + 120, 46 + rnd.uniform(-8, 12), rnd.choice(["#5f9e4e", "#4f8f4a", "#6faa63"]))
    svg.rect(x0, y0 + 200, w, 70, fill="#8a8d94")
    svg.path(f"M{x0},{y0 + 236} L{x0 + w},{y0 + 236}", fill="none", stroke="#f4f4f4", stroke_width=6,
             stroke_dasharray="60 50")


PIECES = {
    "cloud_l": _cloud(110), "cloud_m": _cloud(80), "cloud_s": _cloud(55, op=0.85),
    "cloud_sunset_l": _cloud(90, col="#ffb0a0", op=0.85, shadow="#c9708a"),
    "cloud_sunset_m": _cloud(70, col="#ffc2a0", op=0.85, shadow="#c9708a"),
    "cloud_gold_l": _cloud(80, col="#fff2dc", op=0.75, shadow="#f2b88a"),
    "cloud_gold_m": _cloud(70, col="#fff2dc", op=0.75, shadow="#f2b88a"),
    "bird": _bird("#4a4a5a"), "bird_dusk": _bird("#5a3a4a"),
    "glint": _glint("#ffffff"), "glint_warm": _glint("#ffe0a0", 14), "glint_cool": _glint("#c8d8ff", 10),
    "firefly": (60, 60, _firefly), "twinkle": (24, 24, _twinkle), "spark": (24, 24, _spark),
    "flame_outer": _flame(1.0, [("#ff6a3c", 1.0), ("#ffa53c", 0.72)]),
    "flame_inner": _flame(0.5, [("#ffe07a", 1.0)]),
    "fire_glow": _glow("#ff9a3c", 560, 0.45), "lamp_glow": _glow("#ffd66b", 90, 0.55),
    "bulb_glow": _glow("#ffd88a", 420, 0.35), "string_glow": _glow("#fff2a8", 26, 0.7),
    "smoke": (110, 90, _smoke), "mote": (18, 18, _mote),
    "leaf_green": _leaf("#6faa4a", "#3f7a2a"), "leaf_gold": _leaf("#e0a040", "#a86a20"),
    "light_patch": (310, 100, _light_patch), "steam": (70, 150, _steam), "drip": (16, 20, _drip),
    "flag_coral": _flag("#ff7b6b"), "flag_teal": _flag("#35b3a5"),
    "pennant_coral": _flag("#ff7b6b", 82, 55, True), "pennant_yellow": _flag("#ffcb47", 82, 55, True),
    "balloon_pink": _balloon("#ff6bb5"), "balloon_blue": _balloon("#6bd8ff"), "balloon_yellow": _balloon("#ffd24a"),
    "balloon_lilac": _balloon("#c38aff"),
    "disco_pink": _disco("#ff6bb5"), "disco_yellow": _disco("#ffd24a"), "disco_blue": _disco("#6bd8ff"),
    "disco_lilac": _disco("#c38aff"),
    "boat": _boat("#ff7b6b"), "mist": (900, 150, _mist), "tube_glow": (620, 130, _tube), "fields": (1620, 300, _fields),
}


def piece_svg(name):
    w, h, draw = PIECES[name]
    svg = Svg(w, h, prefix="p")
    draw(svg, w / 2, h / 2)
    return svg


# ------------------------------------------------------------------ where they go
def P(piece, x, y, **motion):
    return dict(piece=piece, x=x, y=y, **motion)


def _clouds(placements, speed=7.0, width=3400):
    """Clouds drifting to the right across the sky, wrapping round beyond the picture."""
    return [P(name, x, y, vx=round(speed * (0.7 + 0.3 * (i % 3)), 2), wrap=width, ay=3, py=9 + i, phase=round(i * 1.7, 2))
            for i, (name, x, y) in enumerate(placements)]


def _birds(placements, col="bird"):
    return [P(col, x, y, vx=-38 - 6 * i, wrap=3600, ay=10, py=2.3 + 0.4 * i, sy=0.25, ps=0.5 + 0.07 * i,
              phase=i * 2.1) for i, (x, y) in enumerate(placements)]


def _glints(n, x0, x1, y0, y1, piece="glint", seed=1):
    rnd = random.Random(seed)
    return [P(piece, round(rnd.uniform(x0, x1)), round(rnd.uniform(y0, y1)), alpha=0.1, aa=0.9,
              pa=round(rnd.uniform(1.6, 3.4), 2), phase=round(rnd.uniform(0, 6.28), 2), ax=6, px=5 + i % 4)
            for i in range(n)]


def _twinkles(n, y1, seed=1):
    rnd = random.Random(seed)
    return [P("twinkle", round(rnd.uniform(60, 1560)), round(rnd.uniform(40, y1)), alpha=0.55, aa=0.45,
              pa=round(rnd.uniform(1.2, 3.0), 2), phase=round(rnd.uniform(0, 6.28), 2)) for _ in range(n)]


def _fireflies(n, x0, x1, y0, y1, seed=1):
    rnd = random.Random(seed)
    return [P("firefly", round(rnd.uniform(x0, x1)), round(rnd.uniform(y0, y1)), ax=round(rnd.uniform(30, 70)),
              px=round(rnd.uniform(6, 11), 1), ay=round(rnd.uniform(20, 45)), py=round(rnd.uniform(4, 8), 1),
              alpha=0.45, aa=0.55, pa=round(rnd.uniform(1.5, 2.8), 2), phase=round(rnd.uniform(0, 6.28), 2))
            for _ in range(n)]


def _motes(n, x0, x1, y0, y1, seed=1):
    rnd = random.Random(seed)
    return [P("mote", round(rnd.uniform(x0, x1)), round(rnd.uniform(y0, y1)), vy=-round(rnd.uniform(6, 14), 1),
              wrap_y=round(y1 - y0), ax=round(rnd.uniform(10, 24)), px=round(rnd.uniform(5, 9), 1), alpha=0.7,
              aa=0.3, pa=round(rnd.uniform(2, 4), 2), phase=round(rnd.uniform(0, 6.28), 2), fade=1)
            for _ in range(n)]


def _leaves(placements, seed=1):
    rnd = random.Random(seed)
    return [P(piece, x, y, vy=round(rnd.uniform(40, 60)), wrap_y=fall, ax=round(rnd.uniform(30, 50)),
              px=round(rnd.uniform(2.5, 3.5), 2), vx=round(rnd.uniform(-8, 8)), phase=round(rnd.uniform(0, 6.28), 2),
              sy=0.4, ps=round(rnd.uniform(1.2, 1.8), 2), fade=1, front=front)
            for piece, x, y, fall, front in placements]


def _lantern_string_glows(x0, y0, x1, y1, sag, n, size, step=1, seed=1):
    """Twinkles at the bulbs of a string of lights (the same places the scenery draws them)."""
    rnd = random.Random(seed)
    mx, my = (x0 + x1) / 2, max(y0, y1) + sag
    out = []
    for i in range(1, n, step):
        t = i / n
        bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t ** 2 * x1
        by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (my + sag * 0.9) + t ** 2 * y1
        out.append(P("string_glow", round(bx), round(by + size * 1.1), alpha=0.5, aa=0.5,
                     pa=round(rnd.uniform(1.4, 2.6), 2), phase=round(rnd.uniform(0, 6.28), 2)))
    return out


AMBIENT = {
    "SCHOOLYARD": _clouds([("cloud_m", 300, 260), ("cloud_s", 1250, 180), ("cloud_s", 900, 380)])
    + [P("flag_coral", 1510, 595, sx=0.07, sy=0.05, ps=0.9)]
    + _birds([(1100, 330), (1160, 360)])
    + _leaves([("leaf_green", 80, 1120, 420, False), ("leaf_green", 1560, 1130, 420, False)], seed=3),
    "BRAKE": [P("tube_glow", 810, 309, alpha=0.8, aa=0.2, pa=0.35, flicker=1)]
    + _motes(8, 400, 1220, 640, 1200, seed=4),
    "PARKING": _clouds([("cloud_m", 1200, 240), ("cloud_s", 360, 320)])
    + _birds([(520, 380), (580, 410), (640, 370)])
    + _leaves([("leaf_green", 1560, 1180, 380, False)], seed=5),
    "BUS": [P("light_patch", 400, 1260, vx=210, wrap=3600, alpha=0.25, fade=1),
            P("light_patch", 1300, 1520, vx=260, wrap=3600, alpha=0.3, fade=1),
            P("light_patch", 200, 1780, vx=300, wrap=3600, alpha=0.22, fade=1)]
    + _motes(6, 500, 1120, 700, 1300, seed=6),
    "BUS1": _clouds([("cloud_m", 400, 300), ("cloud_s", 1000, 200)])
    + _birds([(300, 420), (360, 450)]),
    "BUS2": [P("fields", 810, 1005, vx=-170, wrap=3240, behind=1), P("fields", 2430, 1005, vx=-170, wrap=3240, behind=1)],
    "BROOM": _motes(10, 560, 1060, 700, 1300, seed=7) + _lantern_string_glows(260, 470, 1360, 470, 60, 14, 7, 2),
    "EROOM": _motes(8, 900, 1280, 700, 1250, seed=8),
    "CAMP": _clouds([("cloud_l", 260, 260), ("cloud_m", 1350, 320)])
    + _glints(6, 100, 1520, 920, 975, seed=9) + _birds([(700, 380), (760, 350)])
    + _leaves([("leaf_green", 110, 1080, 460, False), ("leaf_green", 1530, 1100, 440, False)], seed=10),
    "CAMPD": _clouds([("cloud_l", 400, 300), ("cloud_s", 1100, 200)])
    + [P("flag_teal", 1050, 610, sx=0.07, sy=0.05, ps=0.85)] + _birds([(300, 480), (350, 510)]),
    "CAMPN": _twinkles(12, 500, seed=11) + _lantern_string_glows(420, 920, 1180, 900, 70, 10, 12, 2, seed=12)
    + [P("lamp_glow", x, 940, alpha=0.75, aa=0.25, pa=0.5, flicker=1, phase=k * 2) for k, x in enumerate((560, 1080))]
    + _fireflies(6, 150, 1450, 1050, 1350, seed=13),
    "CAMPNIGHT": [P("fire_glow", 810, 1160, alpha=0.85, aa=0.15, pa=0.6, flicker=1),
                  P("flame_outer", 810, 1240, alpha=1, sx=0.05, sy=0.09, ps=0.45, flicker=1),
                  P("flame_inner", 810, 1240, alpha=1, sx=0.08, sy=0.12, ps=0.33, flicker=1, phase=1.3)]
    + [P("spark", 810 + dx, 1080, vy=-70 - 8 * i, wrap_y=520, ax=14 + 4 * i, px=1.7 + 0.3 * i, fade=1, phase=i * 1.1)
       for i, dx in enumerate((-50, 20, -10, 60, -70, 35))]
    + _twinkles(10, 800, seed=14) + _fireflies(3, 200, 1400, 1000, 1150, seed=15),
    "CAMPDAY": _clouds([("cloud_m", 300, 220), ("cloud_l", 1250, 300)])
    + [P("pennant_coral", 1328, 732, sx=0.1, sy=0.06, ps=0.7), P("pennant_yellow", 1488, 732, sx=0.1, sy=0.06, ps=0.75, phase=1)]
    + _birds([(900, 420), (960, 450)]),
    "WOODS": _leaves([("leaf_green", 300, 200, 1500, False), ("leaf_gold", 700, 100, 1600, False),
                      ("leaf_green", 1100, 300, 1500, False), ("leaf_gold", 1400, 150, 1600, False),
                      ("leaf_green", 500, 400, 1400, True), ("leaf_gold", 1250, 500, 1300, True)], seed=16)
    + _motes(12, 520, 1400, 500, 1400, seed=17),
    "LAKED": _clouds([("cloud_l", 360, 280), ("cloud_s", 1000, 420)])
    + _glints(12, 80, 1540, 930, 1460, seed=18)
    + [P("boat", 560, 1210, ay=4, py=3.2, ax=3, px=5.5)] + _birds([(800, 480), (860, 510)]),
    "LAKEN": _clouds([("cloud_sunset_l", 300, 400), ("cloud_sunset_m", 1260, 300)], speed=5)
    + _glints(12, 80, 1540, 960, 1490, piece="glint_warm", seed=19) + _birds([(600, 600), (660, 630), (720, 590)], "bird_dusk"),
    "LAKENIGHT": _twinkles(12, 900, seed=20) + _glints(10, 80, 1540, 980, 1490, piece="glint_cool", seed=21)
    + _fireflies(10, 100, 1520, 1100, 1700, seed=22)
    + [P("lamp_glow", 780, 1500, alpha=0.7, aa=0.3, pa=0.55, flicker=1)],
    "PARTY": [P(f"disco_{c}", x, y, vx=v, wrap=1400, ay=40, py=4 + k, alpha=0.6, aa=0.4, pa=1.3 + 0.2 * k, fade=1)
              for k, (c, x, y, v) in enumerate((("pink", 300, 700, 90), ("yellow", 1200, 900, -110),
                                                ("blue", 700, 1200, 70), ("lilac", 1000, 560, -80),
                                                ("pink", 500, 1500, -100), ("blue", 1400, 1350, 120)))]
    + [P(f"balloon_{c}", x, y, ay=10, py=3.4 + k * 0.5, ax=4, px=5 + k, phase=k * 1.3)
       for k, (c, x, y) in enumerate((("pink", 180, 900), ("blue", 1440, 920), ("yellow", 320, 930), ("lilac", 1300, 940)))]
    + _lantern_string_glows(0, 300, 1620, 300, 80, 18, 10, 3, seed=23)
    + _lantern_string_glows(0, 430, 1620, 430, 70, 18, 10, 3, seed=24),
    "PLAYSCREEN": _clouds([("cloud_gold_l", 260, 560), ("cloud_gold_m", 1380, 480)], speed=5)
    + _glints(10, 200, 1420, 1080, 1470, piece="glint_warm", seed=25)
    + _birds([(560, 700), (620, 740), (1040, 650)], "bird_dusk") + [P("boat", 700, 1400, ay=4, py=3.4, ax=3, px=6)]
    + _lantern_string_glows(250, 1180, 700, 1200, 50, 6, 12, 1, seed=26),
    "COTTAGE": [P("smoke", 1065 + 4 * i, 400, vy=-22, wrap_y=380, ax=16, px=4 + i, sx=0.25, sy=0.25, ps=6, fade=1,
                  phase=i * 2.1, alpha=0.8) for i in range(3)]
    + [P("mist", 500, 1190, vx=10, wrap=3600, alpha=0.7, aa=0.2, pa=7), P("mist", 1500, 1260, vx=7, wrap=3600, alpha=0.6)]
    + _leaves([("leaf_gold", 150, 160, 1200, False), ("leaf_green", 1480, 180, 1200, False),
               ("leaf_gold", 1300, 120, 1300, True)], seed=27),
    "BATHROOM": [P("steam", x, 900, vy=-18, wrap_y=260, ax=10, px=3.5, alpha=0.5, fade=1, phase=k * 2.5)
                 for k, x in enumerate((530, 810))]
    + [P("drip", 530, 975, vy=22, wrap_y=55, fade=1), P("drip", 810, 975, vy=16, wrap_y=55, fade=1, phase=3)]
    + [P("glint", 470, 680, alpha=0.1, aa=0.9, pa=3.4), P("glint", 760, 700, alpha=0.1, aa=0.9, pa=4.1, phase=2)],
    "COTTAGE2": _motes(14, 420, 1150, 650, 1650, seed=28),
    "BASEMENT": [P("bulb_glow", 810, 390, alpha=0.85, aa=0.2, pa=0.45, flicker=1)] + _motes(10, 520, 1100, 450, 1200, seed=29),
}


def table():
    """BGS/ambient.txt: one piece per line, WORD PIECE key=value..."""
    out = ["# The moving pieces of the backgrounds (drawn by assets/art/artlib/ambient.py): WORD PIECE then",
           "# key=value: x y (start, background pixels from the top left), ax px ay py (sway: pixels and",
           "# seconds), vx vy (drift, pixels a second) wrap wrap_y (the drift's length), alpha aa pa flicker",
           "# (opacity and its change), sx sy ps (growing and shrinking), phase, fade, behind, front."]
    for word, pieces in AMBIENT.items():
        for p in pieces:
            fields = " ".join(f"{k}={int(v) if isinstance(v, bool) else v}" for k, v in p.items()
                              if k != "piece" and v is not False)
            out.append(f"{word} {p['piece']} {fields}")
    return "\n".join(out) + "\n"


def draw_still(svg, word, behind=False):
    """The pieces of a background where they start, drawn into a still picture of it."""
    for p in AMBIENT.get(word, []):
        if bool(p.get("behind")) != behind:
            continue
        w, h, draw = PIECES[p["piece"]]
        alpha = min(1.0, max(0.0, p.get("alpha", 1.0)))
        with svg.g(opacity=alpha if alpha < 1 else None):
            draw(svg, p["x"], p["y"])


def items():
    out = [(f"BGS/ambient/{name}.png", w, h, lambda n=name: piece_svg(n), dict(group="BGS/ambient"))
           for name, (w, h, _) in PIECES.items()]
    out.append(("BGS/ambient.txt", 0, 0, table, dict(group="BGS/ambient")))
    return out
