// The column list on a real list view: columns built from definitions,
// resizing refused by flag (synthetic notifications and a real drag of a
// divider), item helpers, and the header's owner-drawn arrow.
#include "ColumnListCtrl.h"

#include "Dc.h"
#include "WinTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The third number of each column is its alignment: by the expected columns below, 0 is left, 1 is
// right and 2 is centre.
const char* const kBoard = "用户名|100|0|总成绩|75|2|";
const char* const kPlayers = "用户名|140|0|级别|60|0|积分|80|0|银子|60|0|旁观对象|100|0|";

// A visible parent with a report list that the control subclasses.
struct ListFixture {
    CWnd parent;
    CColumnListCtrl list;
    ListFixture()
    {
        // The list view class has to be registered before CreateWindowExA can name it.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&icc);
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow. After a failure here the rest of the body still runs.
        EXPECT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "lists", WS_POPUP | WS_VISIBLE, 40, 40, 600, 300,
                                    nullptr, nullptr));
        // The list view is made with the plain API and attached afterwards, so the control has to
        // cope with a window, and a header, that it did not create itself.
        HWND hList = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 600, 300,
                                       parent.m_hWnd, reinterpret_cast<HMENU>(1), ::GetModuleHandleA(nullptr),
                                       nullptr);
        ::SendMessageA(hList, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
        EXPECT_TRUE(list.SubclassWindow(hList));
    }
    // Destroying the parent also destroys the list view and its header. Both C++ members still
    // exist at that moment, as they are only destructed after this body.
    ~ListFixture() { parent.DestroyWindow(); }
    // Asks the window itself, so the result can be compared with the header object that the
    // control holds.
    HWND Header() const { return reinterpret_cast<HWND>(::SendMessageA(list.m_hWnd, LVM_GETHEADER, 0, 0)); }
    struct Column { std::string text; int width, format; };
    // Reads the columns back from the window and not from the stored definition. The header is
    // asked for their number because the list view has no message for it.
    std::vector<Column> Columns() const
    {
        std::vector<Column> cols;
        const int n = static_cast<int>(::SendMessageA(Header(), HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // Captions are cut at 63 bytes, which is ample for the ones used here.
            char text[64] = {};
            LVCOLUMNA col = {};
            col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            col.pszText = text;
            col.cchTextMax = sizeof text;
            ::SendMessageA(list.m_hWnd, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
            // Only the alignment bits are kept; other format flags would upset the comparison.
            // LVCFMT_LEFT is 0, which is why some expected rows simply say 0.
            cols.push_back({text, col.cx, col.fmt & LVCFMT_JUSTIFYMASK});
        }
        return cols;
    }
    int ColumnWidth(int i) const { return static_cast<int>(::SendMessageA(list.m_hWnd, LVM_GETCOLUMNWIDTH, i, 0)); }
};

} // namespace

TEST(ColumnListCtrl, BuildsColumnsFromTheStoredDefinition)
{
    ListFixture f;
    EXPECT_EQ(f.Header(), f.list.GetArrowHeader().m_hWnd) << "the header was taken over";
    // Setting a definition only stores it. The columns appear with BuildColumns, while FindColumn
    // already answers from the stored text.
    f.list.SetColumnDefinition(kBoard);
    EXPECT_EQ(1, f.list.FindColumn("总成绩")) << "from the definition, before any column exists";
    EXPECT_TRUE(f.Columns().empty());

    // All steps run on the same list, so each build has to replace the columns of the one before:
    // two, then five, two and none. The lone C of the third step is an incomplete triple and makes
    // no column.
    struct Step { const char* definition; std::vector<ListFixture::Column> cols; } steps[] = {
        {kBoard, {{"用户名", 100, LVCFMT_LEFT}, {"总成绩", 75, LVCFMT_CENTER}}},
        {kPlayers, {{"用户名", 140, 0}, {"级别", 60, 0}, {"积分", 80, 0}, {"银子", 60, 0}, {"旁观对象", 100, 0}}},
        {"A|30|1|B|40|0|C", {{"A", 30, LVCFMT_RIGHT}, {"B", 40, LVCFMT_LEFT}}},
        {"", {}},
    };
    for (const Step& s : steps) {
        f.list.SetColumnDefinition(s.definition);
        f.list.BuildColumns();
        const std::vector<ListFixture::Column> got = f.Columns();
        // Guards the indexing below, and shows that no column of an earlier step was left behind.
        ASSERT_EQ(s.cols.size(), got.size()) << s.definition;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(s.cols[i].text, got[i].text) << s.definition;
            EXPECT_EQ(s.cols[i].width, got[i].width) << s.definition;
            EXPECT_EQ(s.cols[i].format, got[i].format) << s.definition;
        }
    }
    // The last build left the list without columns, so these answers can only come from the new
    // definition, with no BuildColumns after it.
    f.list.SetColumnDefinition(kPlayers);
    EXPECT_EQ(4, f.list.FindColumn("旁观对象"));
    EXPECT_EQ(-1, f.list.FindColumn("总成绩"));
}

