"""Body language: how a figure stands in each emotion.

A pose says where the head sits (a tilt about the neck and a shift, in head-frame units) and
where each hand goes: a wrist target, the elbow (worked out by two-bone reach unless the pose
places it), the kind of hand and the way it points. Targets are given against the figure's
own landmarks (shoulders, hips, waist, and points of the face after the head has moved), so
one table serves the whole cast whatever their build or height.

"near" is the character's right arm, on the viewer's left (the armR layer, over the body);
"far" is the other arm, drawn in the body layer, behind the torso unless the pose brings it
in front. A hand marked `face` is drawn again on top of the face and hair (the front layer),
since it is in front of them.

The talking gesture of a pose moves the near hand a little (a lift, a point, an open palm);
the poses whose hand rests on the face keep it there and only nod.
"""

import math

EMOTIONS = ["NORMAL", "HAPPY", "SAD", "ANGRY", "THINKING", "CHEER", "BLUSH", "AFRAID", "SURPRISED", "WORRIED"]

# Head: tilt in degrees (positive leans the top of the head to the viewer's right), shift in
# head-frame units (y down), where the eyes look (added to the iris), and how much the
# shoulders rise (body-frame units, negative = up).
HEAD = {
    "NORMAL": dict(tilt=0, dx=0, dy=0, shoulders=0),
    "HAPPY": dict(tilt=3, dx=2, dy=-2, shoulders=0),
    "SAD": dict(tilt=-4, dx=-2, dy=10, shoulders=6),
    "ANGRY": dict(tilt=0, dx=0, dy=5, shoulders=-2),
    "THINKING": dict(tilt=-6, dx=-3, dy=0, shoulders=0),
    "CHEER": dict(tilt=-2, dx=0, dy=-4, shoulders=-6),
    "BLUSH": dict(tilt=-8, dx=-4, dy=4, shoulders=-4),
    "AFRAID": dict(tilt=2, dx=2, dy=12, shoulders=-14),
    "SURPRISED": dict(tilt=0, dx=0, dy=-7, shoulders=-4),
    "WORRIED": dict(tilt=4, dx=2, dy=3, shoulders=-6),
}

# The pivot of a head tilt, in the head frame: low in the neck, so the neck's foot stays under
# the collar while the head leans.
TILT_PIVOT = (0, 160)


def head_point(fig, emo, p):
    """Canvas position of head-frame point p with the emotion's head pose."""
    h = HEAD[emo]
    a = math.radians(h["tilt"])
    px, py = p[0] - TILT_PIVOT[0], p[1] - TILT_PIVOT[1]
    rx = TILT_PIVOT[0] + px * math.cos(a) - py * math.sin(a)
    ry = TILT_PIVOT[1] + px * math.sin(a) + py * math.cos(a)
    return fig.head_x + (rx + h["dx"]) * fig.hs, fig.head_y + (ry + h["dy"]) * fig.hs


def head_transform(fig, emo, tilt=True):
    """SVG transform of the head frame in an emotion; tilt=False keeps the shift only (Duza's
    eyes and lips, which are shifted to where the tilt takes them instead)."""
    h = HEAD[emo]
    t = f"translate({fig.head_x + h['dx'] * fig.hs:.2f} {fig.head_y + h['dy'] * fig.hs:.2f}) scale({fig.hs:.4f})"
    if tilt and h["tilt"]:
        t += f" rotate({h['tilt']} {TILT_PIVOT[0]} {TILT_PIVOT[1]})"
    return t


def feature_shift(fig, emo, p):
    """How far (canvas pixels) a small feature at head-frame point p moves with the head in an
    emotion: drawn untilted, it is shifted by this to sit where the tilted head puts it."""
    x0, y0 = fig.head_x + p[0] * fig.hs, fig.head_y + p[1] * fig.hs
    x1, y1 = head_point(fig, emo, p)
    return x1 - x0, y1 - y0


def to_body(fig, canvas_pt):
    """A canvas point in the body frame (the frame the arms are drawn in)."""
    from .characters import CX, FOOT_Y
    x, y = canvas_pt
    return CX + (x - CX) / fig.s, FOOT_Y + (y - FOOT_Y) / fig.s


