// A log line for an event that may come by the thousand (pushed messages,
// messages that do not decode): the first after a quiet second is written at
// once, the rest only as a count, at most one line a second. One thread
// counts on each object.
//
// Admit serves events that carry a line of their own: the caller writes it
// only when Admit answers true, after the count of those held back.
#pragma once

#include "AfxTypes.h"

class CZflLogRate {
public:
    // pszWhat must outlive the object; pfnClock is for tests (null: the
    // system's tick count).
    explicit CZflLogRate(LPCSTR pszWhat, DWORD (*pfnClock)() = nullptr);
    CZflLogRate(const CZflLogRate&) = delete;
    CZflLogRate& operator=(const CZflLogRate&) = delete;

    void Count();
    // Counts one event; true when the caller may write the event's own line
    // now (the first after a quiet second), the count held back since the
    // last line written first.
    bool Admit();
    // Writes the count not yet written, if any.
    void Flush();
    void SetClock(DWORD (*pfnClock)()) { m_pfnClock = pfnClock; }

private:
    DWORD Now() const;

    LPCSTR m_pszWhat;
    DWORD (*m_pfnClock)();
    bool m_bWritten = false;
    DWORD m_dwLastLine = 0;
    LONG m_nPending = 0;
};
