// Exceptions: error texts from the system, GBK.
#include "Exception.h"
#include "GbkText.h"

#include <wininet.h>

// Turns error codes into text and throws them as exceptions. The base version empties the outputs
// and answers FALSE; the WinINet version calls it first, so its failures also leave an empty
// string.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError)
        *lpszError = '\0';
    return FALSE;
}

BOOL CInternetException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    if (!lpszError || nMaxError == 0)
        return FALSE;
    wchar_t text[512] = {};
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               ::GetModuleHandleA("wininet.dll"), m_dwError, 0, text, 511, nullptr);
    if (n == 0)
        return FALSE;
    CString gbk = AfxWideToGbk(text);
    // Cuts the text to nMaxError - 1 bytes and always terminates it.
    lstrcpynA(lpszError, gbk, static_cast<int>(nMaxError));
    return TRUE;
}

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    // Without a code the thread's last error is used, so call this before another API call changes
    // it.
    throw new CInternetException(dwError ? dwError : ::GetLastError(), dwContext);
}
