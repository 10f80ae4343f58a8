"""Covers of chapters 5 to 14 (the second summer), in the manner of the first four: a place of
the chapter, cropped to the cover, with the moment its outline names drawn into it, from the
cast's own parts so the people look as they do on the stage. Text-free, like every cover.
"""

import math
import random

from . import backgrounds as B
from . import characters as C
from . import poses
from . import scenery as S
from .scenery import line
from .shapes import shade
from .svg import Svg
from .ui import cover_from, lantern_glyph


W2 = 640

# ------------------------------------------------------------------ people
def figure(svg, who, emo, x, y, s, outfit=0, hair=0, flip=False):
    """A character standing with its feet at (x, y), s times its stage size, its layers stacked
    as the game stacks them."""
    t = f"translate({x - (-320 if flip else 320) * s:.1f} {y - 1380 * s:.1f}) scale({-s if flip else s:.4f} {s:.4f})"
    with svg.g(transform=t):
        if who == "Duza":
            fig = C.duza_fig()
            look = C.duza_look(outfit)
            style = C.DUZA_HAIRS[hair]
            C.draw_hair(svg, fig, style, C.DUZA_HAIR, "#ff7b6b", emo, "back")
            C.draw_head(svg, fig, C.DUZA_SKIN, False, emo)
            C.draw_body(svg, fig, look, emo)
            if C.print_of(look):
                C.draw_print(svg, fig, look, emo, flip)
            C.draw_arm(svg, fig, look, emo)
            for side, p in (("L", C.EYE_L), ("R", C.EYE_R)):
                dx, dy = poses.feature_shift(fig, emo, p)
                with svg.g(transform=f"translate({dx:.2f} {dy:.2f})"):
                    C.duza_eye(svg, fig, 0, side)
            C.duza_face(svg, fig, emo)
            dx, dy = poses.feature_shift(fig, emo, C.MOUTH)
            with svg.g(transform=f"translate({dx:.2f} {dy:.2f})"):
                C.duza_lips(svg, fig, 0)
            C.draw_hair(svg, fig, style, C.DUZA_HAIR, "#ff7b6b", emo, "front")
            if poses.has_front(emo):
                C.draw_front(svg, fig, look, emo)
            return
        look = C._look(who)
        fig = C.Figure(**look["fig"])
        C.draw_hair(svg, fig, look["hair"], look["hair_col"], look.get("accent"), emo, "back")
        C.draw_head(svg, fig, look["skin"], look.get("freckles", False), emo)
        C.draw_body(svg, fig, look, emo)
        if C.print_of(look):
            C.draw_print(svg, fig, look, emo, flip)
        C.draw_arm(svg, fig, look, emo)
        C.draw_face(svg, fig, look, emo, False)
        C.draw_hair(svg, fig, look["hair"], look["hair_col"], look.get("accent"), emo, "front")
        if poses.has_front(emo):
            C.draw_front(svg, fig, look, emo)


def head_only(svg, who, emo, x, y, s, flip=False):
    """Just the head and shoulders of a character (peeking out of a window, over a log or out
    of the water), the middle of the skull at (x, y)."""
    if who == "Duza":
        fig = C.duza_fig()
        clip = svg.clip_from(lambda c: c.rect(-W2, 0, 3 * W2, fig.head_y + 230 * fig.hs))
        with svg.g(clip_path=clip, transform=f"translate({x - fig.head_x * s:.1f} {y - fig.head_y * s:.1f})"):
            figure(svg, "Duza", emo, fig.head_x * s, 1380 * s, s, hair=3)
        return
    look = C._look(who)
    fig = C.Figure(**look["fig"])
    clip = svg.clip_from(lambda c: c.rect(0, 0, 640, fig.head_y + 230 * fig.hs))
    t = f"translate({x - fig.head_x * s * (-1 if flip else 1):.1f} {y - fig.head_y * s:.1f}) scale({-s if flip else s:.4f} {s:.4f})"
    with svg.g(transform=t):
        with svg.g(clip_path=clip):
            C.draw_hair(svg, fig, look["hair"], look["hair_col"], look.get("accent"), emo, "back")
            C.draw_head(svg, fig, look["skin"], look.get("freckles", False), emo)
            C.draw_body(svg, fig, look, "NORMAL")
            C.draw_face(svg, fig, look, emo, True)
            C.draw_hair(svg, fig, look["hair"], look["hair_col"], look.get("accent"), emo, "front")


