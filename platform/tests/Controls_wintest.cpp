// The control wrappers over real controls: owner-drawn buttons and headers
// reached by reflection, list operations, RichEdit 2.0 with GBK text, tool
// tips, combo boxes; the message-box seam and the wait cursor.
#include "AfxString.h"
#include "Button.h"
#include "ComboBox.h"
#include "HeaderCtrl.h"
#include "ListCtrl.h"
#include "RichEditCtrl.h"
#include "Static.h"
#include "ToolTipCtrl.h"
#include "WaitCursor.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owner-drawn control does not paint itself: Windows sends WM_DRAWITEM to its parent. An entry
// in drawn therefore shows that the parent passed the message back to this child object.
class CDrawButton : public CButton {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpdis) override
    {
        // The control type goes into the list before the fill. The black fill covers the whole
        // item rectangle, so a pixel read back from the window can show that drawing took place.
        drawn.push_back(lpdis->CtlType);
        ::FillRect(lpdis->hDC, &lpdis->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
};

// Records item numbers and paints nothing, so a test can tell which header items came through
// DrawItem.
class CDrawHeader : public CHeaderCtrl {
public:
    std::vector<UINT> drawnItems;
    void DrawItem(LPDRAWITEMSTRUCT lpdis) override { drawnItems.push_back(lpdis->itemID); }
};

// Gives each test a fresh, visible parent window. It must be visible because children of a hidden
// window get no paint messages, and the drawing tests depend on those.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the common control classes, among them list view, header and tool tip. This
        // has to come before a test creates one of them, or its creation would fail.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a parent
        // that has no window.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "controls",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
    }
    // Destroying the parent also destroys the child windows still in it. The wrappers are locals
    // of the test body, so their destructors have already run by this point.
    void TearDown() override { m_parent.DestroyWindow(); }
    CWnd m_parent;
};

} // namespace

