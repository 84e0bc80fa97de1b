// CCardArea: every card on the table: the four seats' hands (27 places
// each), the cards each seat has just played, and the 108-card deck. It
// loads the card pictures, lays the places out by seat and pane size,
// hit-tests and selects the own cards, orders hands, judges the own
// selection, and paints hands, played cards and the deck. A member of the
// table pane for its whole life.
//
// Layout, geometry, hit-testing and the click decisions are portable;
// drawing is win32 (CardArea_win.cpp; the host build draws nothing).
// Seats are screen positions (DrawElement.h); x and y of a place are
// relative to the seat's hand rectangle or played area.
#pragma once

#include "DibImage.h"
#include "DrawElement.h"

#include "AfxGeometry.h"

#include <cstdint>

struct HintSituation;
struct TableInfoRecord;
class CDC;

// One place for one card.
struct CardSlot {
    int32_t nCard;       // -1: no card
    int32_t x, y;
    int32_t bOccupied;   // holds a card that is shown
    int32_t bFaceUp;     // face, else back
    int32_t bSelectable; // only the own hand's places
    int32_t bSelected;   // raised for playing
};

// What the table pane knows when a mouse button goes down on it.
struct TableClickState {
    BOOL bWatcher;
    BOOL bNoHallMode;
    BOOL bDealing;
    BOOL bPlaying;       // the table state's IsPlaying
    int nAutoTrusteeCount;
};

class CCardArea : public CDrawElement {
public:
    enum {
        PLACES = 27,
        DECK_PLACES = 108,
        IMAGES = 54,
        LARGE_CX = 98,
        LARGE_CY = 132,
        SMALL_CX = 82,
        SMALL_CY = 110,
        OWN_SEAT = 3,
        TOP_SEAT = 1,
        MARKER_DECK_PLACE = 54,
        // The deal: timer 123 of the table pane, four cards a 15-ms tick,
        // sound resource 2000 looping (asynchronous, from memory).
        DEAL_TIMER = 123,
        DEAL_TICK_MS = 15,
        CARDS_PER_TICK = 4,
        DEAL_SOUND = 2000,
        DEAL_SOUND_FLAGS = 13
    };
    // The right-click decision.
    enum RightClick { RIGHT_CLEAR_SELECTION, RIGHT_THROW, RIGHT_NOTHING };

    CCardArea();
    ~CCardArea() override;
    CCardArea(const CCardArea&) = delete;
    CCardArea& operator=(const CCardArea&) = delete;

    // --- Images ---------------------------------------------------------------------
    // Image 0..53 of a card id (suit x 13 + face - 1; jokers 52 small, 53
    // big); -1 for an id outside 0..107.
    static int CardImageIndex(int nCard);
    // "<program>skins\skin1\Card\<98x132|82x110>\Card%02d.png" and
    // "CardBack.png"; a missing file leaves its image empty.
    void LoadCardImages();
    BOOL HasCardImages() const;

    // --- Hand places (seat 0..3, place 0..26) -------------------------------------
    void ResetHands();
    // Tight: 4-px step, else 20 (16 on small screens); re-lays out seats 0..2.
    void SetSeatCardSpacing(int nSeat, BOOL bTight);
    int GetSeatStep(int nSeat) const;
    BOOL IsSeatTight(int nSeat) const;
    // The first count valid ids of a 27-entry list (count clamped to
    // 0..27) centred from place (27 - count) / 2; selection cleared, face
    // and selectable kept.
    void SetHandCards(int nSeat, int nCount, const int* pList);
    // Replaces the ids of the occupied run (27-entry list), never past place 26.
    void SetSeatHand(int nSeat, const int* pList);
    void SetHandFaceDown(int nSeat, BOOL bDown);
    BOOL IsHandFaceUp(int nSeat) const;
    int CountHandCards(int nSeat) const;
    int FirstCardIndex(int nSeat) const;
    int LastCardIndex(int nSeat) const;
    // Occupied ids in place order, the rest -1 (27 entries); the count.
    int GetHandCards(int nSeat, int* pOut) const;
    int FindHandSlot(int nSeat, int nCard) const;
    int GetSelectedCards(int nSeat, int* pOut) const;
    int GetUnselectedCards(int nSeat, int* pOut) const;
    int CountSelected(int nSeat) const;
    // For each place its id (occupied) or -1, with every removed id -1; the
    // number that remain.
    int HandWithout(int nSeat, int* pOut, const int* pRemoved) const;
    // Id 0 for each card held beyond the played list's valid ids.
    int PlaceholderHand(int nSeat, int* pOut, const int* pPlayed) const;
    void SetSelected(int nSeat, int nPlace, BOOL bOn);
    BOOL IsSelected(int nSeat, int nPlace) const;
    void SelectAll(int nSeat, BOOL bOn);
    void SelectCards(int nSeat, const int* pList);
    void SelectLastCard(int nSeat);
    const CardSlot& GetHandSlot(int nSeat, int nPlace) const;

