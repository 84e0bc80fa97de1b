// Folder listing over readdir, for the host build's tests. The folder name
// is taken as it is (the host uses '/' paths).
#include "SkinFolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>

bool SkinListDirectory(LPCTSTR pszDir, std::vector<SkinDirEntry>& entries)
{
    entries.clear();
    DIR* pDir = opendir(pszDir);
    if (pDir == nullptr)
        return false;
    while (dirent* pEntry = readdir(pDir)) {
        const std::string path = std::string(pszDir) + "/" + pEntry->d_name;
        struct stat st;
        const bool bDir = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({CString(pEntry->d_name), bDir});
    }
    closedir(pDir);
    return true;
}
