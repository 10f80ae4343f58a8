"""The cast: every character is drawn as aligned layers on one 640 x 1400 canvas, once for
each emotion, in that emotion's pose (poses.py: a head tilt and where the hands go).

Layers stack in this order (bottom to top): hairBack, head, body, print, armR, face, lids,
hair, front. The hair that hangs behind the head and back is its own layer at the bottom, so
the body and the arms in any pose come in front of it; the head layer holds the neck, which
runs down under the collar of the body layer; the face holds eyes, brows and mouth; lids are
the closed eyelids of a blink (the game shows them for a moment now and then); the hair is on
top so fringes fall over the brows; front is a hand held in front of the face (sad, blush,
thinking), drawn again over the face and hair. print is lettering on the clothes (Tyler's
number), kept apart so that a mirrored figure can show it unmirrored (printFlip is the same
lettering drawn mirrored: mirrored again by the game, it reads right).

Duza is built from smaller parts so the change room can dress her: head, body and arm of
the outfit, eyes, face (brows and eyelids), lips and hair. Her eyes and lips are drawn once,
untilted; the game shifts them by her features table (Characters/Duza/features.txt) to where
each emotion's head pose puts them.

Geometry: the body is designed for a teenager with feet at y = 1380 and shoulders at
y = 350, then scaled about the feet for each character's height. The head is drawn in its
own frame (origin at the middle of the skull, about 150 x 210 px) and placed on the neck.
"""

import math
from contextlib import contextmanager

from . import poses
from .palette import SKIN
from .poses import EMOTIONS
from .shapes import blob, mix, open_curve, shade, tube
from .svg import Svg

W, H = 640, 1400
CX = 320
FOOT_Y = 1380
SHOULDER_Y = 350

OUTLINE = 3
DARK_LINE = "#3b2430"

# Face features in the head frame. The figure is turned a little to the viewer's right,
# so the features sit a few pixels right of the skull's middle.
EYE_L = (-30, 12)   # the eye on the viewer's left (the character's right eye)
EYE_R = (36, 12)    # the eye on the viewer's right (the character's left eye)
MOUTH = (5, 68)
BROW_DY = -30


class Figure:
    """Placement of one character's body and head on the canvas."""

    def __init__(self, boy=False, scale=1.0, head=1.0, build=1.0):
        self.boy = boy
        self.s = scale
        self.hs = scale * head
        self.sw = (118 if boy else 100) * build      # shoulder half width
        self.ww = (82 if boy else 64) * build        # waist half width
        self.hw = (84 if boy else 88) * build        # hip half width
        self.sy = SHOULDER_Y
        self.wy = 610
        self.hy = 720
        self.ky = 1040
        self.ay = 1318
        shoulder_abs = FOOT_Y - (FOOT_Y - self.sy) * self.s
        self.head_x = CX + 2
        self.head_y = shoulder_abs - 165 * self.hs

    def body_transform(self):
        s = self.s
        return f"translate({CX} {FOOT_Y}) scale({s:.4f}) translate({-CX} {-FOOT_Y})"

    def head_transform(self):
        return f"translate({self.head_x:.2f} {self.head_y:.2f}) scale({self.hs:.4f})"

    def head_abs(self, x, y):
        """Canvas position of a point given in the head frame."""
        return self.head_x + x * self.hs, self.head_y + y * self.hs

    # ---- skeleton of the arms and legs in the body frame
    def arm_pts(self, near):
        sgn = -1 if near else 1
        sw, sy = self.sw, self.sy
        tuck = 0 if near else 6        # the far arm hides a little behind the turned body
        return [(CX + sgn * (sw - 24 - tuck), sy + 46),
                (CX + sgn * (sw - 4 - tuck), sy + 130),
                (CX + sgn * (sw + 4 - tuck), sy + 228),
                (CX + sgn * (sw - 2 - tuck), sy + 330),
                (CX + sgn * (sw - 10 - tuck), sy + 410)]

    def arm_w(self):
        k = 1.12 if self.boy else 1.0
        return [23 * k, 23 * k, 20 * k, 17 * k, 15 * k]

    def leg_pts(self, side):
        sgn = -1 if side == "L" else 1
        return [(CX + sgn * 44, self.hy - 30), (CX + sgn * 46, self.hy + 140),
                (CX + sgn * 48, self.ky), (CX + sgn * 46, self.ky + 150), (CX + sgn * 46, self.ay)]

    def leg_w(self):
        k = 1.05 if self.boy else 1.0
        return [50 * k, 42 * k, 30 * k, 27 * k, 19 * k]

    def torso(self, hem_y, hem_half, neck="crew", top_inset=0):
        """Outline of the torso (or of a top garment) from the shoulders to a hem."""
        sw, sy, ww, wy = self.sw - top_inset, self.sy, self.ww, self.wy
        hw = self.hw
        left = [(CX - 34, sy - 8), (CX - sw + 14, sy + 4), (CX - sw, sy + 46), (CX - sw + 12, sy + 150),
                (CX - ww - 4, wy - 60), (CX - ww, wy)]
        if hem_y > wy + 40:
            left.append((CX - min(hw, hem_half), min(hem_y, self.hy)))
        if hem_y > self.hy + 10:
            left.append((CX - hem_half, hem_y))
        elif hem_y > wy + 40:
            left[-1] = (CX - hem_half, hem_y)
        else:
            left[-1] = (CX - hem_half, hem_y)
        right = [(2 * CX - x, y) for x, y in reversed(left)]
        d = f"M{left[0][0]:.1f},{left[0][1]:.1f} "
        from .shapes import smooth_through
        d += smooth_through(left)
        d += f" Q{CX},{hem_y + 12} {right[0][0]:.1f},{right[0][1]:.1f} "
        d += smooth_through(right)
        if neck == "crew":
            d += f" Q{CX},{sy + 34} {left[0][0]:.1f},{left[0][1]:.1f}"
        elif neck == "v":
            d += f" L{CX},{sy + 70} Z"
        elif neck == "scoop":
            d += f" Q{CX},{sy + 70} {left[0][0]:.1f},{left[0][1]:.1f}"
        elif neck == "high":
            d += f" Q{CX},{sy + 6} {left[0][0]:.1f},{left[0][1]:.1f}"
        return d + " Z"

# ------------------------------------------------------------------ cast
# Each look: skin, hair style and colours, eye colour, clothes and the figure's proportions.
CAST = {
    "Chloe": dict(fig=dict(scale=0.99), skin="fair", hair="wavy", hair_col="#f2cf74", eye="#4f9fd6",
                  top=dict(kind="cardigan", col="#f6a6c1", inner="#ffffff", sleeve="long"),
                  bottom=dict(kind="skirt", col="#fdf7f0", hem=930), shoes=dict(kind="flats", col="#e4789c"),
                  lashes=True),
    "David": dict(fig=dict(boy=True, scale=1.02, build=1.04), skin="deep", hair="crop", hair_col="#1e1512",
                  eye="#4a2c1c", top=dict(kind="hoodie", col="#3f7fd4", sleeve="long"),
                  bottom=dict(kind="pants", col="#8b8f99"), shoes=dict(kind="sneakers", col="#f4f4f4"),
                  lashes=False),
    "Emily": dict(fig=dict(scale=0.97), skin="light", hair="bun", hair_col="#d2632d", eye="#5b8f4a",
                  top=dict(kind="tee", col="#fff4df", sleeve="short", print_="#35b3a5"),
                  bottom=dict(kind="overall_shorts", col="#3fa7a0"), shoes=dict(kind="sneakers", col="#ff8a5c"),
                  lashes=True, freckles=True),
    "Hannah": dict(fig=dict(scale=0.98), skin="brown", hair="afro", hair_col="#2a1812", eye="#3b2214",
                   top=dict(kind="sundress", col="#ffcd4a", hem=1000), bottom=None,
                   shoes=dict(kind="sandals", col="#b5763c"), lashes=True),
    "Madison": dict(fig=dict(scale=1.0), skin="tan", hair="long_headband", hair_col="#1b1620",
                    eye="#4a2f22", top=dict(kind="crop", col="#9b6fd6", sleeve="none"),
                    bottom=dict(kind="shorts", col="#5b82c4"), shoes=dict(kind="sneakers", col="#ffffff"),
                    lashes=True, accent="#ff7b9c"),
    "Matthew": dict(fig=dict(boy=True, scale=1.01), skin="fair", hair="spiky", hair_col="#e2b453",
                    eye="#4c8fd0", top=dict(kind="tee", col="#5fae5a", sleeve="short", print_="#fff6e6"),
                    bottom=dict(kind="shorts", col="#c7a877"), shoes=dict(kind="sneakers", col="#e9553f"),
                    lashes=False),
    "Monica": dict(fig=dict(scale=0.99), skin="warm", hair="box_braids", hair_col="#2b1b16", eye="#4b2a18",
                   top=dict(kind="jacket", col="#d8443f", inner="#fff4e4", sleeve="long"),
                   bottom=dict(kind="pants", col="#3e5f9c"), shoes=dict(kind="boots", col="#5a3a2a"),
                   lashes=True, accent="#ffcb47"),
    "Peter": dict(fig=dict(boy=True, scale=1.02, build=0.96), skin="warm", hair="swept", hair_col="#15120f",
                  eye="#3b2a1e", top=dict(kind="overshirt", col="#d9d2c4", inner="#2f3f5c", sleeve="rolled"),
                  bottom=dict(kind="pants", col="#3d4f73"), shoes=dict(kind="sneakers", col="#2f2a2a"),
                  lashes=False),
    "Sarah": dict(fig=dict(scale=0.96), skin="fair", hair="pixie", hair_col="#4a2e1f", eye="#6a8d5a",
                  top=dict(kind="sweater", col="#4f9b7a", inner="#fff6e6", sleeve="long"),
                  bottom=dict(kind="skirt", col="#8a4a5a", hem=1010, plaid=True),
                  shoes=dict(kind="boots", col="#6b4030"), lashes=True, glasses="#6b3b2a"),
    "Sister": dict(fig=dict(scale=0.78, head=1.2, build=0.94), skin="light", hair="pigtails",
                   hair_col="#7a4a2a", eye="#6b4428",
                   top=dict(kind="tee", col="#ffd34d", sleeve="short", star=True),
                   bottom=dict(kind="overall_shorts", col="#5b8fd8"), shoes=dict(kind="sneakers", col="#f08bb0"),
                   lashes=True, child=True),
    "Tyler": dict(fig=dict(boy=True, scale=1.02, build=1.08), skin="tan", hair="curly_short",
                  hair_col="#4a2c1c", eye="#3f2a1a", top=dict(kind="jersey", col="#ff8a3d", trim="#ffffff",
                                                                 number=True),
                  bottom=dict(kind="shorts", col="#2b2f3a", long=True), shoes=dict(kind="hightops", col="#e33b3b"),
                  lashes=False),
}

DUZA_SKIN = "light"
DUZA_HAIR = "#6e3f24"
DUZA_OUTFITS = [
    dict(top=dict(kind="tee", col="#ff8f7a", sleeve="short", print_="#fff6e6"),
         bottom=dict(kind="pants", col="#4f79b8", jeans=True), shoes=dict(kind="sneakers", col="#ffffff")),
    dict(top=dict(kind="sundress", col="#7cc6e6", hem=1010, flowers=True), bottom=None,
         shoes=dict(kind="sandals", col="#c9874e")),
    dict(top=dict(kind="hoodie", col="#35a98f", sleeve="long", camp=True),
         bottom=dict(kind="shorts", col="#3c4660", long=True), shoes=dict(kind="sneakers", col="#ffcb47")),
    dict(top=dict(kind="sport", col="#f25c7a", trim="#ffffff", sleeve="none"),
         bottom=dict(kind="leggings", col="#3a3550"), shoes=dict(kind="sneakers", col="#7ad0f0")),
    dict(top=dict(kind="party", col="#8a4fd0", hem=1000), bottom=None, shoes=dict(kind="heels", col="#f2c14e")),
]
DUZA_FIG = dict(scale=1.0)

SKIN_BLUSH = "#ff8a8a"

