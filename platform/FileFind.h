// Folder enumeration with the MFC names. As in MFC, FindFile starts the
// search and each FindNextFile steps to the next entry, answering FALSE when
// that entry is the last:
//     BOOL more = find.FindFile(pattern);
//     while (more) { more = find.FindNextFile(); ... find.GetFileName() ... }
// Names are GBK.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

class CFileFind
{
public:
    CFileFind() = default;
    ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    BOOL FindFile(LPCTSTR pstrName = nullptr);
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsDots() const;
    BOOL MatchesMask(DWORD dwMask) const;

private:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_next{};
    WIN32_FIND_DATAW m_current{};
    bool m_bHaveNext = false;
    bool m_bHaveCurrent = false;
    CString m_strRoot; // folder of the pattern, with its trailing backslash
};
