// Names a skin folder and its skin.ini give, over arbitrary text (one name
// a line): folder names taken as skins, file names taken relative to a
// skin's folder, and colour values. A name kept inside its folder stays
// inside whatever follows it, one that leaves is never taken behind "..",
// and the skins listed all lie below the skins folder.
#include "AfxPath.h"
#include "SkinFolders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

BOOL EveryFileExists(LPCTSTR)
{
    return TRUE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<SkinDirEntry> entries;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string name = std::string(text, at, end - at).c_str();
        at = end + 1;
        const BOOL bContained = AfxIsContainedName(name.c_str());
        if (IsPlainSkinFolderName(name.c_str()))
            Check(bContained != FALSE);
        if (bContained) {
            Check(AfxIsContainedName((name + "\\x.bmp").c_str()) != FALSE);
            CString path;
            Check(AfxJoinContainedPath("C:\\skins\\a\\", name.c_str(), path) != FALSE);
            Check(std::strncmp(path, "C:\\skins\\a\\", 11) == 0);
        }
        Check(!AfxIsContainedName(("..\\" + name).c_str()));
        SkinParseColor(name.c_str(), 0x123456);
        entries.push_back(SkinDirEntry{CString(name.c_str()), (name.size() & 1) != 0});
    }
    std::vector<CString> paths;
    SkinCollectFolders(entries, "C:\\game\\skins\\", &EveryFileExists, paths);
    for (const CString& p : paths) {
        Check(std::strncmp(p, "C:\\game\\skins\\", 14) == 0);
        Check(AfxIsContainedName(static_cast<LPCTSTR>(p) + 14) != FALSE);
    }
    return 0;
}