def _line(col, w=OUTLINE):
    return dict(stroke=col, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


# ------------------------------------------------------------------ head
def head_shape(boy):
    if boy:
        return blob([(0, -108), (52, -96), (78, -48), (80, 10), (70, 60), (42, 96), (6, 110), (-34, 96),
                     (-64, 62), (-76, 10), (-74, -48), (-50, -96)])
    return blob([(0, -106), (50, -94), (75, -46), (76, 10), (64, 58), (36, 94), (6, 106), (-28, 94),
                 (-58, 60), (-72, 10), (-71, -46), (-48, -94)])


def neck_shape(boy):
    k = 1.12 if boy else 1.0
    return (f"M{-22 * k:.1f},60 L{-24 * k:.1f},150 Q{-40 * k:.1f},170 {-60 * k:.1f},186 L{66 * k:.1f},186 "
            f"Q{44 * k:.1f},170 {30 * k:.1f},150 L{28 * k:.1f},60 Z")


def draw_head(svg, fig, skin, freckles=False, emo="NORMAL"):
    base, dark = SKIN[skin]
    # The neck stays upright while the head leans: it is drawn in the head's shift without
    # the tilt, so its foot never comes out from under the collar.
    with svg.g(transform=poses.head_transform(fig, emo, tilt=False)):
        svg.path(neck_shape(fig.boy), fill=base, **_line(dark))
    with svg.g(transform=poses.head_transform(fig, emo)):
        # the shadow the chin casts on the neck
        svg.path("M-26,96 Q4,132 32,96 L32,124 Q4,146 -26,124 Z", fill=dark, opacity=0.55)
        for sx in (-1, 1):
            ex = -73 if sx < 0 else 77
            svg.ellipse(ex, 18, 13, 21, fill=base, **_line(dark))
            svg.path(f"M{ex - 4 * sx},8 q{5 * sx},10 0,20", fill="none", **_line(dark, 2.5))
        grad = svg.lin([(0, shade(base, -0.12)), (0.55, base), (1, mix(base, dark, 0.35))], 0.8, 0, 0.1, 1)
        svg.path(head_shape(fig.boy), fill=grad, **_line(dark))
        # a soft shadow on the turned side of the face, under the cheekbone
        svg.path("M-60,30 Q-50,80 -20,98 Q-50,96 -64,60 Z", fill=dark, opacity=0.18)
        # nose: a light line and a small shadow on the turned side
        svg.path("M8,34 Q14,46 6,52", fill="none", **_line(dark, 3))
        svg.ellipse(2, 52, 5, 2.5, fill=dark, opacity=0.45)
        if freckles:
            for fx, fy in [(-40, 46), (-32, 52), (-46, 54), (-24, 46), (40, 46), (48, 52), (32, 52), (54, 44)]:
                svg.circle(fx, fy, 2.2, fill="#c9774f", opacity=0.75)

# ------------------------------------------------------------------ face
# Eye size per emotion (wide eyes for fright and surprise) and where the eyes look.
EYE_SIZE = {"AFRAID": 1.16, "SURPRISED": 1.14, "CHEER": 1.0}
PUPIL = {"AFRAID": 0.72, "SURPRISED": 0.85}
LOOK = {"NORMAL": (0, 0), "HAPPY": (0, 0), "SAD": (-1, 4), "ANGRY": (0, 1), "THINKING": (5, -7),
        "CHEER": (0, -1), "BLUSH": (-4, 5), "AFRAID": (-2, 0), "SURPRISED": (0, -1), "WORRIED": (-4, 1)}


def eye_radii(emo, child=False):
    rx, ry = (15, 18) if child else (14, 17)
    k = EYE_SIZE.get(emo, 1.0)
    return rx * k, ry * k


def _eye_clip(svg, ex, ey, rx=14, ry=17):
    return svg.clip_from(lambda s: s.ellipse(ex, ey, rx, ry))


def draw_eye(svg, ex, ey, iris, look=(0, 0), mirror=False, child=False, emo="NORMAL"):
    """Eye white, iris, pupil and highlights (no lids)."""
    rx, ry = eye_radii(emo, child)
    clip = _eye_clip(svg, ex, ey, rx, ry)
    svg.ellipse(ex, ey, rx, ry, fill="#ffffff")
    with svg.g(clip_path=clip):
        ix, iy = ex + look[0], ey + 2 + look[1]
        ir = 12 if not child else 13
        svg.circle(ix, iy, ir, fill=svg.rad([shade(iris, -0.35), iris, shade(iris, 0.35)], 0.5, 0.65, 0.6))
        svg.circle(ix, iy, 5.5 * PUPIL.get(emo, 1.0), fill="#1d1216")
        hx = -4 if not mirror else 4
        svg.circle(ix + hx, iy - 5, 3.6, fill="#ffffff")
        svg.circle(ix - hx * 0.9, iy + 4, 1.6, fill="#ffffff", opacity=0.9)
        svg.path(f"M{ex - rx},{ey - ry} H{ex + rx} V{ey - ry + 6} Q{ex},{ey - ry + 12} {ex - rx},{ey - ry + 6} Z",
                 fill="#000", opacity=0.12)
    svg.ellipse(ex, ey, rx, ry, fill="none", stroke="#000", stroke_width=1, opacity=0.15)


def _lid_shapes(emo, ex, ey, inner, which):
    """Skin shapes covering parts of the eye (upper lid line, lower lid) for an emotion.

    inner is +1 when the nose side is toward +x. Returns (cover paths, lash line points)."""
    o = -inner  # outer side
    covers = []
    if emo == "ANGRY":
        lash = [(ex + o * 17, ey - 12), (ex, ey - 8), (ex + inner * 16, ey - 1)]
        covers.append(f"M{ex + o * 22},{ey - 26} L{ex + inner * 22},{ey - 26} L{ex + inner * 22},{ey} "
                      f"L{ex + inner * 16},{ey - 1} L{ex},{ey - 8} L{ex + o * 17},{ey - 12} L{ex + o * 22},{ey - 12} Z")
    elif emo in ("SAD", "WORRIED"):
        d = 1.0 if emo == "SAD" else 0.6
        lash = [(ex + o * 17, ey - 2 - 6 * (1 - d)), (ex, ey - 11 - 2 * (1 - d)), (ex + inner * 16, ey - 14)]
        covers.append(f"M{ex + o * 22},{ey - 26} L{ex + inner * 22},{ey - 26} L{ex + inner * 22},{ey - 14} "
                      f"L{ex + inner * 16},{ey - 14} L{lash[1][0]},{lash[1][1]} L{lash[0][0]},{lash[0][1]} "
                      f"L{ex + o * 22},{lash[0][1] + 2} Z")
    elif emo in ("THINKING", "BLUSH"):
        low = 8 if emo == "THINKING" else 5
        lash = [(ex + o * 16, ey - low), (ex, ey - low - 3), (ex + inner * 16, ey - low)]
        covers.append(f"M{ex - 22},{ey - 26} L{ex + 22},{ey - 26} L{ex + 22},{ey - low} L{ex + 16},{ey - low} "
                      f"Q{ex},{ey - low - 5} {ex - 16},{ey - low} L{ex - 22},{ey - low} Z")
    elif emo in ("AFRAID", "SURPRISED"):
        # Wide open: the lash line follows the top of the enlarged eye.
        rx, ry = eye_radii(emo)
        lash = [(ex + o * (rx + 2), ey - 4), (ex + o * 6, ey - ry - 1), (ex + inner * 8, ey - ry - 1),
                (ex + inner * (rx + 1), ey - 6)]
    else:
        lash = [(ex + o * 17, ey - 6), (ex + o * 6, ey - 17), (ex + inner * 8, ey - 17), (ex + inner * 16, ey - 8)]
    if emo in ("HAPPY", "CHEER"):
        lift = 0 if emo == "HAPPY" else 4
        covers.append(f"M{ex - 22},{ey + 7 - lift} Q{ex},{ey - 8 - lift} {ex + 22},{ey + 7 - lift} L{ex + 22},{ey + 24} "
                      f"L{ex - 22},{ey + 24} Z")
    return covers, lash


def draw_lids(svg, emo, skin_col, skin_dark, lashes, child=False):
    for (ex, ey), inner, which in ((EYE_L, 1, "L"), (EYE_R, -1, "R")):
        covers, lash = _lid_shapes(emo, ex, ey, inner, which)
        for c in covers:
            svg.path(c, fill=skin_col)
        if emo in ("HAPPY", "CHEER"):
            lift = 0 if emo == "HAPPY" else 4
            svg.path(f"M{ex - 15},{ey + 4 - lift} Q{ex},{ey - 6 - lift} {ex + 15},{ey + 4 - lift}", fill="none",
                     **_line(skin_dark, 2.5))
        svg.path(open_curve(lash), fill="none", **_line(DARK_LINE, 4.5))
        if lashes:
            ox, oy = lash[0]
            o = -inner
            svg.path(f"M{ox + inner * 3},{oy + 1} l{o * 8},{-6}", fill="none", **_line(DARK_LINE, 3.5))
            svg.path(f"M{ox + inner * 7},{oy - 4} l{o * 6},{-8}", fill="none", **_line(DARK_LINE, 3))


def draw_blink(svg, emo, skin_col, skin_dark, lashes, child=False):
    """Closed eyes: the lids come down over each eye, a curved lash line where they meet (an
    upward arc for the smiling emotions, whose lower lids are raised)."""
    for (ex, ey), inner in ((EYE_L, 1), (EYE_R, -1)):
        rx, ry = eye_radii(emo, child)
        svg.ellipse(ex, ey, rx + 3, ry + 3, fill=skin_col)
        svg.path(f"M{ex - rx - 2},{ey - ry + 2} Q{ex},{ey - ry - 8} {ex + rx + 2},{ey - ry + 2}", fill="none",
                 **_line(skin_dark, 2.5), opacity=0.7)
        if emo in ("HAPPY", "CHEER"):
            d = f"M{ex - rx - 1},{ey + 5} Q{ex},{ey - 7} {ex + rx + 1},{ey + 5}"
        else:
            d = f"M{ex - rx - 1},{ey + 1} Q{ex},{ey + 9} {ex + rx + 1},{ey + 1}"
        svg.path(d, fill="none", **_line(DARK_LINE, 4.5))
        if lashes:
            o = -inner
            x0 = ex + o * (rx + 1)
            svg.path(f"M{x0},{ey + 2} l{o * 7},{4}", fill="none", **_line(DARK_LINE, 3))


BROWS = {
    #            inner dy, outer dy, arch
    "NORMAL": ((0, 2, -5), (0, 2, -5)),
    "HAPPY": ((-5, -2, -9), (-5, -2, -9)),
    "SAD": ((-10, 5, -3), (-10, 5, -3)),
    "ANGRY": ((9, -5, 0), (9, -5, 0)),
    "THINKING": ((3, 4, -2), (-9, -12, -8)),
    "CHEER": ((-9, -6, -11), (-9, -6, -11)),
    "BLUSH": ((-7, 2, -4), (-7, 2, -4)),
    "AFRAID": ((-16, -7, -3), (-16, -7, -3)),
    "SURPRISED": ((-14, -13, -13), (-14, -13, -13)),
    "WORRIED": ((-11, 3, -2), (-11, 3, -2)),
}


def draw_brows(svg, emo, col):
    for (ex, ey), inner, shape in ((EYE_L, 1, BROWS[emo][0]), (EYE_R, -1, BROWS[emo][1])):
        di, do, arch = shape
        by = ey + BROW_DY
        ix, iy = ex + inner * 14, by + di
        ox, oy = ex - inner * 17, by + do
        mx, my = (ix + ox) / 2, (iy + oy) / 2 + arch
        w = 7 if emo == "ANGRY" else 6
        svg.path(f"M{ix:.1f},{iy:.1f} Q{mx:.1f},{my:.1f} {ox:.1f},{oy:.1f}", fill="none", **_line(col, w))
        if emo in ("WORRIED", "AFRAID"):
            # a small crease between the raised inner ends
            svg.path(f"M{ix + inner * 4:.1f},{iy - 2:.1f} q{inner * 2},6 0,12", fill="none", **_line(col, 2), opacity=0.5)


def draw_mouth(svg, emo, opened, lip="#c9606a"):
    mx, my = MOUTH
    dark = "#7a2a3a"
    inside = "#8e2a3e"
    tongue = "#e2707a"
    if not opened:
        if emo == "NORMAL":
            svg.path(f"M{mx - 14},{my - 1} Q{mx},{my + 7} {mx + 14},{my - 2}", fill="none", **_line(dark, 3.5))
        elif emo == "HAPPY":
            svg.path(f"M{mx - 22},{my - 6} Q{mx},{my + 16} {mx + 22},{my - 7} Q{mx},{my + 6} {mx - 22},{my - 6} Z",
                     fill="#a8344a", **_line(dark, 3))
        elif emo == "CHEER":
            # a wide grin with the teeth showing
            svg.path(f"M{mx - 26},{my - 8} Q{mx},{my - 2} {mx + 26},{my - 9} Q{mx + 20},{my + 18} {mx},{my + 18} "
                     f"Q{mx - 20},{my + 18} {mx - 26},{my - 8} Z", fill=inside, **_line(dark, 3))
            svg.path(f"M{mx - 22},{my - 6} Q{mx},{my - 1} {mx + 22},{my - 7} L{mx + 19},{my + 1} Q{mx},{my + 4} "
                     f"{mx - 19},{my + 1} Z", fill="#ffffff")
        elif emo == "SAD":
            svg.path(f"M{mx - 14},{my + 5} Q{mx},{my - 7} {mx + 14},{my + 5}", fill="none", **_line(dark, 3.5))
        elif emo == "ANGRY":
            svg.path(f"M{mx - 15},{my + 4} Q{mx - 4},{my - 3} {mx + 15},{my + 3}", fill="none", **_line(dark, 4))
            svg.path(f"M{mx - 15},{my + 4} l-3,3 M{mx + 15},{my + 3} l3,3", fill="none", **_line(dark, 3))
        elif emo == "BLUSH":
            # a small, shy smile to one side
            svg.path(f"M{mx - 9},{my} Q{mx + 2},{my + 6} {mx + 12},{my - 3}", fill="none", **_line(dark, 3.5))
        elif emo == "AFRAID":
            # lips pressed tight, trembling
            svg.path(f"M{mx - 16},{my + 3} L{mx - 10},{my - 1} L{mx - 4},{my + 3} L{mx + 2},{my - 1} L{mx + 8},{my + 3} "
                     f"L{mx + 14},{my}", fill="none", **_line(dark, 3.2))
        elif emo == "SURPRISED":
            svg.ellipse(mx + 2, my + 3, 6, 7, fill=inside, **_line(dark, 3))
        elif emo == "WORRIED":
            svg.path(f"M{mx - 13},{my + 4} Q{mx - 6},{my - 1} {mx},{my + 2} Q{mx + 6},{my + 5} {mx + 13},{my}",
                     fill="none", **_line(dark, 3.2))
        else:  # THINKING: a small sideways "hmm"
            svg.path(f"M{mx - 6},{my + 2} Q{mx + 4},{my - 1} {mx + 16},{my - 4}", fill="none", **_line(dark, 3.5))
        return
    if emo == "NORMAL":
        svg.path(f"M{mx - 12},{my - 2} Q{mx},{my - 5} {mx + 12},{my - 2} Q{mx + 10},{my + 13} {mx},{my + 13} "
                 f"Q{mx - 10},{my + 13} {mx - 12},{my - 2} Z", fill=inside, **_line(dark, 3))
        svg.ellipse(mx, my + 9, 7, 3.5, fill=tongue)
    elif emo == "HAPPY":
        svg.path(f"M{mx - 24},{my - 7} Q{mx},{my - 3} {mx + 24},{my - 8} Q{mx + 20},{my + 24} {mx},{my + 24} "
                 f"Q{mx - 20},{my + 24} {mx - 24},{my - 7} Z", fill=inside, **_line(dark, 3))
        svg.path(f"M{mx - 20},{my - 5} Q{mx},{my - 1} {mx + 20},{my - 6} L{mx + 18},{my + 1} Q{mx},{my + 4} "
                 f"{mx - 18},{my + 1} Z", fill="#ffffff")
        svg.ellipse(mx + 1, my + 16, 11, 6, fill=tongue)
    elif emo == "CHEER":
        svg.path(f"M{mx - 28},{my - 9} Q{mx},{my - 4} {mx + 28},{my - 10} Q{mx + 24},{my + 32} {mx},{my + 32} "
                 f"Q{mx - 24},{my + 32} {mx - 28},{my - 9} Z", fill=inside, **_line(dark, 3))
        svg.path(f"M{mx - 23},{my - 7} Q{mx},{my - 2} {mx + 23},{my - 8} L{mx + 21},{my} Q{mx},{my + 3} "
                 f"{mx - 21},{my} Z", fill="#ffffff")
        svg.ellipse(mx + 1, my + 22, 13, 7, fill=tongue)
    elif emo == "SAD":
        svg.path(f"M{mx - 13},{my + 8} Q{mx},{my - 6} {mx + 13},{my + 8} Q{mx},{my + 4} {mx - 13},{my + 8} Z",
                 fill=inside, **_line(dark, 3))
    elif emo == "ANGRY":
        svg.path(f"M{mx - 18},{my - 4} L{mx + 18},{my - 6} Q{mx + 16},{my + 14} {mx},{my + 14} "
                 f"Q{mx - 16},{my + 14} {mx - 18},{my - 4} Z", fill=inside, **_line(dark, 3))
        svg.path(f"M{mx - 15},{my - 3} L{mx + 15},{my - 5} L{mx + 14},{my + 1} L{mx - 14},{my + 2} Z", fill="#ffffff")
    elif emo == "BLUSH":
        svg.path(f"M{mx - 10},{my - 1} Q{mx + 2},{my + 2} {mx + 13},{my - 3} Q{mx + 9},{my + 10} {mx + 2},{my + 10} "
                 f"Q{mx - 6},{my + 9} {mx - 10},{my - 1} Z", fill=inside, **_line(dark, 3))
        svg.ellipse(mx + 2, my + 7, 5, 2.5, fill=tongue)
    elif emo == "AFRAID":
        # an open grimace, teeth clenched
        svg.path(f"M{mx - 18},{my - 2} Q{mx},{my - 6} {mx + 18},{my - 3} L{mx + 16},{my + 12} Q{mx},{my + 16} "
                 f"{mx - 16},{my + 12} Z", fill=inside, **_line(dark, 3))
        svg.path(f"M{mx - 15},{my} Q{mx},{my - 3} {mx + 15},{my - 1} L{mx + 14},{my + 5} L{mx - 14},{my + 6} Z",
                 fill="#ffffff")
    elif emo == "SURPRISED":
        svg.ellipse(mx + 2, my + 6, 10, 13, fill=inside, **_line(dark, 3))
        svg.ellipse(mx + 2, my + 13, 6, 4, fill=tongue)
    elif emo == "WORRIED":
        svg.path(f"M{mx - 12},{my + 6} Q{mx},{my - 4} {mx + 12},{my + 5} Q{mx},{my + 12} {mx - 12},{my + 6} Z",
                 fill=inside, **_line(dark, 3))
    else:
        svg.ellipse(mx + 6, my, 7, 8, fill=inside, **_line(dark, 3))


def draw_cheeks(svg, emo, skin_dark):
    """Blush on the cheeks: faint when happy, strong and lined when blushing."""
    if emo in ("HAPPY", "CHEER"):
        for bx in (-44, 52):
            svg.ellipse(bx, 42, 15, 8, fill=SKIN_BLUSH, opacity=0.35)
    elif emo == "BLUSH":
        for bx in (-44, 52):
            svg.ellipse(bx, 42, 19, 10, fill=SKIN_BLUSH, opacity=0.6)
            for k in (-8, 0, 8):
                svg.path(f"M{bx + k - 3},{46} l5,-8", fill="none", **_line("#e0606a", 2), opacity=0.55)


def draw_sweat(svg, emo):
    """A bead of sweat at the temple for worry and fright."""
    if emo in ("WORRIED", "AFRAID"):
        svg.path("M70,-40 q-7,12 0,17 q7,-5 0,-17 Z", fill="#bfe6ff", opacity=0.9, **_line("#7fb6d6", 1.5))


def draw_face(svg, fig, look, emo, opened):
    base, dark = SKIN[look["skin"]]
    child = look.get("child", False)
    with svg.g(transform=poses.head_transform(fig, emo)):
        draw_cheeks(svg, emo, dark)
        if emo == "ANGRY":
            svg.path("M-6,-26 l4,8 M6,-27 l-2,8", fill="none", **_line(dark, 2.5))
        for (ex, ey), mirror in ((EYE_L, False), (EYE_R, False)):
            draw_eye(svg, ex, ey, look["eye"], LOOK[emo], mirror, child, emo)
        draw_lids(svg, emo, base, dark, look.get("lashes", True), child)
        draw_brows(svg, emo, shade(look["hair_col"], 0.35))
        if emo == "SAD":
            svg.path("M-40,34 q-3,8 0,11 q3,-3 0,-11 Z", fill="#bfe6ff", opacity=0.8)
        draw_sweat(svg, emo)
        draw_mouth(svg, emo, opened)
        draw_glasses(svg, look)


def draw_glasses(svg, look):
    if look.get("glasses"):
        g = look["glasses"]
        for ex, ey in (EYE_L, EYE_R):
            svg.rect(ex - 23, ey - 19, 46, 38, rx=12, fill="#ffffff", fill_opacity=0.12, **_line(g, 4))
        svg.path(f"M{EYE_L[0] + 23},{EYE_L[1] - 6} Q{(EYE_L[0] + EYE_R[0]) / 2},{EYE_L[1] - 12} "
                 f"{EYE_R[0] - 23},{EYE_R[1] - 6}", fill="none", **_line(g, 4))
        svg.path(f"M{EYE_L[0] - 23},{EYE_L[1] - 8} L-72,{EYE_L[1] - 4}", fill="none", **_line(g, 4))


def draw_lids_closed(svg, fig, look, emo):
    """The blink layer of a cast member (glasses drawn again over the closed eyes)."""
    base, dark = SKIN[look["skin"]]
    with svg.g(transform=poses.head_transform(fig, emo)):
        draw_blink(svg, emo, base, dark, look.get("lashes", True), look.get("child", False))
        draw_glasses(svg, look)

# ------------------------------------------------------------------ arms and hands
def _arm_widths(fig):
    k = 1.12 if fig.boy else 1.0
    return [23 * k, 22 * k, 19 * k, 17 * k, 15 * k]


def _hand_outline(kind, k, thumb):
    """The hand in its own frame: the wrist at the origin, the fingers along +x; thumb is the
    side (+1 / -1 in y) the thumb is on. Returns a list of (path, is_detail_line)."""
    t = thumb
    if kind == "fist":
        body = blob([(-2, -15 * k), (20 * k, -18 * k), (34 * k, -12 * k), (37 * k, 4 * k), (32 * k, 17 * k),
                     (14 * k, 19 * k), (-2, 15 * k)])
        lines = [f"M{26 * k},{-10 * k} q5,0 5,6", f"M{28 * k},{-1 * k} q5,0 5,6", f"M{26 * k},{8 * k} q5,0 4,6",
                 f"M{6 * k},{t * 8 * k} Q{20 * k},{t * 16 * k} {30 * k},{t * 12 * k}"]
        return [(body, False)] + [(ln, True) for ln in lines]
    if kind in ("point", "point_up"):
        body = blob([(-2, -15 * k), (20 * k, -17 * k), (30 * k, -11 * k), (32 * k, 6 * k), (26 * k, 17 * k),
                     (10 * k, 18 * k), (-2, 15 * k)])
        finger = (f"M{24 * k},{t * -14 * k} L{56 * k},{t * -12 * k} Q{62 * k},{t * -8 * k} {56 * k},{t * -4 * k} "
                  f"L{26 * k},{t * -3 * k} Z")
        return [(body, False), (finger, False), (f"M{8 * k},{t * 9 * k} Q{18 * k},{t * 15 * k} {26 * k},{t * 10 * k}", True)]
    if kind == "palm":
        # an open hand facing the viewer, fingers apart
        parts = [(blob([(-2, -15 * k), (22 * k, -19 * k), (34 * k, -8 * k), (34 * k, 10 * k), (22 * k, 19 * k),
                        (-2, 15 * k)]), False)]
        for j, a in enumerate((-21, -7, 7, 21)):
            r = math.radians(a)
            length = (24 if abs(a) < 15 else 20) * k
            bx, by = 30 * k, (a / 21) * 12 * k
            ex, ey = bx + length * math.cos(r), by + length * math.sin(r)
            parts.append((tube([(bx, by), (ex, ey)], [5.2 * k, 4.6 * k]), False))
        tx, ty = 12 * k, t * 16 * k
        parts.append((tube([(tx, ty), (tx + 14 * k, ty + t * 18 * k)], [6 * k, 5 * k]), False))
        return parts
    if kind == "palm_up":
        # an open hand, palm up, offered: the fingers flat, the thumb over them
        body = blob([(-2, -14 * k), (24 * k, -16 * k), (48 * k, -10 * k), (56 * k, -2 * k), (50 * k, 8 * k),
                     (24 * k, 14 * k), (-2, 14 * k)])
        return [(body, False), (f"M{10 * k},{-12 * k} Q{28 * k},{-20 * k} {40 * k},{-12 * k}", True),
                (f"M{20 * k},{2 * k} L{48 * k},{0}", True)]
    # "open": a relaxed hand, fingers together
    body = blob([(-2, -15 * k), (28 * k, -17 * k), (50 * k, -12 * k), (58 * k, -2 * k), (52 * k, 10 * k),
                 (30 * k, 16 * k), (-2, 15 * k)])
    thumb_d = tube([(8 * k, t * 12 * k), (22 * k, t * 21 * k), (34 * k, t * 20 * k)], [7 * k, 6 * k, 5 * k])
    return [(body, False), (thumb_d, False), (f"M{30 * k},{-6 * k} L{50 * k},{-4 * k}", True)]


def draw_hand(svg, arm, base, dark, k):
    wx, wy = arm.wrist
    with svg.g(transform=f"translate({wx:.1f} {wy:.1f}) rotate({arm.angle:.1f})"):
        for d, detail in _hand_outline(arm.hand, k, arm.thumb):
            if detail:
                svg.path(d, fill="none", **_line(dark, 2.4))
            else:
                svg.path(d, fill=base, **_line(dark))


def _cut(pts, frac):
    """The part of a polyline from its start to a fraction of its length."""
    lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:])]
    want = sum(lengths) * frac
    out = [pts[0]]
    for (a, b), ln in zip(zip(pts, pts[1:]), lengths):
        if want <= ln:
            t = want / ln if ln else 0
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            return out
        out.append(b)
        want -= ln
    return out


