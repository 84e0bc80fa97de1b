#!/usr/bin/env python3
"""Writes the program's icons: each file holds a 32 x 32 and a 16 x 16
32-bit image (alpha in the colour data, the AND mask from it).

  makeicons.py <folder>   -> Tesk.ico (program), Portrait.ico (default portrait),
                             Face.ico (the chat pane's face button)
"""
import os
import struct
import sys


def dib(size, pixel):
    """One icon image: BITMAPINFOHEADER (double height), BGRA rows bottom-up,
    and the AND mask set where alpha is 0, so that lists without alpha
    (colour DDBs) keep the transparent pixels transparent."""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = bytearray()
    mask = bytearray()
    stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(size):
            r, g, b, a = pixel(x / size, y / size)
            if a == 0:
                r = g = b = 0
                bits[x // 8] |= 0x80 >> (x % 8)
            rows += bytes((b, g, r, a))
        mask += bits
    return header + bytes(rows) + bytes(mask)


def ico(path, pixel):
    images = [dib(s, pixel) for s in (32, 16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def card(u, v):
    # A white card with a red diamond on green felt.
    if 0.15 <= u <= 0.85 and 0.05 <= v <= 0.95:
        if abs(u - 0.5) + abs(v - 0.5) < 0.25:
            return (200, 20, 30, 255)
        return (250, 250, 245, 255)
    return (0, 100, 40, 255)


def portrait(u, v):
    # A grey head and shoulders on a transparent ground.
    if (u - 0.5) ** 2 + (v - 0.35) ** 2 < 0.04:
        return (150, 150, 160, 255)
    if v > 0.65 and (u - 0.5) ** 2 + (v - 1.0) ** 2 < 0.16:
        return (110, 110, 125, 255)
    return (0, 0, 0, 0)


def face(u, v):
    # A yellow smiling face with dark eyes and mouth on a transparent ground.
    d = (u - 0.5) ** 2 + (v - 0.5) ** 2
    if d >= 0.2:
        return (0, 0, 0, 0)
    if (u - 0.35) ** 2 + (v - 0.4) ** 2 < 0.005 or (u - 0.65) ** 2 + (v - 0.4) ** 2 < 0.005:
        return (60, 40, 0, 255)
    if 0.04 < (u - 0.5) ** 2 + (v - 0.5) ** 2 < 0.07 and v > 0.6:
        return (60, 40, 0, 255)
    return (250, 200, 30, 255)


if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    ico(os.path.join(folder, "Tesk.ico"), card)
    ico(os.path.join(folder, "Portrait.ico"), portrait)
    ico(os.path.join(folder, "Face.ico"), face)
