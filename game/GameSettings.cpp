/*
 * Moves the player's options, the advert settings and the web addresses between the settings file
 * and plain structs. One table of key names and member pointers drives both loading and saving of
 * the options, so the two stay in step. Every call names its file and nothing is cached here.
 */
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
    // Only fields in the table are assigned; the two reserved ones keep whatever the caller's
    // struct held.
    for (const NamedOption& o : kNamed)
        options.*o.pField = ReadInt(o.pszKey, 0, pszIniPath);
}

void SaveGameOptions(const TeskGameOptions& options, LPCTSTR pszIniPath)
{
    for (const NamedOption& o : kNamed) {
        // The longest value, -2147483648, takes 11 characters and the terminator, so 16 bytes
        // suffice.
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
    // Because 0 stands for "not set", pure black cannot be chosen as a tab colour.
    s.crTabSelected = crSel ? crSel : kDefaultTabSelColor;
    s.crTabOther = crOther ? crOther : kDefaultTabUnSelColor;
    return s;
}

TeskWebAddresses LoadWebAddresses(LPCTSTR pszWebRoot, LPCTSTR pszIniPath)
{
    CString host(pszWebRoot != nullptr ? pszWebRoot : "");
    // Only one final '/' is dropped, so "root/" and "root" both give "root/app/" below; a null
    // root gives "/app/".
    if (!host.IsEmpty() && host[host.GetLength() - 1] == '/')
        host = host.Left(host.GetLength() - 1);
    auto read = [&](LPCTSTR pszKey, const CString& strDefault) {
        char sz[512] = {};
        ZflGetProfileString("WEB", pszKey, strDefault, sz, sizeof sz, pszIniPath);
        return CString(sz);
    };
    TeskWebAddresses web;
    web.strAppPage = read("App", host + "/app/");
    web.strShopHost = read("Shop", host);
    web.strExchangeHost = read("Exchange", host);
    return web;
}

CString MembershipPageUrl(const TeskWebAddresses& web) { return web.strShopHost + "/buyvip.aspx"; }

CString ExchangePageUrl(const TeskWebAddresses& web, int nActivityId, DWORD dwTick)
{
    CString s;
    s.Format("%s/Activity/Index?activityId=%d&_t=%ld", (LPCTSTR)web.strExchangeHost, nActivityId,
             static_cast<long>(dwTick));
    return s;
}
