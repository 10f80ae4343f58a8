#!/usr/bin/env python3
"""Draws the game's pictures as SVG and renders them to PNG with rsvg-convert.

  artgen.py list                     one line per picture: path|width|height|module
  artgen.py render PATH --out FILE   draw one picture and render it (used by the build)
  artgen.py svg PATH                 print the SVG of one picture (for looking at a drawing)
  artgen.py check ROOT               check that every picture under ROOT exists, has its size
                                     and is not blank

The generator is the source of the art: nothing it writes is committed.
"""

import argparse
import os
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import backgrounds, characters, changeroom, ui  # noqa: E402

MODULES = [backgrounds, characters, changeroom, ui]


def catalogue():
    items = {}
    for mod in MODULES:
        for path, w, h, build in mod.items():
            if path in items:
                raise SystemExit(f"artgen: {path} is drawn twice")
            items[path] = (w, h, build, mod.__name__.split(".")[-1])
    return items


def png_problem(path, w, h, free_top=False):
    """What is wrong with a rendered picture, or None. Reads the PNG header and pixel data.
    free_top asks that the top row be fully transparent (a figure must not be cut off)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        return f"cannot read ({e.strerror})"
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG file"
    pos, idat, size = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    if size != (w, h):
        return f"is {size[0]}x{size[1]}, expected {w}x{h}" if size else "has no header"
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error:
        return "pixel data is damaged"
    # A blank (fully transparent) picture has nothing but zero bytes after the per-row filter bytes.
    row = len(raw) // h if h else 0
    filters = sum(1 for i in range(0, len(raw), row) if raw[i] != 0) if row else 0
    if len(raw) - raw.count(0) - filters <= 0:
        return "is blank"
    # Whatever the row filter, the first row's bytes are all zero exactly when its pixels are.
    if free_top and row and raw[1:row].count(0) != row - 1:
        return "touches the top edge (the drawing is cut off)"
    return None


def needs_free_top(path):
    return path.startswith("Characters/")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["list", "render", "svg", "check"])
    ap.add_argument("path", nargs="?", help="picture path, or the resource root for check")
    ap.add_argument("--out", help="PNG file to write")
    ap.add_argument("--svg-dir", help="folder that keeps the intermediate SVG (default: next to the PNG)")
    ap.add_argument("--rsvg", default="rsvg-convert", help="the rsvg-convert program")
    args = ap.parse_args()

    items = catalogue()
    if args.command == "list":
        for path, (w, h, _, mod) in items.items():
            print(f"{path}|{w}|{h}|{mod}")
        return 0

    if args.command == "check":
        if not args.path:
            print("artgen: check needs the resource root", file=sys.stderr)
            return 2
        bad = 0
        for path, (w, h, _, _) in items.items():
            problem = png_problem(os.path.join(args.path, path), w, h, needs_free_top(path))
            if problem:
                print(f"artgen: {path} {problem}", file=sys.stderr)
                bad += 1
        print(f"artgen: checked {len(items)} pictures, {bad} with problems")
        return 1 if bad else 0

    if not args.path or args.path not in items:
        print(f"artgen: unknown picture '{args.path}' (see 'artgen.py list')", file=sys.stderr)
        return 2
    w, h, build, _ = items[args.path]
    svg = build()
    if (svg.w, svg.h) != (w, h):
        print(f"artgen: {args.path} drew {svg.w}x{svg.h}, expected {w}x{h}", file=sys.stderr)
        return 1
    text = svg.tostring()
    if args.command == "svg":
        sys.stdout.write(text)
        return 0

    if not args.out:
        print("artgen: render needs --out", file=sys.stderr)
        return 2
    svg_dir = args.svg_dir or os.path.dirname(os.path.abspath(args.out))
    svg_file = os.path.join(svg_dir, args.path + ".svg")
    os.makedirs(os.path.dirname(svg_file), exist_ok=True)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(svg_file, "w", encoding="utf-8") as f:
        f.write(text)
    # Render to a temporary name first so an interrupted build never leaves a half PNG behind.
    tmp = args.out + ".part"
    res = subprocess.run([args.rsvg, "-w", str(w), "-h", str(h), "-f", "png", "-o", tmp, svg_file])
    if res.returncode != 0:
        print(f"artgen: rsvg-convert failed on {svg_file}", file=sys.stderr)
        if os.path.exists(tmp):
            os.remove(tmp)
        return 1
    # A drawing that renders blank or at the wrong size is a fault of the drawing: stop the build.
    problem = png_problem(tmp, w, h, needs_free_top(args.path))
    if problem:
        print(f"artgen: {args.path} {problem} (SVG kept at {svg_file})", file=sys.stderr)
        os.remove(tmp)
        return 1
    os.replace(tmp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
