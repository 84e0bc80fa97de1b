#!/usr/bin/env python3
"""Writes the program's bitmap resources into a folder.

  makebitmaps.py <folder>   -> Countdown.bmp (bitmap 160), Portrait.bmp (bitmap 162)

Countdown.bmp: the turn clock's digits 0..9 side by side, 13 x 23 each
(130 x 23), on pure green (0, 255, 0), which the clock draws transparent.
Digit d is drawn as seven segments in red 255, green 20 d, blue 40, so a
drawing test reads the digit from one pixel of its colour.

Portrait.bmp: the pop-ups' default portrait, 32 x 32, the default portrait
icon's head and shoulders on a light grey (230, 230, 235).
"""
import os
import struct
import sys

from makeicons import portrait

CELL_W, CELL_H = 13, 23
GREEN = (0, 255, 0)
# Segments a..g of each digit.
SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def segment_pixels(seg):
    """The pixels of one segment in a 13 x 23 cell (2 px thick)."""
    top, mid, bottom = 1, 10, 19
    left, right = 2, 9
    if seg in "adg":
        y = {"a": top, "g": mid, "d": bottom}[seg]
        return [(x, y + t) for x in range(left, right + 2) for t in range(2)]
    x = left if seg in "ef" else right
    y0, y1 = (top, mid) if seg in "bf" else (mid, bottom)
    return [(x + t, y) for y in range(y0, y1 + 2) for t in range(2)]


def countdown_strip():
    w = CELL_W * 10
    rows = [[GREEN] * w for _ in range(CELL_H)]
    for d in range(10):
        colour = (255, 20 * d, 40)
        for seg in SEGMENTS[d]:
            for x, y in segment_pixels(seg):
                rows[y][CELL_W * d + x] = colour
    return w, rows


def bmp24(w, rows):
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, len(rows), 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


PORTRAIT_GROUND = (230, 230, 235)


def portrait_bitmap(size=32):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r, g, b, a = portrait(x / size, y / size)
            row.append((r, g, b) if a else PORTRAIT_GROUND)
        rows.append(row)
    return size, rows


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    w, rows = countdown_strip()
    with open(os.path.join(sys.argv[1], "Countdown.bmp"), "wb") as f:
        f.write(bmp24(w, rows))
    w, rows = portrait_bitmap()
    with open(os.path.join(sys.argv[1], "Portrait.bmp"), "wb") as f:
        f.write(bmp24(w, rows))


if __name__ == "__main__":
    main()
