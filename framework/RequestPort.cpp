/*
 * Carries a request through the port and leaves the answer with a CRequestAnswer, which owns the
 * body.
 */
#include "RequestPort.h"

CRequestAnswer::~CRequestAnswer()
{
    delete[] m_pBody;
}

void CRequestAnswer::Adopt(int nCode, void* pBody, int nLength)
{
    delete[] m_pBody;
    m_nCode = nCode;
    m_pBody = static_cast<BYTE*>(pBody);
    // A null body forces length 0.
    m_nLength = m_pBody ? nLength : 0;
}

BOOL CallRequest(IRequestPort& port, CString& strText, int nRequestId, const void* pBody, int nLength,
                 BOOL bWait, CRequestAnswer& answer)
{
    int nCode = 0;
    void* pAnswer = nullptr;
    // SendRequest only reads the body.
    BOOL bOk = port.SendRequest(strText, nRequestId, nLength, const_cast<void*>(pBody), nCode, pAnswer, bWait);
    // Adopted even on FALSE, so code and body are kept. nLength went in as the request's length.
    answer.Adopt(nCode, pAnswer, nLength);
    return bOk;
}

RequestIdentity GetIdentity(IRequestPort& port)
{
    RequestIdentity me;
    port.GetRequestIdentity(me);
    return me;
}
