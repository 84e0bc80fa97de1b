// The game player list's texts, without windows: the details card's
// fields from a player's record (rates as "%.2f%%") and the see-cards item
// of the row's pop-up menu. Portable.
#pragma once

#include "AfxString.h"
#include "HallRecords.h"

// The card's value statics, one per field.
struct PlayerDetailsTexts {
    CString strName;        // 1040
    CString strNickName;    // 1042 昵称
    CString strWealth;      // 1043 财富等级
    CString strSilver;      // 1044 银子, "%d两"
    CString strLevel;       // 1047 级别
    CString strScore;       // 1049 积分
    CString strExperience;  // 1045 经验, in minutes
    CString strDisconnects; // 1048 断线率
    CString strSpeed;       // 1046 网速
    CString strWins;        // 1050 赢
    CString strLosses;      // 1051 输
    CString strDraws;       // 1052 和
    CString strWinRate;     // 1053 胜率
    CString strFriend;      // 1054 我的好友: "是" or empty
    CString strUnwelcome;   // 1055 不受欢迎
    CString strWatched;     // 1056 正在旁观: the text at byte 192
};
PlayerDetailsTexts MakePlayerDetailsTexts(const PlayerRecord& record);

// nPart / (wins + losses + draws) x 100 as "%.2f%%"; pszNoGames when the
// games add up to 0 or less.
CString FormatGameRate(int nPart, int nWins, int nLosses, int nDraws, LPCTSTR pszNoGames);

// Item 32782 ("允许看牌") of the row's menu.
struct SeeCardsMenuItem {
    BOOL bGreyed;
    CString strText; // empty: the template's text stays
};
// Greyed with the template's text unless the row's user is a watcher, the
// own player is seated and still holds cards; then "禁止%s看牌" when the
// watcher may already see them, else "允许%s看牌", enabled only for a
// watcher of the own chair.
SeeCardsMenuItem DecideSeeCardsItem(BOOL bRowIsWatcher, BOOL bOwnSeated, int nOwnHandCards, BOOL bAllowed,
                                    int nWatchedChair, int nOwnChair, LPCTSTR pszName);
