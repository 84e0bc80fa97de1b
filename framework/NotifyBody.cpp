#include "NotifyBody.h"

#include "Util.h"

#include <cstring>

NotifyBody::NotifyBody(const void* pData, int nLength)
    : m_pData(static_cast<const BYTE*>(pData)), m_nLength(pData && nLength > 0 ? nLength : 0)
{
    if (m_nLength == 0)
        m_pData = nullptr;
}

bool NotifyBody::Has(int nOffset, int nSize) const
{
    return nOffset >= 0 && nSize >= 0 && (long long)nOffset + nSize <= m_nLength;
}

int32_t NotifyBody::Int(int nOffset) const
{
    int32_t v = 0;
    if (HasInt(nOffset))
        std::memcpy(&v, m_pData + nOffset, sizeof v);
    return v;
}

CString NotifyBody::Text(int nOffset, int nFieldSize) const
{
    if (nOffset < 0 || nOffset >= m_nLength)
        return CString();
    size_t nAvail = (size_t)(m_nLength - nOffset);
    if (nFieldSize >= 0 && (size_t)nFieldSize < nAvail)
        nAvail = (size_t)nFieldSize;
    const char* p = reinterpret_cast<const char*>(m_pData + nOffset);
    size_t n = strnlen(p, nAvail);
    if (n == nAvail) // no zero in reach: do not end on half a character
        n = GbkFitLength(p, n + 1, n);
    return CString(p, (int)n);
}

int NotifyBody::CopyOut(int nOffset, void* pDest, int nSize) const
{
    if (pDest == nullptr || nSize <= 0)
        return 0;
    int n = 0;
    if (nOffset >= 0 && nOffset < m_nLength)
        n = m_nLength - nOffset < nSize ? m_nLength - nOffset : nSize;
    if (n > 0)
        std::memcpy(pDest, m_pData + nOffset, (size_t)n);
    std::memset(static_cast<BYTE*>(pDest) + n, 0, (size_t)(nSize - n));
    return n;
}

NotifyBody NotifyBody::From(int nOffset) const
{
    if (nOffset < 0 || nOffset >= m_nLength)
        return NotifyBody();
    return NotifyBody(m_pData + nOffset, m_nLength - nOffset);
}
