"""Shape helpers shared by the drawings: smooth outlines through points and limb tubes."""

import math


def smooth_through(pts, closed=False):
    """Cubic segments (Catmull-Rom) through the points, as path text without the leading move."""
    n = len(pts)
    if n < 2:
        return ""
    out = []
    rng = range(n if closed else n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    return " ".join(out)


def blob(pts):
    """A closed smooth shape through the points."""
    return f"M{pts[0][0]:.1f},{pts[0][1]:.1f} " + smooth_through(pts, closed=True) + " Z"


def open_curve(pts):
    return f"M{pts[0][0]:.1f},{pts[0][1]:.1f} " + smooth_through(pts)


def tube(pts, widths, cap_start=True, cap_end=True):
    """Outline of a limb: a smooth tube along the points with the given half-widths and round ends."""
    n = len(pts)
    normals = []
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        normals.append((-dy / ln, dx / ln))
    left = [(p[0] + nx * w, p[1] + ny * w) for p, (nx, ny), w in zip(pts, normals, widths)]
    right = [(p[0] - nx * w, p[1] - ny * w) for p, (nx, ny), w in zip(pts, normals, widths)]
    d = f"M{left[0][0]:.1f},{left[0][1]:.1f} " + smooth_through(left)
    we = widths[-1]
    if cap_end:
        d += f" A{we:.1f},{we:.1f} 0 0 0 {right[-1][0]:.1f},{right[-1][1]:.1f}"
    else:
        d += f" L{right[-1][0]:.1f},{right[-1][1]:.1f}"
    rr = list(reversed(right))
    d += " " + smooth_through(rr)
    ws = widths[0]
    if cap_start:
        d += f" A{ws:.1f},{ws:.1f} 0 0 0 {left[0][0]:.1f},{left[0][1]:.1f}"
    return d + " Z"


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Blend two #rrggbb colours."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(lerp(x, y, t)):02x}" for x, y in zip(a, b))


def shade(c, t):
    """Darker (t > 0) or lighter (t < 0) version of a colour."""
    return mix(c, "#1a0d12", t) if t >= 0 else mix(c, "#ffffff", -t)
