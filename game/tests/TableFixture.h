// The table context of the drawable elements' tests: an application state
// with a chosen own chair, watcher flag, room options and screen class, and
// a table pane that records the flow steps it is asked for.
#pragma once

#include "CardArea.h"
#include "DrawElement.h"
#include "GameState.h"
#include "SeatPainter.h"
#include "TableHost.h"
#include "TableState.h"

#include <cstdio>
#include <string>
#include <vector>

class FakeApp : public CGameState {
public:
    FakeApp() : CGameState("Tesk", 31324, 11, 3) { Seat(3, false, 0); }
    // Own (or watched) chair, watcher flag, room options and flags.
    void Seat(int nChair, bool bWatcher, int nOptions, int nFlags = 0)
    {
        char line[128];
        std::snprintf(line, sizeof line, "1007|h|33|1|0|5000|4|%d|%d|0|t|0|%d|%d|0", nChair,
                      bWatcher ? 1 : 0, nOptions, nFlags);
        ApplyHallCommandLine(line);
    }
    void SetSmallScreen(bool b) { m_bSmallScreen = b; }
};

class FakeHost : public ITableHost {
public:
    int nWidth = 1024, nHeight = 700;
    int nSortMode = 0;
    CSeatPainter painter;
    std::vector<std::string> calls;

    int GetViewWidth() const override { return nWidth; }
    int GetViewHeight() const override { return nHeight; }
    CWnd* GetViewWnd() override { return nullptr; }
    CSeatPainter* GetSeatPainter() override { return &painter; }
    CCardArea* pCards = nullptr;
    CCardArea* GetTableCards() override { return pCards; }
    void InvalidateTableRect(const CRect&) override { calls.push_back("invalidate"); }
    CString GetCodeName(int nIndex) override
    {
        CString s;
        if (nIndex >= 0 && nIndex < 20)
            s.Format("code%d", nIndex);
        return s;
    }
    void DrawTableLayers(CDC*, const CRect&) override {}
    void DrawSeatPlate(CDC*, int) override {}
    void DrawTrusteeshipBanner(CDC*) override {}
    void DrawChatBubble(CDC*, int) override {}
    int GetSortMode() const override { return nSortMode; }
    void PlaySoundFile(LPCTSTR pszFile) override { calls.push_back(std::string("sound ") + pszFile); }
    void PlayGameSound(int nId, int nFlags) override
    {
        calls.push_back("game sound " + std::to_string(nId) + " " + std::to_string(nFlags));
    }
    void StopGameSounds() override { calls.push_back("sounds stopped"); }
    void ShowHandButtons(BOOL b) override { calls.push_back(b ? "hand buttons" : "no hand buttons"); }
    void ShowPlayButtons(BOOL b) override { calls.push_back(b ? "play buttons" : "no play buttons"); }
    void ShowTrusteeshipButton() override { calls.push_back("trusteeship button"); }
    void StartSecondTimer() override { calls.push_back("clock"); }
    void StartTimer(UINT nId, UINT nMs) override
    {
        calls.push_back("timer " + std::to_string(nId) + " " + std::to_string(nMs));
    }
    void StopTimer(UINT nId) override { calls.push_back("stop timer " + std::to_string(nId)); }
    void RepaintTable() override { calls.push_back("repaint"); }
    void ReplayDeferredNotifies() override { calls.push_back("replay"); }
};

// Installs the fakes as the table context for one test.
class TableContext {
public:
    TableContext()
    {
        CDrawElement::SetGameState(&app);
        CDrawElement::SetTableHost(&host);
        CDrawElement::SetTableState(&state);
    }
    ~TableContext()
    {
        CDrawElement::SetGameState(nullptr);
        CDrawElement::SetTableHost(nullptr);
        CDrawElement::SetTableState(nullptr);
    }
    FakeApp app;
    FakeHost host;
    CTableState state;
};

// Card ids: suit 0..3, face 1..13 (3 .. K, A, 2), copy 0 or 1.
inline int Card(int nFace, int nSuit, int nCopy = 0) { return nSuit * 26 + nCopy * 13 + nFace - 1; }
enum { SMALL_JOKER = 104, BIG_JOKER = 105, SMALL_JOKER_2 = 106, BIG_JOKER_2 = 107 };
// Faces: 1 = 3, ..., 7 = 9, 8 = 10, 9 = J, 10 = Q, 11 = K, 12 = A, 13 = 2.
enum { F3 = 1, F4, F5, F6, F7, F8, F9, F10, FJ, FQ, FK, FA, F2 };

// A 27-entry list, -1 filled.
inline std::vector<int> List27(std::vector<int> ids)
{
    ids.resize(27, -1);
    return ids;
}
