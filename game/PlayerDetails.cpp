#include "PlayerDetails.h"

#include "CommonHelpers.h"

CString FormatGameRate(int nPart, int nWins, int nLosses, int nDraws, LPCTSTR pszNoGames)
{
    const long long nGames = (long long)nWins + nLosses + nDraws;
    if (nGames <= 0)
        return pszNoGames;
    CString s;
    s.Format("%.2f%%", (double)nPart / (double)nGames * 100.0);
    return s;
}

PlayerDetailsTexts MakePlayerDetailsTexts(const PlayerRecord& r)
{
    PlayerDetailsTexts t;
    t.strName = FixedFieldText(r.szName, sizeof r.szName);
    t.strNickName = FixedFieldText(r.szNickName, sizeof r.szNickName);
    GetWealthTitle(r.nSilver, t.strWealth);
    t.strSilver.Format("%d两", r.nSilver);
    t.strLevel = FixedFieldText(r.szLevelName, sizeof r.szLevelName);
    t.strScore = IntToStr(r.nScore);
    t.strExperience = IntToStr(r.nExpMinutes);
    t.strDisconnects = FormatGameRate(r.nDisconnects, r.nWins, r.nLosses, r.nDraws, "0.00%");
    t.strSpeed = IntToStr(r.nNetSpeed);
    t.strWins = IntToStr(r.nWins);
    t.strLosses = IntToStr(r.nLosses);
    t.strDraws = IntToStr(r.nDraws);
    t.strWinRate = FormatGameRate(r.nWins, r.nWins, r.nLosses, r.nDraws, "100%");
    t.strFriend = r.nFriend ? "是" : "";
    t.strUnwelcome = r.nUnwelcome ? "是" : "";
    t.strWatched = FixedFieldText(r.szWatchedName, sizeof r.szWatchedName);
    return t;
}

SeeCardsMenuItem DecideSeeCardsItem(BOOL bRowIsWatcher, BOOL bOwnSeated, int nOwnHandCards, BOOL bAllowed,
                                    int nWatchedChair, int nOwnChair, LPCTSTR pszName)
{
    SeeCardsMenuItem item = {TRUE, CString()};
    if (!bRowIsWatcher || !bOwnSeated || nOwnHandCards <= 0)
        return item;
    item.strText.Format(bAllowed ? "禁止%s看牌" : "允许%s看牌", pszName);
    item.bGreyed = nWatchedChair != nOwnChair;
    return item;
}
