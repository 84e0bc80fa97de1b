"""The quick-chat pop-up's skin bitmap "GameChatBg" (290 x 420): a speech
bubble on magenta (255, 0, 255), whose tail at the bottom points down to
the quick-chat button; the dialog's window region keeps only the bubble.
The bubble's ground is one flat colour, so tests find it by one pixel."""
from PIL import ImageDraw

import artkit

MAGENTA = (255, 0, 255, 255)
GROUND = (255, 246, 214, 255)
RIM = (150, 110, 40, 255)
SIZE = (290, 420)
BODY_BOTTOM = 405  # the tail fills the rest
TAIL_X = 240       # 48 px right of the button's left edge, near the right


def bubble():
    img = artkit.new(SIZE, MAGENTA)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, SIZE[0] - 1, BODY_BOTTOM], radius=14, fill=GROUND, outline=RIM, width=2)
    tail = [(TAIL_X - 16, BODY_BOTTOM - 2), (TAIL_X + 8, BODY_BOTTOM - 2), (TAIL_X, SIZE[1] - 1)]
    d.polygon(tail, fill=GROUND, outline=RIM)
    d.line([tail[0], tail[1]], fill=GROUND, width=2)
    return img


def draw(out, put):
    put("skins/skin1/GameChatBg.bmp", artkit.bmp(bubble()))
