/*
 * Moves the queue through two timers that share m_bScrolling: the one-second timer starts a scroll
 * only while it is off, and each scroll tick shifts text 0 until it has left and FinishScroll
 * drops it.
 */
#include "RollNotice.h"

// A full queue still scrolls: every test is "at least one text" (a count
// of 100 used to stop the bar for good).

void CRollNotice::QueueRollText(LPCTSTR pszText, int)
{
    if (m_nCount < 0 || m_nCount >= static_cast<int>(QUEUE_SIZE))
        return;
    m_texts[m_nCount++] = pszText;
}

void CRollNotice::OnNextTimer()
{
    if (m_nCount >= 1 && !m_bScrolling)
        ShowRollNotice();
}

void CRollNotice::ShowRollNotice()
{
    if (m_nCount < 1 || m_bScrolling)
        return;
    m_nTextX = GetClientRight();
    m_bScrolling = TRUE;
    StartScrollTimer();
    const DWORD dwNow = GetTick();
    // Within the period the text still scrolls, only without showing the bar. The unsigned
    // difference stays right when the tick count wraps.
    if (m_bShownOnce && dwNow - m_dwLastShown <= BAR_PERIOD_MS)
        return;
    ShowBar(TRUE);
    ShowBuyButton(TRUE);
    m_bShownOnce = TRUE;
    m_dwLastShown = dwNow;
    CopyToChat(m_texts[0]);
}

void CRollNotice::OnScrollTimer()
{
    if (m_nCount <= 0) {
        m_bScrolling = FALSE;
        StopScrollTimer();
        return;
    }
    --m_nTextX;
    RepaintNow();
    // A text of 10 bytes is done at x = -80.
    if (m_nTextX <= -static_cast<int>(CHAR_WIDTH) * m_texts[0].GetLength())
        FinishScroll();
}

void CRollNotice::FinishScroll()
{
    m_bScrolling = FALSE;
    StopScrollTimer();
    --m_nCount;
    for (int i = 0; i < m_nCount; ++i)
        m_texts[i] = m_texts[i + 1];
    m_texts[m_nCount].Empty();
    ShowBar(FALSE);
    ShowBuyButton(FALSE);
}
