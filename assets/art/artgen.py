#!/usr/bin/env python3
"""Draws the game's pictures as SVG and renders them to PNG with rsvg-convert.

  artgen.py list                     one line per picture: path|width|height|module|group
  artgen.py groups                   one line per group of pictures drawn by one build step
  artgen.py render PATH --out FILE   draw one picture and render it
  artgen.py render-group GROUP --root ROOT
                                     draw and render every picture of a group under ROOT (the
                                     build's step: one Python start for many pictures)
  artgen.py svg PATH                 print the SVG of one picture (for looking at a drawing)
  artgen.py check ROOT               check that every picture under ROOT exists, has its size
                                     and is not blank

A trimmed picture (the character parts) keeps only its drawn part and records its canvas
and its place on it in two PNG chunks (assets/art/pngtrim); its size is its canvas's.

The generator is the source of the art: nothing it writes is committed.
"""

import argparse
import os
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import ambient, backgrounds, characters, changeroom, covers, ui  # noqa: E402

MODULES = [backgrounds, ambient, characters, changeroom, ui, covers]
# Pictures that one build step draws together (the rest: one step each, or as the module says).
DEFAULT_GROUP = {"ui": "UI", "changeroom": "ChangeRoom"}


def catalogue():
    """Every picture: path -> (width, height, build, module, group, trim)."""
    items = {}
    for mod in MODULES:
        name = mod.__name__.split(".")[-1]
        for entry in mod.items():
            path, w, h, build = entry[:4]
            opts = entry[4] if len(entry) > 4 else {}
            if path in items:
                raise SystemExit(f"artgen: {path} is drawn twice")
            group = opts.get("group") or DEFAULT_GROUP.get(name, path)
            items[path] = (w, h, build, name, group, opts.get("trim", False))
    return items


def png_chunks(data):
    """(size, canvas, offset, raw pixel data) of a PNG file's bytes; canvas and offset are
    None when the picture is not trimmed."""
    pos, idat, size, canvas, offset = 8, [], None, None, None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"vpAg" and length == 9:
            canvas = struct.unpack(">II", body[:8])
        elif kind == b"oFFs" and length == 9:
            offset = struct.unpack(">ii", body[:8])
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    return size, canvas, offset, b"".join(idat)