TEST(ColumnListCtrl, RefusesResizingOnlyForFlagOne)
{
    ListFixture f;
    f.list.SetColumnDefinition(kPlayers);
    f.list.BuildColumns();
    f.list.SetColumnNoResize(0, 1);
    // The value 2 shows that a flag other than 1 leaves the column resizable.
    f.list.SetColumnNoResize(1, 2);
    f.list.SetColumnNoResize(4, 1);
    f.list.SetColumnNoResize(256, 1); // out of range: ignored
    f.list.SetColumnNoResize(-1, 1);
    // A result of 1 to HDN_BEGINTRACK keeps the header from starting the drag, 0 allows it. The
    // ANSI and the Unicode code are both sent because a header may notify in either form.
    struct Row { int column; UINT code; LRESULT result; } rows[] = {
        {0, HDN_BEGINTRACKA, 1}, {0, HDN_BEGINTRACKW, 1}, {4, HDN_BEGINTRACKW, 1},
        {1, HDN_BEGINTRACKA, 0}, {1, HDN_BEGINTRACKW, 0}, {2, HDN_BEGINTRACKA, 0},
        {256, HDN_BEGINTRACKA, 0}, {-1, HDN_BEGINTRACKW, 0},
    };
    for (const Row& r : rows) {
        NMHEADERA nm = {};
        // A header notifies its parent, which is the list view, so the message goes to the list
        // and names the header as its sender.
        nm.hdr.hwndFrom = f.Header();
        nm.hdr.idFrom = 0;
        nm.hdr.code = r.code;
        nm.iItem = r.column;
        EXPECT_EQ(r.result, ::SendMessageA(f.list.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)))
            << "column " << r.column << (r.code == HDN_BEGINTRACKA ? " A" : " W");
    }

    // A real drag of the dividers after column 0 (refused) and column 2.
    f.parent.SetForegroundWindow();
    // Activation and painting should be through before real mouse input arrives.
    PumpMessages();
    // Both dividers are measured before the first drag. That drag is refused, so column 2 does not
    // shift and rc2 is still right for the second one.
    RECT rc0 = {}, rc2 = {};
    ::SendMessageA(f.Header(), HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc0));
    ::SendMessageA(f.Header(), HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc2));
    // The pointer goes from divider - 1 to divider + 29, which is 30 pixels: column 2 grows from
    // 80 to 110, while column 0 keeps its 140.
    struct Drag { int column; LONG divider; int expected; } drags[] = {{0, rc0.right, 140}, {2, rc2.right, 110}};
    for (const Drag& d : drags) {
        const int y = (rc0.top + rc0.bottom) / 2;
        MouseAtClient(f.Header(), d.divider - 1, y, MOUSEEVENTF_MOVE);
        MouseAtClient(f.Header(), d.divider - 1, y, MOUSEEVENTF_LEFTDOWN);
        MouseAtClient(f.Header(), d.divider + 14, y, MOUSEEVENTF_MOVE);
        MouseAtClient(f.Header(), d.divider + 29, y, MOUSEEVENTF_MOVE);
        MouseAtClient(f.Header(), d.divider + 29, y, MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(d.expected, f.ColumnWidth(d.column)) << "column " << d.column;
    }
}

TEST(ColumnListCtrl, ItemHelpers)
{
    ListFixture f;
    f.list.SetColumnDefinition(kBoard);
    f.list.BuildColumns();
    f.list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
    f.list.AddExtendedStyle(LVS_EX_GRIDLINES);
    // The second call has to add its bit to the first and not replace it. The mask leaves other
    // extended styles out of the comparison.
    const DWORD ex = static_cast<DWORD>(f.list.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    EXPECT_EQ(DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), ex & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

    for (int i = 0; i < 3; ++i) {
        f.list.InsertItem(i, "row");
        f.list.SetItemData(i, 1000 + i);
        f.list.SetItemState(i, LVIS_SELECTED | LVIS_CUT, LVIS_SELECTED | LVIS_CUT);
    }
    // The search goes by item data and returns the index: 1002 = 1000 + 2 sits on item 2. Data
    // that no item has gives -1.
    EXPECT_EQ(2, f.list.FindItemByData(1002));
    EXPECT_EQ(0, f.list.FindItemByData(1000));
    EXPECT_EQ(-1, f.list.FindItemByData(7));
    EXPECT_EQ(3, f.list.DeselectAll());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0u, f.list.GetItemState(i, LVIS_SELECTED)) << i;
        EXPECT_EQ(UINT(LVIS_CUT), f.list.GetItemState(i, LVIS_CUT)) << "other state bits stay, " << i;
    }
}