    // --- Played places -----------------------------------------------------------
    void ResetPlayedLayout();
    // Seats 1 and 3 centred from (27 - count) / 2, seats 0 and 2 from 0.
    void SetPlayedCards(int nSeat, int nCount, const int* pList);
    int CountPlayedCards(int nSeat) const;
    void ClearPlayed(int nSeat);
    // ClearPlayed for every other seat (-1: all four).
    void ClearOtherPlayed(int nSeat);
    const CardSlot& GetPlayedSlot(int nSeat, int nPlace) const;

    // --- Play state ----------------------------------------------------------------
    void SetPlayToBeat(int nSeat, DWORD dwType, const int* pCards, int nCount);
    // Leading: the play to beat is forgotten.
    void ClearTablePlay(BOOL bLeading);
    const int* GetPlayToBeat() const { return m_nBeatCards; }
    DWORD GetPlayToBeatType() const { return m_dwBeatType; }
    int GetPlayToBeatSeat() const { return m_nBeatSeat; }
    void SetPlayToBeatSeat(int nSeat) { m_nBeatSeat = nSeat; }
    void SetSeatTeams();
    int GetSeatTeam(int nSeat) const;
    void ResetPlayState();
    BOOL IsPartnerShown() const { return m_bPartnerShown; }
    void SetPartnerShown(BOOL bShown) { m_bPartnerShown = bShown; }
    BOOL IsSmartSelectionDone() const { return m_bSmartDone; }
    void SetSmartSelectionDone(BOOL bDone) { m_bSmartDone = bDone; }
    int GetTenCardsMark(int nSeat) const;
    void SetTenCardsMark(int nSeat, int nMark);
    UINT_PTR GetAutoPassTimer() const { return m_nAutoPassTimer; }
    void SetAutoPassTimer(UINT_PTR nId) { m_nAutoPassTimer = nId; }

    // --- Geometry (table-pane client coordinates) --------------------------------------
    int GetHandLength(int nSeat) const;
    // nCount -1: the occupied places (0 while dealing).
    CRect CalcHandRect(int nSeat, int nCount = -1) const;
    CRect GetPlayedArea(int nSeat) const;
    // Empty when the seat has no played cards.
    CRect GetPlayedBounds(int nSeat) const;
    BOOL GetHandBounds(int nSeat, CRect& rect) const;
    // x, y relative to the own hand rectangle: the topmost occupied own
    // place containing the point, -1 for none.
    int HitTestCard(int x, int y) const;
    // A point of the pane: the own place under it, -1 for none.
    int HitTestOwnHand(CPoint point) const;

    // --- Mouse (own seat) -----------------------------------------------------------
    static BOOL IgnoresLeftClick(const TableClickState& state);
    static BOOL IgnoresRightClick(const TableClickState& state);
    // 1 (hand) over an own card, else 0.
    int CursorModeAt(CPoint point) const;
    // The selection changes of a left click at a point; the place hit or -1.
    int LeftClick(CPoint point, BOOL bLeading);
    // A double click adds every own card of the hit card's value; the place or -1.
    int DoubleClick(CPoint point);
    // bThrowReady: the throw button is enabled and visible.
    RightClick DecideRightClick(CPoint point, BOOL bThrowReady) const;

