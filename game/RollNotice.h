// CRollNotice: the notice bar's queue and scrolling. Texts wait in a queue
// of 100 and scroll through the bar from its right edge one at a time, a
// pixel every 40 ms; a one-second timer starts the next. The bar and the
// table's purchase button show at most once in 45 s, and only then is the
// text copied to the chat with the membership link.
//
// Portable: the dialog (CRollNoticeDlg) gives the window side, tests give a
// fake clock and recorders. User-interface thread only.
#pragma once

#include "AfxString.h"

class CRollNotice {
public:
    enum : unsigned {
        QUEUE_SIZE = 100,
        TIMER_NEXT = 111,        // every second: starts the next scroll
        TIMER_SCROLL = 112,      // every 40 ms while a text scrolls
        NEXT_MS = 1000,
        SCROLL_MS = 40,
        BAR_PERIOD_MS = 45000,   // the bar shows when more than this has passed
        TEXT_Y = 4,
        CHAR_WIDTH = 8           // a text has left when x <= -8 x its bytes
    };

    virtual ~CRollNotice() = default;

    // Appends the text while fewer than 100 wait; the kind is not used.
    void QueueRollText(LPCTSTR pszText, int nKind);
    // Timer 111, timer 112.
    void OnNextTimer();
    void OnScrollTimer();
    // Starts the first text's scroll from the right edge (nothing while one
    // scrolls or the queue is empty); shows the bar and copies the text to
    // the chat unless the bar showed within the last 45 s.
    void ShowRollNotice();

    int GetCount() const { return m_nCount; }
    const CString& GetText(int nIndex) const { return m_texts[nIndex]; }
    BOOL IsScrolling() const { return m_bScrolling; }
    // What the bar paints: the first text at (x, y) while one waits.
    BOOL HasText() const { return m_nCount >= 1; }
    int GetTextX() const { return m_nTextX; }
    int GetTextY() const { return TEXT_Y; }

protected:
    // --- The window side -------------------------------------------------------------
    virtual DWORD GetTick() = 0;
    virtual int GetClientRight() = 0;
    virtual void StartScrollTimer() = 0;
    virtual void StopScrollTimer() = 0;
    // Repaints the bar at once without erasing.
    virtual void RepaintNow() = 0;
    virtual void ShowBar(BOOL bShow) = 0;
    // The table pane's purchase button 1111 (hiding repaints the table under it).
    virtual void ShowBuyButton(BOOL bShow) = 0;
    // The text, a blank, the membership link and a line end into the chat.
    virtual void CopyToChat(const CString& strText) = 0;

private:
    void FinishScroll();

    CString m_texts[QUEUE_SIZE];
    int m_nCount = 0;
    int m_nTextX = 0;
    BOOL m_bScrolling = FALSE;
    BOOL m_bShownOnce = FALSE;
    DWORD m_dwLastShown = 0;
};