class Arm:
    """One arm of a pose, in the body frame."""

    def __init__(self, shoulder, elbow, wrist, hand="open", angle=90.0, front=False, face=False, thumb=1):
        self.shoulder, self.elbow, self.wrist = shoulder, elbow, wrist
        self.hand, self.angle = hand, angle
        self.front = front   # the far arm is in front of the torso
        self.face = face     # the hand is in front of the face (drawn again in the front layer)
        self.thumb = thumb   # which side of the hand the thumb is on (+1 / -1, across the hand)

    def points(self):
        """The arm's centre line: shoulder, upper arm, elbow, forearm, wrist."""
        (sx, sy), (ex, ey), (wx, wy) = self.shoulder, self.elbow, self.wrist
        # The upper arm bows a little outward (away from the body's middle), as a muscle does.
        out = -1 if sx < 320 else 1
        m1 = ((sx + ex) / 2 + out * 4, (sy + ey) / 2)
        m2 = ((ex + wx) / 2, (ey + wy) / 2)
        return [self.shoulder, m1, self.elbow, m2, self.wrist]


def reach(shoulder, wrist, upper, fore, bend):
    """The elbow of a two-bone arm from the shoulder to the wrist; bend is +1 or -1, the side
    the elbow goes to (seen from the shoulder looking at the wrist)."""
    sx, sy = shoulder
    wx, wy = wrist
    dx, dy = wx - sx, wy - sy
    d = math.hypot(dx, dy) or 1.0
    if d >= upper + fore - 1:
        t = upper / (upper + fore)
        return sx + dx * t, sy + dy * t
    # Law of cosines: the angle at the shoulder between the shoulder-wrist line and the upper arm.
    cos_a = (upper * upper + d * d - fore * fore) / (2 * upper * d)
    a = math.acos(max(-1.0, min(1.0, cos_a)))
    base = math.atan2(dy, dx)
    ang = base + bend * a
    return sx + upper * math.cos(ang), sy + upper * math.sin(ang)


