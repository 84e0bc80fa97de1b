// HTTP over WinINet.
#include "InternetSession.h"

#include <cstring>
#include <string>

// Downloads over WinINet and lets the response be read as a file. A session opens the WinINet
// handle, OpenURL checks the scheme and wraps the request handle in a new file object, and the
// base class's reads are served by RawRead. Each object closes its own handle, and failures in the
// session are thrown.
CHttpFile::CHttpFile(HINTERNET hRequest, LPCTSTR lpszUrl) : m_hRequest(hRequest)
{
    m_strFileName = lpszUrl;
    m_bText = false;
}

CHttpFile::~CHttpFile()
{
    Close();
}

void CHttpFile::Close()
{
    // The handle is nulled after closing, so the destructor can call this again after an explicit
    // Close.
    if (m_hRequest)
        ::InternetCloseHandle(m_hRequest);
    m_hRequest = nullptr;
    DropBuffer();
    m_strFileName.Empty();
}

UINT CHttpFile::RawRead(void* lpBuf, UINT nCount)
{
    // The answer is 0 both at the end of the body and when the read fails.
    DWORD got = 0;
    if (!m_hRequest || !lpBuf || !nCount || !::InternetReadFile(m_hRequest, lpBuf, nCount, &got))
        return 0;
    m_read += got;
    return got;
}

BOOL CHttpFile::Write(const void*, UINT) { return FALSE; }
// The response only runs forward: nothing moves, and the answer is the count of bytes received so
// far.
ULONGLONG CHttpFile::Seek(LONGLONG, UINT) { return GetPosition(); }
BOOL CHttpFile::SetLength(ULONGLONG) { return FALSE; }
ULONGLONG CHttpFile::GetPosition() const { return m_read; }

ULONGLONG CHttpFile::GetLength() const
{
    char text[32] = {};
    // One byte is held back so that the zeroed array stays terminated. A header of "1234" gives
    // 1234, and a response without the header gives 0.
    DWORD size = sizeof text - 1;
    if (!m_hRequest || !::HttpQueryInfoA(m_hRequest, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr))
        return 0;
    return _strtoui64(text, nullptr, 10);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    DWORD size = sizeof dwStatusCode;
    // The number flag makes WinINet store a DWORD instead of text.
    return m_hRequest && ::HttpQueryInfoA(m_hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                                          &dwStatusCode, &size, nullptr);
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& str) const
{
    str.Empty();
    if (!m_hRequest)
        return FALSE;
    DWORD size = 0;
    if (::HttpQueryInfoA(m_hRequest, dwInfoLevel, nullptr, &size, nullptr) ||
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return FALSE;
    std::string text(size + 1, '\0');
    if (!::HttpQueryInfoA(m_hRequest, dwInfoLevel, &text[0], &size, nullptr))
        return FALSE;
    text.resize(size);
    str = CString(text);
    return TRUE;
}

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType,
                                   LPCTSTR pstrProxyName, LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_dwContext(dwContext)
{
    char module[MAX_PATH] = "Tesk";
    if (!pstrAgent)
    {
        // As MFC does, the program's name is the user agent by default.
        DWORD n = ::GetModuleFileNameA(nullptr, module, MAX_PATH);
        // Ends just after the last separator: "C:\App\tool.exe" gives "tool.exe".
        const char* base = module;
        for (DWORD i = 0; i < n; ++i)
            if (module[i] == '\\' || module[i] == '/')
                base = module + i + 1;
        pstrAgent = base;
    }
    m_hSession = ::InternetOpenA(pstrAgent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (!m_hSession)
        AfxThrowInternetException(dwContext);
}

CInternetSession::~CInternetSession()
{
    Close();
}

void CInternetSession::Close()
{
    if (m_hSession)
        ::InternetCloseHandle(m_hSession);
    m_hSession = nullptr;
}

CStdioFile* CInternetSession::OpenURL(LPCTSTR pstrURL, DWORD_PTR dwContext, DWORD dwFlags,
                                      LPCTSTR pstrHeaders, DWORD dwHeadersLength)
{
    if (!m_hSession)
        AfxThrowInternetException(dwContext, ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    if (!pstrURL || (_strnicmp(pstrURL, "http://", 7) && _strnicmp(pstrURL, "https://", 8)))
        AfxThrowInternetException(dwContext, ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    // A notice or page changes on the server: never answer from the cache.
    dwFlags |= INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    HINTERNET h = ::InternetOpenUrlA(m_hSession, pstrURL, pstrHeaders,
                                     pstrHeaders ? dwHeadersLength : 0, dwFlags, dwContext);
    if (!h)
        AfxThrowInternetException(dwContext);
    return new CHttpFile(h, pstrURL);
}
