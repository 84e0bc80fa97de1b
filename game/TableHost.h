// ITableHost: the table pane as the table's drawable elements reach it
// (CTableView implements it; host tests use fakes). The card area, the seat
// painter and the table state call these for the pane's size, its drawing
// layers and the pane-side steps of the deal's end and the table's reload.
#pragma once

#include "AfxGeometry.h"
#include "AfxString.h"
#include "AfxTypes.h"

class CCardArea;
class CDC;
class CWnd;
class CSeatPainter;

class ITableHost {
public:
    virtual ~ITableHost() = default;

    // --- Size, window and members ----------------------------------------------
    // Client size as kept at the last resize.
    virtual int GetViewWidth() const = 0;
    virtual int GetViewHeight() const = 0;
    // The pane's window for partial repaints (null: nothing is painted).
    virtual CWnd* GetViewWnd() = 0;
    virtual CSeatPainter* GetSeatPainter() = 0;
    virtual CCardArea* GetTableCards() = 0;
    // The application's code name 0..19 of anonymous rooms, empty for another index.
    virtual CString GetCodeName(int nIndex) = 0;

    // --- Layers the partial repaints put beneath or between the cards -----------
    // The table's background layers, limited to rect.
    virtual void DrawTableLayers(CDC* pDC, const CRect& rect) = 0;
    virtual void DrawSeatPlate(CDC* pDC, int nSeat) = 0;
    virtual void DrawTrusteeshipBanner(CDC* pDC) = 0;
    virtual void DrawChatBubble(CDC* pDC, int nSeat) = 0;

    // --- Game flow the card area starts -------------------------------------------
    // GAMESET SortFlag: 0 left sort, 1 right sort, 2 by count.
    virtual int GetSortMode() const = 0;
    // A table sound file relative to the current skin's folder ("open.mp3").
    virtual void PlaySoundFile(LPCTSTR pszFile) = 0;
    // A sound resource of the program with sndPlaySound's flags.
    virtual void PlayGameSound(int nSoundId, int nFlags) = 0;
    // Ends every sound playing (the deal's looping one).
    virtual void StopGameSounds() = 0;
    virtual void ShowHandButtons(BOOL bShow) = 0;
    // Shows the play buttons and updates their enabled state.
    virtual void ShowPlayButtons(BOOL bShow) = 0;
    // Shows and enables the trusteeship button for a seated player.
    virtual void ShowTrusteeshipButton() = 0;
    // The base's one-second clock (timer 1000).
    virtual void StartSecondTimer() = 0;
    virtual void StartTimer(UINT nId, UINT nMilliseconds) = 0;
    virtual void StopTimer(UINT nId) = 0;
    // Invalidates the whole pane.
    virtual void RepaintTable() = 0;
    // Invalidates one rectangle: the next paint composes it from every layer.
    virtual void InvalidateTableRect(const CRect& rect) = 0;
    // Hands the plays and passes held back during the deal to their reactions.
    virtual void ReplayDeferredNotifies() = 0;
};