def _widths_along(ws, n):
    return [ws[min(i, len(ws) - 1)] for i in range(n)]


def _bend(arm):
    """The angle (degrees) between the upper arm and the forearm: 0 for a straight arm."""
    (sx, sy), (ex, ey), (wx, wy) = arm.shoulder, arm.elbow, arm.wrist
    a = math.atan2(ey - sy, ex - sx)
    b = math.atan2(wy - ey, wx - ex)
    d = abs(math.degrees(b - a)) % 360
    return min(d, 360 - d)


def _sleeve_tube(seg, ws, col, stroke, cuff, cap_start=True):
    svg_path = tube(seg, ws, cap_start=cap_start, cap_end=False)
    out = [(svg_path, col)]
    if cuff:
        a, b = seg[-2], seg[-1]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        ux, uy = dx / ln, dy / ln
        cw = ws[-1] + 1
        c0 = (b[0] - ux * 18, b[1] - uy * 18)
        out.append((tube([c0, b], [cw, cw], cap_start=False, cap_end=False), shade(col, 0.12)))
    return out


def draw_limb(svg, fig, arm, skin, sleeve=None, col=None, stroke=None, band=None):
    """One arm in the body frame: the skin, the hand, then the sleeve over them. A bent arm is
    drawn as its upper arm and then its forearm, each a rounded tube, so the forearm lies over
    the upper arm where it folds in front of it."""
    base, dark = SKIN[skin]
    k = 1.1 if fig.boy else 1.0
    pts = arm.points()
    ws = _arm_widths(fig)
    sleeved = sleeve in ("short", "rolled", "long")
    sw = [w + 5 for w in ws]
    if _bend(arm) < 35:
        svg.path(tube(pts, ws), fill=base, **_line(dark))
        draw_hand(svg, arm, base, dark, k)
        if sleeved:
            frac = {"short": 0.2, "rolled": 0.5, "long": 0.93}[sleeve]
            seg = _cut(pts, frac)
            ssw = _widths_along(sw, len(seg))
            if sleeve == "long":
                ssw[-1] += 1
            for d, fill in _sleeve_tube(seg, ssw, col, stroke, sleeve in ("long", "rolled")):
                svg.path(d, fill=fill, **_line(stroke))
    else:
        upper, fore = pts[:3], pts[2:]
        svg.path(tube(upper, ws[:3]), fill=base, **_line(dark))
        if sleeved:
            frac = {"short": 0.4, "rolled": 1.0, "long": 1.0}[sleeve]
            seg = _cut(upper, frac)
            for d, fill in _sleeve_tube(seg, _widths_along(sw, len(seg)), col, stroke, sleeve == "rolled"):
                svg.path(d, fill=fill, **_line(stroke))
            if sleeve == "long":
                # round the sleeve off over the elbow
                svg.circle(arm.elbow[0], arm.elbow[1], sw[2], fill=col, **_line(stroke))
        svg.path(tube(fore, ws[2:]), fill=base, **_line(dark))
        draw_hand(svg, arm, base, dark, k)
        if sleeve == "long":
            seg = _cut(fore, 0.86)
            ssw = _widths_along(sw[2:], len(seg))
            ssw[-1] += 1
            for d, fill in _sleeve_tube(seg, ssw, col, stroke, True):
                svg.path(d, fill=fill, **_line(stroke))
    if band:
        # a sweatband on the forearm
        m = pts[3]
        a, b = pts[2], pts[4]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        ux, uy = dx / ln, dy / ln
        svg.path(tube([(m[0] - ux * 10, m[1] - uy * 10), (m[0] + ux * 10, m[1] + uy * 10)], [18, 17],
                      cap_start=False, cap_end=False), fill=band[0], **_line(band[1], 2))


