#!/usr/bin/env python3
"""Contact sheets of the game's art, built from a rendered resource root:

  art_sheets.py ROOT OUTDIR [--label TEXT] [--rsvg PROGRAM]

writes into OUTDIR
  cast.png         every character in every emotion the root has art for, full figure
  faces.png        the same, close on the heads
  flipped.png      the characters with lettering on their clothes, as the right-hand place
                   shows them (mirrored)
  backgrounds.png  every background, with the pieces that move on it where they start

The figures are stacked from their parts exactly as the game stacks them, so a sheet of an
older resource root (the layout before poses: head, body, armR, face_<EMO>_closed, hair)
shows that game's look. Trimmed parts are placed by the canvas and offset chunks they carry.
The sheets are SVG files with the parts embedded, rendered by rsvg-convert; nothing here
needs more than the Python standard library.
"""

import argparse
import base64
import os
import struct
import subprocess
import sys

CAST = ["Duza", "Chloe", "David", "Emily", "Hannah", "Madison", "Matthew", "Monica", "Peter", "Sarah",
        "Sister", "Tyler"]
EMOTIONS = ["NORMAL", "HAPPY", "SAD", "ANGRY", "THINKING", "CHEER", "BLUSH", "AFRAID", "SURPRISED", "WORRIED"]
CANVAS = (640, 1400)


class Picture:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self.size = struct.unpack(">II", self.data[16:24])
        self.canvas, self.offset = None, (0, 0)
        pos = 8
        while pos + 8 <= len(self.data):
            length, kind = struct.unpack(">I4s", self.data[pos:pos + 8])
            body = self.data[pos + 8:pos + 8 + length]
            if kind == b"vpAg":
                self.canvas = struct.unpack(">II", body[:8])
            elif kind == b"oFFs":
                self.offset = struct.unpack(">ii", body[:8])
            elif kind == b"IDAT":
                break
            pos += 12 + length
        if not self.canvas:
            self.canvas = self.size

    def uri(self):
        return "data:image/png;base64," + base64.b64encode(self.data).decode("ascii")


class Root:
    def __init__(self, root):
        self.root = root
        self.cache = {}

    def pic(self, rel):
        if rel not in self.cache:
            path = os.path.join(self.root, rel)
            self.cache[rel] = Picture(path) if os.path.exists(path) else None
        return self.cache[rel]

    def posed(self):
        return self.pic("Characters/Chloe/head_NORMAL.png") is not None

    def emotions(self):
        return [e for e in EMOTIONS if self.pic(f"Characters/Chloe/face_{e}_closed.png")]

    def features(self):
        """Duza's eye and lips shifts per emotion (features.txt), or none."""
        out = {}
        path = os.path.join(self.root, "Characters/Duza/features.txt")
        if os.path.exists(path):
            for line in open(path, encoding="utf-8"):
                bits = line.split()
                if len(bits) == 7 and not line.startswith("#"):
                    v = [float(x) for x in bits[1:]]
                    out[bits[0]] = {"eyeL": v[0:2], "eyeR": v[2:4], "lips": v[4:6]}
        return out

    def layers(self, who, emo, flipped=False, outfit=0):
        """(picture path, shift in canvas pixels) from the bottom up, as the game stacks them."""
        c = f"Characters/{who}/"
        if not self.posed():
            if who == "Duza":
                o = f"outfit{outfit}"
                return [(c + p, (0, 0)) for p in ("head.png", f"{o}_body.png", f"{o}_armR.png", "eyes0_R.png",
                                                   "eyes0_L.png", f"face_{emo}.png", "lips0.png", "hair0.png")]
            return [(c + p, (0, 0)) for p in ("head.png", "body.png", "armR.png", f"face_{emo}_closed.png", "hair.png")]
        pr = "printFlip" if flipped else "print"
        if who == "Duza":
            f = self.features().get(emo, {"eyeL": (0, 0), "eyeR": (0, 0), "lips": (0, 0)})
            o = f"outfit{outfit}"
            return [(c + f"hairBack0_{emo}.png", (0, 0)), (c + f"head_{emo}.png", (0, 0)),
                    (c + f"{o}_body_{emo}.png", (0, 0)), (c + f"{o}_{pr}_{emo}.png", (0, 0)),
                    (c + f"{o}_armR_{emo}.png", (0, 0)), (c + "eyes0_R.png", f["eyeL"]), (c + "eyes0_L.png", f["eyeR"]),
                    (c + f"face_{emo}.png", (0, 0)), (c + "lips0.png", f["lips"]), (c + f"lids_{emo}.png", None),
                    (c + f"hair0_{emo}.png", (0, 0)), (c + f"{o}_front_{emo}.png", (0, 0))]
        return [(c + f"hairBack_{emo}.png", (0, 0)), (c + f"head_{emo}.png", (0, 0)), (c + f"body_{emo}.png", (0, 0)),
                (c + f"{pr}_{emo}.png", (0, 0)), (c + f"armR_{emo}.png", (0, 0)),
                (c + f"face_{emo}_closed.png", (0, 0)), (c + f"lids_{emo}.png", None), (c + f"hair_{emo}.png", (0, 0)),
                (c + f"front_{emo}.png", (0, 0))]

    def figure(self, who, emo, x, y, scale, flipped=False, window=None, outfit=0):
        """SVG of one figure with its canvas's top left at (x, y); window (x0, y0, x1, y1)
        crops the canvas."""
        out = []
        cw, ch = CANVAS
        wx0, wy0, wx1, wy1 = window or (0, 0, cw, ch)
        t = f"translate({x:.1f} {y:.1f}) scale({scale}) translate({-wx0} {-wy0})"
        if flipped:
            t += f" translate({wx0 + wx1} 0) scale(-1 1)"
        out.append(f'<g transform="{t}">')
        for rel, shift in self.layers(who, emo, flipped, outfit):
            if shift is None:  # the blink lids: not on a still
                continue
            p = self.pic(rel)
            if not p:
                continue
            ox, oy = p.offset
            out.append(f'<image x="{ox + shift[0]:.2f}" y="{oy + shift[1]:.2f}" width="{p.size[0]}" '
                       f'height="{p.size[1]}" xlink:href="{p.uri()}"/>')
        out.append("</g>")
        return "".join(out)


