"""The main window's skin bitmaps in "skins\\skin1": "OperateBK" (the
operation pane's tiled background, 32 x 50), "CornerRightTop" (a 5 x 50
strip at the pane's right edge, magenta-keyed: its left column and the
corner outside its rounded top stay transparent), "SplitterVerBK" and
"SplitterHorBK" (the splitter bars' tiles, 5 px across the bar). Each its
own flat colours, so drawing tests tell them apart by one pixel."""
from PIL import ImageDraw

import artkit

MAGENTA = (255, 0, 255, 255)
OPERATE = (52, 96, 70, 255)
OPERATE_LINE = (70, 120, 88, 255)
CORNER = (200, 180, 90, 255)
SPLITTER_VER = (96, 72, 40, 255)
SPLITTER_HOR = (72, 56, 36, 255)


def operate_background():
    img = artkit.new((32, 50), OPERATE)
    # A line every 8 px, so the tiling shows at its 32-px period.
    d = ImageDraw.Draw(img)
    for x in range(0, 32, 8):
        d.line([x, 0, x, 49], fill=OPERATE_LINE)
    return img


def corner():
    img = artkit.new((5, 50), CORNER)
    px = img.load()
    for y in range(50):
        px[0, y] = MAGENTA
    for x, y in ((1, 0), (2, 0), (1, 1)):
        px[x, y] = MAGENTA
    return img


def bar(size, colour):
    img = artkit.new(size, colour)
    # A darker middle line along the bar.
    d = ImageDraw.Draw(img)
    w, h = size
    if w < h:
        d.line([2, 0, 2, h - 1], fill=tuple(c // 2 for c in colour[:3]) + (255,))
    else:
        d.line([0, 2, w - 1, 2], fill=tuple(c // 2 for c in colour[:3]) + (255,))
    return img


def draw(out, put):
    put("skins/skin1/OperateBK.bmp", artkit.bmp(operate_background()))
    put("skins/skin1/CornerRightTop.bmp", artkit.bmp(corner()))
    put("skins/skin1/SplitterVerBK.bmp", artkit.bmp(bar((5, 32), SPLITTER_VER)))
    put("skins/skin1/SplitterHorBK.bmp", artkit.bmp(bar((32, 5), SPLITTER_HOR)))
