// CWnd with real windows: typed dispatch through message maps, binding at
// creation, the exception barrier, virtual DefWindowProc, destruction, and
// reflection of child notifications.
#include "MsgSequence.h"

#include "AfxString.h"
#include "Dc.h"
#include "OleException.h"
#include "GdiObject.h"
#include "WinApp.h"
#include "Wnd.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drives real windows and checks what the layer passes to its C++ objects. Probe classes write
// handler calls down as text, so a test sends a message and compares the text and the result with
// a table. Further tests cover the order of creation, exceptions thrown in handlers and hooks, the
// virtual default procedure, object lifetime, reflection of child notifications, and command
// ranges. The tests that throw heap exceptions share g_liveExceptions and expect it to be back at
// 0.
const UINT WM_TEST_VALUE = WM_APP + 5;
const UINT WM_TEST_THROW = WM_APP + 6;
const UINT WM_TEST_BASE = WM_APP + 7;

// Constructions minus destructions: a value above 0 means that a thrown CCountedException was not
// deleted.
int g_liveExceptions = 0;
class CCountedException : public CException {
public:
    CCountedException() { ++g_liveExceptions; }
    ~CCountedException() override { --g_liveExceptions; }
};

// Handlers record what they were called with, as the dispatcher unpacked it.
class CBaseProbeWnd : public CWnd {
public:
    std::vector<std::string> calls;
    // Formats into a fixed buffer; vsnprintf cuts a line that would need more than 159 characters.
    void Note(const char* fmt, ...)
    {
        char text[160];
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(text, sizeof text, fmt, args);
        va_end(args);
        calls.push_back(text);
    }
    LRESULT OnTestBase(WPARAM wParam, LPARAM)
    {
        Note("base %u", static_cast<unsigned>(wParam));
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseProbeWnd, CWnd)
    ON_MESSAGE(WM_TEST_BASE, OnTestBase)
END_MESSAGE_MAP()

class CProbeWnd : public CBaseProbeWnd {
public:
    bool bindingSeenAtPreSubclass = false;
    bool boundAtNcCreate = false;
    int postNcDestroyCalls = 0;

    void PreSubclassWindow() override
    {
        // Both directions must be in place by now: the object knows its handle, and the handle map
        // leads back to this object.
        bindingSeenAtPreSubclass = m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this;
        Note("PreSubclassWindow");
    }
    void PostNcDestroy() override { ++postNcDestroyCalls; }

