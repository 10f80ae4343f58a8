#!/usr/bin/env python3
"""Makes the web build's resource root from the desktop build's, smaller for a download:

    stage_resources.py SOURCE TARGET [--jobs N] [--cache DIR]

- sounds (WAV) become Ogg Vorbis (oggenc from vorbis-tools), with the same name and ".ogg"
  (the resource loader tries ".wav", then ".ogg");
- pictures are made for a phone's screen (PICTURES below): the large ones are scaled to
  SCALE of their size (netpbm's pamscale, which weighs colour by opacity), the opaque ones
  among them become JPEG (pnmtojpeg, ".jpg": the loader tries ".png", then ".jpg"), the rest
  are quantised to a palette of at most 256 colours with dithering (pngquant, unless that
  would look worse than PNG_QUALITY allows or grow the file). A scaled copy names the size
  it stands for (the PNG chunk "lgSZ", the JPEG segment APP15 "lgSZ"), so the game lays it
  out as the desktop's picture; a trimmed picture keeps its canvas and place ("vpAg",
  "oFFs", in the desktop picture's pixels). Nothing else of a PNG's metadata is kept;
- fonts keep the letters the game can show (FONT_RANGES: the scripts of its languages, their
  punctuation and symbols, and every character of its texts) with their layout tables
  (fontTools' subsetter, Debian's python3-fonttools);
- everything else is copied as it is.

Only files whose source changed are made again; files that left the source go. TARGET.stamp
is touched when anything in TARGET changed (the web build packs TARGET when it does). With
--cache, what was made is also kept there by the source's content (and found again by a
fresh clone); entries not used for 30 days go.
"""
import argparse
import concurrent.futures
import fnmatch
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

OGG_QUALITY = "1"  # about 40 kbit/s for the game's 22 kHz mono sounds
PNG_QUALITY = "65-92"
JPEG_QUALITY = "80"
# The web's pictures are made for a game area of 540 x 960 pixels, half the reference: a
# phone's window is 360 to 430 CSS pixels wide, and at a higher pixel ratio the pictures
# are drawn larger (softer edges), while the text is drawn by the font at the screen's own
# pixels. Half the size is what fits the whole download in 15 MB (web/README.md).
SCALE = 1 / 2

# Which pictures are scaled, and which may become JPEG (when opaque): the first pattern
# that matches a picture's path decides.
PICTURES = [
    # Duza's face is seen at 2.3 times in the change room's close-up: kept as it is.
    ("Characters/Duza/head_*", 1, False),
    ("Characters/Duza/lids_*", 1, False),
    ("Characters/Duza/face_*", 1, False),
    ("Characters/Duza/eyes*", 1, False),
    ("Characters/Duza/lips*", 1, False),
    ("Characters/*", SCALE, False),
    ("BGS/*", SCALE, True),
    ("ChangeRoom/bg.png", SCALE, True),
    ("UI/*_bg.png", SCALE, True),
    ("UI/Chapters/*", SCALE, True),
    # The rest of the interface (buttons, icons, lettering) is small and drawn sharp. The
    # promotions' icons stay PNG: the development host hands one to the game as a native
    # ad's picture, which must be a PNG.
    ("*", 1, False),
]

# The letters the fonts keep, besides every character of the game's texts: Latin with its
# extensions (English, French, German, Italian, Polish, Portuguese, Serbian in Latin, Spanish,
# Turkish), Cyrillic (Russian, Serbian), Arabic with its presentation forms (the game's shaper
# writes those), combining marks, punctuation, currency, arrows and the usual symbols.
FONT_RANGES = ("U+0020-007E,U+00A0-024F,U+0300-036F,U+0400-052F,U+0600-06FF,U+2000-206F,"
               "U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2212,U+25A0-25FF,U+2600-27BF,"
               "U+FB50-FDFF,U+FE70-FEFF,U+FFFD")
TEXT_FILES = (".txt", ".chapter", ".json", ".po")
# fontTools is Debian's (python3-fonttools), for Debian's python.
FONT_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable

SETTINGS = {"ogg": OGG_QUALITY, "fonts": FONT_RANGES, "png": PNG_QUALITY, "jpeg": JPEG_QUALITY, "scale": round(SCALE, 6),
            "pictures": PICTURES, "version": 3}

# The chunks of a PNG that carry over to its web copy: a trimmed picture's canvas and place.
KEPT_CHUNKS = (b"vpAg", b"oFFs")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


# Every character of the game's texts, in a file for the font subsetter (set by main()).
GAME_TEXT = None


def game_characters(source):
    """Every character in the text resources (the chapters, the catalogues), sorted."""
    chars = set()
    for folder, _, files in os.walk(source):
        for name in files:
            if name.endswith(TEXT_FILES):
                with open(os.path.join(folder, name), "rb") as f:
                    chars |= set(f.read().decode("utf-8", "ignore"))
    return "".join(sorted(c for c in chars if ord(c) >= 0x20))