TEST(ArrowHeaderCtrl, DrawsTheSortArrowThroughTheHeadersOwnerDraw)
{
    ListFixture f;
    f.list.SetColumnDefinition(kBoard);
    f.list.BuildColumns();
    HWND hHeader = f.Header();
    // HDF_OWNERDRAW decides for each header item whether the control or the header paints it, so
    // the flag is read back from the window.
    auto ownerDrawn = [&](int i) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        ::SendMessageA(hHeader, HDM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        return (item.fmt & HDF_OWNERDRAW) != 0;
    };
    // -1 stands for no sorted column, and it is also the value that takes the arrow away at the
    // end.
    EXPECT_EQ(-1, f.list.GetArrowHeader().GetSortColumn());
    EXPECT_FALSE(ownerDrawn(0));
    EXPECT_FALSE(ownerDrawn(1));

    // The blank's width in the header's font gives the arrow's geometry.
    HDC hDC = ::GetDC(hHeader);
    HGDIOBJ hOldFont = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(hHeader, WM_GETFONT, 0, 0)));
    SIZE blank = {};
    ::GetTextExtentPoint32A(hDC, " ", 1, &blank);
    ::SelectObject(hDC, hOldFont);
    // A DC starts out with the system font, so the header's font had to be selected before
    // measuring. A width of 0 would make the probe points collapse onto the edges.
    const int w = blank.cx;
    ASSERT_GT(w, 0);
    RECT rc = {};
    ::SendMessageA(hHeader, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    const int r = rc.right, b = rc.bottom;
    const COLORREF hi = ::GetSysColor(COLOR_BTNHIGHLIGHT), sh = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);

    struct Probe { int x, y; COLORREF colour; };
    // With a blank 3 pixels wide and column 1 ending at 100 + 75 = 175, the first probe is at x =
    // 175 - 12 = 163, y = 5. That point is highlight for the up arrow and shadow for the down
    // arrow, so a swapped direction is noticed.
    struct Row { BOOL ascending; std::vector<Probe> probes; } rows[] = {
        // Up: highlight down the right side and along the base, shadow up the left side.
        {TRUE, {{r - 4 * w, 2 * w - 1, hi}, {r - 4 * w - 1, b - 2 * w, hi}, {r - 5 * w - 1, b - 2 * w - 1, sh}}},
        // Down: shadow along the top and the left side, highlight up the right side.
        {FALSE, {{r - 3 * w, 2 * w - 1, hi}, {r - 4 * w - 1, b - 2 * w, sh}, {r - 4 * w, 2 * w - 1, sh}}},
    };
    for (const Row& row : rows) {
        f.list.GetArrowHeader().SetSortArrow(1, row.ascending);
        EXPECT_FALSE(ownerDrawn(0));
        EXPECT_TRUE(ownerDrawn(1));
        ::RedrawWindow(hHeader, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        // RDW_UPDATENOW has painted the header before RedrawWindow returned, so these pixels
        // belong to the current direction.
        for (const Probe& p : row.probes)
            EXPECT_EQ(p.colour, ::GetPixel(hDC, p.x, p.y)) << (row.ascending ? "up" : "down") << " (" << p.x
                                                           << ", " << p.y << ")";
        // The face around the arrow and the caption drawn left of it.
        EXPECT_EQ(face, ::GetPixel(hDC, r - 1, b / 2));
        int ink = 0;
        // Counts the pixels that differ from the face, well left of the arrow: for a blank of 3
        // and a column from 100 to 175, x runs from 106 to 150.
        for (int x = rc.left + 2 * w; x < r - 8 * w; ++x)
            for (int y = rc.top; y < b; ++y)
                ink += ::GetPixel(hDC, x, y) != face;
        EXPECT_GT(ink, 10) << "the caption is drawn";
    }
    // No arrow: the header draws every item itself again.
    f.list.GetArrowHeader().SetSortArrow(-1, FALSE);
    EXPECT_FALSE(ownerDrawn(1));
    ::ReleaseDC(hHeader, hDC);
}