    LRESULT OnNcCreate(WPARAM, LPARAM)
    {
        // The permanent lookup does not make a temporary object, so it finds this one only if the
        // binding has already happened.
        boundAtNcCreate = FromHandlePermanent(m_hWnd) == this;
        Note("WM_NCCREATE");
        // Hands the message on with its original arguments. The result has to come back, because 0
        // from WM_NCCREATE refuses the window.
        return Default();
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        Note("OnCreate %s", lpcs->lpszName);
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) { Note("OnSize %u %d %d", nType, cx, cy); }
    void OnMove(int x, int y) { Note("OnMove %d %d", x, y); }
    void OnTimer(UINT_PTR nIDEvent) { Note("OnTimer %u", static_cast<unsigned>(nIDEvent)); }
    void OnLButtonDown(UINT nFlags, CPoint pt) { Note("OnLButtonDown %u %ld %ld", nFlags, pt.x, pt.y); }
    void OnRButtonDown(UINT nFlags, CPoint pt) { Note("OnRButtonDown %u %ld %ld", nFlags, pt.x, pt.y); }
    void OnMouseMove(UINT nFlags, CPoint pt) { Note("OnMouseMove %u %ld %ld", nFlags, pt.x, pt.y); }
    LRESULT OnNcHitTest(CPoint pt)
    {
        Note("OnNcHitTest %ld %ld", pt.x, pt.y);
        // A fixed answer that lets the test see a handler's return value arrive at the sender.
        return HTCAPTION;
    }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        // Prints 1 when the handle in wParam was turned into this very object rather than a
        // temporary one.
        Note("OnSetCursor %d %u 0x%X", pWnd == this, nHitTest, message);
        return TRUE;
    }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT* pcds)
    {
        // Prints lpData as a string, so the sender has to include the terminating zero in the
        // data.
        Note("OnCopyData %lu %lu %s", static_cast<unsigned long>(pcds->dwData),
             static_cast<unsigned long>(pcds->cbData), static_cast<const char*>(pcds->lpData));
        return TRUE;
    }
    void OnShowWindow(BOOL bShow, UINT nStatus) { Note("OnShowWindow %d %u", bShow, nStatus); }
    void OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized)
    {
        // The second number is 1 when there is no other window, which is the case for an lParam of
        // 0.
        Note("OnActivate %u %d %d", nState, pOther == nullptr, bMinimized);
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        // Prints 1 if the handler got a CDC object that really carries a device context.
        Note("OnEraseBkgnd %d", pDC != nullptr && pDC->GetSafeHdc() != nullptr);
        return TRUE;
    }
    LRESULT OnTestValue(WPARAM wParam, LPARAM lParam)
    {
        Note("OnTestValue %u %ld", static_cast<unsigned>(wParam), static_cast<long>(lParam));
        return static_cast<LRESULT>(wParam + lParam);
    }
    LRESULT OnTestThrow(WPARAM wParam, LPARAM)
    {
        // One kind of throw for each value: a standard exception, a plain int, a heap CException,
        // and for the rest an OLE exception. No branch returns, so the function needs no return
        // statement.
        switch (wParam) {
        case 1:
            throw std::runtime_error("handler failed");
        case 2:
            throw 42;
        case 3:
            throw new CCountedException;
        default:
            AfxThrowOleException(E_FAIL);
        }
    }
    void OnDestroy()
    {
        Note("OnDestroy");
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// Naming CBaseProbeWnd as the base lets a message without an entry here go on to that map;
// WM_TEST_BASE is found this way.
BEGIN_MESSAGE_MAP(CProbeWnd, CBaseProbeWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreate)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_COPYDATA()
    ON_WM_SHOWWINDOW()
    ON_WM_ACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TEST_VALUE, OnTestValue)
    ON_MESSAGE(WM_TEST_THROW, OnTestThrow)
END_MESSAGE_MAP()

BOOL CreateTopLevel(CWnd& wnd, const char* title, int cx = 300, int cy = 200)
{
    // Without WS_VISIBLE the window stays hidden, which keeps painting and real mouse input out of
    // the recorded calls.
    return wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), title, WS_OVERLAPPEDWINDOW, 10, 10,
                        cx, cy, nullptr, nullptr);
}

} // namespace

TEST(WndCreate, BindsBeforeNcCreateAndCallsPreSubclassFirst)
{
    CProbeWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "probe"));
    EXPECT_TRUE(wnd.bindingSeenAtPreSubclass);
    EXPECT_TRUE(wnd.boundAtNcCreate);
    // At least three, not exactly three: creation goes on to send size and move messages, which
    // are recorded as well.
    ASSERT_GE(wnd.calls.size(), 3u);
    EXPECT_EQ("PreSubclassWindow", wnd.calls[0]);
    EXPECT_EQ("WM_NCCREATE", wnd.calls[1]);
    EXPECT_EQ("OnCreate probe", wnd.calls[2]);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    wnd.DestroyWindow();
    // One call, and a cleared handle: the object is unbound but still alive, since it belongs to
    // the test.
    EXPECT_EQ(1, wnd.postNcDestroyCalls);
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(WndCreate, SystemClassIsSubclassedAtCreation)
{
    CProbeWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent, "parent"));
    // A button made through Create runs the layer's procedure in front of
    // the button's own, so its map sees its messages and Default draws it.
    CProbeWnd button;
    ASSERT_TRUE(button.Create("BUTTON", "ok", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              CRect(5, 5, 80, 30), &parent, 101));
    EXPECT_TRUE(button.bindingSeenAtPreSubclass);
    EXPECT_EQ(101, button.GetDlgCtrlID());
    // The same pointer comes back because the button is bound permanently; an unbound child would
    // yield a temporary object.
    EXPECT_EQ(&button, parent.GetDlgItem(101));
    char cls[32] = {};
    GetClassNameA(button.m_hWnd, cls, sizeof cls);
    EXPECT_STRCASEEQ("Button", cls);
    CString text;
    button.GetWindowText(text);
    EXPECT_STREQ("ok", text);
    parent.DestroyWindow();
    EXPECT_EQ(1, button.postNcDestroyCalls) << "children are unbound with their parent";
}

