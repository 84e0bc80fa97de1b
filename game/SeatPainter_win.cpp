// The seat painter's drawing: the plates from the skin's two bitmaps with
// their texts in the four seat fonts (the side seats' turned), the gain
// glyphs beside them, and the turn's clock from bitmap 160 with its green
// key; the partial repaints go through an off-screen bitmap limited to the
// rectangle that changed.
#include "SeatPainter.h"

#include "CardArea.h"
#include "GameState.h"
#include "KeyedBlt.h"
#include "PaneRepaint.h"
#include "TableHost.h"
#include "TableState.h"
#include "kvSkin.h"

#include <algorithm>

namespace {

const COLORREF kDigitKey = RGB(0, 255, 0);
const int kDigitCx = 13, kDigitCy = 23;
// One more than the digit width, which leaves a single free column between the two digits: columns
// 0 to 12 and 14 to 26 from the clock's left edge.
const int kSecondDigitOffset = 14;
const int kDigitsResource = 160;
const int kPlateLong = 229, kPlateShort = 24;
// LoadGainsImages takes a name for each image number below GAIN_DIGIT0, so that constant may not
// pass the three entries here.
const char* const kGainNames[] = {"Flower", "Add", "Minus"};

bool IsSeat(int nSeat) { return nSeat >= 0 && nSeat < 4; }

bool Meets(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(&a, &b) != FALSE;
}

} // namespace

// --- Objects ---------------------------------------------------------------------------------

void CSeatPainter::CreateSeatFonts()
{
    LOGFONTA base = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof base, &base);
    base.lfWeight = FW_NORMAL;
    // A negative height asks for characters 16 units high, not for a cell of 16 with its internal
    // leading.
    base.lfHeight = -16;
    for (int i = 0; i < 4; ++i) {
        LOGFONTA lf = base;
        // Seat 0 reads top to bottom, seat 2 bottom to top.
        if (i == 0 || i == 2) {
            // Tenths of a degree, counterclockwise: 270 degrees sends the text down, 90 degrees
            // sends it up.
            lf.lfEscapement = i == 0 ? 2700 : 900;
            lf.lfClipPrecision = CLIP_LH_ANGLES;
        }
        // The handle is overwritten, not released, so FreeDrawingObjects has to run before a
        // second call.
        m_ahFont[i] = ::CreateFontIndirectA(&lf);
    }
    m_hDigits = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kDigitsResource));
}

// Clearing each handle after its deletion makes a repeated call do nothing. No device context may
// still hold one of the fonts; DrawSeatPlate therefore selects the former font back. The plate
// bitmaps are not deleted here.
void CSeatPainter::FreeDrawingObjects()
{
    for (void*& h : m_ahFont) {
        if (h)
            ::DeleteObject(static_cast<HGDIOBJ>(h));
        h = nullptr;
    }
    if (m_hDigits)
        ::DeleteObject(static_cast<HGDIOBJ>(m_hDigits));
    m_hDigits = nullptr;
}

void* CSeatPainter::GetSeatFont(int nIndex) const
{
    return nIndex >= 0 && nIndex < 4 ? m_ahFont[nIndex] : nullptr;
}

void CSeatPainter::LoadGainsImages()
{
    m_hPlateH = skinppGetBitmapRes("HengZhuang");
    m_hPlateV = skinppGetBitmapRes("ShuXian");
    CGameState* pApp = GetGameApp();
    const CString dir = pApp ? pApp->GetExeDir() : CString();
    CString path;
    for (int i = 0; i < GAIN_IMAGES; ++i) {
        if (i < GAIN_DIGIT0)
            path.Format("%sskins\\skin1\\Gains\\%s.png", (LPCTSTR)dir, kGainNames[i]);
        else
            path.Format("%sskins\\skin1\\Gains\\Digit%d.png", (LPCTSTR)dir, i - GAIN_DIGIT0);
        // One missing file costs just its own glyph: the image is emptied, and the drawing passes
        // over images that are not valid.
        if (!m_gains[i].Load(path, CDibImage::FormatPng))
            m_gains[i].Destroy();
    }
}

// --- Plates ------------------------------------------------------------------------------------

