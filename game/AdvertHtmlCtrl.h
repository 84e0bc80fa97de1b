// CAdvertHtmlCtrl: the advert pane's web control. Besides the framework's
// handling of the program's own links it keeps whether the advert page
// failed (a navigation error, or the browser's page for a cancelled
// navigation) or has loaded (CAdvertPageFlags); the pane turns to the
// advert only once it has loaded. Win32.
#pragma once

#include "AdvertPageFlags.h"
#include "GameHtmlCtrl.h"

class CAdvertHtmlCtrl : public CGameHtmlCtrl {
public:
    BOOL IsPageLoaded() const { return m_flags.IsPageLoaded(); }
    BOOL HasFailed() const { return m_flags.HasFailed(); }

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostedData,
                           LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    void OnNavigateComplete2(LPCTSTR strURL) override;
    // The browser's error event (271): the page failed, and the browser's
    // own handling goes on.
    void OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel) override;

protected:
    virtual void MarkAdvertFailed(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwStatus, BOOL* pbCancel);

private:
    CAdvertPageFlags m_flags;
};