def sleeve_kind(top):
    kind = top["kind"]
    if kind in ("sundress", "party", "crop", "sport", "jersey"):
        return "none"
    if kind in ("hoodie", "sweater", "jacket", "cardigan"):
        return "long"
    return top.get("sleeve", "short")


def _arm_of(fig, look, arm, near):
    top = look["top"]
    kind = sleeve_kind(top)
    col = top["col"] if near else shade(top["col"], 0.1)
    stroke = shade(top["col"], 0.4 if near else 0.45)
    band = (top.get("trim", "#fff"), shade(top["col"], 0.3)) if top["kind"] == "sport" and near else None
    return dict(sleeve=kind, col=col, stroke=stroke, band=band)

# ------------------------------------------------------------------ body

def _legs(svg, fig, look):
    base, dark = SKIN[look["skin"]]
    for side in ("L", "R"):
        svg.path(tube(fig.leg_pts(side), fig.leg_w()), fill=base, **_line(dark))
        lp = fig.leg_pts(side)
        svg.path(f"M{lp[2][0] - 8},{lp[2][1] - 6} q8,8 16,0", fill="none", **_line(dark, 2.5))


def _shoes(svg, fig, shoes):
    col = shoes["col"]
    st = shade(col, 0.45)
    kind = shoes["kind"]
    for side in ("L", "R"):
        ax, ay = fig.leg_pts(side)[-1]
        sgn = -1 if side == "L" else 1
        fx = ax + sgn * 6
        if kind in ("sneakers", "hightops"):
            top = ay - (50 if kind == "hightops" else 16)
            svg.path(f"M{ax - 20},{top} L{ax + 20},{top} L{fx + 24},{ay + 38} Q{fx + 28},{ay + 60} {fx},{ay + 62} "
                     f"Q{fx - 30},{ay + 62} {fx - 28},{ay + 44} Z", fill=col, **_line(st))
            svg.path(f"M{fx - 28},{ay + 48} Q{fx},{ay + 56} {fx + 27},{ay + 48} L{fx + 27},{ay + 56} Q{fx},{ay + 66} "
                     f"{fx - 28},{ay + 56} Z", fill="#ffffff", **_line(st, 2))
            svg.path(f"M{ax - 10},{top + 12} l16,6 M{ax - 12},{top + 22} l18,6", fill="none", **_line(st, 2.5))
        elif kind == "boots":
            svg.path(f"M{ax - 22},{ay - 110} L{ax + 22},{ay - 110} L{fx + 24},{ay + 40} Q{fx + 28},{ay + 62} {fx},{ay + 62} "
                     f"Q{fx - 30},{ay + 62} {fx - 28},{ay + 44} Z", fill=col, **_line(st))
            svg.rect(fx - 28, ay + 52, 56, 10, rx=4, fill=shade(col, 0.3))
        elif kind == "sandals":
            svg.path(f"M{fx - 24},{ay + 50} Q{fx},{ay + 64} {fx + 24},{ay + 50} L{fx + 24},{ay + 58} Q{fx},{ay + 70} "
                     f"{fx - 24},{ay + 58} Z", fill=col, **_line(st, 2))
            svg.path(f"M{ax - 16},{ay + 24} Q{ax},{ay + 34} {ax + 16},{ay + 24}", fill="none", **_line(col, 6))
            svg.path(f"M{fx - 14},{ay + 46} Q{fx},{ay + 36} {fx + 14},{ay + 46}", fill="none", **_line(col, 6))
        elif kind == "heels":
            svg.path(f"M{fx - 18},{ay + 30} Q{fx},{ay + 24} {fx + 20},{ay + 34} Q{fx + 24},{ay + 56} {fx + 4},{ay + 60} "
                     f"Q{fx - 22},{ay + 60} {fx - 20},{ay + 42} Z", fill=col, **_line(st))
            svg.path(f"M{ax - 14},{ay + 18} Q{ax},{ay + 26} {ax + 14},{ay + 18}", fill="none", **_line(col, 5))
        else:  # flats
            svg.path(f"M{fx - 20},{ay + 28} Q{fx},{ay + 22} {fx + 22},{ay + 30} Q{fx + 28},{ay + 60} {fx},{ay + 62} "
                     f"Q{fx - 28},{ay + 62} {fx - 24},{ay + 44} Z", fill=col, **_line(st))
            svg.circle(fx, ay + 30, 5, fill="#ffffff", opacity=0.8)


def _seat(svg, fig, col, st, drop):
    """The top of trousers or shorts, joining the two legs: filled without an outline so the legs
    read as one garment, then the waistband and the front seam."""
    ww, wy, hy = fig.ww, fig.wy, fig.hy
    svg.path(f"M{CX - ww - 2},{wy - 10} L{CX + ww + 2},{wy - 10} L{CX + fig.hw - 2},{hy} L{CX + 4},{hy + drop} "
             f"L{CX - 4},{hy + drop} L{CX - fig.hw + 2},{hy} Z", fill=col)
    svg.path(f"M{CX - ww - 2},{wy - 10} L{CX + ww + 2},{wy - 10}", fill="none", **_line(st))
    svg.path(f"M{CX - ww},{wy + 8} Q{CX},{wy + 14} {CX + ww},{wy + 8}", fill="none", **_line(st, 2), opacity=0.6)
    svg.path(f"M{CX + 6},{wy + 10} Q{CX + 8},{hy + drop - 30} {CX},{hy + drop + 10}", fill="none", **_line(st, 2.5))


