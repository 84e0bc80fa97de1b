"""The table's plates, banners, bubbles and animations.

Skin bitmaps (BMP, magenta (255, 0, 255) where nothing is drawn):
"HengZhuang" (229 x 24, the top and bottom plates), "ShuXian" (24 x 229,
the side plates), "MaxDelay" (250 x 35, the trusteeship banner beyond three
time-outs). In each skin folder: the chat bubbles "chatleft.png",
"chatup.png", "chatright.png", "chatbottom.png" (dark, as white text sits
on them) and the banner "tuog.png". In the program folder's
"skins\\skin1\\": "waitsolo3.png" (the waiting strip, 295 x 28), the ticket
animation "GetTicketsTip\\GetTicketsTip0.png" .. "8.png" with its digits
"GetTicketsTip\\Digit0.png" .. "9.png", and the gain glyphs
"Gains\\Flower.png", "Add.png", "Minus.png", "Digit0.png" .. "9.png" on a
transparent ground. Every image is a flat colour of its own, so drawing
tests tell the layers apart by one pixel."""
from PIL import Image, ImageDraw

import artkit

MAGENTA = (255, 0, 255, 255)
CLEAR = (0, 0, 0, 0)
SKIN_FOLDERS = ("skins/skin1",)

PLATES = {
    "HengZhuang": ((229, 24), (70, 50, 120, 255)),
    "ShuXian": ((24, 229), (120, 50, 70, 255)),
    "MaxDelay": ((250, 35), (170, 30, 30, 255)),
}
BUBBLES = {
    "chatleft.png": ((150, 115), (30, 40, 100, 255), "down"),
    "chatup.png": ((150, 115), (30, 90, 50, 255), "up"),
    "chatright.png": ((150, 115), (100, 30, 50, 255), "down"),
    "chatbottom.png": ((150, 115), (70, 30, 100, 255), "down"),
}
BANNER = ((250, 35), (200, 120, 0, 255))
WAITING = ((295, 28), (40, 160, 200, 255))
TICKET_FRAME = (160, 60)
TICKET_DIGIT = (12, 16)
GAIN_SIZES = {"Flower": (20, 20), "Add": (12, 16), "Minus": (12, 16)}


def rounded(size, colour, ground):
    img = artkit.new(size, ground)
    ImageDraw.Draw(img).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=6, fill=colour)
    return img


def bubble(size, colour, tail):
    """A bubble with its tail down (the side seats and the own seat) or up."""
    w, h = size
    img = artkit.new(size, CLEAR)
    d = ImageDraw.Draw(img)
    top, bottom = (14, h - 1) if tail == "up" else (0, h - 15)
    d.rounded_rectangle([0, top, w - 1, bottom], radius=14, fill=colour)
    cx = w // 3
    if tail == "up":
        d.polygon([(cx - 8, top), (cx, 0), (cx + 8, top)], fill=colour)
    else:
        d.polygon([(cx - 8, bottom), (cx, h - 1), (cx + 8, bottom)], fill=colour)
    return img


def glyph(size, colour, shape):
    """A gain glyph on a transparent ground: a disc, a cross, a bar or a
    digit of the pixel font, each filled with its own colour."""
    w, h = size
    img = artkit.new(size, CLEAR)
    d = ImageDraw.Draw(img)
    if shape == "Flower":
        d.ellipse([1, 1, w - 2, h - 2], fill=colour)
    elif shape == "Add":
        d.rectangle([w // 2 - 2, 2, w // 2 + 1, h - 3], fill=colour)
        d.rectangle([1, h // 2 - 2, w - 2, h // 2 + 1], fill=colour)
    elif shape == "Minus":
        d.rectangle([1, h // 2 - 2, w - 2, h // 2 + 1], fill=colour)
    else:
        artkit.draw_text(img, 1, 1, shape, colour, 2)
    return img


def digit_colour(n, base):
    return (base[0], base[1] + 12 * n, base[2], 255)


def draw(out, put):
    for folder in SKIN_FOLDERS:
        for name, (size, colour) in PLATES.items():
            put(f"{folder}/{name}.bmp", artkit.bmp(rounded(size, colour, MAGENTA)))
        for name, (size, colour, tail) in BUBBLES.items():
            put(f"{folder}/{name}", artkit.png(bubble(size, colour, tail)))
        put(f"{folder}/tuog.png", artkit.png(rounded(BANNER[0], BANNER[1], CLEAR)))
    put("skins/skin1/waitsolo3.png", artkit.png(artkit.new(*WAITING)))
    for k in range(9):
        colour = (100 + 15 * k, 60, 160 - 10 * k, 255)
        put(f"skins/skin1/GetTicketsTip/GetTicketsTip{k}.png", artkit.png(artkit.new(TICKET_FRAME, colour)))
    for n in range(10):
        colour = digit_colour(n, (230, 20, 20))
        put(f"skins/skin1/GetTicketsTip/Digit{n}.png", artkit.png(artkit.new(TICKET_DIGIT, colour)))
    colours = {"Flower": (250, 90, 160, 255), "Add": (40, 220, 60, 255), "Minus": (220, 60, 40, 255)}
    for name, size in GAIN_SIZES.items():
        put(f"skins/skin1/Gains/{name}.png", artkit.png(glyph(size, colours[name], name)))
    for n in range(10):
        colour = digit_colour(n, (250, 100, 0))
        put(f"skins/skin1/Gains/Digit{n}.png", artkit.png(glyph((12, 16), colour, str(n))))