    // --- Order and judgement ------------------------------------------------------------
    // Face 1..13 for ids 0..103, 15 small joker, 16 big joker, 0 otherwise.
    static int GetCardSortKey(int nCard);
    // qsort order: higher key first, then higher suit.
    static int CompareSortKeys(const void* a, const void* b);
    static void SortCardList(int* pList, int nCount);
    void SortHand(int nSeat);
    void SortHandLeft(int nSeat);
    void SortHandRight(int nSeat);
    void SortHandByCount(int nSeat);
    // Sort mode 0 left, 1 right, 2 by count; bMirror swaps left and right.
    void SortHandByMode(int nSeat, int nMode, BOOL bMirror);
    int GetFaceCount(int nSeat, int nCard) const;
    // A recognised play other than a single in display order (27 entries).
    void ArrangePlay(int nSeat, int* pList) const;
    BOOL CanPlaySelection(int nSeat, BOOL bLeading) const;
    BOOL IsPassAllowed(BOOL bLeading) const { return !bLeading; }
    // Against a pair or triple: raises the clicked card and as many more of
    // its value as needed; the number selected (0: did nothing).
    int SmartSelect(int nPlace);
    // The own cards whose face the hand holds exactly nCount times (added to
    // the selection).
    void SelectCardsOfKind(int nCount);
    // The own non-joker cards of faces held more than three times, and the
    // four jokers when all four are held (added to the selection).
    void SelectBombs();

    // --- Deck ------------------------------------------------------------------------
    CRect GetDeckRect() const;
    void LayoutDeck();
    void ShowDeck();
    void ClearDeck();
    const CardSlot& GetDeckSlot(int nPlace) const;
    BOOL IsDealing() const { return m_nDealTimer != 0; }
    int GetDealtCount() const { return m_nDealt; }
    int GetDealSeat() const { return m_nDealSeat; }
    // New game: played layout, hands, deck with the marker card, teams and
    // the own hand from the table state, then the deal.
    void ResetCardArea();
    // The deal's timer and sound, from the seat of the table state's first
    // dealt chair; a chair outside the table deals everything at once.
    void StartDeal();
    // One tick of the deal timer: four cards from the deck to the seats in
    // turn (bottom, right, top, left), the turned-up card at the 54th, the
    // end of the deal at the 108th.
    void DealTick();
    // The deal's end: timer and sound stopped, hands sorted, first turn,
    // flags dealt, buttons, the held-back plays replayed.
    void EndDeal();
    // Timer and sound stopped, nothing more: a game that ends during its
    // deal (aborted, connection lost) gets no first turn and no buttons.
    void StopDeal();
    // The table from the table state's record (entering, reload).
    void LoadFromGameData();

    // --- Hints and automatic play (CardAreaHint.cpp) ----------------------------------
    // The play on the table as the hint search takes it: the 85 ints of a
    // throw body, chair at 1, type at 14, count at 20, ids from 21 (ints 21
    // to 84 -1 where no id is, every other int 0).
    enum { TABLE_PLAY_INTS = 85, TP_CHAIR = 1, TP_TYPE = 14, TP_COUNT = 20, TP_CARDS = 21 };
    static void MakeTablePlay(int nChair, DWORD dwType, const int* pCards, int* pTablePlay);
    // The play to beat as such a record, with the chair of its seat.
    void GetTablePlay(int* pTablePlay) const;
    // The search's input for the own hand against a play on the table.
    void BuildHintSituation(const int* pHand, const int* pTablePlay, HintSituation& situation) const;
    // Mode 0 normal, 1 forced; the number of ids written to pOut (27 entries).
    int SearchHint(int nMode, const int* pHand, const int* pTablePlay, int* pOut) const;
    // A play of the own hand that beats the play to beat (mode 0).
    int FindBeatingPlay(int* pOut) const;
    // 2: nothing can beat the table at all (the client passes by itself),
    // 1: the forced search finds nothing, 0: something beats it.
    int CheckCannotBeat() const;
    // The lowest value held one to three times, else the lowest value held:
    // every card of the hand with that value.
    static int ChooseLeadCards(const int* pHand, int* pOut);
    int FindLeadPlay(int* pOut) const;
    // The candidate splits more of the hand's four-or-more groups than its
    // type may (singles, pairs, triples none; runs one; others any).
    static BOOL BreaksBombs(const int* pHand, const int* pCandidate);
    // Holds a card, is a play and beats the play to beat when there is one.
    BOOL IsHintPlayable(const int* pList) const;
    // The next suggestion against the play to beat: after the current
    // selection when it is playable, else (and after the last) the first;
    // plays that split bombs are stepped over. Its card count, 0 for none.
    int CycleHint(BOOL bSelectionPlayable, int* pOut) const;
    // Selects the next hint and repaints the own hand; FALSE when none.
    BOOL NextHint(BOOL bSelectionPlayable);
    // Trusteeship's turn: TRUE with the ids to throw, FALSE to pass.
    BOOL ChooseAutoPlay(BOOL bLeading, int* pOut) const;