def _bottom(svg, fig, bottom):
    if not bottom:
        return
    col = bottom["col"]
    st = shade(col, 0.4)
    kind = bottom["kind"]
    ww, wy, hy = fig.ww, fig.wy, fig.hy
    if kind in ("pants", "leggings"):
        extra = 2 if kind == "leggings" else 8
        for side in ("L", "R"):
            pts = [(x, y) for x, y in fig.leg_pts(side)]
            pts[0] = (pts[0][0], wy)
            ws = [w + extra for w in fig.leg_w()]
            ws[0] = fig.hw / 2 + 6
            ws[-1] = ws[-1] + (8 if kind == "pants" else 1)
            svg.path(tube(pts, ws, cap_start=False, cap_end=False), fill=col, **_line(st))
        _seat(svg, fig, col, st, 60)
        if bottom.get("jeans"):
            svg.path(f"M{CX - ww + 20},{wy + 20} Q{CX - ww + 40},{wy + 60} {CX - ww + 70},{wy + 30}", fill="none",
                     **_line(shade(col, -0.35), 2.5))
            svg.path(f"M{CX + 8},{wy - 6} L{CX + 8},{hy + 20}", fill="none", **_line(st, 2.5))
            for side in ("L", "R"):
                lp = fig.leg_pts(side)
                svg.path(f"M{lp[-1][0] - 24},{lp[-1][1] - 6} L{lp[-1][0] + 24},{lp[-1][1] - 6}", fill="none",
                         **_line(shade(col, -0.3), 3))
    elif kind in ("shorts", "overall_shorts"):
        length = 200 if bottom.get("long") else 130
        for side in ("L", "R"):
            lp = fig.leg_pts(side)
            pts = [(lp[0][0], wy), lp[1], (lp[1][0] + (lp[2][0] - lp[1][0]) * 0.3, hy + length)]
            ws = [fig.hw / 2 + 6, fig.leg_w()[1] + 10, fig.leg_w()[1] + 8]
            svg.path(tube(pts, ws, cap_start=False, cap_end=False), fill=col, **_line(st))
        _seat(svg, fig, col, st, 50)
        if kind == "overall_shorts":
            sy = fig.sy
            svg.path(f"M{CX - ww + 4},{wy - 10} L{CX - 52},{sy + 130} L{CX + 52},{sy + 130} L{CX + ww - 4},{wy - 10} Z",
                     fill=col, **_line(st))
            for sx in (-1, 1):
                svg.path(f"M{CX + sx * 46},{sy + 132} L{CX + sx * 64},{sy - 2}", fill="none", **_line(col, 16))
                svg.circle(CX + sx * 44, sy + 142, 6, fill="#ffd76b", **_line(st, 2))
            svg.rect(CX - 26, sy + 168, 52, 40, rx=6, fill=shade(col, 0.1), **_line(st, 2.5))
    elif kind == "skirt":
        hem = bottom.get("hem", 930)
        d = (f"M{CX - ww - 2},{wy - 8} L{CX + ww + 2},{wy - 8} Q{CX + fig.hw + 30},{hem - 120} {CX + fig.hw + 44},{hem} "
             f"Q{CX},{hem + 24} {CX - fig.hw - 44},{hem} Q{CX - fig.hw - 30},{hem - 120} {CX - ww - 2},{wy - 8} Z")
        svg.path(d, fill=col, **_line(st))
        if bottom.get("plaid"):
            clip = svg.clip_from(lambda s: s.path(d))
            with svg.g(clip_path=clip, opacity=0.35):
                for x in range(int(CX - 200), int(CX + 200), 36):
                    svg.rect(x, wy - 10, 10, hem - wy + 40, fill="#f3d38a")
                for y in range(int(wy + 10), int(hem + 30), 40):
                    svg.rect(CX - 220, y, 440, 8, fill="#2d1e28")
        for x in (-40, 0, 40):
            svg.path(f"M{CX + x * 0.6},{wy + 20} L{CX + x * 1.4},{hem}", fill="none", **_line(st, 2), opacity=0.5)


def _top(svg, fig, top, skin):
    base, dark = SKIN[skin]
    col = top["col"]
    st = shade(col, 0.4)
    kind = top["kind"]
    sy, hy, wy = fig.sy, fig.hy, fig.wy
    shirt = svg.lin([(0, shade(col, 0.18)), (0.45, col), (1, shade(col, -0.12))], 0, 0, 1, 0.2)

    if kind in ("sundress", "party"):
        hem = top.get("hem", 1000)
        # bodice with straps, flared skirt from the waist
        strap = 12 if kind == "sundress" else 0
        bod = (f"M{CX - fig.sw + 40},{sy + 62} Q{CX},{sy + 92} {CX + fig.sw - 40},{sy + 62} L{CX + fig.ww + 4},{wy} "
               f"L{CX - fig.ww - 4},{wy} Z")
        skirt = (f"M{CX - fig.ww - 4},{wy - 10} L{CX + fig.ww + 4},{wy - 10} Q{CX + fig.hw + 40},{hem - 150} "
                 f"{CX + fig.hw + 70},{hem} Q{CX},{hem + 30} {CX - fig.hw - 70},{hem} Q{CX - fig.hw - 40},{hem - 150} "
                 f"{CX - fig.ww - 4},{wy - 10} Z")
        svg.path(skirt, fill=shirt, **_line(st))
        for x in (-70, -25, 25, 70):
            svg.path(f"M{CX + x * 0.35},{wy + 10} Q{CX + x * 0.9},{hem - 200} {CX + x * 1.6},{hem + 6}", fill="none",
                     **_line(st, 2.5), opacity=0.45)
        svg.path(bod, fill=shirt, **_line(st))
        if strap:
            for sx in (-1, 1):
                svg.path(f"M{CX + sx * (fig.sw - 46)},{sy + 66} L{CX + sx * (fig.sw - 36)},{sy + 2}", fill="none",
                         **_line(col, strap))
        if kind == "party":
            svg.path(f"M{CX - fig.ww - 6},{wy - 2} L{CX + fig.ww + 6},{wy - 2}", fill="none", **_line("#f2c14e", 10))
            import random
            rnd = random.Random(7)
            clip = svg.clip_from(lambda s: (s.path(skirt), s.path(bod)))
            with svg.g(clip_path=clip):
                for _ in range(70):
                    x = rnd.uniform(CX - 180, CX + 180)
                    y = rnd.uniform(sy + 60, hem)
                    svg.circle(x, y, rnd.uniform(1.5, 3.5), fill="#ffe9a8", opacity=rnd.uniform(0.5, 0.95))
            for sx in (-1, 1):
                svg.path(f"M{CX + sx * (fig.sw - 46)},{sy + 66} L{CX + sx * (fig.sw - 38)},{sy + 4}", fill="none",
                         **_line("#f2c14e", 5))
        if top.get("flowers"):
            clip = svg.clip_from(lambda s: (s.path(skirt), s.path(bod)))
            with svg.g(clip_path=clip):
                for i, (x, y) in enumerate([(-60, 700), (40, 660), (-10, 800), (90, 780), (-110, 880), (20, 930),
                                            (120, 930), (-70, 560), (60, 520), (-20, 470)]):
                    fx, fy = CX + x, y
                    for k in range(5):
                        import math
                        a = math.radians(k * 72)
                        svg.circle(fx + 8 * math.cos(a), fy + 8 * math.sin(a), 6, fill="#ffffff", opacity=0.9)
                    svg.circle(fx, fy, 4, fill="#ffcb47")
        return

    hem = {"crop": wy - 30, "tee": hy - 10, "hoodie": hy + 20, "jacket": hy + 10, "sweater": hy - 20,
           "overshirt": hy + 20, "jersey": hy, "cardigan": hy - 30, "sport": wy - 20}.get(kind, hy)
    hem_half = fig.hw + (10 if kind in ("hoodie", "jacket", "overshirt") else 2)
    if kind in ("crop", "sport"):
        hem_half = fig.ww + 4
    neck = {"tee": "crew", "hoodie": "crew", "sweater": "v", "jersey": "v", "crop": "scoop", "sport": "scoop",
            "cardigan": "scoop", "jacket": "crew", "overshirt": "crew"}[kind]
    inset = 26 if kind in ("crop", "sport", "jersey") else 0
    if kind in ("jacket", "overshirt", "cardigan"):
        inner = top.get("inner", "#ffffff")
        svg.path(fig.torso(hem - 10, hem_half - 8, "crew"), fill=inner, **_line(shade(inner, 0.35)))
        d = fig.torso(hem, hem_half, "v")
        svg.path(d, fill=shirt, **_line(st))
        # open front shows the shirt underneath
        svg.path(f"M{CX - 22},{sy - 6} L{CX + 30},{sy - 6} L{CX + 34},{hem + 6} L{CX - 24},{hem + 6} Z", fill=inner,
                 **_line(shade(inner, 0.35)))
        if kind == "overshirt":
            clip = svg.clip_from(lambda s: s.path(d))
            with svg.g(clip_path=clip, opacity=0.5):
                for x in range(int(CX - 160), int(CX + 160), 34):
                    svg.rect(x, sy - 20, 9, hem - sy + 40, fill="#9b3b3b")
                for y in range(int(sy), int(hem + 20), 34):
                    svg.rect(CX - 160, y, 320, 7, fill="#9b3b3b")
            svg.path(f"M{CX - 22},{sy - 6} L{CX + 30},{sy - 6} L{CX + 34},{hem + 6} L{CX - 24},{hem + 6} Z",
                     fill=inner, **_line(shade(inner, 0.35)))
        for sx, x0 in ((-1, CX - 22), (1, CX + 30)):
            svg.path(f"M{x0 - sx * 6},{sy - 8} L{x0 + sx * 18},{sy + 90} L{x0 + sx * 2},{hem + 6}", fill="none",
                     **_line(st, 3))
        if kind == "jacket":
            svg.rect(CX - fig.hw - 10, hem - 24, 2 * fig.hw + 20, 26, rx=8, fill=top.get("inner", "#fff"),
                     opacity=0.0)
            for sx in (-1, 1):
                svg.path(f"M{CX + sx * 70},{sy + 130} l{sx * 24},0", fill="none", **_line("#fff4e4", 4))
            svg.path(f"M{CX - 98},{hem - 12} L{CX - 36},{hem - 12} M{CX + 48},{hem - 12} L{CX + 110},{hem - 12}",
                     fill="none", **_line("#fff4e4", 8))
        return

    d = fig.torso(hem, hem_half, neck, inset)
    if inset:
        # bare shoulders: the skin of the shoulders and upper chest is part of the body layer
        svg.path(fig.torso(wy, fig.ww, "high"), fill=base, **_line(dark))
    svg.path(d, fill=shirt, **_line(st))
    if kind == "hoodie":
        # hood lying behind the neck, drawing string and a front pocket
        svg.path(f"M{CX - 70},{sy - 2} Q{CX},{sy + 70} {CX + 74},{sy - 2} Q{CX + 60},{sy + 40} {CX},{sy + 54} "
                 f"Q{CX - 58},{sy + 40} {CX - 70},{sy - 2} Z", fill=shade(col, 0.15), **_line(st))
        for sx in (-1, 1):
            svg.path(f"M{CX + sx * 18},{sy + 46} L{CX + sx * 22},{sy + 130}", fill="none", **_line("#ffffff", 4))
        svg.path(f"M{CX - 70},{hy - 90} L{CX + 72},{hy - 90} L{CX + 86},{hy - 20} L{CX - 84},{hy - 20} Z",
                 fill=shade(col, 0.08), **_line(st))
        svg.rect(CX - fig.hw - 10, hem - 26, 2 * fig.hw + 20, 26, rx=6, fill=shade(col, 0.12), **_line(st))
    elif kind == "tee":
        if top.get("star"):
            from .svg import star_points
            svg.poly(star_points(CX + 4, sy + 170, 42, 18), fill="#ffffff", **_line("#f5a623", 3))
        elif top.get("print_"):
            svg.circle(CX + 4, sy + 170, 42, fill="none", **_line(top["print_"], 6))
            svg.path(f"M{CX - 26},{sy + 186} L{CX - 4},{sy + 146} L{CX + 10},{sy + 170} L{CX + 18},{sy + 158} "
                     f"L{CX + 34},{sy + 186} Z", fill=top["print_"])
            svg.circle(CX + 20, sy + 142, 7, fill=top["print_"])
        svg.path(f"M{CX - 34},{sy - 6} Q{CX},{sy + 38} {CX + 34},{sy - 6}", fill="none", **_line(shade(col, 0.2), 6))
    elif kind == "sweater":
        svg.path(f"M{CX - 34},{sy - 6} L{CX},{sy + 70} L{CX + 34},{sy - 6}", fill="none", **_line(shade(col, 0.2), 7))
        svg.path(f"M{CX - 14},{sy + 14} L{CX},{sy + 52} L{CX + 14},{sy + 14} Z", fill=top.get("inner", "#fff"))
        svg.path(f"M{CX - 12},{sy + 12} L{CX - 22},{sy + 30} L{CX},{sy + 22} L{CX + 22},{sy + 30} L{CX + 12},{sy + 12}",
                 fill=top.get("inner", "#fff"), **_line("#c8c0b0", 2))
        svg.rect(CX - fig.hw - 4, hem - 22, 2 * fig.hw + 8, 22, rx=6, fill=shade(col, 0.12), **_line(st))
        for x in range(-60, 80, 30):
            svg.path(f"M{CX + x},{hem - 20} L{CX + x},{hem}", fill="none", **_line(st, 2), opacity=0.5)
    elif kind == "jersey":
        trim = top.get("trim", "#ffffff")
        svg.path(f"M{CX - 34},{sy - 6} L{CX},{sy + 70} L{CX + 34},{sy - 6}", fill="none", **_line(trim, 7))
    elif kind == "sport":
        trim = top.get("trim", "#ffffff")
        for sx in (-1, 1):
            svg.path(f"M{CX + sx * (fig.sw - 30)},{sy + 10} Q{CX + sx * 52},{sy + 120} {CX + sx * (fig.ww + 2)},{wy - 30}",
                     fill="none", **_line(trim, 6))
        svg.path(f"M{CX - 36},{sy + 140} L{CX + 36},{sy + 140}", fill="none", **_line(trim, 5), opacity=0.0)
    elif kind == "crop":
        svg.circle(CX + 2, sy + 84, 9, fill="#ffcb47")
        svg.path(f"M{CX - 34},{sy + 6} Q{CX},{sy + 74} {CX + 34},{sy + 6}", fill="none", **_line("#ffcb47", 3))


