// CGameHtmlCtrl: the framework's web control. Every navigation first
// becomes a URL command: one that takes its address cancels the
// navigation (old and new links come back to the control as
// WM_GAME_URL_COMMAND and open then); the rest meet the host filter.
// With posting to the parent on, the member-close command goes to the
// parent window, which takes it (TakeUrlCommand) and frees it.
#pragma once

#include "AppUrlCommand.h"
#include "HtmlCtrl.h"

class CGameHtmlCtrl : public CHtmlCtrl, public IAppUrlOwner {
    DECLARE_DYNAMIC(CGameHtmlCtrl)
public:
    CGameHtmlCtrl() = default;
    ~CGameHtmlCtrl() override;

    void SetPostToParent(int bPost) { m_bPostToParent = bPost; }
    int IsPostToParent() const { return m_bPostToParent; }

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostedData,
                           LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    // Clicks, in page order, every link whose inner text equals the text
    // byte for byte.
    virtual void ClickLinkByText(LPCTSTR pszText);

    // --- IAppUrlOwner: this control and the application object --------------
    BOOL PostUrlCommand(CAppUrlCommand* pCommand) override;
    void NavigateTo(LPCTSTR pszUrl) override;
    int PostToHallFrame(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetUserId() override;
    BOOL IsNoHallMode() override;
    CString MakeSignedUrl(LPCTSTR pszUrl, BOOL bSign) override;
    void OpenUrlInBrowser(LPCTSTR pszUrl, BOOL bSign) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnUrlCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int m_bPostToParent = 0;
};

// The URL command a WM_GAME_URL_COMMAND carries, taken from the hand-over
// registry: null for anything the control did not post. The caller frees it.
CAppUrlCommand* TakeUrlCommand(WPARAM wParam);
// Frees the URL commands still queued for the window (a window that goes
// with commands in its queue calls it).
void FreeQueuedUrlCommands(HWND hWnd);