TEST_F(ControlsTest, OwnerDrawnButtonDrawsThroughReflection)
{
    CDrawButton button;
    ASSERT_TRUE(button.Create("BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &m_parent, 401));
    // Invalidate marks the area as dirty and UpdateWindow then sends WM_PAINT directly. The
    // drawing is finished when UpdateWindow returns, so the test needs no message loop.
    button.Invalidate();
    button.UpdateWindow();
    ASSERT_FALSE(button.drawn.empty()) << "the parent's WM_DRAWITEM reached the button";
    EXPECT_EQ(static_cast<UINT>(ODT_BUTTON), button.drawn[0]);
    EXPECT_EQ(0u, GetPixel(::GetDC(button.m_hWnd), 5, 5) & 0xFFFFFF);
    CButton box;
    ASSERT_TRUE(box.Create("BUTTON", "c", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(70, 10, 120, 40), &m_parent, 406));
    box.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, box.GetCheck());
}

TEST_F(ControlsTest, ListOperationsAndItsOwnerDrawnHeader)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            CRect(0, 50, 400, 300), &m_parent, 402));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The raw message reads the style back independently of the setter. The mask limits the
    // comparison to the two bits set above.
    EXPECT_EQ(static_cast<LRESULT>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              list.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE) & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(0, list.InsertColumn(0, "名字", LVCFMT_LEFT, 120));
    EXPECT_EQ(1, list.InsertColumn(1, "分数", LVCFMT_CENTER, 80));
    // This column is there to be deleted again. The two that remain are what the header count
    // further down expects.
    EXPECT_EQ(2, list.InsertColumn(2, "extra", LVCFMT_LEFT, 50));
    EXPECT_TRUE(list.DeleteColumn(2));

    const char* names[] = {"甲", "乙", "丙"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, list.InsertItem(i, names[i]));
        EXPECT_TRUE(list.SetItemText(i, 1, "10"));
        // The values start at 1000 so that item data cannot be mistaken for a row number: row 1
        // carries 1001 and row 2 carries 1002.
        EXPECT_TRUE(list.SetItemData(i, 1000 + i));
    }
    EXPECT_EQ(3, list.GetItemCount());
    char text[16] = {};
    // Zero initialisation leaves iSubItem at 0, the first column. The row travels in wParam, and
    // cchTextMax counts the terminating null as well.
    LVITEMA lvi = {};
    lvi.pszText = text;
    lvi.cchTextMax = sizeof text;
    list.SendMessage(LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&lvi));
    EXPECT_STREQ("乙", text);
    EXPECT_EQ(1001u, list.GetItemData(1));
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    // With LVFI_PARAM the search compares item data instead of text. 1002 was stored on row 2,
    // while 7 was stored on no row and must give -1.
    find.lParam = 1002;
    EXPECT_EQ(2, list.FindItem(&find));
    find.lParam = 7;
    EXPECT_EQ(-1, list.FindItem(&find));
    // The second argument holds the new state and the third says which bits may change. Passing
    // the same bits in both switches them on and leaves the others alone.
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    // Starting at -1 makes the search begin before the first row, so row 0 is considered too.
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), list.GetItemState(1, LVIS_SELECTED));
    CRect rc;
    // Taking the point from the row's own rectangle keeps the hit test independent of font and row
    // height. The columns are 120 and 80 wide, so the centre lies at about x = 100, over the first
    // column.
    ASSERT_TRUE(list.GetItemRect(1, &rc, LVIR_BOUNDS));
    EXPECT_EQ(1, list.HitTest(rc.CenterPoint()));
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(2, list.GetItemCount());

    // The header, taken over as lists do, draws owner-drawn items itself.
    CDrawHeader header;
    // The list created the header window itself, so the test object attaches to an existing
    // handle. After that, GetHeaderCtrl has to return this same object.
    ASSERT_TRUE(header.SubclassWindow(list.GetHeaderCtrl()->m_hWnd));
    EXPECT_EQ(&header, list.GetHeaderCtrl());
    EXPECT_EQ(2, header.GetItemCount());
    HDITEMA item = {};
    item.mask = HDI_FORMAT;
    // The format is read first and written back with one flag added. Writing HDF_OWNERDRAW alone
    // would drop the alignment and text flags.
    ASSERT_TRUE(header.GetItem(0, &item));
    item.fmt |= HDF_OWNERDRAW;
    ASSERT_TRUE(header.SendMessage(HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    header.Invalidate();
    header.UpdateWindow();
    // The header's parent is the list, not m_parent, so here it is the list that has to pass
    // WM_DRAWITEM back. Only item 0 was flagged, so it must be the first one recorded.
    ASSERT_FALSE(header.drawnItems.empty());
    EXPECT_EQ(0u, header.drawnItems[0]);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(ControlsTest, RichEdit20HoldsGbkTextAndFormats)
{
    ASSERT_TRUE(AfxInitRichEdit2());
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 300, 100),
                            &m_parent, 403));
    char cls[32] = {};
    GetClassNameA(edit.m_hWnd, cls, sizeof cls);
    EXPECT_STREQ("RichEdit20A", cls);
    edit.SetSel(0, -1);
    edit.ReplaceSel("你好 world\r\n第二行");
    EXPECT_EQ(2, edit.GetLineCount());
    // Read back whole, though the control's length counts characters.
    CString whole;
    edit.GetWindowText(whole);
    EXPECT_STREQ("你好 world\r\n第二行", whole);
    m_parent.GetDlgItemText(403, whole);
    EXPECT_STREQ("你好 world\r\n第二行", whole);
    edit.SetSel(0, 2);
    EXPECT_STREQ("你好", edit.GetSelText());
    long start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(2, end);

    CHARFORMATA cf = {};
    cf.dwMask = CFM_CHARSET | CFM_COLOR | CFM_FACE;
    cf.bCharSet = GB2312_CHARSET;
    cf.crTextColor = RGB(200, 0, 0);
    std::strcpy(cf.szFaceName, "SimSun");
    EXPECT_TRUE(edit.SetSelectionCharFormat(cf));
    CHARFORMATA back = {};
    back.cbSize = sizeof back;
    back.dwMask = CFM_CHARSET | CFM_COLOR;
    edit.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(RGB(200, 0, 0), back.crTextColor);
    EXPECT_EQ(GB2312_CHARSET, back.bCharSet);
    EXPECT_EQ(60u, sizeof(CHARFORMATA));

    edit.SetEventMask(ENM_LINK);
    EXPECT_EQ(static_cast<DWORD>(ENM_LINK), edit.GetEventMask() & ENM_LINK);
    edit.HideSelection(TRUE, FALSE);
    edit.SetReadOnly(TRUE);
    EXPECT_NE(0u, edit.GetStyle() & ES_READONLY);
    IRichEditOle* pOle = edit.GetIRichEditOle();
    ASSERT_NE(nullptr, pOle);
    pOle->Release();
    edit.LineScroll(1);
}