def _belly_skin(svg, fig, top, skin):
    """Skin of the midriff for cropped tops, drawn before the top."""
    base, dark = SKIN[skin]
    if top["kind"] in ("crop", "sport"):
        svg.path(f"M{CX - fig.ww - 2},{fig.wy - 80} L{CX + fig.ww + 2},{fig.wy - 80} L{CX + fig.ww + 4},{fig.wy + 10} "
                 f"L{CX - fig.ww - 4},{fig.wy + 10} Z", fill=base, **_line(dark))
        svg.ellipse(CX + 4, fig.wy - 22, 2.5, 4, fill=dark)

def draw_body(svg, fig, look, emo="NORMAL"):
    """Legs, shoes, the far arm and the clothes (everything but the head and the near arm)."""
    top = look["top"]
    near, far = poses.arms(fig, emo)
    with svg.g(transform=fig.body_transform()):
        if not far.front:
            draw_limb(svg, fig, far, look["skin"], **_arm_of(fig, look, far, False))
        _legs(svg, fig, look)
        _shoes(svg, fig, look["shoes"])
        _bottom(svg, fig, look.get("bottom"))
        _belly_skin(svg, fig, top, look["skin"])
        if top["kind"] in ("sundress", "party"):
            base, dark = SKIN[look["skin"]]
            svg.path(fig.torso(fig.wy, fig.ww, "high"), fill=base, **_line(dark))
        _top(svg, fig, top, look["skin"])
        bottom = look.get("bottom")
        if bottom and bottom["kind"] in ("pants", "shorts") and top["kind"] in ("crop", "sport"):
            svg.rect(CX - fig.ww - 4, fig.wy - 14, 2 * fig.ww + 8, 18, rx=4, fill=shade(bottom["col"], 0.2))
        # the near arm's shadow on the clothes, where it hangs beside the torso
        _torso_shade(svg, fig, top)
        if far.front:
            draw_limb(svg, fig, far, look["skin"], **_arm_of(fig, look, far, False))


def _torso_shade(svg, fig, top):
    """Light comes from the upper right: a soft shade down the left of the torso."""
    if top["kind"] in ("sundress", "party"):
        return
    sy, wy = fig.sy, fig.wy
    svg.path(f"M{CX - fig.sw + 16},{sy + 40} Q{CX - fig.sw + 4},{sy + 160} {CX - fig.ww - 2},{wy} "
             f"L{CX - fig.ww + 26},{wy} Q{CX - fig.sw + 40},{sy + 160} {CX - fig.sw + 46},{sy + 30} Z",
             fill="#000000", opacity=0.07)


def draw_arm(svg, fig, look, emo="NORMAL", talking=False):
    near, _ = poses.arms(fig, emo, talking)
    with svg.g(transform=fig.body_transform()):
        draw_limb(svg, fig, near, look["skin"], **_arm_of(fig, look, near, True))


def draw_front(svg, fig, look, emo):
    """The hands held in front of the face, drawn again over the face and hair: each limb that
    reaches the face, from a little before the elbow to the fingers."""
    near, far = poses.arms(fig, emo)
    with svg.g(transform=fig.body_transform()):
        for arm, is_near in ((far, False), (near, True)):
            if not arm.face:
                continue
            (ex, ey), (wx, wy) = arm.elbow, arm.wrist
            r = math.hypot(wx - ex, wy - ey) * 0.92 + 70
            clip = svg.clip_from(lambda s, wx=wx, wy=wy, r=r: s.circle(wx, wy, r))
            with svg.g(clip_path=clip):
                draw_limb(svg, fig, arm, look["skin"], **_arm_of(fig, look, arm, is_near))


# Lettering on clothes, apart from the body so that a mirrored figure can show it unmirrored.
def print_of(look):
    top = look["top"]
    if top.get("number"):
        return "number"
    if top.get("camp"):
        return "camp"
    return None


def draw_print(svg, fig, look, emo, flipped):
    """The lettering of the clothes, hidden where the far arm comes in front of it. flipped
    draws the letters mirrored in place: the game mirrors a figure on the right-hand place, and
    so shows them the right way round."""
    top = look["top"]
    kind = print_of(look)
    _, far = poses.arms(fig, emo)
    sy = fig.sy

    def letters():
        if kind == "number":
            trim = top.get("trim", "#ffffff")
            cx, cy = CX + 2, sy + 198
            with svg.g(transform=f"translate({cx} {cy}) scale(-1 1) translate({-cx} {-cy})" if flipped else None):
                svg.text(CX + 2, sy + 230, "23", size=92, fill=trim, stroke=shade(top["col"], 0.4), stroke_width=3)
        else:
            cx, cy = CX + 4, sy + 205
            with svg.g(transform=f"translate({cx} {cy}) scale(-1 1) translate({-cx} {-cy})" if flipped else None):
                svg.text(CX + 4, sy + 200, "WILLOW", size=26, fill="#ffffff", letter_spacing=1)
                svg.text(CX + 4, sy + 228, "LAKE", size=22, fill="#ffe7a6", letter_spacing=3)

    with svg.g(transform=fig.body_transform()):
        if far.front:
            def mask(s):
                s.rect(0, 0, W * 2, H * 2, fill="#ffffff")
                s.path(tube(far.points(), [w + 6 for w in _arm_widths(fig)]), fill="#000000")
                s.circle(far.wrist[0], far.wrist[1], 44, fill="#000000")
            m = svg.mask_from(mask, (-W, -H, W * 3, H * 3))
            with svg.g(mask=m):
                letters()
        else:
            letters()

# ------------------------------------------------------------------ hair
def _hair_fill(svg, col):
    return svg.lin([(0, shade(col, -0.22)), (0.5, col), (1, shade(col, 0.25))], 0.3, 0, 0.6, 1)


# Styles with hair that hangs behind the head and back (drawn in the hair-back layer, under
# the head, so the body and the arms in any pose come in front of it).
BACK_STYLES = {"long", "wavy", "long_headband", "ponytail", "curly", "afro", "box_braids"}


