"""The table's pop-ups and the phone-app panel, in the program folder's
"skins\\skin1\\": the notice bar "rollbar.png" (stretched over the bar), the
borders of the inner web pop-up ("InnerWeb_*1.bmp") and of the exchange
pop-up ("ExchAct_*.bmp"), each stretched into its strip, and the QR frame
"phone_erweima.png", drawn at its own size with the code stretched into
(31, 30) - (147, 146), on a white square a little larger than the code so
that it has a quiet zone. Every image is one flat colour (the QR frame's
square white), so drawing tests tell them apart by one pixel."""
import artkit

BMPS = {
    "InnerWeb_Top1.bmp": ((326, 30), (52, 96, 160, 255)),
    "InnerWeb_Bottom1.bmp": ((320, 2), (40, 70, 130, 255)),
    "InnerWeb_Left1.bmp": ((2, 265), (60, 110, 170, 255)),
    "InnerWeb_Right1.bmp": ((2, 265), (70, 120, 180, 255)),
    "ExchAct_Top.bmp": ((580, 30), (170, 60, 40, 255)),
    "ExchAct_Bottom.bmp": ((580, 4), (150, 50, 30, 255)),
    "ExchAct_Left.bmp": ((5, 480), (180, 80, 50, 255)),
    "ExchAct_Right.bmp": ((5, 480), (190, 90, 60, 255)),
}
ROLL_BAR = ((240, 25), (30, 44, 80, 255))
QR_FRAME = ((180, 263), (70, 74, 84, 255))
QR_CODE = (31, 30, 147, 146)  # the code's rectangle in the frame
QR_MARGIN = 6
WHITE = (255, 255, 255, 255)


def qr_frame():
    img = artkit.new(*QR_FRAME)
    left, top, right, bottom = QR_CODE
    square = artkit.new((right - left + 2 * QR_MARGIN, bottom - top + 2 * QR_MARGIN), WHITE)
    img.paste(square, (left - QR_MARGIN, top - QR_MARGIN))
    return img


def draw(out, put):
    for name, (size, colour) in BMPS.items():
        put(f"skins/skin1/{name}", artkit.bmp(artkit.new(size, colour)))
    put("skins/skin1/rollbar.png", artkit.png(artkit.new(*ROLL_BAR)))
    put("skins/skin1/phone_erweima.png", artkit.png(qr_frame()))