TEST_F(ControlsTest, ToolTipsComboAndStatic)
{
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&m_parent));
    CWnd child;
    ASSERT_TRUE(child.Create("STATIC", "tip me", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &m_parent, 404));
    // Without a rectangle the whole child window is the tool. The call for m_parent below
    // registers an area inside that window, told apart by its id.
    EXPECT_TRUE(tips.AddTool(&child, "window tool"));
    CRect area(100, 100, 150, 150);
    EXPECT_TRUE(tips.AddTool(&m_parent, "area tool", &area, 7));
    EXPECT_FALSE(tips.AddTool(&m_parent, "no rectangle", nullptr, 8)) << "an id needs a rectangle";
    // The refused call must leave nothing behind, so two tools remain.
    EXPECT_EQ(2, tips.GetToolCount());
    // The point (5, 5) lies inside the 50 by 20 child, so the relayed move falls on a registered
    // tool.
    MSG relayed = {child.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)};
    tips.RelayEvent(&relayed);
    tips.UpdateTipText("changed", &child);
    tips.SetMaxTipWidth(200);
    tips.Activate(TRUE);

    CComboBox combo;
    // For a drop-down combo the height given here includes the opened list, not just the closed
    // field.
    ASSERT_TRUE(combo.Create(CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_CHILD | WS_VISIBLE,
                             CRect(0, 30, 150, 200), &m_parent, 405));
    // Without CBS_SORT strings keep the order in which they were added, so the returned indexes
    // are predictable.
    EXPECT_EQ(0, combo.AddString("一"));
    EXPECT_EQ(1, combo.AddString("two"));
    combo.SetItemData(1, 77);
    EXPECT_EQ(77, combo.SendMessage(CB_GETITEMDATA, 1));
    // Wine adds its frame to the selection field's height: compare changes.
    EXPECT_NE(CB_ERR, combo.SetItemHeight(-1, 22));
    const LRESULT h22 = combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
    EXPECT_NE(CB_ERR, combo.SetItemHeight(-1, 30));
    EXPECT_EQ(8, combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) - h22);
    CString text;
    combo.SetWindowText("typed");
    combo.GetWindowText(text);
    EXPECT_STREQ("typed", text);

    CStatic picture;
    ASSERT_TRUE(picture.Create("STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, CRect(0, 0, 32, 32), &m_parent, 407));
    HBITMAP first = CreateBitmap(8, 8, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(8, 8, 1, 32, nullptr);
    // SetBitmap returns the image it replaces: null the first time, then the first bitmap.
    EXPECT_EQ(nullptr, picture.SetBitmap(first));
    EXPECT_EQ(first, picture.SetBitmap(second));
    EXPECT_EQ(second, reinterpret_cast<HBITMAP>(picture.SendMessage(STM_GETIMAGE, IMAGE_BITMAP)));
    // The window goes before the bitmaps, so the control is not left holding a deleted handle. The
    // test created both bitmaps and deletes both.
    picture.DestroyWindow();
    DeleteObject(first);
    DeleteObject(second);
}

TEST(MessageBox, HeadlessAnswersTheDefaultButton)
{
    // MB_DEFBUTTON flags count positions among the buttons shown, not identifiers: the second
    // button of MB_YESNO is No, the third of MB_YESNOCANCEL is Cancel. Icon flags must not affect
    // the answer.
    struct {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONINFORMATION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, IDCANCEL}, // no third button: the last one
        {MB_ICONSTOP, IDOK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, AfxDefaultMessageBoxAnswer(c.type)) << std::hex << c.type;
    // The test runner sets TESK_HEADLESS: the default handler must not block.
    ASSERT_NE(nullptr, std::getenv("TESK_HEADLESS"));
    EXPECT_EQ(IDNO, AfxMessageBox("确定吗？", MB_YESNO | MB_DEFBUTTON2));
}

TEST(WaitCursor, NestedWaitsRestoreOnlyAtTheEnd)
{
    // Declared ahead of both wait cursors, so the application object outlives them.
    CWinApp app("cursor");
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    // Sets a known cursor, which is the one that must come back after the outer wait ends.
    SetCursor(arrow);
    {
        CWaitCursor outer;
        EXPECT_EQ(wait, GetCursor());
        {
            CWaitCursor inner;
            SetCursor(arrow); // something reset it
            // Restore shows the wait cursor again without ending a wait, so both waits are still
            // open afterwards.
            inner.Restore();
            EXPECT_EQ(wait, GetCursor());
        }
        EXPECT_EQ(wait, GetCursor()) << "the outer wait is still on";
    }
    EXPECT_EQ(arrow, GetCursor());
}