def draw_hair(svg, fig, style, col, accent=None, emo="NORMAL", layer="both"):
    """One hair style in an emotion's head pose: layer "back" (what hangs behind), "front"
    (the cap, fringe and locks over the face and shoulders) or "both" (the change room's icons)."""
    fill = _hair_fill(svg, col)
    st = shade(col, 0.45)
    ln = _line(st)
    hl = shade(col, -0.35)
    T = poses.head_transform(fig, emo)
    want_back = layer in ("back", "both")
    want_front = layer in ("front", "both")

    @contextmanager
    def part(wanted):
        """A group in the head pose for shapes of one layer; the shapes of a layer that is not
        drawn go nowhere."""
        if wanted:
            with svg.g(transform=T):
                yield
        else:
            saved = svg.parts
            svg.parts = []
            try:
                yield
            finally:
                svg.parts = saved

    def back_g():
        return part(want_back)

    def front_g():
        return part(want_front)

    def back(d):
        if want_back:
            with svg.g(transform=T):
                svg.path(d, fill=shade(col, 0.15), **ln)

    def front(d, **kw):
        if want_front:
            with svg.g(transform=T):
                svg.path(d, fill=kw.get("fill", fill), **ln)

    def strands(lines, w=3):
        if want_front:
            with svg.g(transform=T):
                for p in lines:
                    svg.path(p, fill="none", **_line(hl, w), opacity=0.7)

    # the cap of hair over the skull, shared by most styles
    cap = ("M-84,20 Q-92,-70 -40,-108 Q0,-130 44,-112 Q94,-84 86,16 Q82,-30 60,-54 "
           "Q30,-34 -10,-46 Q-40,-30 -64,-40 Q-80,-16 -84,20 Z")
    if style == "long":
        back("M-86,-20 Q-100,-120 0,-128 Q104,-124 92,-10 Q104,150 116,330 Q60,350 0,346 Q-60,350 -112,330 "
             "Q-96,150 -86,-20 Z")
        front(cap)
        front("M-82,0 Q-96,120 -90,300 Q-74,306 -60,296 Q-70,150 -66,20 Z")
        front("M84,0 Q98,120 96,290 Q80,298 66,288 Q72,150 70,20 Z")
        front("M-64,-44 Q-20,-86 40,-62 Q70,-46 82,-10 Q60,-40 30,-44 Q0,-44 -30,-36 Q-50,-36 -64,-44 Z")
        strands(["M-40,-100 Q-10,-70 -20,-40", "M20,-110 Q40,-80 40,-50", "M-84,60 Q-88,160 -80,280"])
    elif style == "wavy":
        back("M-88,-20 Q-104,-124 0,-130 Q106,-126 94,-10 Q120,80 100,160 Q130,240 108,320 Q60,348 0,340 "
             "Q-60,350 -110,320 Q-128,240 -100,160 Q-120,80 -88,-20 Z")
        front(cap)
        front("M-80,0 Q-104,70 -88,140 Q-110,210 -88,290 Q-70,300 -58,286 Q-76,220 -62,150 Q-78,70 -64,20 Z")
        front("M84,0 Q106,70 92,140 Q112,210 92,280 Q76,290 66,276 Q82,210 70,150 Q84,80 70,20 Z")
        front("M-66,-40 Q-10,-100 60,-64 Q84,-44 86,-4 Q60,-46 20,-48 Q-20,-46 -56,-30 Q-60,-34 -66,-40 Z")
        strands(["M-30,-104 Q-6,-74 -16,-42", "M28,-108 Q46,-80 42,-52", "M-88,80 Q-96,120 -84,160"])
    elif style == "long_headband":
        back("M-86,-20 Q-100,-124 0,-128 Q104,-124 92,-10 Q98,150 104,360 Q50,376 0,372 Q-50,376 -100,360 "
             "Q-94,150 -86,-20 Z")
        front("M-84,24 Q-92,-70 -40,-108 Q0,-130 44,-112 Q94,-84 86,20 Q84,-40 44,-62 Q0,-74 -44,-62 "
              "Q-80,-40 -84,24 Z")
        front("M-82,0 Q-92,140 -86,330 Q-72,336 -58,326 Q-66,160 -64,10 Z")
        front("M84,0 Q94,140 90,320 Q76,326 64,316 Q70,160 68,10 Z")
        with front_g():
            svg.path("M-80,-44 Q0,-100 82,-44", fill="none", **_line(accent or "#ff7b9c", 13))
            svg.path("M-80,-44 Q0,-100 82,-44", fill="none", **_line("#ffffff", 3), opacity=0.5)
        strands(["M-60,-70 Q-30,-94 0,-96", "M-80,60 Q-86,200 -78,320", "M80,60 Q84,200 80,300"])
    elif style == "ponytail":
        back("M-96,-60 Q-160,0 -150,150 Q-146,250 -120,330 Q-100,300 -104,200 Q-110,90 -80,-10 Z")
        front("M-84,20 Q-94,-74 -36,-110 Q0,-128 44,-112 Q96,-82 86,20 Q80,-36 56,-58 Q20,-50 -16,-66 "
              "Q-50,-48 -70,-50 Q-82,-14 -84,20 Z")
        with back_g():
            svg.path("M-98,-64 Q-152,0 -146,150 Q-142,250 -116,330 Q-100,300 -106,200 Q-112,90 -82,-12 Z",
                     fill=fill, **ln)
        with front_g():
            svg.ellipse(-88, -50, 14, 18, fill=accent or "#ff7b6b", **_line(shade(accent or "#ff7b6b", 0.4)))
        front("M-56,-54 Q-10,-90 50,-64 Q76,-46 82,-16 Q54,-44 20,-48 Q-20,-48 -56,-54 Z")
        strands(["M-30,-104 Q10,-100 40,-80"])
        if want_back:
            with svg.g(transform=T):
                svg.path("M-130,40 Q-136,150 -122,260", fill="none", **_line(hl, 3), opacity=0.7)
    elif style == "bob":
        front("M-92,30 Q-104,-100 0,-126 Q106,-110 96,30 Q100,90 92,110 Q70,118 58,104 Q72,40 66,-20 "
              "Q20,-44 -40,-30 Q-66,-20 -70,10 Q-72,60 -60,104 Q-80,118 -96,108 Q-98,80 -92,30 Z")
        front("M-76,-30 Q-30,-90 48,-70 Q80,-56 88,-6 Q66,-40 30,-42 Q-10,-44 -40,-36 Q-62,-30 -76,-30 Z")
        strands(["M-60,-80 Q-20,-110 30,-100", "M-86,20 Q-90,60 -84,100", "M86,20 Q90,60 84,96"])
    elif style == "curly":
        import math
        # one soft mass behind, scalloped by curls along its edge, then curls framing the face
        outline = []
        for i in range(25):
            a = math.radians(180 + i * 7.5 - 45)
            outline.append((8 + 148 * math.cos(a) * 0.8, 60 + 170 * math.sin(a) * 0.95))
        with back_g():
            svg.path("M-118,-40 Q-130,-150 8,-150 Q146,-150 128,-40 Q150,80 124,210 Q70,250 8,246 "
                     "Q-60,250 -112,210 Q-140,80 -118,-40 Z", fill=shade(col, 0.15), **ln)
            for k, (x, y) in enumerate([(-118, 60), (-122, 120), (-112, 180), (-80, 224), (-30, 240),
                                        (40, 240), (90, 222), (120, 176), (130, 116), (126, 56)]):
                svg.circle(x, y, 30, fill=shade(col, 0.15), **ln)
                svg.path(f"M{x - 12},{y - 4} a12,12 0 0 1 24,0", fill="none", **_line(hl, 3), opacity=0.45)
        del outline
        with front_g():
            for x, y, r in [(-96, 20, 28), (100, 14, 26), (-88, -22, 30), (90, -40, 30), (-70, -70, 36),
                            (-30, -104, 36), (18, -112, 36), (60, -86, 34), (-40, -62, 28), (10, -70, 30),
                            (52, -52, 24)]:
                svg.circle(x, y, r, fill=fill, **ln)
            for x, y, r in [(-66, -74, 12), (-24, -108, 12), (22, -116, 12), (62, -90, 11), (-36, -66, 9),
                            (12, -74, 10), (-90, 18, 9), (100, 10, 9)]:
                svg.path(f"M{x - r},{y} a{r},{r} 0 0 1 {2 * r},0", fill="none", **_line(hl, 3), opacity=0.7)
    elif style == "braids":
        front(cap.replace("Q30,-34 -10,-46 Q-40,-30", "Q30,-40 4,-64 Q-20,-40"))
        with front_g():
            for sx in (-1, 1):
                x0 = sx * 78
                for i in range(9):
                    y = 40 + i * 34
                    x = x0 + sx * (6 if i < 2 else 10) - sx * i * 2
                    svg.ellipse(x, y, 19 - i * 0.6, 22, fill=fill, **ln)
                    svg.path(f"M{x - 14},{y - 6} Q{x},{y + 6} {x + 14},{y - 6}", fill="none", **_line(st, 2))
                svg.circle(x0 + sx * 10 - sx * 18, 40 + 9 * 34, 9, fill=accent or "#ffcb47",
                           **_line(shade(accent or "#ffcb47", 0.4), 2))
                svg.path(f"M{x0 - sx * 4},{380 - 8} l{-sx * 4},26 M{x0 - sx * 12},{372} l{sx * 2},28", fill="none",
                         **ln)
        strands(["M4,-64 Q-30,-86 -60,-60", "M4,-64 Q40,-90 66,-60"])
    elif style == "bun":
        with front_g():
            svg.circle(-6, -140, 42, fill=fill, **ln)
            svg.path("M-34,-150 Q-6,-176 24,-150", fill="none", **_line(hl, 3), opacity=0.7)
            svg.path("M-40,-112 Q-6,-98 30,-112", fill="none", **_line(accent or "#35b3a5", 9))
        front("M-84,20 Q-94,-74 -36,-110 Q0,-124 44,-112 Q96,-82 86,20 Q82,-20 66,-44 Q40,-64 0,-66 "
              "Q-40,-64 -66,-44 Q-80,-18 -84,20 Z")
        front("M-82,10 Q-90,50 -80,80 Q-72,60 -72,20 Z")
        front("M84,10 Q92,50 82,80 Q76,60 76,20 Z")
        front("M-64,-52 Q-40,-66 -20,-54 Q-40,-46 -60,-36 Q-62,-46 -64,-52 Z")
        strands(["M-60,-90 Q-20,-106 20,-104", "M40,-100 Q66,-80 74,-50"])
    elif style == "afro":
        with back_g():
            svg.path(blob([(0, -200), (100, -170), (150, -80), (160, 20), (130, 110), (60, 130), (-60, 130),
                           (-130, 110), (-156, 20), (-146, -80), (-96, -170)]), fill=shade(col, 0.1), **ln)
        with front_g():
            svg.path(blob([(0, -198), (96, -168), (146, -84), (150, -20), (110, -30), (60, -60), (0, -70),
                           (-60, -60), (-110, -30), (-150, -20), (-142, -84), (-94, -168)]), fill=fill, **ln)
            import random
            rnd = random.Random(3)
            for _ in range(60):
                x, y = rnd.uniform(-130, 130), rnd.uniform(-180, 0)
                if (x / 150) ** 2 + ((y + 60) / 140) ** 2 < 0.9:
                    svg.circle(x, y, rnd.uniform(4, 7), fill=hl, opacity=0.35)
            svg.path("M-100,-56 Q0,-104 100,-56", fill="none", **_line(accent or "#ff7b6b", 12))
    elif style == "box_braids":
        back("M-90,-20 Q-104,-124 0,-130 Q106,-124 94,-10 Q110,160 120,400 Q60,420 0,414 Q-60,420 -120,400 "
             "Q-110,160 -90,-20 Z")
        with back_g():
            for x in range(-112, 120, 16):
                svg.path(f"M{x * 0.8},-40 Q{x * 1.02},180 {x * 1.04},404", fill="none", **_line(st, 2.5))
        front(cap.replace("Q30,-34 -10,-46 Q-40,-30 -64,-40", "Q40,-50 0,-62 Q-40,-50 -64,-40"))
        with front_g():
            for sx in (-1, 1):
                for k in range(4):
                    x = sx * (70 + k * 8)
                    svg.path(f"M{x},-10 Q{x + sx * 10},140 {x + sx * 6},{330 - k * 10}", fill="none",
                             **_line(st, 12))
                    svg.path(f"M{x},-10 Q{x + sx * 10},140 {x + sx * 6},{330 - k * 10}", fill="none",
                             **_line(col, 8))
                    svg.circle(x + sx * 6, 330 - k * 10 + 6, 6, fill=accent or "#ffcb47")
        strands(["M0,-62 Q-30,-96 -60,-80", "M0,-62 Q30,-98 60,-82"])
    elif style == "pixie":
        front("M-84,30 Q-98,-90 -10,-122 Q80,-126 96,-40 Q100,-6 90,26 Q80,-10 70,-24 Q30,-10 -10,-30 "
              "Q-50,-10 -70,-20 Q-80,4 -84,30 Z")
        front("M-76,-34 Q-40,-110 40,-96 Q90,-80 92,-30 Q60,-60 24,-54 Q46,-44 40,-32 Q10,-48 -30,-42 Q-60,-40 -76,-34 Z")
        front("M-84,10 Q-90,46 -78,70 Q-72,40 -72,10 Z")
        strands(["M-50,-90 Q0,-112 50,-90", "M-20,-60 Q10,-70 40,-60"])
    elif style == "pigtails":
        front(cap.replace("Q30,-34 -10,-46 Q-40,-30", "Q30,-40 10,-60 Q-20,-36"))
        with front_g():
            for sx in (-1, 1):
                bx = sx * 108
                svg.path(f"M{bx - sx * 20},-40 Q{bx + sx * 60},-20 {bx + sx * 50},80 Q{bx + sx * 40},160 {bx + sx * 10},190 "
                         f"Q{bx + sx * 20},120 {bx - sx * 4},60 Q{bx - sx * 20},10 {bx - sx * 20},-40 Z", fill=fill, **ln)
                svg.circle(bx - sx * 14, -40, 14, fill=accent or "#ff8fb1", **_line(shade(accent or "#ff8fb1", 0.4), 2))
        front("M-62,-50 Q-30,-80 10,-60 Q-10,-46 -40,-40 Q-54,-44 -62,-50 Z")
        front("M10,-60 Q50,-80 80,-40 Q60,-44 40,-42 Q20,-48 10,-60 Z")
        strands(["M10,-60 Q-20,-96 -50,-84", "M10,-60 Q40,-100 60,-84"])
    elif style == "crop":
        front("M-82,0 Q-90,-96 -10,-122 Q78,-128 90,-40 Q92,-10 86,10 Q82,-30 70,-44 Q20,-56 -30,-50 "
              "Q-66,-44 -74,-28 Q-80,-10 -82,0 Z")
        with front_g():
            svg.path("M-60,-80 Q0,-100 60,-78", fill="none", **_line(hl, 2.5), opacity=0.5)
            svg.path("M-76,-20 L-78,30 M84,-20 L84,30", fill="none", **_line(col, 8))
    elif style == "spiky":
        front("M-84,10 Q-100,-60 -80,-96 L-70,-130 L-46,-110 L-30,-146 L-4,-118 L16,-150 L34,-116 L62,-138 "
              "L66,-104 L96,-108 L84,-70 Q100,-30 88,14 Q80,-22 66,-40 Q50,-24 30,-40 Q10,-20 -14,-40 "
              "Q-40,-20 -56,-40 Q-74,-20 -84,10 Z")
        strands(["M-30,-110 L-20,-80", "M16,-130 L20,-90", "M56,-120 L50,-86"])
    elif style == "swept":
        front("M-82,10 Q-96,-90 -20,-126 Q70,-140 96,-60 Q104,-20 88,20 Q84,-16 74,-30 Q40,-40 10,-30 "
              "Q-40,-40 -70,-30 Q-78,-10 -82,10 Z")
        front("M-80,-40 Q-50,-120 50,-112 Q110,-96 100,-40 Q80,-60 40,-54 Q70,-40 82,-14 Q30,-46 -10,-44 "
              "Q-50,-44 -80,-40 Z")
        strands(["M-60,-90 Q0,-116 60,-96", "M0,-70 Q40,-60 60,-20"])
    elif style == "curly_short":
        with front_g():
            for x, y, r in [(-74, -40, 28), (-60, -82, 30), (-24, -110, 30), (18, -116, 30), (58, -96, 30),
                            (84, -56, 28), (88, -14, 22), (-84, -4, 22), (-30, -70, 26), (20, -76, 26),
                            (56, -60, 22)]:
                svg.circle(x, y, r, fill=fill, **ln)
            for x, y, r in [(-58, -86, 10), (-22, -114, 10), (20, -120, 10), (58, -100, 9)]:
                svg.path(f"M{x - r},{y} a{r},{r} 0 0 1 {2 * r},0", fill="none", **_line(hl, 3), opacity=0.7)