TEST(WndDispatch, HandlersGetTypedArguments)
{
    CProbeWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "dispatch"));
    char data[] = "payload";
    // The size counts the terminating zero: "payload" has 7 characters, so cbData is 8.
    COPYDATASTRUCT cds = {14, sizeof data, data};
    // Each row gives a raw message, its expected result and the line its handler must write.
    // Coordinates are signed 16-bit halves: MAKELPARAM(-5, -7) is 0xFFF9FFFB, and the low half
    // 0xFFFB must arrive as -5, not 65531. In the negative hit-test row HTERROR is -2, which
    // prints as 4294967294 once it is a UINT.
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        const char* call;
    } cases[] = {
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(120, 45), 0, "OnSize 2 120 45"},
        {WM_MOVE, 0, MAKELPARAM(-5, -7), 0, "OnMove -5 -7"},
        {WM_TIMER, 7, 0, 0, "OnTimer 7"},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 40), 0, "OnLButtonDown 1 -3 40"},
        {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(9, 8), 0, "OnRButtonDown 6 9 8"},
        {WM_MOUSEMOVE, 0, MAKELPARAM(32767, -32768), 0, "OnMouseMove 0 32767 -32768"},
        {WM_NCHITTEST, 0, MAKELPARAM(-20, 300), HTCAPTION, "OnNcHitTest -20 300"},
        {WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), TRUE, "OnSetCursor 1 1 0x200"},
        // A click beside a modal window: the hit-test code is negative.
        {WM_SETCURSOR, 0, MAKELPARAM(HTERROR, WM_LBUTTONDOWN), TRUE, "OnSetCursor 1 4294967294 0x201"},
        {WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), TRUE, "OnCopyData 14 8 payload"},
        {WM_SHOWWINDOW, TRUE, SW_PARENTOPENING, 0, "OnShowWindow 1 3"},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, 0, "OnActivate 2 1 1"},
        {WM_TEST_VALUE, 40, 2, 42, "OnTestValue 40 2"},
        {WM_TEST_BASE, 3, 0, 7, "base 3"}, // inherited from the base class's map
    };
    for (const Case& c : cases) {
        // Removes what creation or the previous row recorded, so the count below covers this
        // message alone.
        wnd.calls.clear();
        // WM_SETCURSOR names the window under the cursor: this one.
        const WPARAM wParam = c.message == WM_SETCURSOR ? reinterpret_cast<WPARAM>(wnd.m_hWnd) : c.wParam;
        const LRESULT r = wnd.SendMessage(c.message, wParam, c.lParam);
        ASSERT_EQ(1u, wnd.calls.size()) << c.call;
        EXPECT_EQ(c.call, wnd.calls[0]);
        EXPECT_EQ(c.result, r) << c.call;
    }
    wnd.calls.clear();
    // Kept out of the table because the handler needs a real device context, which exists only
    // after the window does.
    HDC hdc = ::GetDC(wnd.m_hWnd);
    EXPECT_EQ(TRUE, wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc)));
    ::ReleaseDC(wnd.m_hWnd, hdc);
    ASSERT_EQ(1u, wnd.calls.size());
    EXPECT_EQ("OnEraseBkgnd 1", wnd.calls[0]);
    // A message nobody maps goes to the default procedure.
    wnd.SetWindowText("abc");
    // The text set above is stored by the default procedure, which then reports the 3 characters
    // of "abc".
    EXPECT_EQ(3, wnd.SendMessage(WM_GETTEXTLENGTH));
    wnd.DestroyWindow();
}

