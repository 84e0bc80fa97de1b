/*
 * Sets two lasting flags from browser events, so one failure keeps later pages from counting as
 * loaded.
 */
#include "AdvertPageFlags.h"

#include "AfxString.h"

namespace {
// Only the address is lower-cased, so pszPart must be lower case.
BOOL Contains(LPCTSTR pszUrl, LPCTSTR pszPart)
{
    CString s(pszUrl != nullptr ? pszUrl : "");
    s.MakeLower();
    return s.Find(pszPart) >= 0;
}
} // namespace

void CAdvertPageFlags::OnBeforeNavigate(LPCTSTR pszUrl)
{
    if (Contains(pszUrl, "navcancl."))
        m_bFailed = TRUE;
}

void CAdvertPageFlags::OnNavigateComplete(LPCTSTR pszUrl)
{
    if (pszUrl != nullptr && *pszUrl != '\0' && !Contains(pszUrl, "about:blank") && !m_bFailed)
        m_bLoaded = TRUE;
}
