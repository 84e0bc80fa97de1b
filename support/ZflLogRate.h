// A log line for an event that may come by the thousand (pushed messages,
// messages that do not decode): the first after a quiet second is written at
// once, the rest only as a count, at most one line a second. One thread
// counts on each object.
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
    // Writes the count not yet written, if any.
    void Flush();

private:
    DWORD Now() const;

    LPCSTR m_pszWhat;
    DWORD (*m_pfnClock)();
    bool m_bWritten = false;
    DWORD m_dwLastLine = 0;
    LONG m_nPending = 0;
};
