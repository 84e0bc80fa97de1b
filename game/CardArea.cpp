/*
 * Keeps the hands, the played cards and the deck as arrays of slots, works out where they lie on
 * screen, and turns clicks into selections that the rules judge. A slot's nCard and bOccupied are
 * separate: ResetCardArea writes the known ids first, and the deal then switches places on. A new
 * game runs from ResetCardArea through StartDeal and DealTick to EndDeal, which sorts the hands;
 * LoadFromGameData rebuilds a table from the server's record instead. Seat 0 is on the left, 1 at
 * the top, 2 on the right, and 3 is the own hand at the bottom.
 */
#include "CardArea.h"

#include "CardArray.h"
#include "GameState.h"
#include "RoomRules.h"
#include "SeatPainter.h"
#include "TableHost.h"
#include "TableRules.h"
#include "TableState.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

void ClearSlot(CardSlot& s)
{
    // No card is id -1, because 0 is a valid card id.
    s = CardSlot{-1, 0, 0, 0, 0, 0, 0};
}

// Counts from the server or a caller end up as array bounds, so they are forced into 0..27.
int Clamp27(int n)
{
    return n < 0 ? 0 : (n > CCardArea::PLACES ? CCardArea::PLACES : n);
}

bool InList(const int* pList, int nCount, int nCard)
{
    // A negative id matches nothing; otherwise the -1 fillers of a list would match every slot
    // without a card.
    for (int i = 0; i < nCount; ++i)
        if (pList[i] == nCard && nCard >= 0)
            return true;
    return false;
}

// What the slot getters return for a bad seat or place, since they return a reference and need
// something to refer to.
const CardSlot kNoSlot = {-1, 0, 0, 0, 0, 0, 0};

} // namespace

CCardArea::CCardArea()
{
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < PLACES; ++i) {
            ClearSlot(m_hand[s][i]);
            ClearSlot(m_played[s][i]);
        }
    for (CardSlot& d : m_deck)
        ClearSlot(d);
    for (int s = 0; s < 4; ++s) {
        m_nStep[s] = 4;
        m_nTenCardsMark[s] = 0;
    }
    LoadCardImages();
    ResetPlayState();
}

CCardArea::~CCardArea() = default;

// --- Images ---------------------------------------------------------------------

int CCardArea::CardImageIndex(int nCard)
{
    if (nCard < 0 || nCard >= CARD_COUNT)
        return -1;
    // Ids from 104 up are the jokers, two kinds told apart by parity.
    if (nCard >= 104)
        return nCard % 2 == 0 ? 52 : 53;
    // Each suit takes 26 ids, two copies of 13 faces, and both copies share a picture: 27 and 40
    // both give 1 * 13 + 1 = 14.
    return (nCard / 26) * 13 + nCard % 13;
}

void CCardArea::LoadCardImages()
{
    CGameState* pApp = GetGameApp();
    const CString dir = pApp ? pApp->GetExeDir() : CString();
    static const char* const kSizes[2] = {"98x132", "82x110"};
    for (int k = 0; k < 2; ++k) {
        CDibImage* faces = k == 0 ? m_largeFaces : m_smallFaces;
        CString path;
        for (int n = 0; n < IMAGES; ++n) {
            // No separator is added after dir, so the exe directory has to end with a backslash.
            path.Format("%sskins\\skin1\\Card\\%s\\Card%02d.png", (LPCTSTR)dir, kSizes[k], n);
            if (!faces[n].Load(path))
                faces[n].Destroy();
        }
        path.Format("%sskins\\skin1\\Card\\%s\\CardBack.png", (LPCTSTR)dir, kSizes[k]);
        if (k == 0) {
            if (!m_largeBack.Load(path))
                m_largeBack.Destroy();
            continue;
        }
        // The same file is loaded four times because each copy is then turned in place for the
        // seat of its number; copy 3 stays upright.
        for (int i = 0; i < 4; ++i)
            if (!m_smallBacks[i].Load(path))
                m_smallBacks[i].Destroy();
    }
    m_smallBacks[0].RotateRight();
    m_smallBacks[1].Rotate180();
    m_smallBacks[2].RotateLeft();
}

BOOL CCardArea::HasCardImages() const
{
    for (const CDibImage& i : m_largeFaces)
        if (!i.IsValid())
            return FALSE;
    for (const CDibImage& i : m_smallFaces)
        if (!i.IsValid())
            return FALSE;
    // Back 3 stands for the four small backs, which come from one file.
    return m_largeBack.IsValid() && m_smallBacks[3].IsValid();
}

CDibImage& CCardArea::SmallFace(int nCard)
{
    // One shared image for all bad ids, so callers get a valid reference; nothing may be loaded
    // into it.
    static CDibImage s_empty;
    const int n = CardImageIndex(nCard);
    return n < 0 ? s_empty : m_smallFaces[n];
}

CDibImage& CCardArea::LargeFace(int nCard)
{
    static CDibImage s_empty;
    const int n = CardImageIndex(nCard);
    return n < 0 ? s_empty : m_largeFaces[n];
}

// --- Hand places ------------------------------------------------------------------

void CCardArea::ResetHands()
{
    const BOOL bOpen = IsPartnerHandOpen();
    const BOOL bWatcher = IsWatcher();
    const int nOwnStep = IsSmallScreen() ? 20 : 24;
    // The partner's hand is spread when it is open, so the faces can be read; otherwise the backs
    // lie 4 pixels apart.
    const int nTopStep = bOpen ? (IsSmallScreen() ? 16 : 20) : 4;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < PLACES; ++i)
            ClearSlot(m_hand[s][i]);
    for (int i = 0; i < PLACES; ++i) {
        CardSlot& own = m_hand[OWN_SEAT][i];
        own.x = nOwnStep * i;
        // 26 is the resting height of an own card; SetSelected lifts it to 0.
        own.y = 26;
        own.bFaceUp = !bWatcher;
        own.bSelectable = 1;
        m_hand[0][i].y = 4 * i;
        // The top and right seats number their places against the screen direction: with a step of
        // 4, place 26 of the top seat lies at x 0 and place 0 at x 104.
        m_hand[TOP_SEAT][PLACES - 1 - i].x = i * nTopStep;
        m_hand[TOP_SEAT][i].bFaceUp = bOpen && !bWatcher;
        m_hand[2][PLACES - 1 - i].y = 4 * i;
    }
    // This also writes the side and top positions again from m_nStep, so the steps and the places
    // agree from here on.
    for (int s = 0; s < 4; ++s)
        SetSeatCardSpacing(s, TRUE);
}

void CCardArea::SetSeatCardSpacing(int nSeat, BOOL bTight)
{
    if (!IsSeat(nSeat))
        return;
    const int nOpen = IsSmallScreen() ? 16 : 20;
    m_bTight[nSeat] = bTight ? 1 : 0;
    m_nStep[nSeat] = bTight ? 4 : nOpen;
    // An open partner hand stays spread, whichever seat and spacing were asked for.
    if (IsPartnerHandOpen())
        m_nStep[TOP_SEAT] = nOpen;
    // The own hand is not laid out again: its cards keep the x given by ResetHands, whatever its
    // m_nStep says.
    LayoutSideSeats();
}

