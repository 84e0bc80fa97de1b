// CFixHtmlView: the system's web view. Navigate passes every browser
// argument as the browser object takes it; with the host filter on, only
// addresses whose host the host-list file names (and script addresses) go
// on to the browser. The list is read afresh for every check.
#pragma once

#include "Collections.h"
#include "HtmlView.h"

class CFixHtmlView : public CHtmlView {
    DECLARE_DYNCREATE(CFixHtmlView)
public:
    CFixHtmlView() = default;

    // The URL as a BSTR, the flags VT_I4, target frame and headers VT_BSTR,
    // the post data a VT_UI1 safe array (an empty variant without data);
    // a length of 0 takes the data as a zero-terminated text.
    void Navigate(LPCTSTR URL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                  LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    void SetHostListFile(LPCTSTR pszPath);
    void EnableHostFilter(int bEnable) { m_bFilter = bEnable; }
    const CString& GetHostListFile() const { return m_strHostListFile; }
    int IsHostFilterEnabled() const { return m_bFilter; }

    // With the filter on, a refused address is cancelled; otherwise the
    // base's handling.
    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostedData,
                           LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    // 1 when the host filter admits the address (HostFilter.h).
    virtual int IsUrlAllowed(LPCTSTR pszUrl);
    // The host-list file's entries appended to the list; their number, 0
    // when the file cannot be read.
    virtual int LoadHostList(CStringList& list);

    // Takes the place of the parent's static control of that id: its
    // rectangle and id, style WS_CHILD | WS_VISIBLE. FALSE without the static.
    BOOL CreateFromStatic(UINT nID, CWnd* pParent);

private:
    int m_bFilter = 0;
    CString m_strHostListFile;
};
