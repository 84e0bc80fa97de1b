"""The props pane, the purchase and result dialogs, the offers and the
toast.

Skin bitmaps (<name>.bmp in the skin folder): "PropsBK" (the pane's tiled
background) and "PropsTipBK" (the tip's). In the program folder's
"skins\\skin1\\": the slot frame "道具底框.bmp" and the placeholder
"占位底框.bmp" (78 x 54), the tip's arrow "PropsArrow.bmp" (15 x 8 on
magenta); the purchase and result dialogs' "buyprops_bk.bmp" (378 x 186,
magenta corners), the picture frame "PropsBottom.bmp" (98 x 98), the
pictures "ffql_props.png" and "jfylm_props.png" (98 x 98), the badge
"zhe.png" (20 x 20), the member icon "toolzuan.bmp" (15 x 12), "smile.png"
and "cry.png" (24 x 24); the offers' and toast's "recommendbk.bmp"
(226 x 135, magenta corners, a dark strip under the light title),
"recommendffql.bmp" and "recommendjfylm.bmp" (75 x 91, a light band at
the bottom where the price is written). Every picture is its own flat colour with a little drawing on
it, so drawing tests tell them apart by one pixel."""
import os

from PIL import ImageDraw, ImageFont

import artkit

MAGENTA = (255, 0, 255, 255)
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# name: (size, ground colour)
COLOURS = {
    "PropsBK": ((32, 60), (58, 84, 120, 255)),
    "PropsTipBK": ((16, 22), (255, 246, 200, 255)),
    "道具底框.bmp": ((78, 54), (120, 90, 50, 255)),
    "占位底框.bmp": ((78, 54), (96, 96, 104, 255)),
    "buyprops_bk.bmp": ((378, 186), (236, 242, 250, 255)),
    "PropsBottom.bmp": ((98, 98), (200, 170, 110, 255)),
    "ffql_props.png": ((98, 98), (70, 150, 230, 255)),
    "jfylm_props.png": ((98, 98), (240, 120, 40, 255)),
    "zhe.png": ((20, 20), (230, 30, 30, 255)),
    "toolzuan.bmp": ((15, 12), (40, 200, 230, 255)),
    "smile.png": ((24, 24), (250, 210, 40, 255)),
    "cry.png": ((24, 24), (110, 140, 200, 255)),
    "recommendbk.bmp": ((226, 135), (236, 244, 220, 255)),
    "recommendffql.bmp": ((75, 91), (80, 160, 220, 255)),
    "recommendjfylm.bmp": ((75, 91), (230, 130, 50, 255)),
}
# The pictures' labels.
LABELS = {
    "ffql_props.png": "清零",
    "jfylm_props.png": "30",
    "recommendffql.bmp": "清零",
    "recommendjfylm.bmp": "30",
    "zhe.png": "折",
}


def font(size):
    return ImageFont.truetype(FONT, size) if os.path.exists(FONT) else None


def flat(name):
    size, colour = COLOURS[name]
    return artkit.new(size, colour)


def framed(name, rim):
    """A flat picture with a one-pixel rim of another colour."""
    img = flat(name)
    w, h = img.size
    ImageDraw.Draw(img).rectangle([0, 0, w - 1, h - 1], outline=rim)
    return img


def card(name, radius):
    """A flat card with rounded magenta corners, the windows' cut-away."""
    size, colour = COLOURS[name]
    img = artkit.new(size, MAGENTA)
    ImageDraw.Draw(img).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=radius, fill=colour)
    return img


TITLE_STRIP = (44, 70, 40, 255)
PRICE_BAND = (250, 250, 240, 255)


def offer_card():
    img = card("recommendbk.bmp", 10)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, img.size[0] - 1, 40], radius=10, fill=TITLE_STRIP)
    d.rectangle([0, 26, img.size[0] - 1, 40], fill=COLOURS["recommendbk.bmp"][1])
    return img


def offer_picture(name):
    img = labelled(name)
    ImageDraw.Draw(img).rectangle([0, 74, img.size[0] - 1, img.size[1] - 1], fill=PRICE_BAND)
    return img


def labelled(name):
    img = flat(name)
    f = font(max(10, img.size[1] // 3))
    if f:
        text = LABELS[name]
        w = f.getlength(text)
        ImageDraw.Draw(img).text(((img.size[0] - w) / 2, img.size[1] / 3), text, font=f,
                                 fill=(255, 255, 255, 255))
    return img


def face(name, smile):
    img = flat(name)
    d = ImageDraw.Draw(img)
    d.ellipse([6, 6, 9, 9], fill=(40, 40, 40, 255))
    d.ellipse([14, 6, 17, 9], fill=(40, 40, 40, 255))
    if smile:
        d.arc([6, 8, 17, 19], 20, 160, fill=(40, 40, 40, 255))
    else:
        d.arc([6, 14, 17, 24], 200, 340, fill=(40, 40, 40, 255))
    return img


def arrow():
    img = artkit.new((15, 8), MAGENTA)
    ImageDraw.Draw(img).polygon([(0, 0), (14, 0), (7, 7)], fill=COLOURS["PropsTipBK"][1])
    return img


def draw(out, put):
    skin = "skins/skin1/"
    put(skin + "PropsBK.bmp", artkit.bmp(flat("PropsBK")))
    put(skin + "PropsTipBK.bmp", artkit.bmp(flat("PropsTipBK")))
    put(skin + "道具底框.bmp", artkit.bmp(framed("道具底框.bmp", (250, 220, 120, 255))))
    put(skin + "占位底框.bmp", artkit.bmp(framed("占位底框.bmp", (160, 160, 170, 255))))
    put(skin + "PropsArrow.bmp", artkit.bmp(arrow()))
    put(skin + "buyprops_bk.bmp", artkit.bmp(card("buyprops_bk.bmp", 12)))
    put(skin + "PropsBottom.bmp", artkit.bmp(framed("PropsBottom.bmp", (150, 120, 70, 255))))
    for name in ("ffql_props.png", "jfylm_props.png", "zhe.png"):
        put(skin + name, artkit.png(labelled(name)))
    put(skin + "toolzuan.bmp", artkit.bmp(flat("toolzuan.bmp")))
    put(skin + "smile.png", artkit.png(face("smile.png", True)))
    put(skin + "cry.png", artkit.png(face("cry.png", False)))
    put(skin + "recommendbk.bmp", artkit.bmp(offer_card()))
    for name in ("recommendffql.bmp", "recommendjfylm.bmp"):
        put(skin + name, artkit.bmp(offer_picture(name)))