void CCardArea::LayoutSideSeats()
{
    for (int i = 0; i < PLACES; ++i) {
        m_hand[0][i].y = i * m_nStep[0];
        m_hand[TOP_SEAT][PLACES - 1 - i].x = i * m_nStep[TOP_SEAT];
        m_hand[2][PLACES - 1 - i].y = i * m_nStep[2];
    }
}

int CCardArea::GetSeatStep(int nSeat) const { return IsSeat(nSeat) ? m_nStep[nSeat] : 0; }
BOOL CCardArea::IsSeatTight(int nSeat) const { return IsSeat(nSeat) && m_bTight[nSeat]; }

void CCardArea::SetHandCards(int nSeat, int nCount, const int* pList)
{
    if (!IsSeat(nSeat))
        return;
    for (int i = 0; i < PLACES; ++i) {
        // Goes through SetSelected so that the lifted cards also drop back. The ids of the emptied
        // places stay behind, which is why readers test bOccupied first.
        SetSelected(nSeat, i, FALSE);
        m_hand[nSeat][i].bOccupied = 0;
    }
    nCount = Clamp27(nCount);
    // A list may hold gaps (HandWithout keeps each id at its place): its
    // first nCount valid ids are taken, from up to 27 entries.
    const int first = (PLACES - nCount) / 2;
    // The cards sit in the middle of the 27 places: 10 cards start at (27 - 10) / 2 = 8 and fill
    // places 8 to 17.
    int place = first;
    for (int i = 0; pList && i < PLACES && place < first + nCount; ++i) {
        if (pList[i] < 0)
            continue;
        m_hand[nSeat][place].nCard = pList[i];
        m_hand[nSeat][place].bOccupied = 1;
        ++place;
    }
}

void CCardArea::SetSeatHand(int nSeat, const int* pList)
{
    // Changes ids only, not which places are occupied: the list is packed from the first occupied
    // place on, and an empty hand is left as it is.
    const int first = FirstCardIndex(nSeat);
    if (first < 0 || !pList)
        return;
    for (int i = 0; i < PLACES; ++i)
        m_hand[nSeat][i].nCard = -1;
    int place = first;
    for (int i = 0; i < PLACES && place < PLACES; ++i)
        if (pList[i] >= 0)
            m_hand[nSeat][place++].nCard = pList[i];
}

void CCardArea::SetHandFaceDown(int nSeat, BOOL bDown)
{
    if (!IsSeat(nSeat))
        return;
    // Covers the unoccupied places too, so cards laid there later face the same way.
    for (CardSlot& s : m_hand[nSeat])
        s.bFaceUp = bDown ? 0 : 1;
}

BOOL CCardArea::IsHandFaceUp(int nSeat) const
{
    const int first = FirstCardIndex(nSeat);
    // The first card speaks for the whole hand, since SetHandFaceDown turns all places together;
    // an empty hand counts as face down.
    return first >= 0 && m_hand[nSeat][first].bFaceUp;
}

int CCardArea::CountHandCards(int nSeat) const
{
    if (!IsSeat(nSeat))
        return 0;
    int n = 0;
    // Counts places, not ids: a placeholder counts, and so does an occupied place whose id is -1.
    for (const CardSlot& s : m_hand[nSeat])
        n += s.bOccupied ? 1 : 0;
    return n;
}

int CCardArea::FirstCardIndex(int nSeat) const
{
    if (IsSeat(nSeat))
        for (int i = 0; i < PLACES; ++i)
            if (m_hand[nSeat][i].bOccupied)
                return i;
    return -1;
}

int CCardArea::LastCardIndex(int nSeat) const
{
    if (IsSeat(nSeat))
        for (int i = PLACES - 1; i >= 0; --i)
            if (m_hand[nSeat][i].bOccupied)
                return i;
    return -1;
}

int CCardArea::GetHandCards(int nSeat, int* pOut) const { return CollectCards(nSeat, pOut, -1); }

int CCardArea::FindHandSlot(int nSeat, int nCard) const
{
    if (IsSeat(nSeat))
        for (int i = 0; i < PLACES; ++i)
            if (m_hand[nSeat][i].bOccupied && m_hand[nSeat][i].nCard == nCard)
                return i;
    return -1;
}

// Occupied ids in place order whose selected flag is nSelected (-1: any).
int CCardArea::CollectCards(int nSeat, int* pOut, int nSelected) const
{
    // pOut must have room for 27 ids. The filter compares bSelected with exactly 0 or 1, the two
    // values SetSelected stores.
    ClearCardArray(pOut, PLACES);
    int n = 0;
    if (IsSeat(nSeat))
        for (const CardSlot& s : m_hand[nSeat])
            if (s.bOccupied && (nSelected < 0 || s.bSelected == nSelected))
                pOut[n++] = s.nCard;
    return n;
}

int CCardArea::GetSelectedCards(int nSeat, int* pOut) const { return CollectCards(nSeat, pOut, 1); }
int CCardArea::GetUnselectedCards(int nSeat, int* pOut) const { return CollectCards(nSeat, pOut, 0); }

int CCardArea::CountSelected(int nSeat) const
{
    int list[PLACES];
    return GetSelectedCards(nSeat, list);
}

int CCardArea::HandWithout(int nSeat, int* pOut, const int* pRemoved) const
{
    ClearCardArray(pOut, PLACES);
    if (!IsSeat(nSeat))
        return 0;
    int n = 0;
    for (int i = 0; i < PLACES; ++i) {
        const CardSlot& s = m_hand[nSeat][i];
        if (!s.bOccupied || (pRemoved && InList(pRemoved, PLACES, s.nCard)))
            continue;
        // Written at the card's own place, so pOut has gaps and the returned count is not the
        // index of its last id.
        pOut[i] = s.nCard;
        ++n;
    }
    return n;
}

int CCardArea::PlaceholderHand(int nSeat, int* pOut, const int* pPlayed) const
{
    ClearCardArray(pOut, PLACES);
    // For a hand whose cards are unknown, id 0 stands for each one left: 27 held and 5 played give
    // 22 zeros.
    int n = CountHandCards(nSeat) - (pPlayed ? CountValidCards(pPlayed, PLACES) : 0);
    // A play longer than the hand would make the count negative; it becomes 0.
    n = Clamp27(n);
    for (int i = 0; i < n; ++i)
        pOut[i] = 0;
    return n;
}

void CCardArea::SetSelected(int nSeat, int nPlace, BOOL bOn)
{
    if (!IsSeat(nSeat) || !IsPlace(nPlace))
        return;
    CardSlot& s = m_hand[nSeat][nPlace];
    s.bSelected = bOn ? 1 : 0;
    // A chosen card moves 26 pixels towards the middle of the table, so the top seat moves down
    // and the own seat up. The side seats keep only the flag. Setting bSelected directly would
    // leave y behind.
    if (nSeat == TOP_SEAT)
        s.y = bOn ? 26 : 0;
    else if (nSeat == OWN_SEAT)
        s.y = bOn ? 0 : 26;
}