def png_problem(path, w, h, free_top=False):
    """What is wrong with a rendered picture, or None. Reads the PNG header and pixel data.
    free_top asks that the top row be fully transparent (a figure must not be cut off). A
    trimmed picture is measured by its canvas."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        return f"cannot read ({e.strerror})"
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG file"
    size, canvas, offset, pixels = png_chunks(data)
    if not size:
        return "has no header"
    full = canvas if canvas and offset else size
    if full != (w, h):
        return f"is {full[0]}x{full[1]}, expected {w}x{h}"
    pw, ph = size
    try:
        raw = zlib.decompress(pixels)
    except zlib.error:
        return "pixel data is damaged"
    # A blank (fully transparent) picture has nothing but zero bytes after the per-row filter bytes.
    row = len(raw) // ph if ph else 0
    filters = sum(1 for i in range(0, len(raw), row) if raw[i] != 0) if row else 0
    if len(raw) - raw.count(0) - filters <= 0:
        return "is blank"
    if free_top:
        if canvas and offset:
            if offset[1] <= 0:
                return "touches the top edge (the drawing is cut off)"
        # Whatever the row filter, the first row's bytes are all zero exactly when its pixels are.
        elif row and raw[1:row].count(0) != row - 1:
            return "touches the top edge (the drawing is cut off)"
    return None


def is_trimmed(path):
    try:
        with open(path, "rb") as f:
            data = f.read(256)
    except OSError:
        return False
    return b"vpAg" in data and b"oFFs" in data


def needs_free_top(path):
    return path.startswith("Characters/")


def render_one(path, entry, out, svg_dir, rsvg, trim_tool):
    """Draws one picture and renders it to out; returns an error text or None. A picture
    whose drawing did not change since the last render (same SVG text, PNG still there) is
    only touched, so that editing one drawing of a group redoes only that one."""
    w, h, build, _, _, trim = entry
    svg = build()
    if isinstance(svg, str):
        # A text file that goes with the pictures (a table the game reads).
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        try:
            with open(out, encoding="utf-8") as f:
                if f.read() == svg:
                    os.utime(out)
                    return None
        except OSError:
            pass
        with open(out + ".part", "w", encoding="utf-8") as f:
            f.write(svg)
        os.replace(out + ".part", out)
        return None
    if (svg.w, svg.h) != (w, h):
        return f"{path} drew {svg.w}x{svg.h}, expected {w}x{h}"
    text = svg.tostring()
    svg_file = os.path.join(svg_dir, path + ".svg")
    os.makedirs(os.path.dirname(svg_file), exist_ok=True)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    try:
        with open(svg_file, encoding="utf-8") as f:
            same = f.read() == text
    except OSError:
        same = False
    if same and os.path.exists(out) and not png_problem(out, w, h, needs_free_top(path)) and \
            trim == is_trimmed(out):
        os.utime(out)
        return None
    with open(svg_file, "w", encoding="utf-8") as f:
        f.write(text)
    # Render to a temporary name first so an interrupted build never leaves a half PNG behind.
    tmp = out + ".part"
    res = subprocess.run([rsvg, "-w", str(w), "-h", str(h), "-f", "png", "-o", tmp, svg_file])
    if res.returncode != 0:
        if os.path.exists(tmp):
            os.remove(tmp)
        return f"rsvg-convert failed on {svg_file}"
    if trim:
        if not trim_tool:
            os.remove(tmp)
            return f"{path} is a trimmed picture: give --trim"
        cmd = [trim_tool, tmp, tmp + ".trim"] + (["--free-top"] if needs_free_top(path) else [])
        res = subprocess.run(cmd)
        os.remove(tmp)
        if res.returncode != 0:
            return f"{path} could not be trimmed (SVG kept at {svg_file})"
        os.replace(tmp + ".trim", tmp)
    # A drawing that renders blank or at the wrong size is a fault of the drawing: stop the build.
    problem = png_problem(tmp, w, h, needs_free_top(path))
    if problem:
        os.remove(tmp)
        # The SVG stays for looking at, but must not count as rendered.
        os.remove(svg_file)
        return f"{path} {problem} (drawn at {svg_file})"
    os.replace(tmp, out)
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["list", "groups", "render", "render-group", "svg", "check"])
    ap.add_argument("path", nargs="?", help="picture path, group, or the resource root for check")
    ap.add_argument("--out", help="PNG file to write")
    ap.add_argument("--root", help="resource root that render-group writes into")
    ap.add_argument("--svg-dir", help="folder that keeps the intermediate SVG (default: next to the PNG)")
    ap.add_argument("--rsvg", default="rsvg-convert", help="the rsvg-convert program")
    ap.add_argument("--trim", help="the story_pngtrim program, for trimmed pictures")
    args = ap.parse_args()

    items = catalogue()
    if args.command == "list":
        for path, (w, h, _, mod, group, _) in items.items():
            print(f"{path}|{w}|{h}|{mod}|{group}")
        return 0
    if args.command == "groups":
        seen = {}
        for path, (_, _, _, mod, group, _) in items.items():
            seen.setdefault(group, mod)
        for group, mod in seen.items():
            print(f"{group}|{mod}")
        return 0

    if args.command == "check":
        if not args.path:
            print("artgen: check needs the resource root", file=sys.stderr)
            return 2
        bad = 0
        for path, (w, h, _, _, _, _) in items.items():
            if not path.endswith(".png"):
                problem = None if os.path.exists(os.path.join(args.path, path)) else "is missing"
            else:
                problem = png_problem(os.path.join(args.path, path), w, h, needs_free_top(path))
            if problem:
                print(f"artgen: {path} {problem}", file=sys.stderr)
                bad += 1
        print(f"artgen: checked {len(items)} pictures, {bad} with problems")
        return 1 if bad else 0

    if args.command == "render-group":
        if not args.path or not args.root:
            print("artgen: render-group needs a group and --root", file=sys.stderr)
            return 2
        paths = [p for p, e in items.items() if e[4] == args.path]
        if not paths:
            print(f"artgen: unknown group '{args.path}' (see 'artgen.py groups')", file=sys.stderr)
            return 2
        svg_dir = args.svg_dir or os.path.join(args.root, ".svg")
        failed = 0
        for path in paths:
            error = render_one(path, items[path], os.path.join(args.root, path), svg_dir, args.rsvg, args.trim)
            if error:
                print(f"artgen: {error}", file=sys.stderr)
                failed += 1
        return 1 if failed else 0

    if not args.path or args.path not in items:
        print(f"artgen: unknown picture '{args.path}' (see 'artgen.py list')", file=sys.stderr)
        return 2
    entry = items[args.path]
    if args.command == "svg":
        svg = entry[2]()
        sys.stdout.write(svg if isinstance(svg, str) else svg.tostring())
        return 0

    if not args.out:
        print("artgen: render needs --out", file=sys.stderr)
        return 2
    svg_dir = args.svg_dir or os.path.dirname(os.path.abspath(args.out))
    error = render_one(args.path, entry, args.out, svg_dir, args.rsvg, args.trim)
    if error:
        print(f"artgen: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