TEST(WndDispatch, ExceptionsStopAtTheWindowProcedure)
{
    CProbeWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "throws"));
    // Kinds 1 to 3 pick their own case and 4 falls to the default; each must end as a result of 0
    // instead of unwinding into the system's code.
    for (WPARAM kind : {1, 2, 3, 4})
        EXPECT_EQ(0, wnd.SendMessage(WM_TEST_THROW, kind)) << kind;
    EXPECT_EQ(0, g_liveExceptions) << "a CException that reaches the procedure is deleted";
    EXPECT_EQ(5, wnd.SendMessage(WM_TEST_VALUE, 2, 3)) << "the window still works";
    wnd.DestroyWindow();
}

namespace {
class CFailingWnd : public CWnd {
public:
    int postNcDestroyCalls = 0;
    void PostNcDestroy() override { ++postNcDestroyCalls; }
    // Thrown while WM_CREATE is being handled, that is, inside the system's CreateWindowEx call.
    int OnCreate(LPCREATESTRUCT) { throw std::runtime_error("no resources"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFailingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()
} // namespace

TEST(WndDispatch, ThrowingOnCreateFailsCreation)
{
    CFailingWnd wnd;
    // For WM_CREATE a result of 0 means success, so the plain 0 that other messages get after an
    // exception would let this window live. Creation has to be refused here.
    EXPECT_FALSE(CreateTopLevel(wnd, "fails"));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    // Exactly one call counts for classes that delete themselves in PostNcDestroy: none would leak
    // the object, two would delete it twice.
    EXPECT_EQ(1, wnd.postNcDestroyCalls);
}

namespace {
// PreSubclassWindow runs inside the creation hook, called from user32 too.
class CThrowingPreSubclassWnd : public CWnd {
public:
    int postNcDestroyCalls = 0;
    // A heap exception, so the test can also see whether the code that catches it deletes it.
    void PreSubclassWindow() override { throw new CCountedException; }
    void PostNcDestroy() override { ++postNcDestroyCalls; }
};
} // namespace

TEST(WndDispatch, ThrowingPreSubclassWindowRefusesCreation)
{
    CThrowingPreSubclassWnd wnd;
    EXPECT_FALSE(CreateTopLevel(wnd, "refused"));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(1, wnd.postNcDestroyCalls);
    EXPECT_EQ(0, g_liveExceptions);
    // Searches by title for a half-made window that was left behind without an object.
    EXPECT_EQ(nullptr, FindWindowA(nullptr, "refused"));
    // A refused creation must not leave its object waiting to be bound, or this window would be
    // attached to the wrong one.
    CProbeWnd next;
    ASSERT_TRUE(CreateTopLevel(next, "after refusal")) << "the next creation binds as usual";
    EXPECT_EQ(&next, CWnd::FromHandlePermanent(next.m_hWnd));
    next.DestroyWindow();
}

namespace {
// Refuses to hand out its text, whatever asks: the virtual DefWindowProc is
// what Default() and unmapped messages run.
class CSecretEdit : public CWnd {
public:
    // Stops the two messages that read text and passes the others to the base, which still reaches
    // the edit control's own procedure.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GETTEXT || message == EM_GETLINE)
            return 0;
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(WndDispatch, VirtualDefWindowProcRunsForSubclassedControls)
{
    CProbeWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent, "parent"));
    // Created through the plain API so that the window exists before any object does. For a child
    // window the menu argument is its control ID, here 7, which SubclassDlgItem looks for.
    HWND hEdit = CreateWindowExA(0, "EDIT", "secret", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                 parent.m_hWnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(nullptr, hEdit);
    char buf[32] = "sentinel";
    CSecretEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(7, &parent));
    EXPECT_EQ(0, GetWindowTextA(hEdit, buf, sizeof buf));
    // EM_GETLINE expects the buffer's size in its first 16-bit word, so 32 is written over the
    // start of the text.
    WORD* line = reinterpret_cast<WORD*>(buf);
    line[0] = sizeof buf;
    EXPECT_EQ(0, ::SendMessageA(hEdit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buf)));
    // The length is asked for with a different message, which the override lets through: "secret"
    // has 6 characters.
    EXPECT_EQ(6, GetWindowTextLengthA(hEdit)) << "other messages still reach the edit";
    // A second object cannot take the same window.
    CSecretEdit second;
    // The refusal must leave both sides as they were: second stays without a handle and the window
    // stays bound to edit.
    EXPECT_FALSE(second.SubclassWindow(hEdit));
    EXPECT_EQ(nullptr, second.m_hWnd);
    EXPECT_EQ(&edit, CWnd::FromHandlePermanent(hEdit));
    parent.DestroyWindow();
}

TEST(WndLifetime, DeletingTheObjectDestroysItsWindowWithoutCallingIt)
{
    HWND hWnd = nullptr;
    {
        CProbeWnd wnd;
        ASSERT_TRUE(CreateTopLevel(wnd, "short-lived"));
        hWnd = wnd.m_hWnd;
        wnd.calls.clear();
    }
    // When the CWnd destructor runs, the CProbeWnd part and its calls vector are already gone, so
    // the window has to disappear without any of those handlers being run.
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(WndLifetime, TemporaryObjectsLastUntilTheTempMapIsFreed)
{
    HWND hWnd = CreateWindowExA(0, "STATIC", "plain", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    // Nothing is bound to this window, so the first call makes a temporary object and the second
    // must find that same one.
    CWnd* p1 = CWnd::FromHandle(hWnd);
    CWnd* p2 = CWnd::FromHandle(hWnd);
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(hWnd, p1->m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
    CWnd* pNull = nullptr;
    EXPECT_EQ(nullptr, pNull->GetSafeHwnd());
    // Makes p1 and p2 invalid. The window itself is not theirs and is destroyed separately below.
    CWnd::DeleteTempMap();
    DestroyWindow(hWnd);
}

// --- Reflection ----------------------------------------------------------------

namespace {
const UINT IDC_CHILD = 300;

class CReflectingButton : public CWnd {
public:
    // What OnReflectedClick answers: FALSE lets the parent see the click too, TRUE ends it at the
    // child.
    BOOL reflectResult = FALSE;
    HBRUSH brush = nullptr;
    int clicks = 0;
    int customDraws = 0;
    BOOL OnReflectedClick()
    {
        ++clicks;
        return reflectResult;
    }
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        // The colour is set just when a brush is returned, because a null brush means that the
        // child declines and the parent decides.
        if (brush != nullptr)
            pDC->SetTextColor(RGB(1, 2, 3));
        lastCtlColor = nCtlColor;
        return brush;
    }
    void OnReflectedCustomDraw(NMHDR*, LRESULT* pResult)
    {
        ++customDraws;
        *pResult = CDRF_NOTIFYITEMDRAW;
    }
    // Starts at a value that is no CTLCOLOR_ constant, so a handler that did not run cannot look
    // like a match.
    UINT lastCtlColor = 99;
    DECLARE_MESSAGE_MAP()
};
// The _EX entry lets its handler's result decide whether the parent is asked; the plain notify
// entry has no such result and always ends the message at the child.
BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_WM_CTLCOLOR_REFLECT()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnReflectedCustomDraw)
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
public:
    int clicks = 0;
    int notifies = 0;
    int ctlColors = 0;
    void OnChildClicked() { ++clicks; }
    void OnChildNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The 77 written through pResult must come back from SendMessage, which shows that the
        // parent's handler supplied the answer.
        ++notifies;
        lastCode = pNMHDR->code;
        *pResult = 77;
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        ++ctlColors;
        // The usual pattern: start from the base's answer, which is the
        // child's reflected brush when it gave one.
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    UINT lastCode = 0;
    DECLARE_MESSAGE_MAP()
};
// The parent maps NM_CUSTOMDRAW as well, although the child takes it. Without that entry a count
// of 0 would not prove that reflection came first.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(IDC_CHILD, OnChildClicked)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_CHILD, OnChildNotify)
    ON_NOTIFY(NM_CLICK, IDC_CHILD, OnChildNotify)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()
} // namespace

TEST(WndReflection, CommandReflectExDecidesWhetherTheParentSeesIt)
{
    CParentWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent, "parent"));
    CReflectingButton button;
    ASSERT_TRUE(button.Create("BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              CRect(0, 0, 50, 20), &parent, IDC_CHILD));
    // A child that answers FALSE leaves one click for the parent, one that answers TRUE leaves
    // none.
    struct {
        BOOL childResult;
        int parentClicks;
    } cases[] = {{FALSE, 1}, {TRUE, 0}};
    for (const auto& c : cases) {
        button.reflectResult = c.childResult;
        button.clicks = 0;
        parent.clicks = 0;
        // What the button sends on a click.
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button.m_hWnd));
        EXPECT_EQ(1, button.clicks);
        EXPECT_EQ(c.parentClicks, parent.clicks) << "child answered " << c.childResult;
    }
    // A real click through the button's own procedure takes the same road.
    button.reflectResult = FALSE;
    parent.clicks = 0;
    // The button's procedure plays the click through and sends WM_COMMAND before this returns, so
    // the count can be read at once.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, parent.clicks);
    parent.DestroyWindow();
}