BOOL CCardArea::IsSelected(int nSeat, int nPlace) const
{
    return IsSeat(nSeat) && IsPlace(nPlace) && m_hand[nSeat][nPlace].bSelected;
}

void CCardArea::SelectAll(int nSeat, BOOL bOn)
{
    for (int i = 0; i < PLACES; ++i)
        SetSelected(nSeat, i, bOn);
}

void CCardArea::SelectCards(int nSeat, const int* pList)
{
    if (!IsSeat(nSeat))
        return;
    // The list replaces the old selection rather than adding to it.
    SelectAll(nSeat, FALSE);
    for (int i = 0; i < PLACES; ++i) {
        const CardSlot& s = m_hand[nSeat][i];
        if (s.bOccupied && pList && InList(pList, PLACES, s.nCard))
            SetSelected(nSeat, i, TRUE);
    }
}

void CCardArea::SelectLastCard(int nSeat)
{
    SelectAll(nSeat, FALSE);
    // In an empty hand the last index is -1, which SetSelected ignores.
    SetSelected(nSeat, LastCardIndex(nSeat), TRUE);
}

const CardSlot& CCardArea::GetHandSlot(int nSeat, int nPlace) const
{
    return IsSeat(nSeat) && IsPlace(nPlace) ? m_hand[nSeat][nPlace] : kNoSlot;
}

// --- Played places ------------------------------------------------------------------

void CCardArea::ResetPlayedLayout()
{
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < PLACES; ++i) {
            CardSlot& p = m_played[s][i];
            ClearSlot(p);
            // The right seat's row runs leftwards from its own edge: place 0 at 468, which is 26 *
            // 18, and place 26 at 0.
            p.x = s == 2 ? 468 - 18 * i : 18 * i;
            p.bFaceUp = 1;
        }
}

void CCardArea::SetPlayedCards(int nSeat, int nCount, const int* pList)
{
    if (!IsSeat(nSeat))
        return;
    for (CardSlot& p : m_played[nSeat]) {
        p.nCard = -1;
        p.bOccupied = 0;
    }
    nCount = Clamp27(nCount);
    // The top and own plays are centred like a hand; a side seat's play starts at place 0, at the
    // player's end of the row.
    int place = (nSeat == 1 || nSeat == 3) ? (PLACES - nCount) / 2 : 0;
    // Unlike SetHandCards, nCount here is the number of entries read, gaps included, so a list
    // with gaps needs a count that reaches its last id.
    for (int i = 0; pList && i < nCount && place < PLACES; ++i) {
        if (pList[i] < 0)
            continue;
        m_played[nSeat][place].nCard = pList[i];
        m_played[nSeat][place].bOccupied = 1;
        ++place;
    }
}

int CCardArea::CountPlayedCards(int nSeat) const
{
    if (!IsSeat(nSeat))
        return 0;
    int n = 0;
    for (const CardSlot& p : m_played[nSeat])
        n += p.bOccupied ? 1 : 0;
    return n;
}

void CCardArea::ClearPlayed(int nSeat)
{
    // A bad seat also counts 0 and leaves here, before m_played is indexed.
    if (CountPlayedCards(nSeat) == 0)
        return;
    // Erased first, while the slots still tell where the cards lie; once they are emptied,
    // GetPlayedBounds returns an empty rectangle.
    ErasePlayedCards(nSeat);
    for (CardSlot& p : m_played[nSeat]) {
        p.nCard = -1;
        p.bOccupied = 0;
    }
}

void CCardArea::ClearOtherPlayed(int nSeat)
{
    // With seat -1 all four seats are cleared.
    for (int s = 0; s < 4; ++s)
        if (s != nSeat)
            ClearPlayed(s);
}

const CardSlot& CCardArea::GetPlayedSlot(int nSeat, int nPlace) const
{
    return IsSeat(nSeat) && IsPlace(nPlace) ? m_played[nSeat][nPlace] : kNoSlot;
}

// --- Play state -----------------------------------------------------------------------

void CCardArea::SetPlayToBeat(int nSeat, DWORD dwType, const int* pCards, int nCount)
{
    // Cleared before pCards is read, so pCards must not point into m_nBeatCards. The ids are then
    // packed to the front without gaps.
    ClearCardArray(m_nBeatCards, PLACES);
    nCount = Clamp27(nCount);
    int n = 0;
    for (int i = 0; pCards && i < nCount; ++i)
        if (pCards[i] >= 0)
            m_nBeatCards[n++] = pCards[i];
    m_dwBeatType = dwType;
    m_nBeatSeat = nSeat;
}

void CCardArea::ClearTablePlay(BOOL bLeading)
{
    // Seat -1, type 0 and no cards mean there is nothing to beat. When not leading, the play on
    // the table is kept.
    if (bLeading)
        SetPlayToBeat(-1, 0, nullptr, 0);
}

void CCardArea::SetSeatTeams()
{
    // Opposite seats are partners: 0 and 2 form team 0, 1 and 3 form team 1.
    for (int s = 0; s < 4; ++s)
        m_nTeam[s] = s % 2;
}

int CCardArea::GetSeatTeam(int nSeat) const { return IsSeat(nSeat) ? m_nTeam[nSeat] : -1; }

void CCardArea::ResetPlayState()
{
    SetPlayToBeat(OWN_SEAT, 0, nullptr, 0);
    m_bPartnerShown = FALSE;
    m_bSmartDone = FALSE;
    for (int s = 0; s < 4; ++s) {
        // All seats carry the same number until SetSeatTeams runs.
        m_nTeam[s] = 1;
        m_bTight[s] = 0;
        m_nTenCardsMark[s] = 0;
    }
}

int CCardArea::GetTenCardsMark(int nSeat) const { return IsSeat(nSeat) ? m_nTenCardsMark[nSeat] : 0; }

void CCardArea::SetTenCardsMark(int nSeat, int nMark)
{
    if (IsSeat(nSeat))
        m_nTenCardsMark[nSeat] = nMark;
}

// --- Geometry ---------------------------------------------------------------------------

int CCardArea::GetHandLength(int nSeat) const
{
    // The last card shows in full and the 26 before it show one step each. On the side seats this
    // length runs down the screen.
    return (nSeat == OWN_SEAT ? LARGE_CX : SMALL_CX) + 26 * GetSeatStep(nSeat);
}

