// The card area's drawing: hands, played cards and the deck into a device
// context, and the partial repaints through an off-screen bitmap limited to
// the rectangle that changed.
#include "CardArea.h"

#include "PaneRepaint.h"
#include "TableHost.h"
#include "TableState.h"

namespace {

// Draws a face turned for a side seat and turns it back: no turned copies
// are kept.
void DrawTurned(CDibImage& image, HDC hDC, int x, int y, bool bClockwise)
{
    // The rotation changes the caller's image itself, so the last step must undo exactly this one,
    // or the face would stay turned for its next use.
    if (bClockwise)
        image.RotateRight();
    else
        image.RotateLeft();
    image.Draw(hDC, x, y);
    if (bClockwise)
        image.RotateLeft();
    else
        image.RotateRight();
}

bool Meets(const CRect& a, const CRect& b)
{
    // IntersectRect gives FALSE for an empty overlap, so rectangles that only share an edge, such
    // as x 0..10 and x 10..20, do not meet.
    CRect r;
    return r.IntersectRect(&a, &b) != FALSE;
}

} // namespace

void CCardArea::PaintHand(CDC* pDC, int nSeat)
{
    if (!pDC || !GetTableView() || !IsSeat(nSeat))
        return;
    const HDC hDC = pDC->GetSafeHdc();
    const CRect r = CalcHandRect(nSeat);
    // The top hand is shown open or closed as a whole; its slots' bFaceUp flags are not consulted
    // here.
    const bool bTopFaceUp = nSeat == TOP_SEAT && IsHandFaceUp(TOP_SEAT);
    for (int k = 0; k < PLACES; ++k) {
        // The top seat runs from the last place to the first, so where cards overlap the lower
        // place ends up on top; the other seats run the opposite way.
        const int i = nSeat == TOP_SEAT ? PLACES - 1 - k : k;
        const CardSlot& s = m_hand[nSeat][i];
        if (!s.bOccupied)
            continue;
        // Slot positions are offsets within the hand's rectangle, so the rectangle has to be
        // calculated for the same seat.
        const int x = r.left + s.x, y = r.top + s.y;
        switch (nSeat) {
        case 0:
        case 2:
            if (s.bFaceUp)
                DrawTurned(SmallFace(s.nCard), hDC, x, y, nSeat == 0);
            else
                m_smallBacks[nSeat].Draw(hDC, x, y);
            break;
        case TOP_SEAT:
            (bTopFaceUp ? SmallFace(s.nCard) : m_smallBacks[TOP_SEAT]).Draw(hDC, x, y);
            break;
        default:
            (s.bFaceUp ? LargeFace(s.nCard) : m_largeBack).Draw(hDC, x, y);
            break;
        }
    }
}

void CCardArea::PaintPlayedCards(CDC* pDC, int nSeat)
{
    if (!pDC || !GetTableView() || !IsSeat(nSeat))
        return;
    const CRect area = GetPlayedArea(nSeat);
    for (int k = 0; k < PLACES; ++k) {
        // Seat 2 is painted from the last place down, which lays its lower places over the higher
        // ones.
        const CardSlot& p = m_played[nSeat][nSeat == 2 ? PLACES - 1 - k : k];
        if (p.bOccupied)
            SmallFace(p.nCard).Draw(pDC->GetSafeHdc(), area.left + p.x, area.top + p.y);
    }
}

void CCardArea::DrawDeck(CDC* pDC)
{
    if (!pDC || !GetTableView())
        return;
    const CRect r = GetDeckRect();
    // Painting from the bottom of the stack upwards leaves place 0 on top of the places it
    // overlaps.
    for (int i = DECK_PLACES - 1; i >= 0; --i) {
        const CardSlot& d = m_deck[i];
        if (d.bOccupied)
            (d.bFaceUp ? SmallFace(d.nCard) : m_smallBacks[3]).Draw(pDC->GetSafeHdc(), r.left + d.x, r.top + d.y);
    }
}

void CCardArea::RedrawHand(int nSeat)
{
    ITableHost* pHost = GetTableView();
    if (!pHost || !pHost->GetViewWnd() || !IsSeat(nSeat))
        return;
    const CRect rect = CalcHandRect(nSeat, PLACES);
    // All that follows goes into the off-screen bitmap from the lowest layer to the highest. The
    // table layers cover the whole rectangle, so whatever else reaches into it must be painted
    // again.
    CPaneRepaint paint(pHost->GetViewWnd(), rect);
    CDC* pDC = paint.DC();
    pHost->DrawTableLayers(pDC, rect);
    if (CTableState* pState = GetTableState()) {
        CRect box;
        pState->GetInfoBoxRect(box);
        if (Meets(box, rect))
            pState->DrawInfoBox(pDC);
    }
    // For seat 3 these become 0 and 2, the two side hands, whose cards may reach into this
    // rectangle.
    int a = -1, b = -1;
    GetSeatOrientation(nSeat, a, b);
    for (int n : {a, b})
        if (Meets(CalcHandRect(n), rect))
            PaintHand(pDC, n);
    // The plates go in before the hand so that the cards lie over them.
    if (nSeat == OWN_SEAT) {
        pHost->DrawSeatPlate(pDC, 0);
        pHost->DrawSeatPlate(pDC, OWN_SEAT);
    }
    PaintHand(pDC, nSeat);
    // The own hand stays on top of a neighbour it overlaps.
    if (nSeat != OWN_SEAT && (a == OWN_SEAT || b == OWN_SEAT) && Meets(CalcHandRect(OWN_SEAT), rect))
        PaintHand(pDC, OWN_SEAT);
}

