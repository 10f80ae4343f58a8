#!/usr/bin/env python3
"""Draws the game's pictures as SVG and renders them to PNG with rsvg-convert.

  artgen.py list                     one line per picture: path|width|height|module
  artgen.py render PATH --out FILE   draw one picture and render it (used by the build)
  artgen.py svg PATH                 print the SVG of one picture (for looking at a drawing)

The generator is the source of the art: nothing it writes is committed.
"""

import argparse
import os
import subprocess
import sys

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


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["list", "render", "svg"])
    ap.add_argument("path", nargs="?")
    ap.add_argument("--out", help="PNG file to write")
    ap.add_argument("--svg-dir", help="folder that keeps the intermediate SVG (default: next to the PNG)")
    ap.add_argument("--rsvg", default="rsvg-convert", help="the rsvg-convert program")
    args = ap.parse_args()

    items = catalogue()
    if args.command == "list":
        for path, (w, h, _, mod) in items.items():
            print(f"{path}|{w}|{h}|{mod}")
        return 0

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
    os.replace(tmp, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