CRect CCardArea::CalcHandRect(int nSeat, int nCount) const
{
    if (!GetTableView() || !IsSeat(nSeat))
        return CRect();
    const int W = GetViewWidth(), H = GetViewHeight();
    const int T = GetPlateThickness(), M = GetPlateMargin();
    // A negative count asks for the cards held now.
    if (nCount < 0)
        nCount = CountHandCards(nSeat);
    // During the deal the count changes with every card; taking 0 keeps the rectangle from jumping
    // by half a step each time.
    if (IsDealing())
        nCount = 0;
    // An even hand cannot be centred on a place: 10 cards fill places 8 to 17, whose middle is
    // 12.5 and not 13. Half a step corrects this, with the opposite sign at the top and right
    // seats, whose places run backwards.
    const bool bEven = nCount > 0 && nCount % 2 == 0;
    const int len = GetHandLength(nSeat);
    const int half = GetSeatStep(nSeat) / 2;
    CRect r;
    switch (nSeat) {
    case 0:
        r.left = T + 3;
        r.right = T + 113;
        r.top = H / 2 - len / 2 - M + (bEven ? half : 0);
        r.bottom = r.top + len;
        break;
    case 1:
        if (m_bPartnerShown || IsPartnerHandOpen()) {
            // 26 steps of 20 and an 82-pixel card make 602, twice 301; with steps of 16 it is 498,
            // twice 249.
            const int w = IsSmallScreen() ? 249 : 301;
            r.SetRect(W / 2 - w - (bEven ? 10 : 0), T + 3, W / 2 + w, T + 161);
        } else {
            r.SetRect(W / 2 - len / 2, T + 3, W / 2 - len / 2 + len, T + 139);
        }
        break;
    case 2:
        r.left = W - T - 110;
        r.right = W - T;
        r.top = H / 2 - len / 2 - M - (bEven ? half : 0);
        r.bottom = r.top + len;
        break;
    default:
        // 26 steps of 20 and a 98-pixel card make 618, twice 309; with steps of 24 it is 722,
        // twice 361. The height of 158 is a card of 132 plus the 26 pixels a selected card rises.
        if (IsSmallScreen())
            r.SetRect(W / 2 - 309 + (bEven ? 10 : 0), H - T - 158, W / 2 + 309, H - T);
        else
            r.SetRect(W / 2 - 361 + (bEven ? 12 : 0), H - T - 158, W / 2 + 361, H - T);
        break;
    }
    return r;
}

CRect CCardArea::GetPlayedArea(int nSeat) const
{
    if (!GetTableView() || !IsSeat(nSeat))
        return CRect();
    const int W = GetViewWidth(), H = GetViewHeight();
    const int T = GetPlateThickness(), M = GetPlateMargin(), E = GetEdgeMargin();
    const bool bOdd = CountPlayedCards(nSeat) % 2 == 1;
    // Centres the cards, not the places. One card lies at place 13, x 234 to 316, with its middle
    // at 275; two lie at places 12 and 13, x 216 to 316, with their middle at 266.
    const int left = bOdd ? W / 2 - 275 : W / 2 - 266;
    switch (nSeat) {
    case 0:
        return CRect(T + E + 130, H / 2 - M - 55, T + E + 680, H / 2 - M + 55);
    case 2:
        return CRect(W - T - E - 680, H / 2 - M - 55, W - T - E - 130, H / 2 - M + 55);
    case 1:
        return CRect(left, T + E + 136, left + 550, T + E + 246);
    default:
        return CRect(left, H - T - 280, left + 550, H - T - 170);
    }
}

CRect CCardArea::GetPlayedBounds(int nSeat) const
{
    CRect bounds;
    if (!IsSeat(nSeat))
        return bounds;
    const CRect area = GetPlayedArea(nSeat);
    for (const CardSlot& p : m_played[nSeat]) {
        if (!p.bOccupied)
            continue;
        CRect r(area.left + p.x, area.top + p.y, area.left + p.x + SMALL_CX, area.top + p.y + SMALL_CY);
        // UnionRect ignores an empty rectangle, so the first card sets the bounds and a seat
        // without cards returns them empty.
        bounds.UnionRect(bounds, r);
    }
    return bounds;
}

BOOL CCardArea::GetHandBounds(int nSeat, CRect& rect) const
{
    rect.SetRectEmpty();
    if (!IsSeat(nSeat))
        return FALSE;
    const CRect hand = CalcHandRect(nSeat);
    BOOL bAny = FALSE;
    for (const CardSlot& s : m_hand[nSeat]) {
        if (!s.bOccupied)
            continue;
        // The large card size is used for all seats, so the bounds of the other hands, measured in
        // small cards elsewhere, reach beyond the cards.
        CRect r(hand.left + s.x, hand.top + s.y, hand.left + s.x + LARGE_CX, hand.top + s.y + LARGE_CY);
        rect.UnionRect(rect, r);
        bAny = TRUE;
    }
    return bAny;
}

int CCardArea::HitTestCard(int x, int y) const
{
    // x and y are relative to the own hand's rectangle. Higher places lie on top, so they are
    // asked first: with steps of 24 the point (30, 50) is inside cards 0 and 1, and 1 is the one
    // seen.
    for (int i = PLACES - 1; i >= 0; --i) {
        const CardSlot& s = m_hand[OWN_SEAT][i];
        if (s.bOccupied && s.bSelectable && x >= s.x && x < s.x + LARGE_CX && y >= s.y &&
            y < s.y + LARGE_CY)
            return i;
    }
    return -1;
}

int CCardArea::HitTestOwnHand(CPoint point) const
{
    const CRect r = CalcHandRect(OWN_SEAT);
    // In the 26 pixels above the resting cards the rectangle holds the point, but HitTestCard
    // finds only a selected card there.
    if (!r.PtInRect(point))
        return -1;
    return HitTestCard(point.x - r.left, point.y - r.top);
}

// --- Mouse ------------------------------------------------------------------------------

BOOL CCardArea::IgnoresLeftClick(const TableClickState& st)
{
    // A watcher's click counts only in no-hall mode, and still has to pass the tests below.
    if (st.bWatcher && !st.bNoHallMode)
        return TRUE;
    if (st.bDealing)
        return TRUE;
    return IgnoresRightClick(st);
}

BOOL CCardArea::IgnoresRightClick(const TableClickState& st)
{
    // From the fourth automatic trusteeship on, a player's clicks are ignored while the game is
    // running.
    return st.bPlaying && !st.bWatcher && st.nAutoTrusteeCount > 3;
}

int CCardArea::CursorModeAt(CPoint point) const { return HitTestOwnHand(point) >= 0 ? 1 : 0; }

int CCardArea::LeftClick(CPoint point, BOOL bLeading)
{
    const int place = HitTestOwnHand(point);
    if (place < 0)
        return -1;
    // Clicking a selected card takes just that card back, before any of the helpers below can add
    // others.
    if (IsSelected(OWN_SEAT, place)) {
        SetSelected(OWN_SEAT, place, FALSE);
        return place;
    }
    if (bLeading) {
        int list[PLACES];
        const int nSelected = GetSelectedCards(OWN_SEAT, list);
        // The first card chosen for a lead brings along all cards of its value.
        if (nSelected == 0) {
            SelectSameValue(place);
            return place;
        }
        // The hit card and its identical twin, when the hand holds it.
        const int hit = m_hand[OWN_SEAT][place].nCard;
        CTableRules rules;
        int n = nSelected, nAdded = 0;
        for (const CardSlot& s : m_hand[OWN_SEAT]) {
            // The list starts with the cards already selected, which are skipped here; the limit
            // on n keeps the additions inside its 27 entries.
            if (!s.bOccupied || n >= PLACES || InList(list, n, s.nCard))
                continue;
            if (rules.GetCardSuit(s.nCard) == rules.GetCardSuit(hit) &&
                rules.GetCardFace(s.nCard) == rules.GetCardFace(hit)) {
                list[n++] = s.nCard;
                ++nAdded;
            }
        }
        int sft[TALLY_BUFFER_SIZE] = {};
        rules.CountCardsBySuitFace(list, n, sft);
        PlayRecord rec;
        // Two additions mean that the clicked card and its twin were both unselected. They are
        // taken together only if the whole list then passes as a run of pairs; otherwise the
        // clicked card is selected alone.
        if (nAdded == 2 && rules.DetectPairsRun(sft, &rec, 2))
            SelectCards(OWN_SEAT, list);
        else
            SetSelected(OWN_SEAT, place, TRUE);
        return place;
    }
    // SmartSelect selects the clicked card itself when it acts, so the plain selection is needed
    // only when it returns 0.
    if (SmartSelect(place) == 0)
        SetSelected(OWN_SEAT, place, TRUE);
    return place;
}

