#include "GameHtmlCtrl.h"

#include "GameApp.h"
#include "GameMessages.h"
#include "ZflHandover.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CGameHtmlCtrl, CHtmlCtrl)

BEGIN_MESSAGE_MAP(CGameHtmlCtrl, CHtmlCtrl)
    ON_MESSAGE(WM_GAME_URL_COMMAND, OnUrlCommand)
END_MESSAGE_MAP()

namespace {

// Gives the command and posts it; takes it back when the post fails.
BOOL PostCommand(HWND hWnd, CAppUrlCommand* pCommand)
{
    ZflHandoverGive(HandoverKind::UrlCommand, pCommand);
    if (hWnd != nullptr && ::PostMessageA(hWnd, WM_GAME_URL_COMMAND, reinterpret_cast<WPARAM>(pCommand), 0))
        return TRUE;
    ZflHandoverTake(HandoverKind::UrlCommand, pCommand);
    return FALSE;
}

} // namespace

CAppUrlCommand* TakeUrlCommand(WPARAM wParam)
{
    CAppUrlCommand* pCommand = reinterpret_cast<CAppUrlCommand*>(wParam);
    return ZflHandoverTake(HandoverKind::UrlCommand, pCommand) ? pCommand : nullptr;
}

void FreeQueuedUrlCommands(HWND hWnd)
{
    MSG msg;
    while (hWnd != nullptr && ::PeekMessageA(&msg, hWnd, WM_GAME_URL_COMMAND, WM_GAME_URL_COMMAND, PM_REMOVE))
        delete TakeUrlCommand(msg.wParam);
}

CGameHtmlCtrl::~CGameHtmlCtrl()
{
    if (m_hWnd != nullptr)
        FreeQueuedUrlCommands(m_hWnd);
}

LRESULT CGameHtmlCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
        FreeQueuedUrlCommands(m_hWnd);
    return CHtmlCtrl::WindowProc(message, wParam, lParam);
}

void CGameHtmlCtrl::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                      CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel)
{
    std::unique_ptr<CAppUrlCommand> pCommand(new CAppUrlCommand(this, lpszURL));
    if (pCommand->Handle() == 1) {
        // A posted command is the receiving window's now.
        bool bPosted = pCommand->WasPosted() != FALSE;
        if (!bPosted && m_bPostToParent && pCommand->IsMemberCloseCommand()) {
            CWnd* pParent = GetParent();
            bPosted = PostCommand(pParent ? pParent->GetSafeHwnd() : nullptr, pCommand.get()) != FALSE;
        }
        if (bPosted)
            pCommand.release();
        *pbCancel = TRUE;
        return;
    }
    pCommand.reset();
    CHtmlCtrl::OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostedData, lpszHeaders, pbCancel);
}

LRESULT CGameHtmlCtrl::OnUrlCommand(WPARAM wParam, LPARAM)
{
    CAppUrlCommand* pCommand = reinterpret_cast<CAppUrlCommand*>(wParam);
    // Only a link this control posted to itself opens here.
    if (!ZflHandoverHolds(HandoverKind::UrlCommand, pCommand) || pCommand->GetOwner() != this ||
        !(pCommand->IsOldLink() || pCommand->IsNewLink()) || TakeUrlCommand(wParam) == nullptr)
        return 0;
    std::unique_ptr<CAppUrlCommand> owned(pCommand);
    owned->Open();
    return 0;
}

void CGameHtmlCtrl::ClickLinkByText(LPCTSTR pszText)
{
    CHtmlDocument* pDocument = GetHtmlDocument();
    if (pDocument == nullptr || pszText == nullptr)
        return;
    std::vector<int> hits;
    for (int i = 0; i < pDocument->GetLinkCount(); ++i)
        if (pDocument->GetLink(i).strText.Compare(pszText) == 0)
            hits.push_back(i);
    // A click may bring another page: each goes to the document shown then.
    for (int i : hits) {
        pDocument = GetHtmlDocument();
        if (pDocument == nullptr)
            return;
        pDocument->ClickLink(i);
    }
}

BOOL CGameHtmlCtrl::PostUrlCommand(CAppUrlCommand* pCommand)
{
    return PostCommand(m_hWnd, pCommand);
}

void CGameHtmlCtrl::NavigateTo(LPCTSTR pszUrl)
{
    Navigate(pszUrl);
}

int CGameHtmlCtrl::PostToHallFrame(UINT message, WPARAM wParam, LPARAM lParam)
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->PostToHallFrame(message, wParam, lParam) : 0;
}

int CGameHtmlCtrl::GetUserId()
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->GetUserId() : 0;
}

BOOL CGameHtmlCtrl::IsNoHallMode()
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->IsNoHallMode() : TRUE;
}

CString CGameHtmlCtrl::MakeSignedUrl(LPCTSTR pszUrl, BOOL bSign)
{
    CGameApp* pApp = GetGameApp();
    return pApp ? pApp->MakeSignedUrl(pszUrl, bSign) : CString(pszUrl);
}

void CGameHtmlCtrl::OpenUrlInBrowser(LPCTSTR pszUrl, BOOL bSign)
{
    if (CGameApp* pApp = GetGameApp())
        pApp->OpenUrlInBrowser(pszUrl, bSign);
}
