/*
 * Passes browser events to m_flags; the two navigation events then go on to the base class, while
 * an error is settled here without it.
 */
#include "AdvertHtmlCtrl.h"

void CAdvertHtmlCtrl::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                        CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel)
{
    m_flags.OnBeforeNavigate(lpszURL);
    CGameHtmlCtrl::OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostedData, lpszHeaders, pbCancel);
}

void CAdvertHtmlCtrl::OnNavigateComplete2(LPCTSTR strURL)
{
    m_flags.OnNavigateComplete(strURL);
    CGameHtmlCtrl::OnNavigateComplete2(strURL);
}

void CAdvertHtmlCtrl::OnNavigateError(LPCTSTR lpszURL, LPCTSTR lpszFrame, DWORD dwError, BOOL* pbCancel)
{
    MarkAdvertFailed(lpszURL, lpszFrame, dwError, pbCancel);
}

void CAdvertHtmlCtrl::MarkAdvertFailed(LPCTSTR, LPCTSTR, DWORD, BOOL* pbCancel)
{
    m_flags.OnNavigateError();
    // FALSE lets the browser go on to its own error page; the pointer may be null.
    if (pbCancel != nullptr)
        *pbCancel = FALSE;
}
