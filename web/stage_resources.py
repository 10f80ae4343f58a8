#!/usr/bin/env python3
"""Makes the web build's resource root from the desktop build's, smaller for a download:

    stage_resources.py SOURCE TARGET [--jobs N] [--cache DIR]

- sounds (WAV) become Ogg Vorbis (oggenc from vorbis-tools), with the same name and ".ogg"
  (the resource loader tries ".wav", then ".ogg");
- pictures (PNG) are quantised to a palette of at most 256 colours with dithering
  (pngquant), unless that would look worse than QUALITY allows or grow the file;
- everything else is copied as it is.

Only files whose source changed are made again; files that left the source go. TARGET.stamp
is touched when anything in TARGET changed (the web build packs TARGET when it does). With
--cache, what was made is also kept there by the source's content (and found again by a
fresh clone); entries not used for 30 days go.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import time

OGG_QUALITY = "1"  # about 40 kbit/s for the game's 22 kHz mono sounds
PNG_QUALITY = "65-92"
SETTINGS = {"ogg": OGG_QUALITY, "png": PNG_QUALITY, "version": 2}


def target_name(rel):
    root, ext = os.path.splitext(rel)
    return root + ".ogg" if ext.lower() == ".wav" else rel


def content_key(source):
    h = hashlib.sha256(json.dumps(SETTINGS, sort_keys=True).encode())
    with open(source, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()[:32]


def make(source, target, key, cache):
    """Writes target from source (through a temporary name), from the cache when it has it."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if cache:
        kept = os.path.join(cache, key + os.path.splitext(target)[1])
        if os.path.isfile(kept):
            os.utime(kept)
            shutil.copyfile(kept, target + ".part")
            os.replace(target + ".part", target)
            return
        convert(source, target)
        shutil.copyfile(target, kept + ".part")
        os.replace(kept + ".part", kept)
        return
    convert(source, target)


def convert(source, target):
    part = target + ".part"
    ext = os.path.splitext(source)[1].lower()
    if ext == ".wav":
        subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", part, source], check=True)
    elif ext == ".png":
        r = subprocess.run(["pngquant", "--quality=" + PNG_QUALITY, "--speed", "3", "--strip",
                            "--skip-if-larger", "--force", "--output", part, "--", source])
        # 98: it would be larger; 99: the palette would look too different. Both keep the
        # picture as it is.
        if r.returncode in (98, 99):
            shutil.copyfile(source, part)
        elif r.returncode != 0:
            raise RuntimeError("pngquant failed on " + source)
    else:
        shutil.copyfile(source, part)
    os.replace(part, target)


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
    if manifest.get("settings") != SETTINGS:
        manifest = {"settings": SETTINGS, "files": {}}
    known = manifest["files"]

    wanted = {}
    for folder, _, files in os.walk(source):
        for name in files:
            if name.endswith(".part"):
                continue
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, source)
            # By content: the desktop build rewrites some files unchanged.
            wanted[target_name(rel)] = (rel, content_key(src))

    todo = [(out, rel, sig) for out, (rel, sig) in sorted(wanted.items())
            if known.get(out) != sig or not os.path.isfile(os.path.join(target, out))]
    changed = bool(todo)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(make, os.path.join(source, rel), os.path.join(target, out), sig, args.cache): (out, sig)
                   for out, rel, sig in todo}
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
