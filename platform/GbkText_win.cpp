// GBK <-> UTF-16 through MultiByteToWideChar/WideCharToMultiByte with 936.
#include "GbkText.h"

#include <cwchar>

// Converts in two passes: a call without a buffer measures the result, and a second fills a string
// of that size. Null, empty or failed input gives an empty string. Lengths exclude the terminating
// zero.
std::wstring AfxGbkToWide(LPCSTR psz, int nLength)
{
    if (!psz)
        return std::wstring();
    if (nLength < 0)
        nLength = lstrlenA(psz);
    // The API treats a zero length as an error, so empty text ends here.
    if (nLength == 0)
        return std::wstring();
    int n = MultiByteToWideChar(GBK_CODE_PAGE, 0, psz, nLength, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring out((size_t)n, L'\0');
    MultiByteToWideChar(GBK_CODE_PAGE, 0, psz, nLength, &out[0], n);
    return out;
}

CString AfxWideToGbk(LPCWSTR psz, int nLength)
{
    if (!psz)
        return CString();
    if (nLength < 0)
        nLength = (int)std::wcslen(psz);
    if (nLength == 0)
        return CString();
    int n = WideCharToMultiByte(GBK_CODE_PAGE, 0, psz, nLength, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return CString();
    CString out;
    WideCharToMultiByte(GBK_CODE_PAGE, 0, psz, nLength, out.GetBufferSetLength(n), n, nullptr, nullptr);
    return out;
}