int CCardArea::DoubleClick(CPoint point)
{
    const int place = HitTestOwnHand(point);
    // This only switches cards on, so the whole value ends up selected whatever an earlier click
    // did to the card.
    if (place >= 0)
        SelectSameValue(place);
    return place;
}

void CCardArea::SelectSameValue(int nPlace)
{
    // nPlace is not checked here and must be a hit from HitTestOwnHand. The two kinds of joker
    // have different keys and are not taken together.
    const int key = GetCardSortKey(m_hand[OWN_SEAT][nPlace].nCard);
    for (int i = 0; i < PLACES; ++i)
        if (m_hand[OWN_SEAT][i].bOccupied && GetCardSortKey(m_hand[OWN_SEAT][i].nCard) == key)
            SetSelected(OWN_SEAT, i, TRUE);
}

CCardArea::RightClick CCardArea::DecideRightClick(CPoint point, BOOL bThrowReady) const
{
    // Only names the action; the selection is unchanged and the caller carries it out.
    if (HitTestOwnHand(point) < 0)
        return RIGHT_CLEAR_SELECTION;
    return bThrowReady ? RIGHT_THROW : RIGHT_NOTHING;
}

// --- Order and judgement ------------------------------------------------------------------

int CCardArea::GetCardSortKey(int nCard)
{
    // Faces give 1 to 13 whatever the suit, the jokers 15 and 16, and an invalid id 0, so empty
    // entries sort behind the cards.
    if (nCard < 0 || nCard >= CARD_COUNT)
        return 0;
    if (nCard >= 104)
        return nCard % 2 == 0 ? 15 : 16;
    return nCard % 13 + 1;
}

int CCardArea::CompareSortKeys(const void* a, const void* b)
{
    // Descending order for qsort: by key, then by suit block. Ids 27 and 40 both have key 2 and
    // block 1 and compare as equal, so the order of such twins is not fixed.
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    const int kx = GetCardSortKey(x), ky = GetCardSortKey(y);
    if (kx != ky)
        return kx > ky ? -1 : 1;
    const int sx = x >= 0 ? x / 26 : -1, sy = y >= 0 ? y / 26 : -1;
    if (sx != sy)
        return sx > sy ? -1 : 1;
    return 0;
}

void CCardArea::SortCardList(int* pList, int nCount)
{
    if (pList && nCount > 1)
        qsort(pList, static_cast<size_t>(nCount), sizeof(int), CompareSortKeys);
}

void CCardArea::PlaceRun(int nSeat, const int* pIds, int nCount, BOOL bKeepSelection)
{
    // The selection belongs to places, so the selected ids are noted before any id is overwritten.
    // Without bKeepSelection the flags stay where they are and may then mark other cards.
    int selected[PLACES];
    GetSelectedCards(nSeat, selected);
    int k = 0;
    for (int i = 0; i < PLACES && k < nCount; ++i) {
        // Only the ids move: the occupied places stay the same, and so does the hand's position on
        // screen.
        if (!m_hand[nSeat][i].bOccupied)
            continue;
        m_hand[nSeat][i].nCard = pIds[k++];
        if (bKeepSelection)
            SetSelected(nSeat, i, InList(selected, PLACES, m_hand[nSeat][i].nCard));
    }
}

void CCardArea::SortHand(int nSeat)
{
    int ids[PLACES];
    const int n = GetHandCards(nSeat, ids);
    SortCardList(ids, n);
    PlaceRun(nSeat, ids, n, FALSE);
}

void CCardArea::SortHandLeft(int nSeat)
{
    int ids[PLACES];
    const int n = GetHandCards(nSeat, ids);
    SortCardList(ids, n);
    // Highest card at the lowest place. In the own hand the player's selection follows its cards.
    PlaceRun(nSeat, ids, n, nSeat == OWN_SEAT);
}

void CCardArea::SortHandRight(int nSeat)
{
    int ids[PLACES];
    const int n = GetHandCards(nSeat, ids);
    SortCardList(ids, n);
    // The same order backwards, so the lowest card takes the lowest place.
    std::reverse(ids, ids + n);
    PlaceRun(nSeat, ids, n, nSeat == OWN_SEAT);
}

int CCardArea::GetFaceCount(int nSeat, int nCard) const
{
    if (!IsSeat(nSeat) || nCard < 0 || nCard >= CARD_COUNT)
        return 0;
    int n = 0;
    for (const CardSlot& s : m_hand[nSeat]) {
        if (!s.bOccupied || s.nCard < 0 || s.nCard >= CARD_COUNT)
            continue;
        // Jokers are counted by kind, so a large and a small one do not add up. Other cards are
        // counted by face across suits and copies, at most 8 in a real hand: ids 1, 27 and 40
        // share a face.
        if (nCard >= 104) {
            if (s.nCard >= 104 && s.nCard % 2 == nCard % 2)
                ++n;
        } else if (s.nCard < 104 && s.nCard % 13 == nCard % 13) {
            ++n;
        }
    }
    return n;
}

void CCardArea::SortHandByCount(int nSeat)
{
    int ids[PLACES];
    const int n = GetHandCards(nSeat, ids);
    int counts[PLACES];
    for (int i = 0; i < n; ++i) {
        counts[i] = GetFaceCount(nSeat, ids[i]);
        // More than 8 of a face cannot come from real cards. A hand of 27 placeholders counts 27
        // for id 0 and is left as it is.
        if (counts[i] > 8)
            return;
    }
    SortCardList(ids, n);
    int out[PLACES];
    int k = 0;
    // Larger groups come first, and each keeps the order of SortCardList: three of key 5, two of
    // key 9 and one of key 13 give 5 5 5 9 9 13.
    for (int c = 8; c >= 1; --c) {
        for (int i = 0; i < n; ++i)
            if (GetFaceCount(nSeat, ids[i]) == c)
                out[k++] = ids[i];
    }
    if (nSeat == TOP_SEAT && IsPartnerHandOpen()) {
        // Places run right to left on screen: groups from the last place
        // backwards, each lowest first, read left to right like the own hand.
        std::reverse(out, out + k);
    }
    PlaceRun(nSeat, out, k, nSeat == OWN_SEAT);
}