// Shared by showing and erasing a seat's played cards. Showing paints just that seat's cards and
// chat bubble over the table; erasing leaves those cards out and restores the other things that
// the rectangle may cut through.
void CCardArea::RepaintPlayed(int nSeat, bool bErase)
{
    ITableHost* pHost = GetTableView();
    if (!pHost || !pHost->GetViewWnd())
        return;
    const CRect rect = GetPlayedBounds(nSeat);
    if (rect.IsRectEmpty())
        return;
    CPaneRepaint paint(pHost->GetViewWnd(), rect);
    CDC* pDC = paint.DC();
    pHost->DrawTableLayers(pDC, rect);
    if (!bErase) {
        PaintPlayedCards(pDC, nSeat);
        pHost->DrawChatBubble(pDC, nSeat);
        return;
    }
    pHost->DrawTrusteeshipBanner(pDC);
    // The seat being erased is skipped even if its slots are still occupied, so its cards vanish
    // whether or not the slots have been cleared.
    for (int s = 0; s < 4; ++s)
        if (s != nSeat && Meets(GetPlayedBounds(s), rect))
            PaintPlayedCards(pDC, s);
    pHost->DrawChatBubble(pDC, nSeat);
    if (Meets(GetDeckRect(), rect))
        DrawDeck(pDC);
    PaintHand(pDC, nSeat);
}

void CCardArea::RedrawPlayedCards(int nSeat) { RepaintPlayed(nSeat, false); }
void CCardArea::ErasePlayedCards(int nSeat) { RepaintPlayed(nSeat, true); }

// Repaints the deck around place n, counted from 1 to DECK_PLACES. Normally slot n is shown as the
// card now on top; at the two end positions slot n - 1 is wiped and no deck card is drawn in its
// place.
void CCardArea::RedrawDeckCard(int n)
{
    ITableHost* pHost = GetTableView();
    if (!pHost || !pHost->GetViewWnd() || n <= 0 || n > DECK_PLACES)
        return;
    const CRect deck = GetDeckRect();
    // Stepping back to n - 1 also keeps the index inside the deck, since n may equal DECK_PLACES.
    const bool bStackGone = n == MARKER_DECK_PLACE || n == DECK_PLACES;
    const CardSlot& top = m_deck[bStackGone ? n - 1 : n];
    CRect rect(deck.left + top.x, deck.top + top.y, deck.left + top.x + SMALL_CX + 2, deck.top + top.y + SMALL_CY);
    // The strip reaches up to the deck's top edge to clear what was drawn above the new top card.
    if (!bStackGone)
        rect.top = deck.top;
    CPaneRepaint paint(pHost->GetViewWnd(), rect);
    CDC* pDC = paint.DC();
    pHost->DrawTableLayers(pDC, rect);
    if (!bStackGone && top.bOccupied) {
        const HDC hDC = pDC->GetSafeHdc();
        (top.bFaceUp ? SmallFace(top.nCard) : m_smallBacks[3]).Draw(hDC, deck.left + top.x, deck.top + top.y);
    }
    // The test uses the whole deck rectangle, so a seat can be painted here although its cards
    // miss the smaller strip.
    for (int s = 0; s < 4; ++s)
        if (Meets(GetPlayedBounds(s), deck))
            PaintPlayedCards(pDC, s);
}

void CCardArea::DrawDealtCard(int nSeat, int nPlace)
{
    ITableHost* pHost = GetTableView();
    if (!pHost || !pHost->GetViewWnd() || !IsSeat(nSeat) || !IsPlace(nPlace))
        return;
    // The own hand is sorted as it grows, the partner's open hand too: the
    // whole hand changes.
    if (nSeat == OWN_SEAT || (nSeat == TOP_SEAT && IsPartnerHandOpen())) {
        RedrawHand(nSeat);
        return;
    }
    const CRect hand = CalcHandRect(nSeat);
    const CardSlot& s = m_hand[nSeat][nPlace];
    // Cards at the side seats lie sideways, so their width is SMALL_CY and their height SMALL_CX.
    const bool bSide = nSeat != TOP_SEAT;
    const CRect rect(hand.left + s.x, hand.top + s.y, hand.left + s.x + (bSide ? SMALL_CY : SMALL_CX),
                     hand.top + s.y + (bSide ? SMALL_CX : SMALL_CY));
    CPaneRepaint paint(pHost->GetViewWnd(), rect);
    pHost->DrawTableLayers(paint.DC(), rect);
    // The whole hand is painted although only one card's rectangle is repainted, which keeps
    // overlapping neighbours in their proper order.
    PaintHand(paint.DC(), nSeat);
}
