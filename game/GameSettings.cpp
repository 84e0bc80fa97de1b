#include "GameSettings.h"

#include "ZflSystem.h"

#include <cstdio>

namespace {

const char kSection[] = "GAMESET";

struct NamedOption {
    const char* pszKey;
    int32_t TeskGameOptions::*pField;
};
const NamedOption kNamed[] = {
    {"Silence", &TeskGameOptions::nSilence},
    {"SilenceForCard", &TeskGameOptions::nSilenceForCard},
    {"RejectKanPaiAsk", &TeskGameOptions::nRejectKanPaiAsk},
    {"SortFlag", &TeskGameOptions::nSortFlag},
    {"ForbidChat", &TeskGameOptions::nForbidChat},
};

int ReadInt(LPCTSTR pszKey, int nDefault, LPCTSTR pszIniPath)
{
    return static_cast<int>(ZflGetProfileInt(kSection, pszKey, nDefault, pszIniPath));
}

} // namespace

void LoadGameOptions(TeskGameOptions& options, LPCTSTR pszIniPath)
{
    for (const NamedOption& o : kNamed)
        options.*o.pField = ReadInt(o.pszKey, 0, pszIniPath);
}

void SaveGameOptions(const TeskGameOptions& options, LPCTSTR pszIniPath)
{
    for (const NamedOption& o : kNamed) {
        char szValue[16];
        std::snprintf(szValue, sizeof szValue, "%d", static_cast<int>(options.*o.pField));
        ZflWriteProfileString(kSection, o.pszKey, szValue, pszIniPath);
    }
}

TeskAdvertSettings LoadAdvertSettings(LPCTSTR pszIniPath)
{
    TeskAdvertSettings s;
    s.nSeconds = ReadInt("AdvertACSencond", 10, pszIniPath);
    s.nMaxCount = ReadInt("AdvertACMaxCount", 3, pszIniPath);
    COLORREF crSel = static_cast<COLORREF>(ReadInt("TabSelColor", 0, pszIniPath));
    COLORREF crOther = static_cast<COLORREF>(ReadInt("TabUnSelColor", 0, pszIniPath));
    s.crTabSelected = crSel ? crSel : kDefaultTabSelColor;
    s.crTabOther = crOther ? crOther : kDefaultTabUnSelColor;
    return s;
}
