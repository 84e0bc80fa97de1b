// CGameTableView: the framework's base of the play-area pane. It gives the
// game's table pane a cursor that follows a mode, a background of a colour
// and a tiled bitmap, the one-second clock (timer 1000; a game is being
// played while it runs), the dispatch's notification hooks (empty here),
// the idle limit of random-seat rooms (the main frame's timer 1005) and the
// change-table, second start, welfare and silver-reward requests, which
// nothing in the client sends. Win32 only; UI thread.
#pragma once

#include "GameFormView.h"
#include "GamePanes.h"

class CGameTableView : public CGameFormView, public virtual IGameTablePane {
    DECLARE_DYNAMIC(CGameTableView)
public:
    enum { SECOND_TIMER = 1000, IDLE_TIMER = 1005, IDLE_LIMIT_SECONDS = 120 };
    enum { CURSOR_ARROW = 0, CURSOR_HAND = 1, CURSOR_SIZEALL = 2 };

    explicit CGameTableView(UINT nIDTemplate);
    ~CGameTableView() override;

    // The client size kept by the pane base's size test.
    int GetClientWidth() const { return GetKeptWidth(); }
    int GetClientHeight() const { return GetKeptHeight(); }

    // --- Clock ----------------------------------------------------------------------
    // Starts timer 1000 (1000 ms), killing a running one first.
    virtual void StartSecondTimer();
    virtual void StopSecondTimer();
    BOOL IsGameRunning() override { return m_nSecondTimer != 0; }

    // --- Layers -----------------------------------------------------------------------
    // The game's layers beneath everything else; nothing here.
    virtual void DrawTableLayers(CDC* pDC, const CRect& rect) {}
    // The background bitmap repeated from the rectangle's origin, or the
    // background colour without a bitmap.
    void TileBackground(CDC* pDC, const CRect& rect);

    // --- Requests and the idle limit ---------------------------------------------------
    virtual void RequestChangeTable();
    virtual void RequestStartGameEx();
    virtual void RestartIdleTimer();
    void SetupIdleLimit() override;
    virtual void StartIdleTimer();
    void StopIdleTimer() override;
    virtual void RequestWelfareConfig(int nValue);
    virtual void RequestWelfare(int nValue, int nTarget);
    virtual void RequestWelfareEx(int nValue, int nTarget);
    virtual void RequestSilverReward(int nValue);

    void OnInitialUpdate() override;

    int m_nCursorMode = CURSOR_ARROW;
    COLORREF m_crBackground = 0;
    // Borrowed from the skinning library, which owns it.
    HBITMAP m_hbmBackground = nullptr;
    int m_nIdleSeconds = 0;

protected:
    // WM_SIZE: the pane base's size test; the client area is invalidated
    // when the size changed. Derived panes lay themselves out on a change.
    virtual void OnTableSize(UINT nType, int cx, int cy);
    // The size test and the invalidation; TRUE when the size changed.
    BOOL ResizePane(UINT nType, int cx, int cy);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnSizeMessage(UINT nType, int cx, int cy) { OnTableSize(nType, cx, cy); }
    DECLARE_MESSAGE_MAP()

    // Shared system cursors: never destroyed.
    HCURSOR m_hHandCursor = nullptr;
    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hSizeAllCursor = nullptr;
    UINT_PTR m_nSecondTimer = 0;
    UINT_PTR m_nIdleTimer = 0;

private:
    // The room flags' bits 6 and 7 (random seats with the idle limit).
    BOOL IsIdleLimitRoom();
    // The claim and its result; the second form carries the machine id.
    void ClaimWelfare(BOOL bWithMachineId, int nValue, int nTarget);
};