void CSeatPainter::DrawSeatPlate(CDC* pDC, int nSeat)
{
    ITableHost* pHost = GetTableView();
    if (!pDC || !pHost || !IsSeat(nSeat))
        return;
    CRect r;
    GetPlateRect(nSeat, r);
    const bool bAcross = nSeat == 1 || nSeat == 3;
    const HBITMAP hPlate = static_cast<HBITMAP>(bAcross ? m_hPlateH : m_hPlateV);
    const CSize have = BitmapSize(hPlate);
    // The source size is bounded by the bitmap itself, while the target stays the whole plate
    // rectangle: a bitmap 200 wide is read for 200 columns, not 229.
    const int sw = std::min<int>(have.cx, bAcross ? kPlateLong : kPlateShort);
    const int sh = std::min<int>(have.cy, bAcross ? kPlateShort : kPlateLong);
    DrawKeyedBitmap(pDC, r.left, r.top, r.Width(), r.Height(), hPlate, 0, 0, sw, sh, TABLE_KEY_COLOR);
    pDC->SetBkMode(TRANSPARENT);

    CCardArea* pCards = pHost->GetTableCards();
    // During a deal, or without a card area, the plate text is formatted with a count of 0.
    const int nCount = pCards && !pCards->IsDealing() ? pCards->CountHandCards(nSeat) : 0;
    UpdatePlateName(nSeat);
    SeatPlate& p = m_plates[nSeat];
    FormatPlateText(p.szName, nCount, p.szText);
    const HDC hDC = pDC->GetSafeHdc();
    // The seat's font has to be selected before the text is measured. The extent is that of level
    // text even for a turned font, so cx is the length along the text for each seat.
    const HGDIOBJ hOld = ::SelectObject(hDC, static_cast<HGDIOBJ>(m_ahFont[GetSeatFontIndex(nSeat)]));
    const CSize ext = pDC->GetTextExtent(p.szText);
    const CPoint at = GetPlateTextPos(nSeat, r, ext.cx, ext.cy, GetViewHeight());
    p.nTextX = at.x;
    p.nTextY = at.y;
    pDC->SetTextColor(p.bActive ? RGB(255, 255, 0) : RGB(255, 255, 255));
    pDC->TextOut(at.x, at.y, p.szText);
    ::SelectObject(hDC, hOld);
    DrawSeatGains(pDC, nSeat);
}

void CSeatPainter::DrawSeatGains(CDC* pDC, int nSeat)
{
    if (!pDC || !GetTableView() || !IsSeat(nSeat))
        return;
    SeatPlate& p = m_plates[nSeat];
    CRect r;
    GetPlateRect(nSeat, r);
    const CPoint anchor = GetGainsAnchor(nSeat, r);
    p.nGainsX = anchor.x;
    p.nGainsY = anchor.y;
    char glyphs[16];
    const int n = FormatGainGlyphs(p.nGain, glyphs, sizeof glyphs);
    CDibImage* images[16];
    CSize sizes[16];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const int nImage = GainGlyphImage(glyphs[i]);
        if (nImage < 0)
            continue;
        images[k] = &m_gains[nImage];
        sizes[k] = images[k]->IsValid() ? CSize(images[k]->GetWidth(), images[k]->GetHeight()) : CSize(0, 0);
        ++k;
    }
    CPoint at[16];
    LayoutGainGlyphs(nSeat, anchor, sizes, k, at);
    m_rcGainsDrawn[nSeat] = GetGainsExtent(nSeat);
    const HDC hDC = pDC->GetSafeHdc();
    for (int i = 0; i < k; ++i) {
        // A gain with a repeated digit, such as 100, has the same image twice in the list, so each
        // turn must be undone before the next round.
        CDibImage& image = *images[i];
        if (!image.IsValid())
            continue;
        // Turned for the side seats and turned back: no turned copies are kept.
        if (nSeat == 0)
            image.RotateRight();
        else if (nSeat == 2)
            image.RotateLeft();
        image.Draw(hDC, at[i].x, at[i].y);
        if (nSeat == 0)
            image.RotateLeft();
        else if (nSeat == 2)
            image.RotateRight();
    }
}

CRect CSeatPainter::GetGainsExtent(int nSeat)
{
    CRect plate;
    GetPlateRect(nSeat, plate);
    char glyphs[16];
    const int n = FormatGainGlyphs(m_plates[nSeat].nGain, glyphs, sizeof glyphs);
    CSize sizes[16];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const int nImage = GainGlyphImage(glyphs[i]);
        if (nImage >= 0 && m_gains[nImage].IsValid())
            sizes[k++] = CSize(m_gains[nImage].GetWidth(), m_gains[nImage].GetHeight());
    }
    CPoint at[16];
    LayoutGainGlyphs(nSeat, GetGainsAnchor(nSeat, plate), sizes, k, at);
    // The images are measured upright, so a turned glyph of 12 by 20 covers 20 by 12 on the table.
    const bool bTurned = nSeat == 0 || nSeat == 2;
    // UnionRect ignores an empty operand: the first glyph replaces the empty start, and without
    // glyphs the result stays empty.
    CRect extent;
    for (int i = 0; i < k; ++i) {
        const CSize s = bTurned ? CSize(sizes[i].cy, sizes[i].cx) : sizes[i];
        const CRect glyph(at[i].x, at[i].y, at[i].x + s.cx, at[i].y + s.cy);
        extent.UnionRect(&extent, &glyph);
    }
    return extent;
}

