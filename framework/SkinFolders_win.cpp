// Folder listing over FindFirstFile, in the order the file system returns.
#include "SkinFolders.h"

bool SkinListDirectory(LPCTSTR pszDir, std::vector<SkinDirEntry>& entries)
{
    entries.clear();
    CString strPattern;
    strPattern.Format("%s*.*", pszDir);
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strPattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    do {
        entries.push_back({CString(fd.cFileName), (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    return true;
}
