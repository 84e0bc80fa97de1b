// Exceptions with the MFC names, thrown by pointer and freed by the handler
// with Delete (catch (CInternetException* e) { e->Delete(); }).
#pragma once

#include "AfxTypes.h"

class CException
{
public:
    virtual ~CException() = default;
    void Delete() { delete this; }
    // Fills the text of the error (GBK); FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;

protected:
    CException() = default;
};

// A WinINet failure: m_dwError is the WinINet or Win32 error code.
class CInternetException : public CException
{
public:
    explicit CInternetException(DWORD dwError, DWORD_PTR dwContext = 0)
        : m_dwError(dwError), m_dwContext(dwContext) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    DWORD m_dwError;
    DWORD_PTR m_dwContext;
};

[[noreturn]] void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);