def picture_rule(rel):
    path = rel.replace(os.sep, "/")
    for pattern, scale, may_be_jpeg in PICTURES:
        if fnmatch.fnmatchcase(path, pattern):
            return scale, may_be_jpeg
    return 1, False


def png_chunks(data):
    """The chunks of a PNG as (type, payload) pairs; ValueError for anything else."""
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG")
    chunks, at = [], 8
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if at + 12 + length > len(data):
            raise ValueError("a chunk runs past the end")
        chunks.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
        if kind == b"IEND":
            return chunks
    raise ValueError("no IEND chunk")


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def with_chunks(data, extra):
    """A PNG with the given chunks put right after its header (before the palette and the
    pixels, where the game's loader looks for them)."""
    chunks = png_chunks(data)
    if not chunks or chunks[0][0] != b"IHDR":
        raise ValueError("no IHDR chunk first")
    out = PNG_SIGNATURE + png_chunk(*chunks[0])
    out += b"".join(png_chunk(k, p) for k, p in extra)
    out += b"".join(png_chunk(k, p) for k, p in chunks[1:] if k not in KEPT_CHUNKS and k != b"lgSZ")
    return out


def with_jpeg_size(data, width, height):
    """A JPEG with the APP15 segment "lgSZ" (the size it stands for) after its first segment
    (JFIF), before the tables and the frame header."""
    if data[:2] != b"\xff\xd8":
        raise ValueError("not a JPEG")
    at = 2
    if data[2:4] == b"\xff\xe0":
        at = 4 + struct.unpack(">H", data[4:6])[0]
    payload = b"lgSZ" + struct.pack(">II", width, height)
    segment = b"\xff\xef" + struct.pack(">H", len(payload) + 2) + payload
    return data[:at] + segment + data[at:]


def png_header(chunks):
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    has_trns = any(k == b"tRNS" for k, _ in chunks)
    return width, height, depth, colour, has_trns


def run(args, **kw):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, **kw).stdout


def fully_opaque(source, colour, has_trns):
    if colour in (0, 2) and not has_trns:
        return True
    if colour in (4, 6):
        alpha = run(["pngtopam", "-alpha", source], stderr=subprocess.DEVNULL)
        return run(["pamsumm", "-min", "-brief"], input=alpha).strip() in (b"255", b"65535")
    return False


def target_name(rel, source=None):
    root, ext = os.path.splitext(rel)
    if ext.lower() == ".wav":
        return root + ".ogg"
    if ext.lower() == ".png" and source is not None and becomes_jpeg(rel, source):
        return root + ".jpg"
    return rel


def becomes_jpeg(rel, source):
    scale, may_be_jpeg = picture_rule(rel)
    if not may_be_jpeg:
        return False
    with open(source, "rb") as f:
        data = f.read()
    try:
        chunks = png_chunks(data)
    except ValueError:
        return False
    _, _, _, colour, has_trns = png_header(chunks)
    return fully_opaque(source, colour, has_trns)


