// COleException.
#include "OleException.h"

#include "GbkText.h"

// Turns an SCODE into the system's message text in GBK, and reads the code back from a caught
// exception.
BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    wchar_t text[512] = {};
    // The limit of 511 characters leaves room for the terminator in the 512-element array.
    if (::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                         static_cast<DWORD>(m_sc), 0, text, 511, nullptr) == 0)
        return FALSE;
    CString gbk = AfxWideToGbk(text);
    ::lstrcpynA(lpszError, gbk, static_cast<int>(nMaxError));
    return TRUE;
}

SCODE COleException::Process(const CException* pAnyException)
{
    // The cast gives null for a null pointer as well as for another exception type, so both answer
    // E_UNEXPECTED.
    const COleException* pOle = dynamic_cast<const COleException*>(pAnyException);
    return pOle != nullptr ? pOle->m_sc : E_UNEXPECTED;
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