TEST(WndReflection, NotifyReflectsToTheChildAndElseReachesTheParent)
{
    CParentWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent, "parent"));
    CReflectingButton child;
    ASSERT_TRUE(child.Create("BUTTON", "b", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent,
                             IDC_CHILD));
    NMHDR nm = {child.m_hWnd, IDC_CHILD, static_cast<UINT>(NM_CUSTOMDRAW)};
    // The child's plain ON_NOTIFY_REFLECT takes it: the parent never sees it.
    EXPECT_EQ(CDRF_NOTIFYITEMDRAW, parent.SendMessage(WM_NOTIFY, IDC_CHILD, reinterpret_cast<LPARAM>(&nm)));
    // The result above is the value the child wrote, and the two counters confirm that the child
    // ran and the parent did not.
    EXPECT_EQ(1, child.customDraws);
    EXPECT_EQ(0, parent.notifies);
    // A code the child does not reflect goes to the parent's map.
    nm.code = static_cast<UINT>(NM_CLICK);
    EXPECT_EQ(77, parent.SendMessage(WM_NOTIFY, IDC_CHILD, reinterpret_cast<LPARAM>(&nm)));
    EXPECT_EQ(1, parent.notifies);
    EXPECT_EQ(static_cast<UINT>(NM_CLICK), parent.lastCode);
    parent.DestroyWindow();
}

