/*
 * Thins out repeated log lines using the time of the last line and a count of events not yet
 * reported. Count adds its event first and writes the total itself, while Admit counts only the
 * events it refuses.
 */
#include "ZflLogRate.h"

#include "ZflLog.h"
#include "ZflSystem.h"

namespace {
const DWORD kLineGapMs = 1000;
} // namespace

CZflLogRate::CZflLogRate(LPCSTR pszWhat, DWORD (*pfnClock)()) : m_pszWhat(pszWhat), m_pfnClock(pfnClock) {}

DWORD CZflLogRate::Now() const
{
    return m_pfnClock ? m_pfnClock() : ZflGetTickCount();
}

void CZflLogRate::Count()
{
    ++m_nPending;
    const DWORD dwNow = Now();
    // The unsigned difference survives a wrap of the tick count: 0x100 - 0xFFFFFF00 is 512, still
    // inside the gap.
    if (m_bWritten && dwNow - m_dwLastLine < kLineGapMs)
        return;
    if (m_nPending == 1)
        ZflLogWrite("%s", m_pszWhat);
    else
        ZflLogWrite("%s (%ld times)", m_pszWhat, static_cast<long>(m_nPending));
    m_bWritten = true;
    m_dwLastLine = dwNow;
    m_nPending = 0;
}

bool CZflLogRate::Admit()
{
    const DWORD dwNow = Now();
    if (m_bWritten && dwNow - m_dwLastLine < kLineGapMs) {
        ++m_nPending;
        return false;
    }
    Flush();
    m_bWritten = true;
    m_dwLastLine = dwNow;
    return true;
}

void CZflLogRate::Flush()
{
    // Events are held back only after a line was written, so m_bWritten is already true past this
    // point.
    if (m_nPending == 0)
        return;
    ZflLogWrite("%s (%ld times)", m_pszWhat, static_cast<long>(m_nPending));
    m_dwLastLine = Now();
    m_nPending = 0;
}
