// The game's player list pane on a real window: its rows after the table
// is entered (portraits for seats only) and menu 130 as the row's menu
// builds it, item by item on the HMENU: texts, order, greying.
#include "PlayerView.h"

#include "GameApp.h"
#include "GameMessages.h"
#include "OwnerDrawMenu.h"
#include "menus/PlayerMenu_rc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const int kOwnUser = 5000;
const int kOwnChair = 1;

PlayerRecord Record(int nUserId, int nChair, const char* pszName, int nWatcher = 0)
{
    PlayerRecord r = {};
    r.nUserId = nUserId;
    r.nChairNo = nChair;
    r.nWatcher = nWatcher;
    r.nPortrait = nChair + 1;
    std::strncpy(r.szName, pszName, sizeof r.szName - 1);
    std::strncpy(r.szLevelName, "新手", sizeof r.szLevelName - 1);
    r.nScore = 100;
    r.nSilver = 1000;
    return r;
}

// Own user 5000 at chair 1 (or watching chair 1); 6000 and 7000 at chairs 0
// and 2; watchers 9000 of chair 1 and 9100 of chair 2.
class TestApp : public CGameApp {
public:
    TestApp(int nWatcher, int nOptions) : CGameApp("Tesk", 31324, 11, 3)
    {
        CString line;
        line.Format("1007|host|33|1|0|%d|4|%d|%d|0|T|0|%d|0|0", kOwnUser, kOwnChair, nWatcher, nOptions);
        ApplyHallCommandLine(line);
        m_seats[0] = Record(6000, 0, "zhao");
        m_seats[2] = Record(7000, 2, "sun");
        if (nWatcher)
            m_watchers[2] = Record(kOwnUser, kOwnChair, "qian", 1);
        else
            m_seats[kOwnChair] = Record(kOwnUser, kOwnChair, "qian");
        m_watchers[0] = Record(9000, kOwnChair, "zhou", 1);
        m_watchers[1] = Record(9100, 2, "wu", 1);
    }
};

class TestPlayerView : public CPlayerView {
public:
    int nCards = 0;

protected:
    int CountOwnHandCards() override { return nCards; }
};

struct Fixture {
    Fixture(int nWatcher = 0, int nOptions = 0) : app(nWatcher, nOptions)
    {
        // No portrait files here: each seat gets the default portrait.
        app.LoadSeatPortraits();
        parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
        pView = new TestPlayerView;
        EXPECT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 1, nullptr));
        pView->SendMessage(WM_GAME_TABLE_ENTERED);
    }
    ~Fixture() { parent.DestroyWindow(); }
    int Row(int nUserId) { return pView->GetList().FindItemByData(static_cast<DWORD_PTR>(nUserId)); }

    TestApp app;
    CWnd parent;
    TestPlayerView* pView = nullptr; // deletes itself with its window
};

struct MenuItem {
    UINT nId;
    std::wstring text;
    bool bGreyed;
};

// The pop-up's items in order, separators left out.
std::vector<MenuItem> Items(COwnerDrawMenu& menu)
{
    std::vector<MenuItem> items;
    COwnerDrawMenu* pPopup = dynamic_cast<COwnerDrawMenu*>(menu.GetSubMenu(0));
    if (pPopup == nullptr)
        return items;
    const int n = ::GetMenuItemCount(pPopup->m_hMenu);
    for (int i = 0; i < n; ++i) {
        const UINT nId = ::GetMenuItemID(pPopup->m_hMenu, i);
        if (nId == 0)
            continue;
        const UINT nState = ::GetMenuState(pPopup->m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        const COwnerDrawMenuItem* pItem = pPopup->GetItemRecord(i);
        items.push_back({nId, pItem ? pItem->m_strText : L"", (nState & MF_GRAYED) != 0});
    }
    return items;
}

const MenuItem* Find(const std::vector<MenuItem>& items, UINT nId)
{
    for (const MenuItem& m : items)
        if (m.nId == nId)
            return &m;
    return nullptr;
}

std::vector<UINT> Order(const std::vector<MenuItem>& items)
{
    std::vector<UINT> ids;
    for (const MenuItem& m : items)
        ids.push_back(m.nId);
    return ids;
}

} // namespace

