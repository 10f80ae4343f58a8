"""The change room: its backdrop, the item icons (drawn from Duza's own parts so an icon always
matches what the player gets), the tabs and the carousel arrows."""

import random

from . import characters as C
from . import scenery as S
from .scenery import line
from .shapes import shade
from .svg import Svg, rrect_path, star_points
from .ui import PRIMARY, SECONDARY, round_button

ICON = 320


def bg():
    svg = Svg(1080, 1920)
    room = S.Room(svg, (140, 360, 940, 1300))
    room.draw("#ffe1d6", "#f8cfc2", "#d9a88a", "#fff2ea", floor_lines=("#b98a6a", 8))
    # wallpaper dots and a soft light where Duza stands
    rnd = random.Random(3)
    for _ in range(70):
        svg.circle(rnd.uniform(150, 930), rnd.uniform(370, 1290), 5, fill="#ffffff", opacity=0.5)
    svg.ellipse(540, 800, 360, 520, fill=svg.rad([(0, "#fff8e8", 0.9), (1, "#fff8e8", 0)]))
    # vanity mirror with bulbs on the left, wardrobe on the right
    svg.rect(180, 520, 220, 320, rx=110, fill=svg.lin([(0, "#f4fbfd"), (1, "#cfe6ee")], 0, 0, 1, 1),
             **line("#e0b078", 10))
    for k in range(9):
        import math
        a = math.radians(180 + k * 22.5)
        bx, by = 290 + 128 * math.cos(a), 630 + 128 * math.sin(a) * 1.1
        S.glow(svg, bx, by, 26, "#ffe8a0", 0.7)
        svg.circle(bx, by, 10, fill="#fffbe8")
    svg.rect(160, 860, 260, 30, rx=8, fill="#f2d2b4", **line("#c89a70", 4))
    svg.rect(180, 890, 220, 200, fill="#f6dcc4", **line("#c89a70", 4))
    for k, c in enumerate(["#ff8fb1", "#b49be0", "#ffcb47"]):
        svg.rect(200 + k * 40, 820, 24, 40, rx=6, fill=c)
    svg.rect(720, 480, 210, 820, rx=10, fill="#f6e6d8", **line("#c89a70", 5))
    svg.line(825, 480, 825, 1300, stroke="#c89a70", width=4)
    for x in (805, 845):
        svg.rect(x - 4, 840, 8, 60, rx=4, fill="#e0b078")
    # clothes rail across the top
    svg.path("M0,300 L1080,300", fill="none", **line("#c8a070", 10))
    for k, c in enumerate(["#ff8f7a", "#7cc6e6", "#35a98f", "#f25c7a", "#8a4fd0", "#ffcb47"]):
        x = 80 + k * 180
        svg.path(f"M{x},300 q0,-20 14,-20", fill="none", **line("#8a8a96", 4))
        svg.path(f"M{x - 60},{330} L{x + 60},{330} L{x + 70},{470} L{x - 70},{470} Z", fill=c,
                 **line(shade(c, 0.35), 3))
        svg.path(f"M{x - 60},330 L{x},312 L{x + 60},330", fill=c, **line(shade(c, 0.35), 3))
    # rug and a plant
    svg.ellipse(540, 1560, 440, 120, fill="#ffcfe0", **line("#e8a0b8", 5))
    svg.ellipse(540, 1560, 340, 86, fill="none", **line("#ffffff", 6), opacity=0.6)
    S.plant(svg, 980, 1420, 1.1, pot="#ffffff")
    return svg


def _tile(svg, col_top="#fff7ea", col_bot="#ffe8d4"):
    svg.path(rrect_path(6, 10, 308, 304, 44), fill="#3a2010", opacity=0.18)
    svg.path(rrect_path(6, 6, 308, 302, 44), fill=svg.lin([(0, col_top), (1, col_bot)], 0, 0, 0, 1),
             stroke="#e8c9a0", stroke_width=5)


