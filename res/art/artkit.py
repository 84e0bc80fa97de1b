"""Shared helpers of the art families: PNG and BMP bytes, a 5 x 7 pixel
font, and the index mark that drawing tests read back."""
import io

from PIL import Image

# 5 x 7 glyphs, one string of 7 rows per character ('#' = ink).
GLYPHS = {
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
}


def text_size(text, scale):
    """Width and height of text drawn by draw_text (1 px gaps, scaled)."""
    return (len(text) * 6 - 1) * scale, 7 * scale


def draw_text(img, x, y, text, colour, scale=1):
    """Draws text with the pixel font at (x, y), top-left."""
    px = img.load()
    for i, ch in enumerate(text):
        rows = GLYPHS[ch]
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        X = x + (i * 6 + gx) * scale + dx
                        Y = y + gy * scale + dy
                        if 0 <= X < img.width and 0 <= Y < img.height:
                            px[X, Y] = colour


def mark_colour(index):
    """The colour of the index mark: red 10 + 4 * index, green 250 - 4 * index,
    blue 77. Faces are 0..53, the back 54."""
    return (10 + 4 * index, 250 - 4 * index, 77, 255)


def draw_mark(img, index):
    """A 4-px stripe along the left edge over the top 40 % of the picture;
    where it lands tells how the picture was turned."""
    px = img.load()
    c = mark_colour(index)
    for y in range(img.height * 2 // 5):
        for x in range(4):
            px[x, y] = c


def png(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def bmp(img):
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "BMP")
    return buf.getvalue()


def new(size, colour):
    return Image.new("RGBA", size, colour)