void CCardArea::SortHandByMode(int nSeat, int nMode, BOOL bMirror)
{
    // The mirror flag swaps the two directions for a seat whose places run backwards, so a mode
    // reads the same on screen: mode 0 mirrored sorts right, mode 1 mirrored sorts left.
    if (nMode == 2)
        SortHandByCount(nSeat);
    else if ((nMode == 1) != (bMirror != FALSE))
        SortHandRight(nSeat);
    else
        SortHandLeft(nSeat);
}

void CCardArea::ArrangePlay(int nSeat, int* pList) const
{
    if (!pList)
        return;
    CRoomRules rules;
    PlayRecord rec;
    const DWORD type = rules.RecognizeCards(PLACES, pList, &rec);
    // An unrecognised list or a single card keeps its order and its gaps.
    if (type == 0 || type == PLAY_SINGLE)
        return;
    int ids[PLACES];
    int n = 0;
    for (int i = 0; i < PLACES; ++i)
        if (pList[i] >= 0)
            ids[n++] = pList[i];
    SortCardList(ids, n);
    // The right seat's played places run from right to left, so the reversed list reads in the
    // same direction as the others.
    if (nSeat == 2)
        std::reverse(ids, ids + n);
    // ids holds a copy by now, so the list can be cleared and refilled from the front without
    // gaps.
    ClearCardArray(pList, PLACES);
    std::copy(ids, ids + n, pList);
}

BOOL CCardArea::CanPlaySelection(int nSeat, BOOL bLeading) const
{
    if (nSeat != OWN_SEAT)
        return FALSE;
    int sel[PLACES];
    if (GetSelectedCards(OWN_SEAT, sel) == 0)
        return FALSE;
    // A leading player needs a valid combination; otherwise it also has to beat the play on the
    // table.
    return IsPlayableList(sel, !bLeading);
}

BOOL CCardArea::IsPlayableList(const int* pList, BOOL bMustBeat) const
{
    if (!pList || CountValidCards(pList, PLACES) == 0)
        return FALSE;
    CRoomRules rules;
    PlayRecord rec;
    if (rules.RecognizeCards(PLACES, pList, &rec) == 0)
        return FALSE;
    if (!bMustBeat)
        return TRUE;
    PlayRecord beat;
    // With no recognisable play on the table nothing can be higher, so a caller that is free to
    // lead must pass bMustBeat as FALSE.
    if (rules.RecognizeCards(PLACES, m_nBeatCards, &beat) == 0)
        return FALSE;
    return rules.ComparePlays(PLACES, pList, &rec, m_nBeatCards, &beat) == COMPARE_HIGHER;
}

int CCardArea::SmartSelect(int nPlace)
{
    // Helps once; after that clicks select single cards until the flag is cleared, as
    // ResetPlayState does.
    if (m_bSmartDone || !IsPlace(nPlace))
        return 0;
    int need = 0;
    if (m_dwBeatType == PLAY_PAIR)
        need = 2;
    else if (m_dwBeatType == PLAY_TRIPLE)
        need = 3;
    // Only pairs and triples are completed; for other types the caller selects the single card.
    if (need == 0)
        return 0;
    const CardSlot& clicked = m_hand[OWN_SEAT][nPlace];
    if (!clicked.bOccupied)
        return 0;
    const int k = GetCardSortKey(clicked.nCard);
    int held = 0;
    for (const CardSlot& s : m_hand[OWN_SEAT])
        held += s.bOccupied && GetCardSortKey(s.nCard) == k ? 1 : 0;
    const int first = FirstValidCard(m_nBeatCards, PLACES);
    // The hand must hold enough cards of the value, and the value must be strictly higher than the
    // play's first card.
    if (held < need || GetCardSortKey(first) >= k)
        return 0;
    // The clicked card goes first so that it is surely part of the result. Against a pair of key
    // 5, a click on one of three cards with key 7 selects it and the first other one, and returns
    // 2.
    SetSelected(OWN_SEAT, nPlace, TRUE);
    int selected = 1;
    for (int i = 0; i < PLACES && selected < need; ++i) {
        if (i == nPlace || !m_hand[OWN_SEAT][i].bOccupied ||
            GetCardSortKey(m_hand[OWN_SEAT][i].nCard) != k)
            continue;
        SetSelected(OWN_SEAT, i, TRUE);
        ++selected;
    }
    m_bSmartDone = TRUE;
    return selected;
}

// --- Deck ------------------------------------------------------------------------------------

void CCardArea::SelectCardsOfKind(int nCount)
{
    for (int i = 0; i < PLACES; ++i) {
        const CardSlot& s = m_hand[OWN_SEAT][i];
        // Exact match: with nCount 3 a group of four is left out. Cards already selected stay
        // selected.
        if (s.bOccupied && GetFaceCount(OWN_SEAT, s.nCard) == nCount)
            SetSelected(OWN_SEAT, i, TRUE);
    }
}

void CCardArea::SelectBombs()
{
    int nJokers = 0;
    for (const CardSlot& s : m_hand[OWN_SEAT])
        nJokers += s.bOccupied && s.nCard >= 104 && s.nCard < CARD_COUNT ? 1 : 0;
    for (int i = 0; i < PLACES; ++i) {
        const CardSlot& s = m_hand[OWN_SEAT][i];
        if (!s.bOccupied || s.nCard < 0 || s.nCard >= CARD_COUNT)
            continue;
        // The jokers count only when all four are held, which GetFaceCount cannot tell because it
        // counts each kind apart. Any other face needs four or more.
        if (s.nCard >= 104 ? nJokers == 4 : GetFaceCount(OWN_SEAT, s.nCard) > 3)
            SetSelected(OWN_SEAT, i, TRUE);
    }
}

CRect CCardArea::GetDeckRect() const
{
    if (!GetTableView())
        return CRect();
    const int W = GetViewWidth(), H = GetViewHeight(), M = GetPlateMargin();
    // 172 wide: the second pile starts at x 90 and its card is 82 wide.
    return CRect(W / 2 - 86, H / 2 - M - 81, W / 2 + 86, H / 2 - M + 82);
}

void CCardArea::LayoutDeck()
{
    for (int i = 0; i < DECK_PLACES; ++i) {
        CardSlot& d = m_deck[i];
        ClearSlot(d);
        const int k = i % 54;
        d.x = i < 54 ? 0 : 90;
        // Two piles of 54, in which every third card drops 2 pixels, with a margin of (53 - 34) /
        // 2 = 9. Card 60 is number 6 of the second pile: x 90, y 4 + 9 = 13.
        d.y = 2 * (k / 3) + (53 - 2 * (53 / 3)) / 2;
    }
}

void CCardArea::ShowDeck()
{
    for (CardSlot& d : m_deck)
        d.bOccupied = 1;
}

void CCardArea::ClearDeck()
{
    // The positions are kept; only LayoutDeck sets them.
    for (CardSlot& d : m_deck) {
        d.nCard = -1;
        d.bOccupied = 0;
        d.bFaceUp = 0;
    }
}