    // --- Drawing (win32; nothing without a table pane) ----------------------------------
    void PaintHand(CDC* pDC, int nSeat);
    void PaintPlayedCards(CDC* pDC, int nSeat);
    void DrawDeck(CDC* pDC);
    void RedrawHand(int nSeat);
    void RedrawPlayedCards(int nSeat);
    void ErasePlayedCards(int nSeat);
    // The part of the deck that changed when n cards are gone.
    void RedrawDeckCard(int n);
    // One newly dealt card on the screen.
    void DrawDealtCard(int nSeat, int nPlace);

private:
    static bool IsSeat(int nSeat) { return nSeat >= 0 && nSeat < 4; }
    static bool IsPlace(int nPlace) { return nPlace >= 0 && nPlace < PLACES; }
    void LayoutSideSeats();
    // Every seat's 27 places dealt at once.
    void DealAtOnce();
    void ShowMarkerCard();
    // The seat's occupied places without a card are given up (a player's
    // own and open partner's hands).
    void DropEmptyPlaces(int nSeat);
    int CollectCards(int nSeat, int* pOut, int nSelected) const;
    // A recognised play of the list's ids that, with bMustBeat, beats the
    // play to beat.
    BOOL IsPlayableList(const int* pList, BOOL bMustBeat) const;
    // Repaints the seat's played cards, or the table without them (win32).
    void RepaintPlayed(int nSeat, bool bErase);
    void SelectSameValue(int nPlace);
    // Rewrites the occupied run's ids with a sorted list, keeping selection
    // by id for the own seat.
    void PlaceRun(int nSeat, const int* pIds, int nCount, BOOL bKeepSelection);
    void LoadPlayedFromGameData(const TableInfoRecord& record);
    void LoadHandsFromGameData(const TableInfoRecord& record);
    CDibImage& SmallFace(int nCard);
    CDibImage& LargeFace(int nCard);

    CDibImage m_smallFaces[IMAGES];
    CDibImage m_largeFaces[IMAGES];
    CDibImage m_smallBacks[4]; // turned for seats 0, 1, 2; upright for the deck
    CDibImage m_largeBack;

    CardSlot m_hand[4][PLACES];
    CardSlot m_played[4][PLACES];
    CardSlot m_deck[DECK_PLACES];
    UINT_PTR m_nDealTimer = 0;
    int m_nDealt = 0;
    int m_nDealSeat = 0;
    int m_nDealPlace = 0;

    int m_nBeatCards[PLACES];
    DWORD m_dwBeatType = 0;
    int m_nBeatSeat = -1;
    int m_nTeam[4];
    int m_nTenCardsMark[4];
    int m_nStep[4];
    int m_bTight[4];
    BOOL m_bPartnerShown = FALSE;
    BOOL m_bSmartDone = FALSE;
    UINT_PTR m_nAutoPassTimer = 0;
};
