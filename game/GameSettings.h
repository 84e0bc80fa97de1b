// The player's options, section GAMESET of the program's settings file
// (Tesk.ini): five named values of a block of seven that the settings
// dialog edits as one, and the advert pane's timer and tab colours; the
// table's three web addresses in section WEB. Portable.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <cstdint>

struct TeskGameOptions {
    int32_t nSilence;         // no sounds
    int32_t nSilenceForCard;  // only the cards' throw and pass voices
    int32_t nReserved2;       // neither read nor written
    int32_t nRejectKanPaiAsk; // watchers' see-cards requests are not shown
    int32_t nSortFlag;        // hand sorting 0, 1 or 2
    int32_t nReserved5;
    int32_t nForbidChat;      // chat switched off
};
static_assert(sizeof(TeskGameOptions) == 28, "the settings dialog edits 28 bytes");

// Missing keys give 0.
void LoadGameOptions(TeskGameOptions& options, LPCTSTR pszIniPath);
// Writes the five named values as decimal numbers.
void SaveGameOptions(const TeskGameOptions& options, LPCTSTR pszIniPath);

// The advert pane's settings: seconds of its timer (10), how often moving
// to the record board arms it again (3), and the tab colours, where 0 or a
// missing key means the default.
struct TeskAdvertSettings {
    int nSeconds;
    int nMaxCount;
    COLORREF crTabSelected;
    COLORREF crTabOther;
};
const COLORREF kDefaultTabSelColor = 9751229;
const COLORREF kDefaultTabUnSelColor = 7910053;
TeskAdvertSettings LoadAdvertSettings(LPCTSTR pszIniPath);

// The table's web addresses, [WEB] of the program's settings, each below
// the maker's web root by default: the phone app's download page (App,
// root + "app/"), the hosts of the membership shop (Shop) and of the
// exchange activities (Exchange), both the root without its final '/'.
struct TeskWebAddresses {
    CString strAppPage;
    CString strShopHost;
    CString strExchangeHost;
};
TeskWebAddresses LoadWebAddresses(LPCTSTR pszWebRoot, LPCTSTR pszIniPath);
// The shop host + "/buyvip.aspx" (signed by its opener).
CString MembershipPageUrl(const TeskWebAddresses& web);
// The exchange host + "/Activity/Index?activityId=%d&_t=%ld".
CString ExchangePageUrl(const TeskWebAddresses& web, int nActivityId, DWORD dwTick);