TEST(WndReflection, CtlColorPrefersTheChildsReflectedBrush)
{
    CParentWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent, "parent"));
    CReflectingButton child;
    ASSERT_TRUE(child.Create("BUTTON", "b", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &parent,
                             IDC_CHILD));
    HDC hdc = ::GetDC(parent.m_hWnd);
    // A stock brush, so nothing has to delete it afterwards.
    HBRUSH childBrush = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The system's own answer for this child, fetched in advance as the expected value for the row
    // in which the child returns null.
    HBRUSH defaultBrush = reinterpret_cast<HBRUSH>(::DefWindowProcA(
        parent.m_hWnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc),
        reinterpret_cast<LPARAM>(child.m_hWnd)));
    struct {
        UINT message;
        HBRUSH childAnswer;
        HBRUSH expected;
        UINT kind;
    } cases[] = {
        {WM_CTLCOLORBTN, childBrush, childBrush, CTLCOLOR_BTN},
        {WM_CTLCOLORSTATIC, childBrush, childBrush, CTLCOLOR_STATIC},
        {WM_CTLCOLORBTN, nullptr, defaultBrush, CTLCOLOR_BTN}, // child declines
    };
    // The message goes to the parent, whose handler calls the base; the base asks the child and
    // falls back to the default brush if it gets null. The kind is checked in the declining row
    // too, since the child is asked there as well.
    for (const auto& c : cases) {
        child.brush = c.childAnswer;
        const LRESULT r = parent.SendMessage(c.message, reinterpret_cast<WPARAM>(hdc),
                                             reinterpret_cast<LPARAM>(child.m_hWnd));
        EXPECT_EQ(reinterpret_cast<LRESULT>(c.expected), r) << std::hex << c.message;
        EXPECT_EQ(c.kind, child.lastCtlColor);
        if (c.childAnswer != nullptr) {
            EXPECT_EQ(RGB(1, 2, 3), GetTextColor(hdc)) << "the child set up the parent's DC";
        }
        // Back to black, so the RGB(1, 2, 3) of one row cannot satisfy the check in the next.
        SetTextColor(hdc, 0);
    }
    // One for each row: the parent's own handler runs first even when the child's brush wins.
    EXPECT_EQ(3, parent.ctlColors);
    ::ReleaseDC(parent.m_hWnd, hdc);
    parent.DestroyWindow();
}