const CardSlot& CCardArea::GetDeckSlot(int nPlace) const
{
    return nPlace >= 0 && nPlace < DECK_PLACES ? m_deck[nPlace] : kNoSlot;
}

// --- New game, the deal's end and the table from the server's record ---------------------

namespace {

const TableInfoRecord* GameData()
{
    CTableState* pState = CDrawElement::GetTableState();
    // The state's raw buffer is read in place as a record, so the pointer is a view into it and
    // not a copy.
    return pState ? reinterpret_cast<const TableInfoRecord*>(pState->GetGameBuffer()) : nullptr;
}

} // namespace

void CCardArea::ResetCardArea()
{
    const TableInfoRecord* pData = GameData();
    // The three layout calls clear every slot, so the marker card and the hand ids from the record
    // can be written only after them.
    ResetPlayedLayout();
    ResetHands();
    LayoutDeck();
    if (pData && pData->nMarkerCard >= 0 && pData->nMarkerCard < CARD_COUNT) {
        m_deck[MARKER_DECK_PLACE].nCard = pData->nMarkerCard;
        m_deck[MARKER_DECK_PLACE].bFaceUp = 1;
    }
    ShowDeck();
    ITableHost* pHost = GetTableView();
    // A partner hand revealed in the last game must not stay revealed for a watcher; the flag also
    // widens the top seat's rectangle.
    if (IsWatcher() && m_bPartnerShown) {
        m_bPartnerShown = FALSE;
        if (pHost)
            pHost->RepaintTable();
    }
    SetSeatTeams();
    for (int i = 0; i < PLACES && pData; ++i) {
        // The places stay unoccupied, so no card shows until the deal reaches it.
        m_hand[OWN_SEAT][i].nCard = pData->nOwnCards[i];
        if (IsPartnerHandOpen())
            m_hand[TOP_SEAT][i].nCard = pData->nPartnerCards[i];
    }
    StartDeal();
}

void CCardArea::StartDeal()
{
    ITableHost* pHost = GetTableView();
    const CTableState* pState = GetTableState();
    const int nChair = pState ? pState->GetFirstDealChair() : -1;
    // Both counters restart before the branch below, since either way of dealing begins from zero.
    m_nDealt = 0;
    m_nDealPlace = 0;
    // A first dealt chair outside the table has no seat to start from: the
    // cards are dealt at once.
    if (!pHost || !IsTableChair(nChair)) {
        DealAtOnce();
        return;
    }
    m_nDealSeat = ChairToSeat(nChair);
    // Marks the deal as running; StopDeal does nothing while this is 0.
    m_nDealTimer = DEAL_TIMER;
    pHost->StartTimer(DEAL_TIMER, DEAL_TICK_MS);
    pHost->PlayGameSound(DEAL_SOUND, DEAL_SOUND_FLAGS);
}

void CCardArea::DealTick()
{
    if (!IsDealing())
        return;
    const CTableState* pState = GetTableState();
    // The seat where a round begins is looked up at each tick, because m_nDealSeat has moved on by
    // then.
    const int nFirstSeat = pState && IsTableChair(pState->GetFirstDealChair())
                               ? ChairToSeat(pState->GetFirstDealChair())
                               : m_nDealSeat;
    for (int k = 0; k < CARDS_PER_TICK && m_nDealt < DECK_PLACES; ++k) {
        m_deck[m_nDealt].bOccupied = 0;
        ++m_nDealt;
        RedrawDeckCard(m_nDealt);
        // Shown once all the deck cards before it are gone and it is the next to be dealt.
        if (m_nDealt == MARKER_DECK_PLACE && m_deck[MARKER_DECK_PLACE].bFaceUp)
            ShowMarkerCard();
        if (IsSeat(m_nDealSeat) && IsPlace(m_nDealPlace)) {
            m_hand[m_nDealSeat][m_nDealPlace].bOccupied = 1;
            DrawDealtCard(m_nDealSeat, m_nDealPlace);
            // Only occupied places are sorted, so the ids waiting in the places not yet dealt are
            // untouched.
            if (m_nDealSeat == OWN_SEAT && IsHandFaceUp(OWN_SEAT))
                SortHand(OWN_SEAT);
        }
        m_nDealSeat = PrevSeat(m_nDealSeat);
        // The place moves on when the round is back at the first seat, so all four seats get place
        // 0 before any gets place 1.
        if (m_nDealSeat == nFirstSeat)
            ++m_nDealPlace;
    }
    if (m_nDealt >= DECK_PLACES)
        EndDeal();
}

// The turned-up card alone in the played area of the current chair's seat;
// a current chair outside the table shows none.
void CCardArea::ShowMarkerCard()
{
    const CTableState* pState = GetTableState();
    const int nChair = pState ? pState->GetTurnChair() : -1;
    if (!IsTableChair(nChair))
        return;
    const int nSeat = ChairToSeat(nChair);
    // Cards still lying there are erased before the single one is set.
    ClearPlayed(nSeat);
    const int nCard = m_deck[MARKER_DECK_PLACE].nCard;
    SetPlayedCards(nSeat, 1, &nCard);
    RedrawPlayedCards(nSeat);
}

void CCardArea::DropEmptyPlaces(int nSeat)
{
    // A watcher's hands are face down and stand for counts, so their places stay.
    if (IsWatcher())
        return;
    int ids[PLACES];
    const int nOccupied = GetHandCards(nSeat, ids);
    const int nCards = CountValidCards(ids, PLACES);
    // Occupied places without an id are dropped and the rest centred again: 25 cards then fill
    // places 1 to 25.
    if (nCards < nOccupied)
        SetHandCards(nSeat, nCards, ids);
}

// Every seat's 27 places at once, as after the last tick, and the deal's end.
void CCardArea::DealAtOnce()
{
    for (int s = 0; s < 4; ++s)
        for (CardSlot& slot : m_hand[s])
            slot.bOccupied = 1;
    m_nDealt = DECK_PLACES;
    EndDeal();
}

void CCardArea::StopDeal()
{
    // EndDeal also runs without a timed deal, from DealAtOnce or LoadFromGameData; leaving here
    // keeps it from stopping other sounds.
    if (m_nDealTimer == 0)
        return;
    if (ITableHost* pHost = GetTableView()) {
        pHost->StopTimer(DEAL_TIMER);
        pHost->StopGameSounds();
    }
    m_nDealTimer = 0;
}