# ------------------------------------------------------------------ builders
def _canvas():
    return Svg(W, H)


def _look(name):
    look = dict(CAST[name])
    return look


def build_part(name, part):
    """One part of a cast member: "<layer>_<EMOTION>" (and "face_<EMOTION>_<closed|open>",
    "armR_<EMOTION>_talk")."""
    look = _look(name)
    fig = Figure(**look["fig"])
    svg = _canvas()
    bits = part.split("_")
    layer, emo = bits[0], bits[1]
    if layer == "head":
        draw_head(svg, fig, look["skin"], look.get("freckles", False), emo)
    elif layer == "body":
        draw_body(svg, fig, look, emo)
    elif layer == "armR":
        draw_arm(svg, fig, look, emo, talking=bits[-1] == "talk")
    elif layer == "front":
        draw_front(svg, fig, look, emo)
    elif layer == "hair":
        draw_hair(svg, fig, look["hair"], look["hair_col"], look.get("accent"), emo, "front")
    elif layer == "hairBack":
        draw_hair(svg, fig, look["hair"], look["hair_col"], look.get("accent"), emo, "back")
    elif layer == "lids":
        draw_lids_closed(svg, fig, look, emo)
    elif layer in ("print", "printFlip"):
        draw_print(svg, fig, look, emo, layer == "printFlip")
    else:
        draw_face(svg, fig, look, emo, bits[2] == "open")
    return svg


# ---- Duza
DUZA_EYES = ["#7a4a26", "#4f9a58"]
DUZA_LIPS = [
    dict(col="#e0767e", shape="soft"),
    dict(col="#ff6f61", shape="full"),
    dict(col="#c23a55", shape="bow"),
    dict(col="#a45a8c", shape="thin"),
]
DUZA_HAIRS = ["long", "ponytail", "bob", "curly", "braids"]


def duza_fig():
    return Figure(**DUZA_FIG)


def duza_look(outfit=0):
    o = DUZA_OUTFITS[outfit]
    return dict(skin=DUZA_SKIN, top=o["top"], bottom=o["bottom"], shoes=o["shoes"], hair_col=DUZA_HAIR)


def duza_eye(svg, fig, idx, side):
    """One of Duza's eyes, where the untilted head has it (the game shifts it per emotion)."""
    (ex, ey) = EYE_L if side == "L" else EYE_R
    with svg.g(transform=fig.head_transform()):
        draw_eye(svg, ex, ey, DUZA_EYES[idx], (0, 0), mirror=(side == "R"))


def duza_face(svg, fig, emo):
    base, dark = SKIN[DUZA_SKIN]
    with svg.g(transform=poses.head_transform(fig, emo)):
        draw_cheeks(svg, emo, dark)
        if emo in ("AFRAID", "SURPRISED"):
            # Her eyes keep their size; wide open, the lids sit back over their tops.
            pass
        else:
            draw_lids(svg, emo, base, dark, True)
        if emo in ("AFRAID", "SURPRISED"):
            for (ex, ey), inner in ((EYE_L, 1), (EYE_R, -1)):
                o = -inner
                lash = [(ex + o * 17, ey - 4), (ex + o * 6, ey - 18), (ex + inner * 8, ey - 18), (ex + inner * 16, ey - 7)]
                svg.path(open_curve(lash), fill="none", **_line(DARK_LINE, 4.5))
                ox, oy = lash[0]
                svg.path(f"M{ox + inner * 3},{oy + 1} l{o * 8},{-6}", fill="none", **_line(DARK_LINE, 3.5))
        draw_brows(svg, emo, shade(DUZA_HAIR, 0.3))
        if emo == "SAD":
            svg.path("M-40,34 q-3,8 0,11 q3,-3 0,-11 Z", fill="#bfe6ff", opacity=0.8)
        draw_sweat(svg, emo)


def duza_blink(svg, fig, emo):
    base, dark = SKIN[DUZA_SKIN]
    with svg.g(transform=poses.head_transform(fig, emo)):
        # her eyes keep the untilted size, so the closed lids are the plain ones
        draw_blink(svg, "HAPPY" if emo in ("HAPPY", "CHEER") else "NORMAL", base, dark, True)


def lips_shape(shape):
    mx, my = MOUTH
    if shape == "full":
        up = (f"M{mx - 20},{my} Q{mx - 12},{my - 11} {mx - 4},{my - 8} Q{mx},{my - 6} {mx + 4},{my - 8} "
              f"Q{mx + 12},{my - 11} {mx + 20},{my}")
        lo = f"Q{mx + 10},{my + 12} {mx},{my + 12} Q{mx - 10},{my + 12} {mx - 20},{my} Z"
    elif shape == "bow":
        up = (f"M{mx - 18},{my} Q{mx - 10},{my - 12} {mx - 3},{my - 8} L{mx},{my - 5} L{mx + 3},{my - 8} "
              f"Q{mx + 10},{my - 12} {mx + 18},{my}")
        lo = f"Q{mx + 9},{my + 10} {mx},{my + 10} Q{mx - 9},{my + 10} {mx - 18},{my} Z"
    elif shape == "thin":
        up = f"M{mx - 19},{my} Q{mx - 8},{my - 7} {mx},{my - 4} Q{mx + 8},{my - 7} {mx + 19},{my}"
        lo = f"Q{mx + 9},{my + 7} {mx},{my + 7} Q{mx - 9},{my + 7} {mx - 19},{my} Z"
    else:
        up = f"M{mx - 17},{my} Q{mx - 8},{my - 9} {mx},{my - 6} Q{mx + 8},{my - 9} {mx + 17},{my}"
        lo = f"Q{mx + 8},{my + 10} {mx},{my + 10} Q{mx - 8},{my + 10} {mx - 17},{my} Z"
    return up + " " + lo


def duza_lips(svg, fig, idx):
    lip = DUZA_LIPS[idx]
    col = lip["col"]
    mx, my = MOUTH
    with svg.g(transform=fig.head_transform()):
        svg.path(lips_shape(lip["shape"]), fill=svg.lin([(0, shade(col, 0.12)), (1, shade(col, -0.12))], 0, 0, 0, 1),
                 **_line(shade(col, 0.35), 2))
        # the faint inner line sits exactly on the lips' middle line
        svg.path(f"M{mx - 15},{my} Q{mx},{my + 2} {mx + 15},{my}", fill="none", **_line(shade(col, 0.45), 2))
        svg.ellipse(mx + 4, my + 5, 6, 2, fill="#ffffff", opacity=0.35)


def duza_features():
    """Duza's features table, read by the game: per emotion, how far (canvas pixels, x right,
    y down) her left eye, right eye and lips move with the head, since they are drawn once,
    untilted, and the change room swaps them."""
    fig = duza_fig()
    lines = ["# emotion  eyeL_dx eyeL_dy  eyeR_dx eyeR_dy  lips_dx lips_dy   (canvas pixels, y down)"]
    for emo in EMOTIONS:
        vals = []
        for p in (EYE_L, EYE_R, MOUTH):
            dx, dy = poses.feature_shift(fig, emo, p)
            vals += [dx, dy]
        lines.append(emo + " " + " ".join(f"{v:.2f}" for v in vals))
    return "\n".join(lines) + "\n"


def build_duza(part):
    fig = duza_fig()
    svg = _canvas()
    bits = part.split("_")
    if part.startswith("head_"):
        draw_head(svg, fig, DUZA_SKIN, False, bits[1])
    elif part.startswith("face_"):
        duza_face(svg, fig, bits[1])
    elif part.startswith("lids_"):
        duza_blink(svg, fig, bits[1])
    elif part.startswith("eyes"):
        duza_eye(svg, fig, int(part[4]), part[-1])
    elif part.startswith("lips"):
        duza_lips(svg, fig, int(part[4:]))
    elif part.startswith("hairBack"):
        draw_hair(svg, fig, DUZA_HAIRS[int(bits[0][8:])], DUZA_HAIR, "#ff7b6b", bits[1], "back")
    elif part.startswith("hair"):
        draw_hair(svg, fig, DUZA_HAIRS[int(bits[0][4:])], DUZA_HAIR, "#ff7b6b", bits[1], "front")
    elif part.startswith("outfit"):
        i = int(part[6])
        look = duza_look(i)
        layer, emo = bits[1], bits[2]
        if layer == "body":
            draw_body(svg, fig, look, emo)
        elif layer == "armR":
            draw_arm(svg, fig, look, emo, talking=bits[-1] == "talk")
        elif layer == "front":
            draw_front(svg, fig, look, emo)
        else:
            draw_print(svg, fig, look, emo, layer == "printFlip")
    return svg


def cast_parts(name):
    """The part names of a cast member, for every emotion."""
    look = CAST[name]
    out = []
    for e in EMOTIONS:
        out += [f"head_{e}", f"body_{e}", f"armR_{e}", f"face_{e}_closed", f"face_{e}_open", f"lids_{e}", f"hair_{e}"]
        if look["hair"] in BACK_STYLES:
            out.append(f"hairBack_{e}")
        if poses.has_gesture(e):
            out.append(f"armR_{e}_talk")
        if poses.has_front(e):
            out.append(f"front_{e}")
        if print_of(look):
            out += [f"print_{e}", f"printFlip_{e}"]
    return out


def duza_parts():
    out = [f"eyes{i}_{s}" for i in range(2) for s in "LR"] + [f"lips{i}" for i in range(4)]
    for e in EMOTIONS:
        out += [f"head_{e}", f"face_{e}", f"lids_{e}"]
        for h, style in enumerate(DUZA_HAIRS):
            out.append(f"hair{h}_{e}")
            if style in BACK_STYLES:
                out.append(f"hairBack{h}_{e}")
        for i in range(len(DUZA_OUTFITS)):
            out += [f"outfit{i}_body_{e}", f"outfit{i}_armR_{e}"]
            if poses.has_gesture(e):
                out.append(f"outfit{i}_armR_{e}_talk")
            if poses.has_front(e):
                out.append(f"outfit{i}_front_{e}")
            if print_of(duza_look(i)):
                out += [f"outfit{i}_print_{e}", f"outfit{i}_printFlip_{e}"]
    return out


def items():
    out = []
    for name in CAST:
        opts = dict(group=f"Characters/{name}", trim=True)
        for p in cast_parts(name):
            out.append((f"Characters/{name}/{p}.png", W, H, lambda n=name, p=p: build_part(n, p), opts))
    opts = dict(group="Characters/Duza", trim=True)
    for p in duza_parts():
        out.append((f"Characters/Duza/{p}.png", W, H, lambda p=p: build_duza(p), opts))
    out.append(("Characters/Duza/features.txt", 0, 0, duza_features, dict(group="Characters/Duza")))
    return out
