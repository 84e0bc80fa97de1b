// COleException: an OLE failure (an SCODE), thrown by pointer like the
// other CException classes; the window procedure deletes any that reach it.
#pragma once

#include "Exception.h"

class COleException : public CException {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
    // The SCODE of an OLE exception, E_UNEXPECTED for any other.
    static SCODE Process(const CException* pAnyException);

    SCODE m_sc;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
