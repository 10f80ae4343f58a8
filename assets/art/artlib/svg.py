"""A small SVG writer: shapes, gradients, groups and masks, written as text."""

from contextlib import contextmanager


def _num(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if name == "href":
            name = "xlink:href"
        out.append(f'{name}="{_num(v)}"')
    return (" " + " ".join(out)) if out else ""


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Svg:
    """One picture. Shapes are appended in painting order; defs collect gradients and filters."""

    def __init__(self, w, h, prefix=""):
        self.w, self.h = w, h
        self.defs = []
        self.parts = []
        self._n = 0
        self.prefix = prefix

    # ---- identifiers and definitions
    def uid(self, prefix="d"):
        self._n += 1
        return f"{self.prefix}{prefix}{self._n}"

    def embed(self, other, transform="", clip=None):
        """Draw another picture inside this one (its identifiers must not clash: give it a prefix)."""
        self.defs.extend(other.defs)
        c = f' clip-path="{clip}"' if clip else ""
        self.add(f'<g transform="{transform}"{c}>' + "".join(other.parts) + "</g>")

    def _stops(self, stops):
        out = []
        n = len(stops)
        for i, s in enumerate(stops):
            if isinstance(s, str):
                off, col, op = (i / (n - 1) if n > 1 else 0), s, 1
            elif len(s) == 2:
                off, col, op = s[0], s[1], 1
            else:
                off, col, op = s
            out.append(f'<stop offset="{_num(float(off))}" stop-color="{col}" stop-opacity="{_num(float(op))}"/>')
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False, **kw):
        """Linear gradient; coordinates are fractions of the shape's box unless user=True."""
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{_num(x1)}" y1="{_num(y1)}" x2="{_num(x2)}" y2="{_num(y2)}"'
            f"{units}{attrs(kw)}>{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, **kw):
        gid = self.uid("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        f = ""
        if fx is not None:
            f = f' fx="{_num(fx)}" fy="{_num(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{_num(cx)}" cy="{_num(cy)}" r="{_num(r)}"{f}{units}{attrs(kw)}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def blur(self, std):
        fid = self.uid("f")
        self.defs.append(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{_num(std)}"/></filter>')
        return f"url(#{fid})"

    def define(self, text):
        self.defs.append(text)

    @contextmanager
    def clip(self, build):
        """Clip path from shapes drawn by build(svg) (their fills do not matter)."""
        cid = self.uid("c")
        saved = self.parts
        self.parts = []
        build(self)
        inner = "".join(self.parts)
        self.parts = saved
        self.defs.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        yield f"url(#{cid})"

    def mask_from(self, build, region=None):
        """Mask drawn by build(svg): white shows, black hides. region is (x, y, w, h) in user units."""
        mid = self.uid("m")
        rx, ry, rw, rh = region or (0, 0, self.w, self.h)
        saved = self.parts
        self.parts = []
        build(self)
        inner = "".join(self.parts)
        self.parts = saved
        self.defs.append(
            f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="{rx}" y="{ry}" width="{rw}" height="{rh}">'
            f"{inner}</mask>")
        return f"url(#{mid})"

    def clip_from(self, build):
        cid = self.uid("c")
        saved = self.parts
        self.parts = []
        build(self)
        inner = "".join(self.parts)
        self.parts = saved
        self.defs.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        return f"url(#{cid})"

    # ---- shapes
    def add(self, text):
        self.parts.append(text)

    def rect(self, x, y, w, h, fill="#000", rx=None, **kw):
        self.add(f'<rect x="{_num(x)}" y="{_num(y)}" width="{_num(w)}" height="{_num(h)}"'
                 f'{attrs(dict(rx=rx, fill=fill, **kw))}/>')

    def circle(self, cx, cy, r, fill="#000", **kw):
        self.add(f'<circle cx="{_num(cx)}" cy="{_num(cy)}" r="{_num(r)}"{attrs(dict(fill=fill, **kw))}/>')

    def ellipse(self, cx, cy, rx, ry, fill="#000", **kw):
        self.add(f'<ellipse cx="{_num(cx)}" cy="{_num(cy)}" rx="{_num(rx)}" ry="{_num(ry)}"'
                 f'{attrs(dict(fill=fill, **kw))}/>')

    def path(self, d, fill="#000", **kw):
        self.add(f'<path d="{d}"{attrs(dict(fill=fill, **kw))}/>')

    def line(self, x1, y1, x2, y2, stroke="#000", width=2, **kw):
        self.add(f'<line x1="{_num(x1)}" y1="{_num(y1)}" x2="{_num(x2)}" y2="{_num(y2)}"'
                 f'{attrs(dict(stroke=stroke, stroke_width=width, **kw))}/>')

    def poly(self, pts, fill="#000", **kw):
        p = " ".join(f"{_num(float(x))},{_num(float(y))}" for x, y in pts)
        self.add(f'<polygon points="{p}"{attrs(dict(fill=fill, **kw))}/>')

    def polyline(self, pts, stroke="#000", width=2, fill="none", **kw):
        p = " ".join(f"{_num(float(x))},{_num(float(y))}" for x, y in pts)
        self.add(f'<polyline points="{p}"{attrs(dict(fill=fill, stroke=stroke, stroke_width=width, **kw))}/>')

    def text(self, x, y, s, size=40, fill="#000", family="DejaVu Sans", weight="bold", anchor="middle", **kw):
        self.add(f'<text x="{_num(x)}" y="{_num(y)}"'
                 f'{attrs(dict(font_family=family, font_size=size, font_weight=weight, text_anchor=anchor, fill=fill, **kw))}>'
                 f"{esc(s)}</text>")

    @contextmanager
    def g(self, **kw):
        self.add(f"<g{attrs(kw)}>")
        try:
            yield
        finally:
            self.add("</g>")

    def tostring(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.parts)}</svg>\n')


def rrect_path(x, y, w, h, r):
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
            f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