def content_key(source, rule):
    h = hashlib.sha256(json.dumps([SETTINGS, rule], sort_keys=True).encode())
    with open(source, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()[:32]


def make(source, target, key, cache, scale):
    """Writes target from source (through a temporary name), from the cache when it has it."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if cache:
        kept = os.path.join(cache, key + os.path.splitext(target)[1])
        if os.path.isfile(kept):
            os.utime(kept)
            shutil.copyfile(kept, target + ".part")
            os.replace(target + ".part", target)
            return
        convert(source, target, scale)
        shutil.copyfile(target, kept + ".part")
        os.replace(kept + ".part", kept)
        return
    convert(source, target, scale)


def convert(source, target, scale):
    part = target + ".part"
    ext = os.path.splitext(source)[1].lower()
    if ext == ".wav":
        subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", part, source], check=True)
    elif ext == ".ttf" and GAME_TEXT:
        subprocess.run([FONT_PYTHON, "-m", "fontTools.subset", source, "--unicodes=" + FONT_RANGES,
                        "--text-file=" + GAME_TEXT, "--layout-features=*", "--output-file=" + part],
                       check=True, stderr=subprocess.DEVNULL)
    elif ext == ".png":
        with open(source, "rb") as f:
            data = f.read()
        with open(part, "wb") as f:
            f.write(web_picture(source, data, target.endswith(".jpg"), scale))
    else:
        shutil.copyfile(source, part)
    os.replace(part, target)


def web_picture(source, data, as_jpeg, scale):
    """The web copy of one PNG, as bytes."""
    chunks = png_chunks(data)
    width, height, _, _, _ = png_header(chunks)
    kept = [(k, p) for k, p in chunks if k in KEPT_CHUNKS]
    w, h = width, height
    if scale != 1:
        w, h = max(1, round(width * scale)), max(1, round(height * scale))
    stands_for = [(b"lgSZ", struct.pack(">II", width, height))] if (w, h) != (width, height) else []
    with tempfile.TemporaryDirectory() as tmp:
        if as_jpeg:
            pixels = run(["pngtopnm", "-mix", "-background=white", source], stderr=subprocess.DEVNULL)
            if (w, h) != (width, height):
                pixels = run(["pamscale", "-width", str(w), "-height", str(h)], input=pixels)
            jpeg = run(["pnmtojpeg", "--quality=" + JPEG_QUALITY, "--optimize"], input=pixels,
                       stderr=subprocess.DEVNULL)
            return with_jpeg_size(jpeg, width, height) if stands_for else jpeg
        start = source
        if (w, h) != (width, height):
            pam = run(["pngtopam", "-alphapam", source], stderr=subprocess.DEVNULL)
            small = run(["pamscale", "-width", str(w), "-height", str(h)], input=pam)
            start = os.path.join(tmp, "small.png")
            with open(start, "wb") as f:
                f.write(run(["pamrgbatopng"], input=small) if b"RGB_ALPHA" in pam[:200] else
                        run(["pnmtopng"], input=small, stderr=subprocess.DEVNULL))
        out = os.path.join(tmp, "out.png")
        r = subprocess.run(["pngquant", "--quality=" + PNG_QUALITY, "--speed", "3", "--strip",
                            "--skip-if-larger", "--force", "--output", out, "--", start])
        # 98: it would be larger; 99: the palette would look too different. Both keep the
        # picture as it is (scaled when it is).
        if r.returncode in (98, 99):
            out = start
        elif r.returncode != 0:
            raise RuntimeError("pngquant failed on " + source)
        with open(out, "rb") as f:
            made = f.read()
        return with_chunks(made, stands_for + kept)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("source")
    ap.add_argument("target")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--cache")
    args = ap.parse_args()
    if args.cache:
        os.makedirs(args.cache, exist_ok=True)
    source, target = os.path.abspath(args.source), os.path.abspath(args.target)
    manifest_path = target + ".manifest.json"
    try:
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        manifest = {}
    settings = json.loads(json.dumps(SETTINGS))  # as the manifest keeps them (lists, not tuples)
    if manifest.get("settings") != settings:
        manifest = {"settings": settings, "files": {}}
    known = manifest["files"]

    global GAME_TEXT
    text = game_characters(source)
    GAME_TEXT = target + ".characters.txt"
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(GAME_TEXT, "w", encoding="utf-8") as f:
        f.write(text)
    wanted = {}
    for folder, _, files in os.walk(source):
        for name in files:
            if name.endswith(".part"):
                continue
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, source)
            # By content: the desktop build rewrites some files unchanged.
            out = target_name(rel, src)
            rule = list(picture_rule(rel)) if rel.lower().endswith(".png") else []
            if rel.lower().endswith(".ttf"):
                rule = [1, False, hashlib.sha256(text.encode()).hexdigest()]
            wanted[out] = (rel, content_key(src, rule + [out]), rule[0] if rule else 1)

    todo = [(out, rel, sig, scale) for out, (rel, sig, scale) in sorted(wanted.items())
            if known.get(out) != sig or not os.path.isfile(os.path.join(target, out))]
    changed = bool(todo)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(make, os.path.join(source, rel), os.path.join(target, out), sig, args.cache,
                               scale): (out, sig)
                   for out, rel, sig, scale in todo}
        for fut in concurrent.futures.as_completed(futures):
            out, sig = futures[fut]
            fut.result()
            known[out] = sig

    for folder, _, files in os.walk(target, topdown=False):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), target)
            if rel not in wanted:
                os.remove(os.path.join(folder, name))
                known.pop(rel, None)
                changed = True
        if folder != target and not os.listdir(folder):
            os.rmdir(folder)
    for rel in list(known):
        if rel not in wanted:
            del known[rel]

    if args.cache:
        month = 30 * 24 * 3600
        for name in os.listdir(args.cache):
            path = os.path.join(args.cache, name)
            if time.time() - os.path.getmtime(path) > month:
                os.remove(path)

    with open(manifest_path + ".part", "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
    os.replace(manifest_path + ".part", manifest_path)
    stamp = target + ".stamp"
    if changed or not os.path.exists(stamp):
        with open(stamp, "w", encoding="utf-8") as f:
            f.write(hashlib.sha256(json.dumps(manifest, sort_keys=True).encode()).hexdigest() + "\n")
    total = sum(os.path.getsize(os.path.join(d, n)) for d, _, fs in os.walk(target) for n in fs)
    print("[web] resources: %d files, %.1f MB (%d made now)" % (len(wanted), total / 1e6, len(todo)),
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