def arms(fig, emo, talking=False):
    """(near, far) arms of the pose in the body frame; talking gives the near arm its gesture."""
    from .characters import CX
    sw, sy, ww, wy, hw, hy = fig.sw, fig.sy, fig.ww, fig.wy, fig.hw, fig.hy
    lift = HEAD[emo]["shoulders"]
    k = 1.12 if fig.boy else 1.0
    upper, fore = 178 * k * 0.98, 172 * k * 0.98
    near_sh = (CX - sw + 24, sy + 46 + lift)
    far_sh = (CX + sw - 30, sy + 46 + lift)

    def face(p):
        return to_body(fig, head_point(fig, emo, p))

    def arm(side, wrist, hand="open", angle=90.0, elbow=None, bend=None, **kw):
        sh = near_sh if side == "near" else far_sh
        if elbow is None:
            if bend is None:
                bend = 1 if side == "near" else -1  # elbows out, away from the body
            elbow = reach(sh, wrist, upper, fore, bend)
        return Arm(sh, elbow, wrist, hand, angle, **kw)

    if emo == "NORMAL":
        near = Arm(near_sh, (CX - sw - 4, sy + 228), (CX - sw + 10, sy + 410), "open", 92, thumb=1)
        far = Arm(far_sh, (CX + sw - 2, sy + 228), (CX + sw - 16, sy + 410), "open", 88, thumb=-1)
        if talking:
            near = arm("near", (CX - sw - 40, sy + 300), "palm_up", 170, bend=-1, thumb=1)
    elif emo == "HAPPY":
        # An easy, open stance: one hand on the hip, the other open toward the listener.
        near = arm("near", (CX - sw - 48, sy + 360), "open", 110, bend=-1, thumb=1)
        far = arm("far", (CX + hw - 8, hy - 70), "fist", 200, bend=-1, front=True, thumb=1)
        if talking:
            near = arm("near", (CX - sw - 70, sy + 250), "palm_up", 175, bend=-1, thumb=1)
    elif emo == "SAD":
        # A hand to the eye, wiping it; the other arm hangs, limp, a little in front.
        near = arm("near", face((-46, 60)), "open", -62, elbow=(CX - sw - 38, sy + 196), face=True, thumb=-1)
        far = Arm(far_sh, (CX + sw - 12, sy + 236), (CX + sw - 44, sy + 410), "open", 100, thumb=-1)
    elif emo == "ANGRY":
        # Hands on the hips, elbows out.
        near = arm("near", (CX - hw + 2, hy - 66), "fist", -20, bend=1, thumb=1)
        far = arm("far", (CX + hw - 2, hy - 66), "fist", 200, bend=-1, front=True, thumb=1)
        if talking:
            near = arm("near", (CX - sw - 70, sy + 150), "point", 200, bend=-1, thumb=1)
    elif emo == "THINKING":
        # A hand at the chin, its elbow resting on the other arm across the waist.
        near = arm("near", face((2, 150)), "fist", -84, elbow=(CX - 52, sy + 214), face=True, thumb=1)
        far = arm("far", (CX - 40, sy + 226), "open", 185, elbow=(CX + sw - 10, sy + 250), front=True, thumb=1)
    elif emo == "CHEER":
        # Both arms up, fists high.
        near = arm("near", (CX - sw - 84, sy - 196), "fist", -100, elbow=(CX - sw - 62, sy - 30), thumb=1)
        far = arm("far", (CX + sw + 84, sy - 196), "fist", -80, elbow=(CX + sw + 56, sy - 30), thumb=-1)
        if talking:
            near = arm("near", (CX - sw - 70, sy - 232), "fist", -95, elbow=(CX - sw - 58, sy - 60), thumb=1)
    elif emo == "BLUSH":
        # A hand to the cheek; the other hand behind the back.
        near = arm("near", face((-62, 62)), "open", -75, elbow=(CX - sw - 44, sy + 200), face=True, thumb=-1)
        far = arm("far", (CX + 30, hy - 40), "open", 160, elbow=(CX + sw + 6, sy + 236), thumb=1)
    elif emo == "AFRAID":
        # Hands up near the chest, palms out, elbows tucked in.
        near = arm("near", (CX - 48, sy + 112), "palm", -85, elbow=(CX - sw - 26, sy + 226), thumb=1)
        far = arm("far", (CX + 42, sy + 104), "palm", -95, elbow=(CX + sw + 20, sy + 226), front=True, thumb=-1)
        if talking:
            near = arm("near", (CX - 54, sy + 90), "palm", -80, elbow=(CX - sw - 30, sy + 210), thumb=1)
    elif emo == "SURPRISED":
        # Hands thrown up beside the shoulders, palms out.
        near = arm("near", (CX - sw - 80, sy - 40), "palm", -80, elbow=(CX - sw - 70, sy + 150), thumb=1)
        far = arm("far", (CX + sw + 80, sy - 40), "palm", -100, elbow=(CX + sw + 64, sy + 150), thumb=-1)
        if talking:
            near = arm("near", (CX - sw - 84, sy - 90), "palm", -85, elbow=(CX - sw - 76, sy + 110), thumb=1)
    elif emo == "WORRIED":
        # A hand rubbing the side of the neck; the other arm across the waist.
        near = arm("near", face((-50, 152)), "open", -68, elbow=(CX - sw - 34, sy + 200), face=True, thumb=-1)
        far = arm("far", (CX - 30, wy - 10), "open", 180, elbow=(CX + sw + 4, sy + 240), front=True, thumb=1)
    else:
        raise ValueError(emo)
    return near, far


def has_gesture(emo):
    """Whether the near arm moves while talking in this emotion."""
    return emo not in ("SAD", "THINKING", "BLUSH", "WORRIED")


def has_front(emo):
    """Whether a hand is in front of the face in this emotion (a front layer is drawn)."""
    near, far = arms(_Probe(), emo)
    return near.face or far.face


class _Probe:
    """A stand-in figure for asking a pose what it does, not where."""
    boy = False
    s = hs = 1.0
    sw, ww, hw, sy, wy, hy = 100, 64, 88, 350, 610, 720
    head_x, head_y = 322, 185