# ------------------------------------------------------------------ things
def jar_with_key(svg, x, y, s=1.0):
    svg.rect(x - 26 * s, y - 40 * s, 52 * s, 70 * s, rx=12 * s, fill="#cfeef6", opacity=0.8, **line("#7fb6c6", 3))
    svg.rect(x - 28 * s, y - 48 * s, 56 * s, 12 * s, rx=4 * s, fill="#b08a4a")
    svg.circle(x - 6 * s, y - 6 * s, 8 * s, fill="none", **line("#d9a53a", 4 * s))
    svg.path(f"M{x + 2 * s},{y - 6 * s} L{x + 18 * s},{y - 6 * s} M{x + 12 * s},{y - 6 * s} l0,8", fill="none",
             **line("#d9a53a", 4 * s))
    for k in range(3):
        svg.path(f"M{x - 20 * s + k * 16 * s},{y + 34 * s} q-3,10 0,16", fill="none", **line("#9fd8ea", 3))


def easel(svg, x, y, s, picture=None, sheet=False):
    wood, dark = "#a8784a", "#5a3a20"
    for dx in (-90, 90):
        svg.path(f"M{x},{y - 520 * s} L{x + dx * s},{y}", fill="none", **line(wood, 16 * s))
    svg.path(f"M{x},{y - 500 * s} L{x},{y}", fill="none", **line(shade(wood, 0.2), 12 * s))
    svg.rect(x - 130 * s, y - 250 * s, 260 * s, 18 * s, fill=wood, **line(dark, 3))
    cx0, cy0, w, h = x - 120 * s, y - 470 * s, 240 * s, 220 * s
    svg.rect(cx0, cy0, w, h, fill="#fffaf0", **line("#d8c8a8", 4))
    if picture:
        picture(svg, cx0, cy0, w, h)
    if sheet:
        svg.path(f"M{cx0 - 14 * s},{cy0 + 20 * s} Q{x},{cy0 - 40 * s} {cx0 + w + 30 * s},{cy0 - 10 * s} "
                 f"L{cx0 + w + 40 * s},{cy0 + 60 * s} Q{x + 40 * s},{cy0 + 40 * s} {cx0 + 60 * s},{cy0 + h + 30 * s} Z",
                 fill="#f4f0e8", **line("#c8c0b0", 3))


def jetty_painting(svg, x, y, w, h):
    svg.rect(x, y, w, h * 0.45, fill="#ffd8a8")
    svg.rect(x, y + h * 0.45, w, h * 0.55, fill="#6aa8c8")
    svg.poly([(x + w * 0.45, y + h), (x + w * 0.55, y + h * 0.5), (x + w * 0.62, y + h * 0.5), (x + w * 0.7, y + h)],
             fill="#a8784a")
    svg.circle(x + w * 0.75, y + h * 0.25, h * 0.09, fill="#fff0b0")


def portrait_painting(svg, x, y, w, h):
    svg.rect(x, y, w, h, fill="#f6d8c0")
    svg.circle(x + w / 2, y + h * 0.42, h * 0.2, fill="#f9d2b4", **line("#c9906a", 2))
    svg.path(f"M{x + w * 0.28},{y + h * 0.4} Q{x + w / 2},{y + h * 0.08} {x + w * 0.72},{y + h * 0.4} "
             f"L{x + w * 0.74},{y + h * 0.75} L{x + w * 0.26},{y + h * 0.75} Z", fill="#6e3f24", opacity=0.85)
    svg.circle(x + w / 2, y + h * 0.44, h * 0.16, fill="#f9d2b4")
    svg.path(f"M{x + w * 0.3},{y + h} Q{x + w / 2},{y + h * 0.7} {x + w * 0.7},{y + h}", fill="#4f8fd0")


