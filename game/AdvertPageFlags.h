// CAdvertPageFlags: whether the advert pane's page failed or has loaded,
// from the web control's events. A navigation error or the browser's own
// page for a cancelled navigation ("navcancl.") marks it failed; a page
// other than "about:blank" that completes before any failure marks it
// loaded. Neither flag is cleared. Portable.
#pragma once

#include "AfxTypes.h"

class CAdvertPageFlags {
public:
    void OnBeforeNavigate(LPCTSTR pszUrl);
    void OnNavigateComplete(LPCTSTR pszUrl);
    void OnNavigateError() { m_bFailed = TRUE; }

    BOOL HasFailed() const { return m_bFailed; }
    BOOL IsPageLoaded() const { return m_bLoaded; }

private:
    BOOL m_bFailed = FALSE;
    BOOL m_bLoaded = FALSE;
};