void CCardArea::EndDeal()
{
    ITableHost* pHost = GetTableView();
    // Stopped before anything else, so no further tick deals into a hand that is being finished.
    StopDeal();
    m_nDealSeat = 0;
    m_nDealPlace = 0;
    ClearDeck();
    // This takes away the marker card that ShowMarkerCard laid in a played area.
    for (int s = 0; s < 4; ++s)
        ClearPlayed(s);
    m_nDealt = 0;
    // A start record with fewer than 27 ids leaves places without a card in
    // the hands shown face up: they keep only their cards.
    DropEmptyPlaces(OWN_SEAT);
    if (IsPartnerHandOpen())
        DropEmptyPlaces(TOP_SEAT);
    const int nMode = pHost ? pHost->GetSortMode() : 0;
    for (int s = 0; s < 3; ++s)
        SortHand(s);
    // After the plain sort above, an open partner hand follows the player's sort mode, mirrored
    // because its places run backwards.
    if (IsPartnerHandOpen())
        SortHandByMode(TOP_SEAT, nMode, TRUE);
    SortHandByMode(OWN_SEAT, nMode, FALSE);
    CTableState* pState = GetTableState();
    CSeatPainter* pPainter = pHost ? pHost->GetSeatPainter() : nullptr;
    // Without a host the cards are in order by now; what follows is sound, turn, buttons and
    // repainting.
    if (!pHost)
        return;
    pHost->PlaySoundFile("open.mp3");
    if (pPainter)
        pPainter->StartFirstTurn();
    if (pState)
        pState->SetDealtFlags();
    if (!IsWatcher()) {
        pHost->ShowHandButtons(TRUE);
        pHost->ShowTrusteeshipButton();
        // The play buttons appear only if the own chair has the first turn.
        if (pState && pState->GetTurnChair() == GetOwnChair())
            pHost->ShowPlayButtons(TRUE);
    } else if (IsAnonymousRoom()) {
        pHost->StartTimer(10, 100);
    }
    pHost->RepaintTable();
    // Last, so whatever is replayed meets sorted hands and a finished deal.
    pHost->ReplayDeferredNotifies();
}

void CCardArea::LoadFromGameData()
{
    ITableHost* pHost = GetTableView();
    const CTableState* pState = GetTableState();
    if (!pHost || !pState)
        return;
    const TableInfoRecord& rec = *reinterpret_cast<const TableInfoRecord*>(pState->GetGameBuffer());
    // Both loads come before the status tests, because EndDeal and the spacing below work on the
    // hands they fill.
    LoadPlayedFromGameData(rec);
    LoadHandsFromGameData(rec);
    // Before a deal only the full deck is shown.
    if (pState->IsIdle()) {
        LayoutDeck();
        ShowDeck();
        return;
    }
    if (pState->IsDealtWaiting())
        EndDeal();
    const int nOwn = GetOwnChair();
    // The partner sits opposite: chair 3 has chair 1.
    const int nPartner = IsTableChair(nOwn) ? (nOwn + 2) % 4 : -1;
    const bool bOwnEmpty = IsTableChair(nOwn) && rec.nCardsLeft[nOwn] <= 0;
    const bool bPartnerHolds = nPartner >= 0 && rec.nCardsLeft[nPartner] > 0;
    if (pState->IsPlaying()) {
        const int nBeatChair = rec.nLastPlayChair;
        // Done whatever the status bit tested in LoadPlayedFromGameData says; a last-play chair
        // outside the table gives seat -1.
        SetPlayToBeat(IsTableChair(nBeatChair) ? ChairToSeat(nBeatChair) : -1,
                      static_cast<DWORD>(rec.nLastPlayType), rec.nLastPlayCards, PLACES);
        if (CSeatPainter* pPainter = pHost->GetSeatPainter()) {
            const int nTurn = rec.nTurnChair;
            pPainter->RestoreTurn(IsTableChair(nTurn) ? ChairToSeat(nTurn) : -1, rec.nOwnerValue,
                                  pState->IsFreeLeadState());
            pHost->StartSecondTimer();
            SetSeatTeams();
            if (!IsWatcher() && pPainter->GetTurnSeat() == OWN_SEAT)
                pHost->ShowPlayButtons(TRUE);
        }
    }
    for (int s = 0; s < 4; ++s)
        if (CountHandCards(s) <= 10)
            SetSeatCardSpacing(s, FALSE);
    // A player who has no cards left sees the partner's hand, which then needs the wide step.
    if (IsPartnerHandOpen() || (bOwnEmpty && bPartnerHolds))
        SetSeatCardSpacing(TOP_SEAT, FALSE);
    if (!IsWatcher())
        pHost->ShowHandButtons(TRUE);
}

void CCardArea::LoadPlayedFromGameData(const TableInfoRecord& rec)
{
    // Without this status bit the record's last play is neither shown nor set as the one to beat.
    if (!(rec.dwStatus & 0x200))
        return;
    // The chair is tested before it is mapped: -1 would be the own seat of
    // a player who is not seated.
    if (!IsTableChair(rec.nLastPlayChair))
        return;
    const int nSeat = ChairToSeat(rec.nLastPlayChair);
    SetPlayedCards(nSeat, PLACES, rec.nLastPlayCards);
    SetPlayToBeat(nSeat, static_cast<DWORD>(rec.nLastPlayType), rec.nLastPlayCards, PLACES);
}

void CCardArea::LoadHandsFromGameData(const TableInfoRecord& rec)
{
    const BOOL bWatcher = IsWatcher();
    int counts[4] = {};
    int placeholders[4][PLACES];
    for (int s = 0; s < 4; ++s) {
        const int c = SeatToChair(s);
        // The server's count bounds the loop that fills 27 entries below, so it is clamped; a seat
        // without a chair gets 0.
        counts[s] = IsTableChair(c) ? Clamp27(rec.nCardsLeft[c]) : 0;
        ClearCardArray(placeholders[s], PLACES);
        // Id 0 here only says that a card is there, for a hand that is shown by its count.
        for (int i = 0; i < counts[s]; ++i)
            placeholders[s][i] = 0;
    }
    for (int s = 0; s < 3; ++s) {
        // For a player the top seat depends on the partner's cards and is filled below.
        if (s == TOP_SEAT && !bWatcher)
            continue;
        SetHandCards(s, counts[s], placeholders[s]);
    }
    if (!bWatcher) {
        const bool bOwnEmpty = counts[OWN_SEAT] == 0;
        if (IsPartnerHandOpen()) {
            // The count comes from the ids in the record, not from nCardsLeft, so each place
            // filled has a card.
            SetHandCards(TOP_SEAT, CountValidCards(rec.nPartnerCards, PLACES), rec.nPartnerCards);
            SortHand(TOP_SEAT);
        } else if (bOwnEmpty && counts[TOP_SEAT] > 0) {
            SetHandCards(TOP_SEAT, CountValidCards(rec.nPartnerCards, PLACES), rec.nPartnerCards);
            // The own hand is finished, so the partner's cards are turned face up; m_bPartnerShown
            // then gives CalcHandRect the wide rectangle.
            SetHandFaceDown(TOP_SEAT, FALSE);
            SortHand(TOP_SEAT);
            m_bPartnerShown = TRUE;
        } else {
            SetHandCards(TOP_SEAT, counts[TOP_SEAT], placeholders[TOP_SEAT]);
        }
    }
    if (bWatcher) {
        // A watcher gets the number of cards but not the ids, even for the seat at the bottom.
        SetHandCards(OWN_SEAT, counts[OWN_SEAT], placeholders[OWN_SEAT]);
    } else {
        SetHandCards(OWN_SEAT, CountValidCards(rec.nOwnCards, PLACES), rec.nOwnCards);
        SortHand(OWN_SEAT);
    }
}