def svg_doc(w, h, body, background="#2a2340"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" '
            f'height="{h}" viewBox="0 0 {w} {h}"><rect width="{w}" height="{h}" fill="{background}"/>{body}</svg>')


def text(x, y, s, size=22, fill="#fff6e6", anchor="middle"):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" font-weight="bold" fill="{fill}" '
            f'text-anchor="{anchor}">{s}</text>')


def render(svg_text, out, rsvg):
    tmp = out + ".svg"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(svg_text)
    res = subprocess.run([rsvg, "-f", "png", "-o", out, tmp])
    os.remove(tmp)
    if res.returncode != 0:
        raise SystemExit(f"art_sheets: rsvg-convert failed on {out}")
    print(out)


def face_window(root, who):
    """The part of the canvas around a character's head: from the top of its head picture
    (a trimmed picture knows where that is) down past the shoulders."""
    head = root.pic(f"Characters/{who}/head_NORMAL.png") or root.pic(f"Characters/{who}/head.png")
    top = head.offset[1] if head and head.canvas != head.size else (320 if who == "Sister" else 60)
    top = max(0, top - 60)
    return (150, top, 500, top + 520)


def cast_sheet(root, label, window, scale, cell, out, rsvg):
    emos = root.emotions()
    cw, ch = cell
    left, top = 150, 90
    w, h = left + cw * len(emos) + 20, top + ch * len(CAST) + 20
    body = [text(w / 2, 46, label, 34)]
    for j, e in enumerate(emos):
        body.append(text(left + cw * j + cw / 2, top - 14, e, 20))
    for i, who in enumerate(CAST):
        y = top + ch * i
        body.append(text(left - 14, y + ch / 2, who, 22, anchor="end"))
        for j, e in enumerate(emos):
            x = left + cw * j
            cid = f"cell{i}_{j}"
            body.append(f'<clipPath id="{cid}"><rect x="{x + 3}" y="{y + 3}" width="{cw - 6}" height="{ch - 6}" rx="10"/>'
                        f'</clipPath>')
            body.append(f'<rect x="{x + 3}" y="{y + 3}" width="{cw - 6}" height="{ch - 6}" rx="10" fill="#3a3358"/>')
            win = face_window(root, who) if window == "faces" else window
            body.append(f'<g clip-path="url(#{cid})">' + root.figure(who, e, x + 6, y + 6, scale, window=win) + "</g>")
    render(svg_doc(w, h, "".join(body)), out, rsvg)


