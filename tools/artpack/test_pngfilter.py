#!/usr/bin/env python3
"""Shows that rewriting a PNG without row filters keeps every pixel and every other chunk,
leaves alone what it cannot rewrite, and never makes a file larger.

Each case writes a small PNG with one filter on every row (or a filter a row in turn), as
encoders do, from pixels known beforehand, and reads the rewritten file's rows back."""

import os
import random
import struct
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import pngfilter as pf  # noqa: E402


def paeth(a, b, c):
    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def filtered(kind, row, prior, channels):
    """The row with the encoder's filter applied (the PNG standard's definitions)."""
    out = bytearray(len(row))
    for i, x in enumerate(row):
        a = row[i - channels] if i >= channels else 0
        b = prior[i]
        c = prior[i - channels] if i >= channels else 0
        predictor = (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]
        out[i] = (x - predictor) & 255
    return bytes(out)


def png(width, height, colour, rows, kinds, depth=8, interlace=0, extra=(), split=1):
    channels = pf.CHANNELS[colour]
    raw, prior = bytearray(), bytes(len(rows[0]))
    for y, row in enumerate(rows):
        kind = kinds[y % len(kinds)]
        raw += bytes([kind]) + filtered(kind, row, prior, channels)
        prior = row
    data = zlib.compress(bytes(raw), 9)
    # The image data may come in several chunks; the rewrite joins them.
    step = max(1, len(data) // split + 1)
    idat = [pf.chunk(b"IDAT", data[i:i + step]) for i in range(0, len(data), step)]
    header = pf.chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))
    return pf.SIGNATURE + header + b"".join(pf.chunk(k, v) for k, v in extra) + b"".join(idat) + \
        pf.chunk(b"IEND", b"")


def rows_of(data):
    """The rows of an unfiltered file, checking that every row is without a filter."""
    parts = pf.chunks(data)
    width, height, _, colour, _, _, _ = struct.unpack(">IIBBBBB", parts[0][1])
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    stride = width * pf.CHANNELS[colour]
    assert len(raw) == height * (stride + 1)
    out = []
    for y in range(height):
        assert raw[y * (stride + 1)] == 0, f"row {y} still has a filter"
        out.append(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    return out


def noisy_rows(width, height, channels, seed):
    rng = random.Random(seed)
    return [bytes(rng.randrange(256) for _ in range(width * channels)) for _ in range(height)]


class Unfiltered(unittest.TestCase):
    def test_every_filter_and_colour_type_keeps_the_pixels(self):
        # Noise reaches every branch of Paeth and the wrap-around of every add; a width of
        # one pixel has no left neighbour at all.
        for colour in (0, 2, 3, 4, 6):
            for kinds in ([0], [1], [2], [3], [4], [0, 1, 2, 3, 4]):
                for width in (1, 37):
                    with self.subTest(colour=colour, kinds=kinds, width=width):
                        rows = noisy_rows(width, 9, pf.CHANNELS[colour], seed=colour * 10 + width)
                        out = pf.unfiltered(png(width, 9, colour, rows, kinds, split=3))
                        self.assertEqual(rows_of(out), rows)

    def test_other_chunks_stay_in_their_places(self):
        extra = [(b"gAMA", struct.pack(">I", 45455)), (b"bKGD", b"\0\0\0\0\0\0")]
        rows = noisy_rows(3, 2, 3, seed=1)
        out = pf.unfiltered(png(3, 2, 2, rows, [4], extra=extra, split=2))
        kinds = [kind for kind, _ in pf.chunks(out)]
        self.assertEqual(kinds, [b"IHDR", b"gAMA", b"bKGD", b"IDAT", b"IEND"])
        self.assertEqual(dict(pf.chunks(out))[b"gAMA"], extra[0][1])

    def test_what_it_cannot_rewrite_is_left_alone(self):
        rows = [bytes(4)] * 2
        for name, kwargs in (("16-bit", {"depth": 16}), ("interlaced", {"interlace": 1})):
            with self.subTest(name):
                self.assertIsNone(pf.unfiltered(png(2, 2, 0, rows, [0], **kwargs)))

    def test_broken_files_are_refused(self):
        good = png(2, 2, 0, [bytes(2)] * 2, [1])
        for name, data in (("no signature", good[8:]), ("cut short", good[:-6]),
                           ("rows missing", png(2, 2, 0, [bytes(2)], [1]))):
            with self.subTest(name), self.assertRaises(ValueError):
                pf.unfiltered(data)


class Refilter(unittest.TestCase):
    def rewrite(self, data):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "a.png")
            with open(path, "wb") as f:
                f.write(data)
            done = pf.refilter(path)
            with open(path, "rb") as f:
                return done, f.read()

    def test_a_flat_picture_becomes_smaller_with_the_same_rows(self):
        rows = [bytes([40, 80, 120]) * 64] * 32  # one colour: rows repeat exactly
        before = png(64, 32, 2, rows, [4])
        done, after = self.rewrite(before)
        self.assertTrue(done)
        self.assertLessEqual(len(after), len(before))
        self.assertEqual(rows_of(after), rows)

    def test_a_file_that_would_grow_is_kept_as_it_was(self):
        # A ramp across each row: Sub makes every row the same small steps, which unfiltered
        # rows of distinct bytes cannot match.
        rng = random.Random(3)
        rows = []
        for _ in range(48):
            start = rng.randrange(256)
            rows.append(bytes((start + 3 * i) & 255 for i in range(240)))
        before = png(240, 48, 0, rows, [1])
        done, after = self.rewrite(before)
        self.assertFalse(done)
        self.assertEqual(after, before)


if __name__ == "__main__":
    unittest.main()
