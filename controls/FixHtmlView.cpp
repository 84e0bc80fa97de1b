/*
 * Hosts the system's web browser as a view and can hold its navigation to a list of hosts.
 * Navigate turns the caller's GBK texts and raw post data into the BSTRs and variants the browser
 * object expects. While the filter is on, OnBeforeNavigate2 asks IsUrlAllowed, which gets the list
 * through LoadHostList from the file named by SetHostListFile. A file that is unset or cannot be
 * read leaves the list empty, and then an address with a host is refused.
 */
#include "FixHtmlView.h"

#include "GbkText.h"
#include "HostFilter.h"
#include "Static.h"
#include "ZflKeys.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CFixHtmlView, CHtmlView)

namespace {

BSTR GbkToBstr(LPCTSTR psz)
{
    // A null text gives an empty BSTR; the caller owns the result and has to free it.
    const std::wstring wide = AfxGbkToWide(psz ? psz : "");
    return ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

} // namespace

void CFixHtmlView::Navigate(LPCTSTR URL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                            LPVOID lpvPostData, DWORD dwPostDataLen)
{
    if (m_pBrowserApp == nullptr)
        return;
    BSTR bstrUrl = GbkToBstr(URL);
    VARIANT vFlags, vTarget, vHeaders, vPost;
    ::VariantInit(&vFlags);
    ::VariantInit(&vTarget);
    ::VariantInit(&vHeaders);
    ::VariantInit(&vPost);
    vFlags.vt = VT_I4;
    vFlags.lVal = static_cast<LONG>(dwFlags);
    vTarget.vt = VT_BSTR;
    vTarget.bstrVal = GbkToBstr(lpszTargetFrameName);
    vHeaders.vt = VT_BSTR;
    vHeaders.bstrVal = GbkToBstr(lpszHeaders);
    if (lpvPostData != nullptr) {
        if (dwPostDataLen == 0)
            dwPostDataLen = static_cast<DWORD>(std::strlen(static_cast<const char*>(lpvPostData)));
        SAFEARRAY* pArray = ::SafeArrayCreateVector(VT_UI1, 0, dwPostDataLen);
        void* pData = nullptr;
        if (pArray != nullptr && SUCCEEDED(::SafeArrayAccessData(pArray, &pData))) {
            std::memcpy(pData, lpvPostData, dwPostDataLen);
            ::SafeArrayUnaccessData(pArray);
            // The variant takes over the array here, so VariantClear frees it below. When the
            // array cannot be made or locked, vPost stays empty and the call goes out without post
            // data.
            vPost.vt = VT_ARRAY | VT_UI1;
            vPost.parray = pArray;
        } else if (pArray != nullptr) {
            ::SafeArrayDestroy(pArray);
        }
    }
    // The browser takes the post data before the headers, the reverse of this method's own
    // parameters.
    m_pBrowserApp->Navigate(bstrUrl, &vFlags, &vTarget, &vPost, &vHeaders);
    ::SysFreeString(bstrUrl);
    ::VariantClear(&vFlags);
    ::VariantClear(&vTarget);
    ::VariantClear(&vHeaders);
    ::VariantClear(&vPost);
}

void CFixHtmlView::SetHostListFile(LPCTSTR pszPath)
{
    m_strHostListFile.Format("%s", pszPath ? pszPath : "");
}

void CFixHtmlView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                     CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel)
{
    if (m_bFilter && !IsUrlAllowed(lpszURL)) {
        *pbCancel = TRUE;
        return;
    }
    CHtmlView::OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostedData, lpszHeaders, pbCancel);
}

int CFixHtmlView::IsUrlAllowed(LPCTSTR pszUrl)
{
    // The list is read only for an address that names a host.
    CStringList list;
    CString host;
    // Without a host the list stays empty, and HostFilterIsAllowed then admits script addresses
    // only.
    if (HostFilterHostPart(pszUrl, host))
        LoadHostList(list);
    return HostFilterIsAllowed(pszUrl, list) ? 1 : 0;
}

int CFixHtmlView::LoadHostList(CStringList& list)
{
    return HostListRead(m_strHostListFile, ZflGetHostListKey(), list);
}

BOOL CFixHtmlView::CreateFromStatic(UINT nID, CWnd* pParent)
{
    CStatic wndStatic;
    if (pParent == nullptr || !wndStatic.SubclassDlgItem(nID, pParent))
        return FALSE;
    CRect rc;
    // The rectangle has to be read while the static still exists. The static is destroyed before
    // Create so that two children never hold the same id.
    wndStatic.GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    wndStatic.DestroyWindow();
    return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, pParent, nID, nullptr);
}
