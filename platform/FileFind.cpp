// Folder enumeration over FindFirstFileW/FindNextFileW.
#include "FileFind.h"
#include "GbkText.h"

// Works one entry ahead: FindFile puts the first match in m_next, and FindNextFile moves it to
// m_current before fetching another. The getters read m_current alone, so they give empty, 0 or
// FALSE until FindNextFile has run once. Close resets the whole search, and both a new FindFile
// and this destructor go through it.
CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        ::FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
    m_bHaveNext = m_bHaveCurrent = false;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName)
{
    Close();
    CString pattern = pstrName && *pstrName ? pstrName : "*.*";
    int slash = -1;
    for (int i = 0; i < pattern.GetLength(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(pattern[i]);
        if (AfxIsGbkLeadByte(c) && i + 1 < pattern.GetLength())
            ++i; // a trail byte may be 0x5C
        else if (c == '\\' || c == '/' || c == ':')
            slash = i;
    }
    // The separator stays in the root: "C:\a\*.txt" gives "C:\a\" and "C:*.txt" gives "C:". With
    // no separator, slash is still -1 and the root is empty.
    m_strRoot = pattern.Left(slash + 1);
    m_hFind = ::FindFirstFileW(AfxGbkToWide(pattern).c_str(), &m_next);
    m_bHaveNext = m_hFind != INVALID_HANDLE_VALUE;
    return m_bHaveNext;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_bHaveNext)
        return FALSE;
    m_current = m_next;
    m_bHaveCurrent = true;
    m_bHaveNext = ::FindNextFileW(m_hFind, &m_next) != FALSE;
    return m_bHaveNext;
}

CString CFileFind::GetFileName() const
{
    return m_bHaveCurrent ? AfxWideToGbk(m_current.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    return m_bHaveCurrent ? m_strRoot + GetFileName() : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // A dot at index 0 is part of the name: ".cfg" stays whole, while "a.tar.gz" gives "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

ULONGLONG CFileFind::GetLength() const
{
    return m_bHaveCurrent ? (ULONGLONG(m_current.nFileSizeHigh) << 32) | m_current.nFileSizeLow : 0;
}

BOOL CFileFind::IsDots() const
{
    if (!m_bHaveCurrent || !IsDirectory())
        return FALSE;
    const wchar_t* n = m_current.cFileName;
    return (n[0] == L'.' && n[1] == 0) || (n[0] == L'.' && n[1] == L'.' && n[2] == 0);
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    return m_bHaveCurrent && (m_current.dwFileAttributes & dwMask) != 0;
}