TEST(PlayerView, RowsAfterEnteringTheTable)
{
    Fixture f;
    CColumnListCtrl& list = f.pView->GetList();
    ASSERT_EQ(5, list.GetItemCount());
    const int expected[] = {6000, kOwnUser, 7000, 9000, 9100};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], static_cast<int>(list.GetItemData(i))) << "row " << i;
    EXPECT_EQ("qian", std::string(list.GetItemText(3, 4))) << "the watched player";
    // Seats show their portrait, watchers none.
    for (int i = 0; i < 5; ++i) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(i >= 3, item.iImage < 0) << "row " << i;
    }
    EXPECT_FALSE(f.pView->AreRelationColoursOn());
}

TEST(PlayerView, RowMenuTextsOrderAndGreying)
{
    struct Case {
        const char* label;
        int nWatcher, nOptions, nUserId, nCards;
        std::vector<UINT> order;
        bool bCallGreyed;
        const wchar_t* pszSeeCards;
        bool bSeeCardsGreyed;
    } cases[] = {
        {"a seat", 0, 0, 6000, 27,
         {ID_PLAYER_NAME, ID_PLAYER_DETAILS, ID_PLAYER_LEVEL, ID_PLAYER_SCORE, ID_PLAYER_SILVER, ID_PLAYER_CALL,
          ID_PLAYER_ALLOW_SEE_CARDS},
         false, L"允许看牌", true},
        {"silver room", 0, 4, 6000, 27,
         {ID_PLAYER_NAME, ID_PLAYER_DETAILS, ID_PLAYER_SILVER, ID_PLAYER_LEVEL, ID_PLAYER_SCORE, ID_PLAYER_CALL,
          ID_PLAYER_ALLOW_SEE_CARDS},
         false, L"允许看牌", true},
        {"oneself", 0, 0, kOwnUser, 27, {}, true, L"允许看牌", true},
        {"a watcher of the own chair", 0, 0, 9000, 27, {}, true, L"允许zhou看牌", false},
        {"a watcher of another chair", 0, 0, 9100, 27, {}, true, L"允许wu看牌", true},
        {"hand played out", 0, 0, 9000, 0, {}, true, L"允许看牌", true},
        {"the own player watches", 1, 0, 6000, 27, {}, true, L"允许看牌", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f(c.nWatcher, c.nOptions);
        f.pView->nCards = c.nCards;
        COwnerDrawMenu menu;
        ASSERT_TRUE(f.pView->BuildPlayerMenu(f.Row(c.nUserId), menu));
        const std::vector<MenuItem> items = Items(menu);
        if (!c.order.empty()) {
            EXPECT_EQ(c.order, Order(items));
        }
        ASSERT_NE(nullptr, Find(items, ID_PLAYER_LEVEL));
        EXPECT_EQ(L"级别：新手", Find(items, ID_PLAYER_LEVEL)->text);
        EXPECT_EQ(L"积分：100分", Find(items, ID_PLAYER_SCORE)->text);
        EXPECT_EQ(L"银子：1000两", Find(items, ID_PLAYER_SILVER)->text);
        EXPECT_FALSE(Find(items, ID_PLAYER_DETAILS)->bGreyed);
        EXPECT_EQ(c.bCallGreyed, Find(items, ID_PLAYER_CALL)->bGreyed);
        EXPECT_EQ(c.pszSeeCards, Find(items, ID_PLAYER_ALLOW_SEE_CARDS)->text);
        EXPECT_EQ(c.bSeeCardsGreyed, Find(items, ID_PLAYER_ALLOW_SEE_CARDS)->bGreyed);
        menu.DestroyMenu();
    }
}
