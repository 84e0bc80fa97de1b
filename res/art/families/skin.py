"""The stand-in skin "skins\\skin1": skin.ini (with the operation pane's
button size, [DLGBAR] BTNWidth and BTNHeight) and the skin bitmaps the
skinning library serves by name (<name>.bmp in the skin folder):
"TableCloth" (tiled table background) and the info box of the table:
"infoleft"/"inforight" around the base score, "infoleft2"/"inforight2"
around the deposit unit, "infonum" the digits 0..9, 13 px each; the
table's marks: "ready" (86 x 39), "sy" (four 60 x 24 finishing places side
by side) and "PassTip" (115 x 25, nothing beats the table). Magenta
(255, 0, 255) is the transparent colour of the keyed bitmaps."""
import os

from PIL import Image, ImageDraw, ImageFont

import artkit

MAGENTA = (255, 0, 255, 255)
BOX = (40, 64, 40, 255)
RIM = (200, 180, 90, 255)
LABEL = (255, 255, 255, 255)
DIGIT = (255, 220, 60, 255)
INFO_HEIGHT = 22
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def label_font():
    return ImageFont.truetype(FONT, 14) if os.path.exists(FONT) else None


def table_cloth():
    img = artkit.new((64, 64), (20, 92, 46, 255))
    px = img.load()
    # A fixed weave so the tiling shows at its 64-px period.
    for y in range(64):
        for x in range(64):
            if (x * 7 + y * 13) % 29 == 0 or (x + y) % 32 == 0:
                px[x, y] = (28, 104, 54, 255)
    return img


def info_side(text, left):
    """One end of the info box: a rounded box on magenta, with a label."""
    font = label_font()
    w = 8 + (int(font.getlength(text)) if font else 8 * len(text)) + 4
    img = artkit.new((w, INFO_HEIGHT), MAGENTA)
    d = ImageDraw.Draw(img)
    # The box runs on past the open side, where the digits sit.
    x0, x1 = (0, w + 8) if left else (-8, w - 1)
    d.rounded_rectangle([x0, 0, x1, INFO_HEIGHT - 1], radius=6, fill=BOX, outline=RIM)
    if font:
        d.text((6 if left else 3, 2), text, font=font, fill=LABEL)
    return img


def info_digits():
    img = artkit.new((130, INFO_HEIGHT), MAGENTA)
    for n in range(10):
        artkit.draw_text(img, 13 * n + 2, 4, str(n), DIGIT, 2)
    return img


def labelled_mark(size, text, fill):
    """A rounded mark on magenta with a centred label."""
    img = artkit.new(size, MAGENTA)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([1, 1, size[0] - 2, size[1] - 2], radius=6, fill=fill, outline=RIM)
    font = label_font()
    if font:
        w = font.getlength(text)
        d.text(((size[0] - w) / 2, (size[1] - 16) / 2), text, font=font, fill=LABEL)
    return img


def finish_marks():
    img = artkit.new((240, 24), MAGENTA)
    for i, text in enumerate(["头游", "二游", "三游", "末游"]):
        img.paste(labelled_mark((60, 24), text, (150 - 30 * i, 40, 40, 255)), (60 * i, 0))
    return img


def draw(out, put):
    ini = "[SKIN]\r\nName=默认\r\n\r\n[CommColors]\r\nTableColor=0 64 0\r\n"
    # The operation pane's buttons; without a size they would have none.
    ini += "\r\n[DLGBAR]\r\nBTNWidth=70\r\nBTNHeight=24\r\n"
    put("skins/skin1/skin.ini", ini.encode("gbk"))
    put("skins/skin1/TableCloth.bmp", artkit.bmp(table_cloth()))
    put("skins/skin1/infoleft.bmp", artkit.bmp(info_side("底分:", True)))
    put("skins/skin1/inforight.bmp", artkit.bmp(info_side("分", False)))
    put("skins/skin1/infoleft2.bmp", artkit.bmp(info_side("单位:", True)))
    put("skins/skin1/inforight2.bmp", artkit.bmp(info_side("两", False)))
    put("skins/skin1/infonum.bmp", artkit.bmp(info_digits()))
    put("skins/skin1/ready.bmp", artkit.bmp(labelled_mark((86, 39), "准备", (40, 110, 160, 255))))
    put("skins/skin1/sy.bmp", artkit.bmp(finish_marks()))
    put("skins/skin1/PassTip.bmp", artkit.bmp(labelled_mark((115, 25), "要不起", (120, 60, 20, 255))))