def _window(svg, x, y, w, h, draw):
    """Draw character parts (canvas coordinates) so that the canvas box (x, y, w, h) fills the tile."""
    s = min(290 / w, 290 / h)
    ox = (ICON - w * s) / 2 - x * s
    oy = (ICON - h * s) / 2 - y * s
    clip = svg.clip_from(lambda c: c.path(rrect_path(10, 10, 300, 294, 40)))
    with svg.g(clip_path=clip):
        with svg.g(transform=f"translate({ox:.2f} {oy:.2f}) scale({s:.4f})"):
            draw()


def outfit_icon(i):
    def build():
        svg = Svg(ICON, ICON)
        _tile(svg)
        fig = C.duza_fig()
        look = C.duza_look(i)

        def draw():
            C.draw_body(svg, fig, look)
            C.draw_arm(svg, fig, look)
        _window(svg, 170, 320, 300, 700, draw)
        return svg
    return build


def hair_icon(i):
    def build():
        svg = Svg(ICON, ICON)
        _tile(svg, "#f2fbff", "#dceff6")
        fig = C.duza_fig()

        def draw():
            C.draw_hair(svg, fig, C.DUZA_HAIRS[i], C.DUZA_HAIR, "#ff7b6b", layer="back")
            C.draw_head(svg, fig, C.DUZA_SKIN)
            C.duza_eye(svg, fig, 0, "L")
            C.duza_eye(svg, fig, 0, "R")
            C.duza_face(svg, fig, "HAPPY")
            C.duza_lips(svg, fig, 0)
            C.draw_hair(svg, fig, C.DUZA_HAIRS[i], C.DUZA_HAIR, "#ff7b6b", layer="front")
        _window(svg, 140, 20, 360, 400, draw)
        return svg
    return build


def lips_icon(i):
    def build():
        svg = Svg(ICON, ICON)
        _tile(svg, "#fff3f3", "#ffe0e4")
        fig = C.duza_fig()
        mx, my = fig.head_abs(*C.MOUTH)
        base, _ = C.SKIN[C.DUZA_SKIN]
        svg.circle(160, 160, 118, fill=base, **line(shade(base, 0.15), 4))

        def draw():
            C.duza_lips(svg, fig, i)
        s = 5.0
        with svg.g(transform=f"translate({160 - mx * s:.2f} {160 - my * s:.2f}) scale({s})"):
            draw()
        for x, y in ((70, 80), (250, 240)):
            svg.poly(star_points(x, y, 14, 5, 4), fill="#ffffff", opacity=0.9)
        return svg
    return build


TAB_W = 240


def tab(active):
    def build():
        w = TAB_W
        svg = Svg(w, 120)
        cols = PRIMARY if active else ("#fff3e2", "#f0dcc0")
        edge = shade(cols[1], 0.3)
        d = f"M6,120 L6,36 Q6,6 36,6 L{w - 36},6 Q{w - 6},6 {w - 6},36 L{w - 6},120 Z"
        svg.path(d, fill=svg.lin([(0, cols[0]), (1, cols[1])], 0, 0, 0, 1), stroke=edge, stroke_width=4)
        svg.path(f"M30,16 L{w - 30},16 Q{w - 18},16 {w - 18},30 L{w - 18},40 L18,40 L18,30 Q18,16 30,16 Z",
                 fill="#ffffff", opacity=0.35 if active else 0.5)
        return svg
    return build


def eyes_icon(i):
    """An eye colour, close: Duza's own eyes with her brows and lids, on a skin-coloured disc."""
    def build():
        svg = Svg(ICON, ICON)
        _tile(svg, "#f3f8ff", "#dde9f6")
        fig = C.duza_fig()
        base, _ = C.SKIN[C.DUZA_SKIN]
        svg.circle(160, 160, 122, fill=base, **line(shade(base, 0.15), 4))
        ex0, ey = fig.head_abs(*C.EYE_L)
        ex1, _ = fig.head_abs(*C.EYE_R)
        cx, cy = (ex0 + ex1) / 2, ey - 6
        s = 3.1
        with svg.g(transform=f"translate({160 - cx * s:.2f} {160 - cy * s:.2f}) scale({s})"):
            C.duza_eye(svg, fig, i, "L")
            C.duza_eye(svg, fig, i, "R")
            C.duza_face(svg, fig, "NORMAL")
        for x, y in ((62, 250), (258, 74)):
            svg.poly(star_points(x, y, 14, 5, 4), fill="#ffffff", opacity=0.9)
        return svg
    return build