def scarf(svg, x, y, s=1.0):
    svg.path(f"M{x - 60 * s},{y} Q{x},{y + 30 * s} {x + 60 * s},{y} L{x + 70 * s},{y + 18 * s} Q{x},{y + 50 * s} "
             f"{x - 70 * s},{y + 18 * s} Z", fill="#4f8fd0", **line("#2f5f9a", 3))
    svg.path(f"M{x + 40 * s},{y + 20 * s} L{x + 54 * s},{y + 120 * s} L{x + 80 * s},{y + 116 * s} L{x + 66 * s},{y + 16 * s} Z",
             fill="#4f8fd0", **line("#2f5f9a", 3))
    for dx, col in ((-30, "#ffcb47"), (10, "#ff7b6b"), (60, "#ffffff")):
        svg.circle(x + dx * s, y + 20 * s, 6 * s, fill=col, opacity=0.8)


def log_pile(svg, x, y, w):
    svg.rect(x - w / 2, y - 70, w, 90, rx=45, fill="#5a3a24", **line("#2a1a10", 4))
    svg.ellipse(x + w / 2 - 20, y - 25, 26, 44, fill="#8a6a4a", **line("#2a1a10", 3))
    for k in range(3):
        svg.path(f"M{x - w / 2 + 40 + k * 90},{y - 50} q30,8 60,0", fill="none", **line("#3a2414", 3), opacity=0.7)


def rain(svg, x0, y0, x1, y1, n, seed=1):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        ln = rnd.uniform(20, 50)
        svg.line(x, y, x - ln * 0.15, y + ln, stroke="#cfe6ff", width=2, opacity=0.6)


def candle(svg, x, y, s=1.0):
    S.glow(svg, x, y - 50 * s, 120 * s, "#ffcf7a", 0.55)
    svg.rect(x - 10 * s, y - 40 * s, 20 * s, 40 * s, fill="#fff6e0", **line("#c8b890", 2))
    svg.path(f"M{x},{y - 62 * s} Q{x + 8 * s},{y - 50 * s} {x},{y - 40 * s} Q{x - 8 * s},{y - 50 * s} {x},{y - 62 * s} Z",
             fill="#ffd66b")


def paper_lantern(svg, x, y, s, col):
    S.glow(svg, x, y, 36 * s, "#ffd08a", 0.5)
    svg.path(f"M{x - 14 * s},{y - 12 * s} L{x + 14 * s},{y - 12 * s} L{x + 18 * s},{y + 10 * s} L{x - 18 * s},{y + 10 * s} Z",
             fill=col, **line(shade(col, 0.3), 1.5))
    svg.ellipse(x, y + 14 * s, 16 * s, 3 * s, fill="#ffe8a0", opacity=0.6)


# ------------------------------------------------------------------ the covers
def _c5(svg):
    # the bus on the forest road with the lake ahead, Sister waving from a window
    with svg.g(transform="translate(240 560) scale(0.5) translate(-760 -1290)"):
        B.bus_side(svg, 760, 1290, 1.0)
    head_only(svg, "Sister", "CHEER", 172, 452, 0.16)
    svg.rect(150, 470, 44, 26, rx=4, fill="#8ad070", **line("#3f7a2a", 2))
    svg.circle(160, 468, 5, fill="#6fb050")


def _c6(svg):
    easel(svg, 250, 560, 0.62, jetty_painting)
    lantern_glyph(svg, 390, 500, 0.28)


def _c7(svg):
    figure(svg, "Duza", "CHEER", 250, 470, 0.27, outfit=3, hair=1)
    jar_with_key(svg, 180, 228, 0.8)
    head_only(svg, "Hannah", "HAPPY", 360, 520, 0.2)
    svg.ellipse(360, 566, 70, 14, fill="#ffffff", opacity=0.5)


def _c8(svg):
    svg.rect(300, 250, 170, 260, fill="#c8a478", **line("#7a5a38", 4))
    svg.path("M290,250 L480,250 L470,226 L300,226 Z", fill="#8a5a3a")
    with svg.g(opacity=0.55):
        lantern_glyph(svg, 385, 370, 0.24, glow=False)
    figure(svg, "Duza", "BLUSH", 200, 600, 0.36, outfit=1, hair=3)
    scarf(svg, 150, 420, 0.7)


def _c9(svg):
    easel(svg, 330, 600, 0.6, portrait_painting, sheet=True)
    figure(svg, "David", "HAPPY", 150, 620, 0.36)
    scarf(svg, 410, 560, 0.5)


