/*
 * Turns the pane's client size and a few anchor rectangles into the places of the table's controls
 * and marks. Nothing is kept between calls, so a resize only needs the same functions called again
 * with the new size. Seats are numbered 0 left, 1 top, 2 right and 3 bottom, and each per-seat
 * switch follows that order. An id or seat outside the cases yields an empty rectangle.
 */
#include "TableLayout.h"

#include "dialogs/TableView_rc.h"

#include <algorithm>

namespace {

CRect Box(int x, int y, int cx, int cy)
{
    return CRect(x, y, x + cx, y + cy);
}

} // namespace

int ThrowButtonLeft(int nWidth, bool bLeading)
{
    // At width 1000 the leading throw button starts at 468, exactly the hint button's place, so
    // the two would overlap if both were shown. Otherwise it starts at 559, 15 px after the hint's
    // right edge at 544.
    return bLeading ? nWidth / 2 - 32 : nWidth / 2 + 59;
}

CRect TableControlRect(int nId, int W, int H, const CRect& R)
{
    // The start row sits below the middle, above the own hand; the play
    // buttons at least 20 px above the hand.
    const int y0 = std::min(std::max(H - 230, 450), static_cast<int>(R.top + R.bottom) / 2 - 15);
    // With H = 700 and a hand from 540 to 640 both rows are at 470; a hand from 480 to 580 keeps
    // y0 at 470 but lifts y1 to 460.
    const int y1 = std::min(y0, static_cast<int>(R.top) - 20);
    switch (nId) {
    case IDC_TABLE_START: return Box(W / 2 - 35, y0, 76, 30);
    // Placed for the non-leading case; the leading position has to be taken from ThrowButtonLeft
    // separately.
    case IDC_TABLE_THROW: return Box(ThrowButtonLeft(W, false), y1, 76, 30);
    case IDC_TABLE_PASS: return Box(W / 2 - 123, y1, 76, 30);
    case IDC_TABLE_HINT: return Box(W / 2 - 32, y1, 76, 30);
    case IDC_TABLE_SEE_CARDS: return Box(0, H - 25, 75, 23);
    case IDC_TABLE_TRUSTEESHIP: return Box(0, H - 25, 49, 23);
    case IDC_TABLE_SINGLES: return Box(W - 128, H - 25, 32, 23);
    case IDC_TABLE_PAIRS: return Box(W - 96, H - 25, 32, 23);
    case IDC_TABLE_TRIPLES: return Box(W - 64, H - 25, 32, 23);
    case IDC_TABLE_BOMBS: return Box(W - 32, H - 25, 32, 23);
    // Both sort directions share one slot, the first of six 32 px buttons running without gaps to
    // the right edge.
    case IDC_TABLE_SORT_LEFT:
    case IDC_TABLE_SORT_RIGHT: return Box(W - 192, H - 25, 32, 23);
    case IDC_TABLE_SORT_COUNT: return Box(W - 160, H - 25, 32, 23);
    case IDC_TABLE_EXCHANGE: return Box(W - 80, 30, 65, 54);
    case IDC_TABLE_PHONE_QR: return Box(3, H - 97, 87, 68);
    case IDC_TABLE_APP_LINK: return Box(186, H - 73, 60, 22);
    case IDC_TABLE_APP_CLOSE: return Box(243, H - 287, 19, 16);
    case IDC_TABLE_QUICK_CHAT: return Box(W - 64, H - 65, 64, 27);
    case IDC_TABLE_BUY_MEMBER: return Box(W / 2 + 140, 140, 78, 30);
    default: return CRect();
    }
}

CRect MemberMarkRect(int nSeat, const CRect& P)
{
    // Here cx and cy are the plate's centre; the mark lies inside the plate, 3 px from one edge.
    const int cx = (P.left + P.right) / 2, cy = (P.top + P.bottom) / 2;
    switch (nSeat) {
    case 0: return Box(cx - 10, P.top + 3, 20, 20);
    case 1: return Box(P.left + 3, cy - 10, 20, 20);
    case 2: return Box(cx - 10, P.bottom - 23, 20, 20);
    case 3: return Box(P.left + 3, cy - 10, 20, 20);
    default: return CRect();
    }
}

CRect ReadyMarkRect(int nSeat, int W, int H, int nStartTop, int cx, int cy)
{
    switch (nSeat) {
    case 0: return Box(154, H / 2 - 10, cx, cy);
    case 1: return Box(W / 2 - 43, 130, cx, cy);
    case 2: return Box(W - 240, H / 2 - 10, cx, cy);
    case 3: return Box(W / 2 - cx / 2, nStartTop - 70, cx, cy);
    default: return CRect();
    }
}

CRect FinishMarkRect(int nSeat, const CRect& P, int cxStrip, int cyStrip)
{
    // The strip holds four frames side by side, so cxStrip / 8 below is half a frame: a 200 px
    // strip gives w = 50 and a shift of 25.
    const int w = cxStrip / 4, h = cyStrip;
    const int cx = (P.left + P.right) / 2, cy = (P.top + P.bottom) / 2;
    switch (nSeat) {
    case 0: return Box(P.right + 3, cy - h / 2, w, h);
    case 1: return Box(cx - cxStrip / 8, P.bottom + 3, w, h);
    case 2: return Box(P.left - w - 3, cy - h / 2, w, h);
    case 3: return Box(cx - cxStrip / 8, P.top - h - 3, w, h);
    default: return CRect();
    }
}

CRect PassTipRect(const CRect& R, int nStartTop)
{
    return Box((R.left + R.right) / 2 - 57, nStartTop - 30, 115, 25);
}

CRect ChatBubbleRect(int nSeat, const CRect& A)
{
    switch (nSeat) {
    case 0: return Box(A.left - 40, A.top - 144, 187, 144);
    case 1: return Box(A.right - 187, A.top - 38, 187, 144);
    case 2: return Box(A.right - 143, A.top - 144, 187, 144);
    case 3: return Box(A.right - 60, A.top - 5, 187, 144);
    default: return CRect();
    }
}

CRect WaitingAnimRect(int W, int H)
{
    // Multiplying before dividing keeps the precision: H = 603 gives 452, where 3 * (H / 4) would
    // give 450.
    return CRect(W / 2 - 147, 3 * H / 4 - 14, W / 2 + 148, 3 * H / 4 + 14);
}

CRect TrusteeshipBannerRect(int W, int H)
{
    return CRect(W / 2 - 125, H / 2 - 17, W / 2 + 125, H / 2 + 18);
}

CRect TicketAnimRect(const CRect& rcExchange, int cx, int cy)
{
    return Box(rcExchange.left - cx, rcExchange.top + 5, cx, cy);
}

int TicketDigitLeft(const CRect& rcAnim, int dw, int nDigits, int i)
{
    // With left 500, dw 20 and three digits, the digits start at 604, 624 and 644 and end at 664,
    // centred on 634.
    return rcAnim.left - dw * nDigits / 2 + 114 + dw + dw * i;
}
