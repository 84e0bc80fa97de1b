// The table pane's game (CTableFlow) with its window side as a recorder:
// controls, running timers, the clock, and every box, close, wait and sound
// written to the host's log. The table flow's tests and its fuzz target
// drive it.
#pragma once

#include "TableFlow.h"
#include "TeskFakes.h"
#include "TeskNotify.h"

#include <map>
#include <string>

class RecordingTable : public CTableFlow {
public:
    explicit RecordingTable(fakes::Host& host) : CTableFlow(&host), notify(&host), m_host(host) {}

    std::map<int, bool> visible, enabled;
    std::map<int, CRect> rects;
    std::map<UINT, UINT> timers; // running: id -> period
    bool bClock = false;
    int nSortMode = 0;
    int nCannotBeat = 0;
    bool bSilenceForCard = false;
    int nRepaints = 0;
    std::string strSettings;
    int nYear = 2016, nMonth = 8, nDay = 3;
    CTeskNotify notify;

    bool Shown(int nId) const { auto it = visible.find(nId); return it != visible.end() && it->second; }
    bool Enabled(int nId) const { auto it = enabled.find(nId); return it != enabled.end() && it->second; }
    bool Running(UINT nId) const { return timers.count(nId) != 0; }
    // A timer's message as the loop would deliver it.
    // A timer's message as the loop would deliver it, when the timer runs.
    bool Fire(UINT nId)
    {
        if (!Running(nId))
            return false;
        OnTableTimer(nId);
        return true;
    }
    using CTableFlow::m_nAutoTrusteeCount;

    // ITableHost and the pane base.
    int GetViewWidth() const override { return 1024; }
    int GetViewHeight() const override { return 700; }
    CWnd* GetViewWnd() override { return nullptr; }
    void DrawTableLayers(CDC*, const CRect&) override {}
    void DrawSeatPlate(CDC*, int) override {}
    void DrawTrusteeshipBanner(CDC*) override {}
    void DrawChatBubble(CDC*, int) override {}
    int GetSortMode() const override { return nSortMode; }
    void PlaySoundFile(LPCTSTR pszFile) override { Add(std::string("sound ") + pszFile); }
    void StartSecondTimer() override { bClock = true; }
    void StartTimer(UINT nId, UINT nMs) override { timers[nId] = nMs; }
    void StopTimer(UINT nId) override { timers.erase(nId); }
    void RepaintTable() override { ++nRepaints; }
    void SetupIdleLimit() override {}
    void StopIdleTimer() override {}
    BOOL IsGameRunning() override { return bClock; }

protected:
    void ShowControl(int nId, BOOL bShow) override { visible[nId] = bShow != FALSE; }
    void EnableControl(int nId, BOOL bEnable) override { enabled[nId] = bEnable != FALSE; }
    BOOL IsControlVisible(int nId) override { return Shown(nId); }
    BOOL IsControlEnabled(int nId) override { return Enabled(nId); }
    void MoveControl(int nId, const CRect& rect) override { rects[nId] = rect; }

    void StopSecondTimer() override { bClock = false; }
    void InvalidateTableRect(const CRect&) override {}
    void Wait(UINT nMs) override { Add("wait " + std::to_string(nMs)); }
    void ShowInfoMessage(LPCTSTR pszText) override { Add(std::string("box ") + pszText); }
    void PostCloseToMainWindow() override { Add("WM_CLOSE"); }
    void MarkForRelaunch() override { Add("relaunch"); }
    CTeskNotify* TeskNotify() override { return &notify; }
    void SetSortMode(int nMode) override { nSortMode = nMode; }
    CString GetSettingsPath() override { return strSettings.c_str(); }
    void GetLocalDate(int& y, int& m, int& d) override { y = nYear; m = nMonth; d = nDay; }
    int CheckCannotBeat() override { return nCannotBeat; }
    BOOL IsSilenceForCard() override { return bSilenceForCard; }
    void ShowPropOffer(int nKind) override { Add("offer " + std::to_string(nKind)); }

private:
    void Add(const std::string& s) { m_host.log.push_back(s); }
    fakes::Host& m_host;
};
