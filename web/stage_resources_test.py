#!/usr/bin/env python3
"""Checks stage_resources.py on a small resource root made here: a trimmed character part
keeps its canvas and place and says the size it stands for, an opaque background becomes a
JPEG that says its size, the interface's pictures keep theirs, and a second run makes
nothing again."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import stage_resources as st  # noqa: E402


def png(width, height, alpha, extra=()):
    """A PNG of two colours (top and bottom halves), RGBA or RGB, with extra chunks after IHDR."""
    channels = 4 if alpha else 3
    rows = b""
    for y in range(height):
        colour = (220, 40, 40, 255) if y < height // 2 else (30, 60, 220, 128)
        rows += b"\0" + bytes(colour[:channels]) * width
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    chunks = [(b"IHDR", ihdr)] + list(extra) + [(b"IDAT", zlib.compress(rows)), (b"IEND", b"")]
    return st.PNG_SIGNATURE + b"".join(st.png_chunk(k, p) for k, p in chunks)


def jpeg_segments(data):
    out, at = {}, 2
    while at + 4 <= len(data) and data[at] == 0xFF and data[at + 1] != 0xDA:
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        out.setdefault(data[at + 1], data[at + 4:at + 2 + length])
        at += 2 + length
    return out


class StageResources(unittest.TestCase):
    def test_pictures_are_made_for_the_web_and_keep_what_the_game_reads(self):
        canvas = (b"vpAg", struct.pack(">IIB", 640, 1400, 0))
        place = (b"oFFs", struct.pack(">iiB", 100, 300, 0))
        with tempfile.TemporaryDirectory() as tmp:
            src, out = os.path.join(tmp, "src"), os.path.join(tmp, "out")
            files = {
                "Characters/Chloe/body_HAPPY.png": png(120, 200, True, [canvas, place]),
                "BGS/CAMP.png": png(162, 192, False),
                "UI/panel.png": png(40, 40, True),
            }
            for rel, data in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
                with open(os.path.join(src, rel), "wb") as f:
                    f.write(data)
            run = [sys.executable, os.path.join(HERE, "stage_resources.py"), src, out, "--jobs", "2"]
            first = subprocess.run(run, stderr=subprocess.PIPE, text=True, check=True)
            self.assertIn("(3 made now)", first.stderr)

            with open(os.path.join(out, "Characters/Chloe/body_HAPPY.png"), "rb") as f:
                part = dict(st.png_chunks(f.read()))
            self.assertEqual(struct.unpack(">II", part[b"IHDR"][:8]), (60, 100), "scaled to half")
            self.assertEqual(struct.unpack(">II", part[b"lgSZ"]), (120, 200), "the size it stands for")
            self.assertEqual(part[b"vpAg"], canvas[1], "the canvas, in the desktop picture's pixels")
            self.assertEqual(part[b"oFFs"], place[1])
            with open(os.path.join(out, "Characters/Chloe/body_HAPPY.png"), "rb") as f:
                order = [k for k, _ in st.png_chunks(f.read())]
            self.assertLess(order.index(b"oFFs"), order.index(b"IDAT"))
            self.assertLess(order.index(b"lgSZ"), order.index(b"PLTE") if b"PLTE" in order else order.index(b"IDAT"))

            self.assertFalse(os.path.exists(os.path.join(out, "BGS/CAMP.png")))
            with open(os.path.join(out, "BGS/CAMP.jpg"), "rb") as f:
                segments = jpeg_segments(f.read())
            self.assertEqual(segments[0xEF], b"lgSZ" + struct.pack(">II", 162, 192))
            frame = segments[0xC0]
            self.assertEqual(struct.unpack(">HH", frame[1:5]), (96, 81), "height and width, halved")

            with open(os.path.join(out, "UI/panel.png"), "rb") as f:
                panel = dict(st.png_chunks(f.read()))
            self.assertEqual(struct.unpack(">II", panel[b"IHDR"][:8]), (40, 40))
            self.assertNotIn(b"lgSZ", panel)

            second = subprocess.run(run, stderr=subprocess.PIPE, text=True, check=True)
            self.assertIn("(0 made now)", second.stderr)

    def test_a_file_that_is_not_a_png_is_refused_not_guessed_at(self):
        for data in (b"", b"GIF89a", st.PNG_SIGNATURE + b"\0\0\0\x0dIHDR"):
            with self.assertRaises(ValueError):
                st.png_chunks(data)


if __name__ == "__main__":
    unittest.main()