// The plate and, beside it, its gain as drawn last and as it is now: a
// result's gains show with the plate's repaint, and a shorter gain leaves
// nothing of the longer one behind.
CRect CSeatPainter::GetPlateRepaintRect(int nSeat)
{
    CRect rect;
    GetPlateRect(nSeat, rect);
    const CRect now = GetGainsExtent(nSeat);
    rect.UnionRect(&rect, &now);
    rect.UnionRect(&rect, &m_rcGainsDrawn[nSeat]);
    return rect;
}

void CSeatPainter::RedrawSeatPlate(int nSeat)
{
    ITableHost* pHost = GetTableView();
    if (!pHost || !pHost->GetViewWnd() || !IsSeat(nSeat))
        return;
    // Taken before DrawSeatPlate, which replaces the remembered gain rectangle with the new one
    // and would lose the old glyphs' area.
    const CRect rect = GetPlateRepaintRect(nSeat);
    {
        CPaneRepaint paint(pHost->GetViewWnd(), rect);
        pHost->DrawTableLayers(paint.DC(), rect);
        DrawSeatPlate(paint.DC(), nSeat);
    }
    pHost->GetViewWnd()->UpdateWindow();
    // The end where the text begins is left to the next paint as well.
    CRect rest;
    GetPlateRect(nSeat, rest);
    // The invalidated part leaves out 25 pixels: at the top for seat 0, at the bottom for seat 2
    // and at the left for the other two.
    switch (nSeat) {
    case 0: rest.top += 25; break;
    case 2: rest.bottom -= 25; break;
    default: rest.left += 25; break;
    }
    pHost->InvalidateTableRect(rest);
}

// --- The clock ---------------------------------------------------------------------------------

void CSeatPainter::DrawCountdown(CDC* pDC)
{
    const int nSeat = m_turn.nTurnSeat;
    if (!pDC || !GetTableView() || !m_turn.bClockShown || !IsSeat(nSeat))
        return;
    CRect r;
    GetCountdownRect(nSeat, r);
    int d0 = 0, d1 = 0;
    GetCountdownDigits(m_turn.nCountdown, d0, d1);
    const HBITMAP hDigits = static_cast<HBITMAP>(m_hDigits);
    // The digits stand side by side in the bitmap, so digit d begins at column 13 * d: 1 at 13 and
    // 5 at 65.
    DrawKeyedBitmap(pDC, r.left, r.top, kDigitCx, kDigitCy, hDigits, kDigitCx * d0, 0, kDigitCx, kDigitCy, kDigitKey);
    DrawKeyedBitmap(pDC, r.left + kSecondDigitOffset, r.top, kDigitCx, kDigitCy, hDigits, kDigitCx * d1, 0, kDigitCx,
                    kDigitCy, kDigitKey);
}

// Rebuilds what lies under the clock: the table layers, then the seat's hand if a game is on and
// the hand reaches into the rectangle. The host is used untested because both callers return early
// when there is none.
void CSeatPainter::DrawBeneathCountdown(CDC* pDC, int nSeat, const CRect& rect)
{
    ITableHost* pHost = GetTableView();
    pHost->DrawTableLayers(pDC, rect);
    const CTableState* pState = GetTableState();
    CCardArea* pCards = pHost->GetTableCards();
    if (pState && pState->IsPlaying() && pCards && Meets(pCards->CalcHandRect(nSeat), rect))
        pCards->PaintHand(pDC, nSeat);
}

void CSeatPainter::RedrawCountdown()
{
    ITableHost* pHost = GetTableView();
    const int nSeat = m_turn.nTurnSeat;
    if (!pHost || !pHost->GetViewWnd() || !IsSeat(nSeat))
        return;
    pHost->GetViewWnd()->UpdateWindow();
    CRect rect;
    GetCountdownRect(nSeat, rect);
    pHost->InvalidateTableRect(rect);
    CPaneRepaint paint(pHost->GetViewWnd(), rect);
    DrawBeneathCountdown(paint.DC(), nSeat, rect);
    // At zero the background alone is painted, which takes the clock off the table.
    if (m_turn.nCountdown != 0)
        DrawCountdown(paint.DC());
}

// Leaves m_turn as it is, so a caller has to name the seat whose clock goes; the table flow does
// so before it moves the turn on.
void CSeatPainter::EraseCountdown(int nSeat)
{
    ITableHost* pHost = GetTableView();
    if (!pHost || !pHost->GetViewWnd() || !IsSeat(nSeat))
        return;
    CRect rect;
    GetCountdownRect(nSeat, rect);
    pHost->InvalidateTableRect(rect);
    CPaneRepaint paint(pHost->GetViewWnd(), rect);
    DrawBeneathCountdown(paint.DC(), nSeat, rect);
}
