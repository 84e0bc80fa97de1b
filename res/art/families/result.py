"""The end-of-game result dialog and the membership pop-up.

Skin bitmaps "resultSmall" (400 x 300) and "resultBig" (480 x 300): a flat
card with magenta (255, 0, 255) rounded corners, which the dialog's window
region cuts away. In each skin folder: the outcome banners "sk.png",
"dk.png", "zk.png", "jiabei.png" and the bomb icons; "bombDouble2.png" holds
GIF data, as the dialog detects that image's format from its bytes. In the
program folder's "skins\\skin1\\": the member, sword and shield icons and the
six speech-bubble frames of the membership pop-up, drawn on its key colour
0x4A6A49 (red 0x49, green 0x6A, blue 0x4A). Every image is its own flat
colour, so drawing tests tell them apart by one pixel."""
import io

from PIL import Image, ImageDraw

import artkit

MAGENTA = (255, 0, 255, 255)
PROMO_KEY = (0x49, 0x6A, 0x4A, 255)
SKIN_FOLDERS = ("skins/skin1",)

BACKGROUNDS = {
    "resultSmall": ((400, 300), (240, 228, 196, 255)),
    "resultBig": ((480, 300), (214, 236, 244, 255)),
}
SKIN_IMAGES = {
    "sk.png": ((160, 48), (40, 120, 200, 255)),
    "dk.png": ((150, 48), (200, 120, 40, 255)),
    "zk.png": ((140, 48), (120, 40, 200, 255)),
    "jiabei.png": ((60, 40), (230, 200, 30, 255)),
    "bombDouble1.png": ((40, 36), (30, 170, 90, 255)),
    "bombDouble2.png": ((44, 36), (170, 30, 90, 255)),
}
ICONS = {
    "会员20.png": ((20, 20), (250, 150, 0, 255)),
    "剑30.png": ((30, 30), (0, 150, 250, 255)),
    "盾30.png": ((30, 30), (110, 110, 130, 255)),
}
# Frame, its size and the side its tail points to.
FRAMES = {
    "框.png": ((225, 135), (60, 90, 150, 255), None),
    "框right.png": ((225, 135), (150, 60, 90, 255), "right"),
    "框left.png": ((225, 135), (90, 150, 60, 255), "left"),
    "框up.png": ((225, 135), (130, 70, 160, 255), "up"),
    "框down.png": ((225, 135), (160, 110, 40, 255), "down"),
    "小框.png": ((200, 110), (40, 130, 140, 255), "down"),
}


def card(size, colour):
    """A flat card with rounded corners on magenta."""
    img = artkit.new(size, MAGENTA)
    ImageDraw.Draw(img).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=24, fill=colour)
    return img


def bubble(size, colour, tail):
    """A flat speech bubble on the pop-up's key colour, its tail at one side."""
    w, h = size
    img = artkit.new(size, PROMO_KEY)
    d = ImageDraw.Draw(img)
    m = 12
    d.rounded_rectangle([m, m, w - 1 - m, h - 1 - m], radius=10, fill=colour)
    cx, cy = w // 2, h // 2
    tails = {
        "right": [(w - 1 - m, cy - 8), (w - 1, cy), (w - 1 - m, cy + 8)],
        "left": [(m, cy - 8), (0, cy), (m, cy + 8)],
        "up": [(cx - 8, m), (cx, 0), (cx + 8, m)],
        "down": [(cx - 8, h - 1 - m), (cx, h - 1), (cx + 8, h - 1 - m)],
    }
    if tail:
        d.polygon(tails[tail], fill=colour)
    return img


def gif(img):
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "GIF")
    return buf.getvalue()


def draw(out, put):
    for folder in SKIN_FOLDERS:
        for name, (size, colour) in BACKGROUNDS.items():
            put(f"{folder}/{name}.bmp", artkit.bmp(card(size, colour)))
        for name, (size, colour) in SKIN_IMAGES.items():
            img = artkit.new(size, colour)
            put(f"{folder}/{name}", gif(img) if name == "bombDouble2.png" else artkit.png(img))
    for name, (size, colour) in ICONS.items():
        put(f"skins/skin1/{name}", artkit.png(artkit.new(size, colour)))
    for name, (size, colour, tail) in FRAMES.items():
        put(f"skins/skin1/{name}", artkit.png(bubble(size, colour, tail)))