def _c10(svg):
    lantern_glyph(svg, 330, 330, 0.22)
    head_only(svg, "Tyler", "SURPRISED", 170, 500, 0.22)
    head_only(svg, "Duza", "AFRAID", 290, 505, 0.22)
    log_pile(svg, 240, 600, 420)


def _c11(svg):
    svg.path("M300,640 Q310,300 318,0 L372,0 Q390,300 420,640 Z", fill="#6a4a2a", **line("#3a2414", 4))
    for k in range(10):
        svg.path(f"M{330 + k % 3 * 20},{620 - k * 60} q10,20 0,40", fill="none", **line("#3a2414", 3), opacity=0.6)
    svg.ellipse(360, 300, 22, 30, fill="#2a1a10")
    svg.line(330, 0, 340, 640, stroke="#e8d8a8", width=4)
    figure(svg, "Tyler", "THINKING", 340, 440, 0.2)
    for x, col in ((160, "#ff7b6b"), (230, "#35b3a5")):
        svg.rect(x - 34, 560, 68, 80, rx=16, fill=col, **line(shade(col, 0.35), 3))
        svg.rect(x - 24, 590, 48, 26, rx=8, fill=shade(col, -0.15))


def _c12(svg):
    # windows on the lodge's wall with the rain streaming down them
    for x in (40, 340):
        clip = svg.clip_from(lambda c, x=x: c.rect(x, 230, 100, 150, rx=10))
        svg.rect(x, 230, 100, 150, rx=10, fill="#1a2448")
        with svg.g(clip_path=clip):
            rain(svg, x, 220, x + 100, 380, 26, seed=x)
        svg.rect(x, 230, 100, 150, rx=10, fill="none", **line("#5a3a30", 8))
        svg.line(x + 50, 230, x + 50, 380, stroke="#5a3a30", width=6)
    for x, y in ((80, 560), (400, 570), (150, 610)):
        candle(svg, x, y, 0.7)
    figure(svg, "Duza", "WORRIED", 260, 580, 0.3, outfit=2, hair=1)
    S.glow(svg, 300, 420, 40, "#fff8d0", 0.8)


def _c13(svg):
    for x, col in ((110, "#ff7b6b"), (150, "#4f8fd0"), (380, "#ffcb47"), (420, "#35b3a5")):
        svg.rect(x - 16, 580, 32, 40, rx=6, fill=col, **line(shade(col, 0.35), 2))
    figure(svg, "Monica", "SAD", 200, 620, 0.34)
    lantern_glyph(svg, 200, 470, 0.16)
    figure(svg, "Tyler", "WORRIED", 360, 620, 0.33)
    svg.rect(300, 420, 50, 34, fill="#f4ead0", **line("#b8a070", 2), transform="rotate(-10 325 437)")


def _c14(svg):
    rnd = random.Random(14)
    # the lanterns on the water, small and many in the distance, larger near the shore
    for _ in range(160):
        t = rnd.random()
        y = 360 + 128 * t ** 1.3
        x = rnd.uniform(-20, 500)
        paper_lantern(svg, x, y, 0.25 + 0.6 * t, rnd.choice(["#ffb870", "#ff8f7a", "#ffd66b", "#ff9fb8"]))
    # Duza and David at the end of the jetty
    figure(svg, "Duza", "HAPPY", 290, 440, 0.12, outfit=4, hair=0)
    figure(svg, "David", "BLUSH", 326, 440, 0.125)


COVERS = [
    (5, B.lake_day_svg, _c5, None),
    (6, B.cottage_inside_svg, _c6, None),
    (7, B.lake_day_svg, _c7, -40),
    (8, B.bus_stop_svg, _c8, -60),
    (9, B.cottage_inside_svg, _c9, -60),
    (10, B.woods_night_svg, _c10, None),
    (11, B.woods_svg, _c11, None),
    (12, B.party_svg, _c12, None),
    (13, B.cottage_inside_svg, _c13, -60),
    (14, B.playscreen_svg, _c14, None),
]


def items():
    return [(f"UI/Chapters/chapter{n}.png", 480, 640, cover_from(bg, extra, crop_x=crop), dict(group="UI/Chapters"))
            for n, bg, extra, crop in COVERS]