def tab_eyes():
    svg = Svg(100, 100)
    svg.path("M8,52 Q50,10 92,52 Q50,92 8,52 Z", fill="#ffffff", stroke="#4a3426", stroke_width=5,
             stroke_linejoin="round")
    svg.circle(50, 52, 19, fill="#4f9a58", stroke="#2f5a34", stroke_width=3)
    svg.circle(50, 52, 8, fill="#1d1216")
    svg.circle(44, 45, 5, fill="#ffffff")
    for x0, y0, x1, y1 in ((22, 30, 16, 18), (40, 22, 38, 9), (60, 22, 62, 9), (78, 30, 84, 18)):
        svg.path(f"M{x0},{y0} L{x1},{y1}", fill="none", **line("#4a3426", 4))
    return svg


def tab_outfit():
    svg = Svg(100, 100)
    svg.path("M30,18 L42,14 Q50,24 58,14 L70,18 L92,34 L82,50 L72,44 L72,88 L28,88 L28,44 L18,50 L8,34 Z",
             fill=SECONDARY[0], stroke=shade(SECONDARY[1], 0.3), stroke_width=4, stroke_linejoin="round")
    svg.circle(50, 58, 9, fill="#ffffff", opacity=0.8)
    return svg


def tab_hair():
    svg = Svg(100, 100)
    col = C.DUZA_HAIR
    svg.path("M18,86 Q8,40 30,22 Q50,8 70,22 Q92,40 82,86 L70,86 Q74,56 64,40 Q50,50 34,44 Q26,60 30,86 Z",
             fill=shade(col, -0.15), stroke=shade(col, 0.4), stroke_width=4, stroke_linejoin="round")
    svg.path("M40,22 Q56,20 66,30", fill="none", **line(shade(col, -0.45), 4))
    return svg


def tab_lips():
    svg = Svg(100, 100)
    col = "#ff6f61"
    svg.path("M10,50 Q24,30 40,36 Q50,40 60,36 Q76,30 90,50 Q72,78 50,78 Q28,78 10,50 Z", fill=col,
             stroke=shade(col, 0.35), stroke_width=4, stroke_linejoin="round")
    svg.path("M16,50 Q50,58 84,50", fill="none", **line(shade(col, 0.45), 3))
    svg.ellipse(56, 64, 10, 4, fill="#ffffff", opacity=0.45)
    return svg


def arrow(left):
    def build():
        svg = Svg(120, 120)
        round_button(svg, 60, 57, 54, SECONDARY)
        d = "M70,32 L44,58 L70,84" if left else "M50,32 L76,58 L50,84"
        svg.path(d, fill="none", **line("#ffffff", 13))
        return svg
    return build


def items():
    out = [("ChangeRoom/bg.png", 1080, 1920, bg)]
    out += [(f"ChangeRoom/outfit{i}.png", ICON, ICON, outfit_icon(i)) for i in range(5)]
    out += [(f"ChangeRoom/hair{i}.png", ICON, ICON, hair_icon(i)) for i in range(5)]
    out += [(f"ChangeRoom/lips{i}.png", ICON, ICON, lips_icon(i)) for i in range(4)]
    out += [(f"ChangeRoom/eyes{i}.png", ICON, ICON, eyes_icon(i)) for i in range(2)]
    out += [("ChangeRoom/tab_active.png", TAB_W, 120, tab(True)), ("ChangeRoom/tab_inactive.png", TAB_W, 120, tab(False)),
            ("ChangeRoom/tab_outfit.png", 100, 100, tab_outfit), ("ChangeRoom/tab_hair.png", 100, 100, tab_hair),
            ("ChangeRoom/tab_lips.png", 100, 100, tab_lips), ("ChangeRoom/tab_eyes.png", 100, 100, tab_eyes),
            ("ChangeRoom/arrow_left.png", 120, 120, arrow(True)), ("ChangeRoom/arrow_right.png", 120, 120, arrow(False))]
    return out