TEST(WndReflection, MessageSequenceOfAClickSeenFromBothSides)
{
    CParentWnd parent;
    ASSERT_TRUE(CreateTopLevel(parent, "parent"));
    CReflectingButton button;
    ASSERT_TRUE(button.Create("BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              CRect(0, 0, 50, 20), &parent, IDC_CHILD));
    MsgLog log;
    // Without a filter, painting, focus and capture messages would fill the log and break the
    // comparison row by row.
    log.Watch({BM_CLICK, WM_COMMAND, WM_LBUTTONDOWN, WM_LBUTTONUP});
    {
        // Both recorders write to one log, which keeps the order across the two windows. The inner
        // scope puts the original procedures back before the windows are destroyed, and the log
        // has to outlive both recorders.
        MsgRecorder onParent(parent.m_hWnd, log, msg_parent);
        MsgRecorder onButton(button.m_hWnd, log);
        // Posted rather than sent, so that it passes through the queue and PumpRecorded can mark
        // it. The mouse messages and the command that follow are sent from inside its handling.
        button.PostMessage(BM_CLICK);
        PumpRecorded();
    }
    // The zeros in the first three rows are not compared, because those rows lack the parameter
    // flags. The last row compares wParam, which is 300 for IDC_CHILD with BN_CLICKED, and must
    // have been recorded at the parent.
    EXPECT_TRUE(log.Matches({
        {BM_CLICK, msg_posted, 0, 0},
        {WM_LBUTTONDOWN, msg_sent, 0, 0},
        {WM_LBUTTONUP, msg_sent, 0, 0},
        {WM_COMMAND, msg_parent | msg_sent | msg_wparam, MAKEWPARAM(IDC_CHILD, BN_CLICKED), 0},
    }));
    EXPECT_EQ(1, button.clicks);
    EXPECT_EQ(1, parent.clicks);
    parent.DestroyWindow();
}

// --- Command ranges and control codes --------------------------------------------

namespace {
class CRangeParent : public CWnd {
public:
    std::vector<std::string> calls;
    void OnCommandRange(UINT id) { calls.push_back("command " + std::to_string(id)); }
    void OnClickRange(UINT id) { calls.push_back("click " + std::to_string(id)); }
    void OnDoubleRange(UINT id) { calls.push_back("double " + std::to_string(id)); }
    void OnLinkClicked() { calls.push_back("static 205"); }
    void OnOneDouble() { calls.push_back("double 400"); }
    DECLARE_MESSAGE_MAP()
};
// Both ends of a range belong to it. The two control ranges cover the same IDs and differ in the
// notification code alone.
BEGIN_MESSAGE_MAP(CRangeParent, CWnd)
    ON_COMMAND_RANGE(2100, 2131, OnCommandRange)
    ON_CONTROL_RANGE(BN_CLICKED, 348, 357, OnClickRange)
    ON_CONTROL_RANGE(BN_DOUBLECLICKED, 348, 357, OnDoubleRange)
    ON_STN_CLICKED(205, OnLinkClicked)
    ON_BN_DOUBLECLICKED(400, OnOneDouble)
END_MESSAGE_MAP()
} // namespace

TEST(WndCommands, RangesAndControlCodesFindTheirEntries)
{
    CRangeParent parent;
    ASSERT_TRUE(CreateTopLevel(parent, "ranges"));
    HWND hCtl = reinterpret_cast<HWND>(1); // only compared against null
    // The rows probe the edges: 2100 and 2131 are inside while 2099 and 2132 are not, and 357 is
    // inside while 358 is not. Others pair a mapped ID with a code that has no entry, such as 205
    // with STN_DBLCLK, and expect silence.
    struct {
        UINT id;
        UINT code;
        bool fromControl;
        const char* call; // null: nobody
    } cases[] = {
        {2100, 0, false, "command 2100"},
        {2131, 0, false, "command 2131"},
        {2132, 0, false, nullptr},
        {2099, 0, false, nullptr},
        {348, BN_CLICKED, true, "click 348"},
        {357, BN_DOUBLECLICKED, true, "double 357"},
        {358, BN_CLICKED, true, nullptr},
        {350, BN_SETFOCUS, true, nullptr},
        {205, STN_CLICKED, true, "static 205"},
        {205, STN_DBLCLK, true, nullptr},
        {400, BN_DOUBLECLICKED, true, "double 400"},
        {400, BN_CLICKED, true, nullptr},
    };
    for (const auto& c : cases) {
        parent.calls.clear();
        // The ID travels in the low half of wParam and the code in the high half; a null lParam
        // marks a command that no control sent.
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code),
                           reinterpret_cast<LPARAM>(c.fromControl ? hCtl : nullptr));
        if (c.call == nullptr) {
            EXPECT_TRUE(parent.calls.empty()) << c.id << " code " << c.code;
        } else {
            ASSERT_EQ(1u, parent.calls.size()) << c.id << " code " << c.code;
            EXPECT_EQ(c.call, parent.calls[0]);
        }
    }

    // The real controls send the same: a BS_NOTIFY button's double click
    // and a SS_NOTIFY static's click.
    CWnd button;
    // The IDs 400 here and 205 below must match the single-control entries in the parent's map.
    ASSERT_TRUE(button.Create("BUTTON", "x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_NOTIFY,
                              CRect(0, 0, 40, 20), &parent, 400));
    CWnd link;
    ASSERT_TRUE(link.Create("STATIC", "link", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 30, 40, 50),
                            &parent, 205));
    parent.calls.clear();
    button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Asks just whether the line is present, so other calls recorded during the clicks do not
    // matter.
    EXPECT_NE(parent.calls.end(), std::find(parent.calls.begin(), parent.calls.end(), "double 400"));
    EXPECT_NE(parent.calls.end(), std::find(parent.calls.begin(), parent.calls.end(), "static 205"));
    parent.DestroyWindow();
}
