"""Card faces and backs: "skins\\skin1\\Card\\<size>\\Card%02d.png" for the
54 images and "CardBack.png", at 98 x 132 and 82 x 110.

Image n = suit x 13 + face - 1 for suits 0..3 (diamonds, clubs, hearts,
spades) and faces 1..13 (3, 4, ..., K, A, 2); 52 the small joker, 53 the
big joker. Every picture carries the index mark of artkit (faces 0..53,
the back 54) along its left edge, so drawing tests tell which card was
drawn and how it was turned."""
from PIL import Image, ImageDraw

import artkit

SIZES = {"98x132": (98, 132, 3), "82x110": (82, 110, 2)}
RANKS = ["3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"]
RED = (196, 24, 36, 255)
BLACK = (24, 24, 28, 255)
PAPER = (250, 248, 240, 255)
EDGE = (120, 120, 120, 255)


def suit_shape(d, suit, cx, cy, s, colour):
    """A suit symbol of half-height s centred at (cx, cy)."""
    if suit == 0:  # diamond
        d.polygon([(cx, cy - s), (cx + s * 0.72, cy), (cx, cy + s), (cx - s * 0.72, cy)], fill=colour)
    elif suit == 2:  # heart
        r = s * 0.52
        d.ellipse([cx - 2 * r, cy - s * 0.9, cx, cy - s * 0.9 + 2 * r], fill=colour)
        d.ellipse([cx, cy - s * 0.9, cx + 2 * r, cy - s * 0.9 + 2 * r], fill=colour)
        d.polygon([(cx - 2 * r + 0.5, cy - s * 0.9 + r * 1.2), (cx + 2 * r - 0.5, cy - s * 0.9 + r * 1.2),
                   (cx, cy + s)], fill=colour)
    elif suit == 1:  # club
        r = s * 0.42
        d.ellipse([cx - r, cy - s, cx + r, cy - s + 2 * r], fill=colour)
        d.ellipse([cx - 2 * r - r * 0.3, cy - r * 0.6, cx - r * 0.3, cy + r * 1.4], fill=colour)
        d.ellipse([cx + r * 0.3, cy - r * 0.6, cx + 2 * r + r * 0.3, cy + r * 1.4], fill=colour)
        d.polygon([(cx, cy - r * 0.2), (cx - r * 0.8, cy + s), (cx + r * 0.8, cy + s)], fill=colour)
    else:  # spade
        r = s * 0.5
        d.polygon([(cx, cy - s), (cx + 2 * r, cy + r * 0.2), (cx - 2 * r, cy + r * 0.2)], fill=colour)
        d.ellipse([cx - 2 * r, cy - r * 0.6, cx, cy + r * 1.4], fill=colour)
        d.ellipse([cx, cy - r * 0.6, cx + 2 * r, cy + r * 1.4], fill=colour)
        d.polygon([(cx, cy), (cx - r * 0.8, cy + s), (cx + r * 0.8, cy + s)], fill=colour)


def star(d, cx, cy, outer, inner, colour):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d.polygon(pts, fill=colour)


def blank(w, h):
    img = artkit.new((w, h), PAPER)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=EDGE)
    return img, d


def corner(rank, suit, colour, scale):
    """The rank over a small suit symbol, on a transparent block."""
    tw, th = artkit.text_size(rank, scale)
    s = 3 * scale
    block = artkit.new((max(tw, 2 * s + 2), th + 2 * s + 4), (0, 0, 0, 0))
    artkit.draw_text(block, 0, 0, rank, colour, scale)
    if suit is not None:
        suit_shape(ImageDraw.Draw(block), suit, block.width / 2, th + 2 + s, s, colour)
    return block


def face(index, w, h, scale):
    img, d = blank(w, h)
    if index < 52:
        suit, rank = index // 13, RANKS[index % 13]
        colour = RED if suit in (0, 2) else BLACK
        block = corner(rank, suit, colour, scale)
        img.alpha_composite(block, (7, 5))
        img.alpha_composite(block.rotate(180), (w - 7 - block.width, h - 5 - block.height))
        if rank in ("J", "Q", "K"):
            d.rectangle([w * 0.25, h * 0.22, w * 0.75, h * 0.78], outline=colour, width=2)
            tw, th = artkit.text_size(rank, scale + 1)
            artkit.draw_text(img, (w - tw) // 2, int(h * 0.30), rank, colour, scale + 1)
            suit_shape(d, suit, w / 2, h * 0.62, h * 0.09, colour)
        else:
            suit_shape(d, suit, w / 2, h / 2, h * 0.17, colour)
    else:
        big = index == 53
        colour = RED if big else BLACK
        y = 5
        for ch in "JOKER":
            artkit.draw_text(img, 7, y, ch, colour, scale - 1)
            y += 8 * (scale - 1)
        star(d, w * 0.58, h * 0.5, h * 0.2, h * 0.085, colour)
        if big:
            star(d, w * 0.58, h * 0.5, h * 0.08, h * 0.035, (240, 200, 40, 255))
        else:
            d.ellipse([w * 0.58 - 4, h * 0.5 - 4, w * 0.58 + 4, h * 0.5 + 4], fill=PAPER)
    artkit.draw_mark(img, index)
    return img


def back(w, h):
    img = artkit.new((w, h), (32, 54, 120, 255))
    d = ImageDraw.Draw(img)
    for k in range(-h, w, 8):
        d.line([(k, 0), (k + h, h)], fill=(52, 80, 150, 255))
    d.rectangle([3, 3, w - 4, h - 4], outline=(230, 230, 240, 255), width=2)
    # An arrow in the upper third: a turned back shows which way it points.
    cx, top = w / 2, h * 0.18
    d.polygon([(cx, top), (cx + w * 0.2, top + h * 0.14), (cx - w * 0.2, top + h * 0.14)],
              fill=(240, 200, 60, 255))
    d.rectangle([cx - w * 0.07, top + h * 0.14, cx + w * 0.07, top + h * 0.3], fill=(240, 200, 60, 255))
    artkit.draw_mark(img, 54)
    return img


def draw(out, put):
    for folder, (w, h, scale) in SIZES.items():
        for n in range(54):
            put("skins/skin1/Card/%s/Card%02d.png" % (folder, n), artkit.png(face(n, w, h, scale)))
        put("skins/skin1/Card/%s/CardBack.png" % folder, artkit.png(back(w, h)))
