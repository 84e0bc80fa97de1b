// HTTP downloads with the MFC names over WinINet. OpenURL answers a file
// the caller reads and deletes; failures throw CInternetException* (the
// caller catches it and calls Delete). Blocking: call it from a worker.
#pragma once

#include "AfxTypes.h"
#include "Exception.h"
#include "File.h"

#include <wininet.h>

// The body of an HTTP response, read like a file.
class CHttpFile : public CStdioFile
{
public:
    CHttpFile(HINTERNET hRequest, LPCTSTR lpszUrl);
    ~CHttpFile() override;

    void Close() override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    BOOL SetLength(ULONGLONG dwNewLen) override;
    void Flush() override {}

    // The response's status code (200, 404 ...); FALSE when none.
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
    // A response header as text (HTTP_QUERY_LOCATION ...); FALSE when absent.
    BOOL QueryInfo(DWORD dwInfoLevel, CString& str) const;

protected:
    UINT RawRead(void* lpBuf, UINT nCount) override;

private:
    HINTERNET m_hRequest;
    ULONGLONG m_read = 0;
};

class CInternetSession
{
public:
    explicit CInternetSession(LPCTSTR pstrAgent = nullptr, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = INTERNET_OPEN_TYPE_PRECONFIG,
                              LPCTSTR pstrProxyName = nullptr, LPCTSTR pstrProxyBypass = nullptr,
                              DWORD dwFlags = 0);
    virtual ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // http and https only. Every call fetches afresh (no cached copy).
    CStdioFile* OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext = 1,
                        DWORD dwFlags = INTERNET_FLAG_TRANSFER_ASCII, LPCTSTR pstrHeaders = nullptr,
                        DWORD dwHeadersLength = 0);
    virtual void Close();
    operator HINTERNET() const { return m_hSession; }

private:
    HINTERNET m_hSession = nullptr;
    DWORD_PTR m_dwContext;
};
