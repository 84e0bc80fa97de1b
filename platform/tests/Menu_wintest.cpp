// Owner-drawn menu items reach the CMenu that owns them: items of a
// sub-menu without an object of its own go to the menu above it, under a
// real TrackPopupMenu with TPM_RETURNCMD too.
#include "Menu.h"
#include "WinApp.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks which menu object gets the measure and draw requests for owner-drawn items, and who owns
// the handles behind those objects. The fixture builds three levels: a popup with an object, a
// sub-menu that is just a handle, and below it a popup with an object again. Tests send the
// messages to the owner window, or let a tracked menu produce them, and then read each object's
// log. A test clears the logs before the step it examines, since they keep growing otherwise.
class CLoggingMenu : public CMenu {
public:
    explicit CLoggingMenu(const char* name) : m_name(name) {}
    std::vector<std::string> calls;
    void MeasureItem(LPMEASUREITEMSTRUCT lpmis) override
    {
        calls.push_back(m_name + " measure " + std::to_string(lpmis->itemID));
        lpmis->itemWidth = 80;
        lpmis->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpdis) override
    {
        calls.push_back(m_name + " draw " + std::to_string(lpdis->itemID));
    }

private:
    std::string m_name;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     50, 50, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(m_top.CreatePopupMenu());
        m_top.AppendMenu(MF_OWNERDRAW, 501, reinterpret_cast<LPCSTR>(1));
        // Made with the raw API, so no CMenu is attached to this handle and its item 601 has to be
        // answered by m_top.
        m_hSub = ::CreatePopupMenu();
        ::AppendMenuA(m_hSub, MF_OWNERDRAW, 601, reinterpret_cast<LPCSTR>(2));
        // Lands at position 1, behind item 501 at position 0; the GetSubMenu tests depend on that
        // order.
        m_top.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_hSub), "more");
        ASSERT_TRUE(m_own.CreatePopupMenu());
        m_own.AppendMenu(MF_OWNERDRAW, 701, reinterpret_cast<LPCSTR>(3));
        ::AppendMenuA(m_hSub, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(m_own.m_hMenu), "own");
    }
    void TearDown() override
    {
        m_own.Detach(); // destroyed with its parent menu
        m_owner.DestroyWindow();
    }
    CWnd m_owner;
    CLoggingMenu m_top{"top"};
    CLoggingMenu m_own{"own"};
    HMENU m_hSub = nullptr;
};

} // namespace

TEST_F(MenuTest, ItemsRouteToTheNearestMenuObject)
{
    struct {
        UINT itemID;
        HMENU hMenu;
        const char* measured;
        const char* drawn;
    } cases[] = {
        {501, nullptr, "top measure 501", "top draw 501"},
        {601, nullptr, "top measure 601", "top draw 601"}, // sub-menu without an object
        {701, nullptr, "own measure 701", "own draw 701"}, // sub-menu with its own object
    };
    cases[0].hMenu = m_top.m_hMenu;
    cases[1].hMenu = m_hSub;
    cases[2].hMenu = m_own.m_hMenu;
    for (const auto& c : cases) {
        m_top.calls.clear();
        m_own.calls.clear();
        // This structure carries no menu handle, so the item must be found by its ID; 501, 601 and
        // 701 therefore have to stay distinct.
        MEASUREITEMSTRUCT mis = {ODT_MENU, 0, c.itemID, 0, 0, 0};
        EXPECT_EQ(TRUE, m_owner.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)));
        EXPECT_EQ(80u, mis.itemWidth) << c.itemID;
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_MENU;
        dis.itemID = c.itemID;
        // For menu items hwndItem holds the menu's handle, not a window.
        dis.hwndItem = reinterpret_cast<HWND>(c.hMenu);
        m_owner.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        // Joining both logs and asking for two lines also proves that the other object was not
        // called.
        std::vector<std::string> all = m_top.calls;
        all.insert(all.end(), m_own.calls.begin(), m_own.calls.end());
        ASSERT_EQ(2u, all.size()) << c.itemID;
        EXPECT_EQ(c.measured, all[0]);
        EXPECT_EQ(c.drawn, all[1]);
    }
}

TEST_F(MenuTest, TemporarySubMenuObjectsDoNotOwnTheirMenus)
{
    CMenu* p1 = m_top.GetSubMenu(1);
    ASSERT_NE(nullptr, p1);
    EXPECT_EQ(m_hSub, p1->m_hMenu);
    EXPECT_EQ(p1, m_top.GetSubMenu(1));
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(m_hSub));
    EXPECT_EQ(&m_own, CMenu::FromHandle(m_own.m_hMenu));
    EXPECT_EQ(nullptr, m_top.GetSubMenu(0)) << "item 0 is not a popup";
    // p1 must not be used after this, so the check below goes through the raw handle.
    CWinThread().OnIdle(0); // frees the thread's temporary objects
    EXPECT_TRUE(::IsMenu(m_hSub));
}

namespace {
void CALLBACK CloseMenuSoon(HWND hWnd, UINT, UINT_PTR id, DWORD)
{
    KillTimer(hWnd, id);
    EndMenu();
}
} // namespace

TEST_F(MenuTest, TrackPopupMenuWithReturnCmdMeasuresThroughTheObject)
{
    m_top.calls.clear();
    m_owner.SetForegroundWindow();
    // Has to be set first: TrackPopupMenu returns after the menu has closed, and its own message
    // loop is what runs this timer.
    m_owner.SetTimer(9, 200, CloseMenuSoon);
    const BOOL cmd = m_top.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 60, 60, &m_owner);
    EXPECT_EQ(0, cmd) << "closed without a choice";
    ASSERT_FALSE(m_top.calls.empty()) << "the menu was never measured through its object";
    EXPECT_EQ("top measure 501", m_top.calls[0]);
}
