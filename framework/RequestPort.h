// IRequestPort: the one road of every request, the game channel's
// SendRequest and who "I" am; CRequestAnswer holds one answer and frees it.
// CallRequest does the send-read-free steps the request operations share,
// so an operation is its body, one call and its answer reader. Portable:
// tests give a recording port.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"
#include "FrameworkRequests.h"

class IRequestPort {
public:
    virtual ~IRequestPort() = default;
    // As CGameChannel::SendRequest: the answer body is new[] memory that the
    // caller frees (CRequestAnswer does).
    virtual BOOL SendRequest(CString& strText, int nRequestId, int& nLength, void* pBody, int& nCode,
                             void*& pAnswer, BOOL bWait) = 0;
    virtual void GetRequestIdentity(RequestIdentity& me) = 0;
};

// One request's answer code and body; the body goes with the object.
class CRequestAnswer {
public:
    CRequestAnswer() = default;
    ~CRequestAnswer();
    CRequestAnswer(const CRequestAnswer&) = delete;
    CRequestAnswer& operator=(const CRequestAnswer&) = delete;

    int Code() const { return m_nCode; }
    const BYTE* Body() const { return m_pBody; }
    int Length() const { return m_nLength; }
    // A body is there (with at least one byte).
    BOOL HasBody() const { return m_pBody != nullptr && m_nLength > 0; }
    // Takes what SendRequest handed out (frees what it held before).
    void Adopt(int nCode, void* pBody, int nLength);

private:
    int m_nCode = 0;
    BYTE* m_pBody = nullptr;
    int m_nLength = 0;
};

// Sends one request. TRUE when SendRequest answered TRUE: a waited request
// got an answer (in answer), an unwaited one was sent. strText takes
// SendRequest's text.
BOOL CallRequest(IRequestPort& port, CString& strText, int nRequestId, const void* pBody, int nLength,
                 BOOL bWait, CRequestAnswer& answer);

template <class Body>
BOOL CallRequest(IRequestPort& port, CString& strText, int nRequestId, const Body& body, BOOL bWait,
                 CRequestAnswer& answer)
{
    return CallRequest(port, strText, nRequestId, &body, (int)sizeof body, bWait, answer);
}

// An unwaited request: TRUE when it was sent.
template <class Body>
BOOL PostRequest(IRequestPort& port, int nRequestId, const Body& body)
{
    CString strText;
    CRequestAnswer answer;
    return CallRequest(port, strText, nRequestId, &body, (int)sizeof body, FALSE, answer);
}

// Who "I" am, from the port.
RequestIdentity GetIdentity(IRequestPort& port);