def flipped_sheet(root, label, out, rsvg):
    who_list = ["Tyler", "Duza"]
    emos = [e for e in ("NORMAL", "ANGRY", "THINKING", "AFRAID") if e in root.emotions()]
    scale, cw, ch = 0.42, 290, 610
    left, top = 40, 90
    w, h = left + cw * len(emos) * 2 + 20, top + ch * len(who_list) + 20
    body = [text(w / 2, 46, label + ": left place | right place (mirrored)", 30)]
    for i, who in enumerate(who_list):
        y = top + ch * i
        for j, e in enumerate(emos):
            for k, flip in enumerate((False, True)):
                x = left + cw * (2 * j + k)
                body.append(f'<rect x="{x + 3}" y="{y + 3}" width="{cw - 6}" height="{ch - 6}" rx="10" '
                            f'fill="{"#3a3358" if not flip else "#4a3a58"}"/>')
                # Duza in the camp hoodie, whose print says WILLOW LAKE
                body.append(root.figure(who, e, x + 10, y + 10, scale, flipped=flip, outfit=2 if who == "Duza" else 0))
                body.append(text(x + cw / 2, y + ch - 16, f"{who} {e}" + (" flipped" if flip else ""), 16))
    render(svg_doc(w, h, "".join(body)), out, rsvg)


def ambient_layers(root, word):
    """The moving pieces of a background where they start (BGS/ambient.txt): (picture, x, y,
    alpha, behind), or none for a root without the table."""
    path = os.path.join(root.root, "BGS", "ambient.txt")
    out = []
    if not os.path.exists(path):
        return out
    for line in open(path, encoding="utf-8"):
        bits = line.split()
        if len(bits) < 3 or bits[0] != word or line.startswith("#"):
            continue
        kv = dict(b.split("=", 1) for b in bits[2:] if "=" in b)
        alpha = max(0.0, min(1.0, float(kv.get("alpha", 1))))
        out.append((f"BGS/ambient/{bits[1]}.png", float(kv.get("x", 0)), float(kv.get("y", 0)), alpha,
                    kv.get("behind", "0") != "0"))
    return out


def backgrounds_sheet(root, label, out, rsvg):
    words = sorted(f[:-4] for f in os.listdir(os.path.join(root.root, "BGS")) if f.endswith(".png"))
    scale, cols = 0.25, 6
    cw, ch = int(1620 * scale) + 16, int(1920 * scale) + 50
    rows = (len(words) + cols - 1) // cols
    w, h = cw * cols + 20, 90 + ch * rows
    body = [text(w / 2, 50, label, 34)]
    for n, word in enumerate(words):
        x, y = 10 + cw * (n % cols), 80 + ch * (n // cols)
        p = root.pic(f"BGS/{word}.png")
        pieces = ambient_layers(root, word)
        body.append(f'<g transform="translate({x + 8} {y}) scale({scale})">')
        body.append(f'<clipPath id="c{n}"><rect width="{p.size[0]}" height="{p.size[1]}"/></clipPath>')
        body.append(f'<g clip-path="url(#c{n})">')

        def piece(rel, ax, ay, alpha):
            q = root.pic(rel)
            if q:
                # ax, ay: the piece's middle on the background, in its pixels
                body.append(f'<image x="{ax - q.size[0] / 2:.1f}" y="{ay - q.size[1] / 2:.1f}" width="{q.size[0]}" '
                            f'height="{q.size[1]}" opacity="{alpha}" xlink:href="{q.uri()}"/>')
        for rel, ax, ay, alpha, behind in pieces:
            if behind:
                piece(rel, ax, ay, alpha)
        body.append(f'<image x="0" y="0" width="{p.size[0]}" height="{p.size[1]}" xlink:href="{p.uri()}"/>')
        for rel, ax, ay, alpha, behind in pieces:
            if not behind:
                piece(rel, ax, ay, alpha)
        body.append("</g></g>")
        body.append(text(x + cw / 2, y + ch - 18, word, 20))
    render(svg_doc(w, h, "".join(body)), out, rsvg)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("root", help="a rendered resource root (build/default/resources)")
    ap.add_argument("outdir")
    ap.add_argument("--label", default="", help="the title written on every sheet")
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args()
    if not os.path.isdir(os.path.join(args.root, "Characters")):
        print(f"art_sheets: {args.root} has no Characters/ (build the story_art target first)", file=sys.stderr)
        return 2
    os.makedirs(args.outdir, exist_ok=True)
    root = Root(args.root)
    label = args.label or args.root
    cast_sheet(root, label + ": the cast in every emotion", None, 0.28, (190, 405),
               os.path.join(args.outdir, "cast.png"), args.rsvg)
    cast_sheet(root, label + ": faces", "faces", 0.5, (185, 270),
               os.path.join(args.outdir, "faces.png"), args.rsvg)
    flipped_sheet(root, label, os.path.join(args.outdir, "flipped.png"), args.rsvg)
    backgrounds_sheet(root, label + ": backgrounds", os.path.join(args.outdir, "backgrounds.png"), args.rsvg)
    return 0


if __name__ == "__main__":
    sys.exit(main())
