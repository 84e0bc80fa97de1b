// Frame, document and views through the single-document start-up: a frame
// whose client is a splitter with two form views, laid out at given sizes;
// command routing view -> document -> frame -> application; form views'
// dialog keys and painting; bar dragging; the frame's default close.
#include "DlgTemplate.h"

#include "AfxString.h"
#include "CommandLineInfo.h"
#include "CreateContext.h"
#include "Dc.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "SplitterWnd.h"
#include "View.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Handlers append "who what" here. A test clears it before sending a command, so the entries show
// which handler ran and whether more than one did.
std::vector<std::string> g_log;

enum : UINT {
    ID_ALL = 2001,   // view, document, frame and application all handle it
    ID_DOC = 2002,   // document, frame, application
    ID_FRAME = 2003, // frame, application
    ID_APP = 2004,   // application only
    ID_NONE = 2005,  // nobody
    IDC_FORM_EDIT = 3001,
};

// Width of the whole left column, including the border on both sides of its pane.
const int kLeftWidth = 200;

// The template is static because Get returns a pointer into the object's own buffer, which has to
// outlive the views built from it. Each call refills that buffer with the same words.
LPCDLGTEMPLATE FormTemplate()
{
    static DlgTemplate t = [] {
        // The form is placed inside a splitter pane, hence a child window; DS_CONTROL lets the
        // dialog work as part of its parent.
        DlgTemplate d(WS_CHILD | DS_CONTROL, 100, 60);
        d.Item(DlgTemplate::Edit, IDC_FORM_EDIT, WS_BORDER | WS_TABSTOP, 5, 5, 80, 12);
        return d;
    }();
    return t.Get();
}

class CTestDoc : public CDocument {
    // The document template creates the object from its run-time class alone, which needs this
    // macro pair and a default constructor.
    DECLARE_DYNCREATE(CTestDoc)
public:
    BOOL OnNewDocument() override
    {
        if (!CDocument::OnNewDocument())
            return FALSE;
        SetTitle("Doc");
        return TRUE;
    }
    void OnAll() { g_log.push_back("doc all"); }
    void OnDoc() { g_log.push_back("doc doc"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_DOC, OnDoc)
END_MESSAGE_MAP()

class CLeftForm : public CFormView {
    DECLARE_DYNCREATE(CLeftForm)
public:
    CLeftForm() : CFormView(FormTemplate()) {}
    // These are static because the framework creates the view itself, and because a test may read
    // them without holding the object.
    static bool mainWndKnownAtInitialUpdate;
    static int initialUpdates;
    static int draws;
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        // Has to be sampled here: once start-up has finished the main window is set in any case,
        // and the order could no longer be seen.
        mainWndKnownAtInitialUpdate = AfxGetMainWnd() != nullptr && AfxGetMainWnd() == GetParentFrame();
        CFormView::OnInitialUpdate();
    }
    void OnDraw(CDC* pDC) override
    {
        if (pDC != nullptr && pDC->GetSafeHdc() != nullptr)
            ++draws;
    }
    void OnAll() { g_log.push_back("view all"); }
    // Return and Escape pressed in the form's edit control arrive as the commands IDOK and
    // IDCANCEL, which the map below sends here and to OnEscape.
    void OnEnter() { g_log.push_back("view IDOK"); }
    void OnEscape() { g_log.push_back("view IDCANCEL"); }
    DECLARE_MESSAGE_MAP()
};
bool CLeftForm::mainWndKnownAtInitialUpdate = false;
int CLeftForm::initialUpdates = 0;
int CLeftForm::draws = 0;
IMPLEMENT_DYNCREATE(CLeftForm, CFormView)
BEGIN_MESSAGE_MAP(CLeftForm, CFormView)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(IDOK, OnEnter)
    ON_COMMAND(IDCANCEL, OnEscape)
END_MESSAGE_MAP()

class CRightForm : public CFormView {
    DECLARE_DYNCREATE(CRightForm)
public:
    // This class has no message map of its own, so a command sent to it can only be taken by its
    // base class or its document.
    CRightForm() : CFormView(FormTemplate()) {}
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CRightForm, CFormView)

class CCountingSplitter : public CSplitterWnd {
public:
    int bars = 0;
    int borders = 0;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override
    {
        // Only calls that bring a device context count as painting; the base class is called
        // either way, so the splitter behaves as usual.
        if (pDC != nullptr) {
            bars += nType == splitBar;
            borders += nType == splitBorder;
        }
        CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    }
};

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CCountingSplitter m_split;
    // The grid must exist before views can be put in it, and && stops at the first failure, whose
    // FALSE makes the creation of the frame fail. The view classes are named here, so this
    // override does not use the one in the context. The right pane passes a size of 0 because the
    // last column takes the remaining width.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        return m_split.CreateStatic(this, 1, 2) &&
               m_split.CreateView(0, 0, RUNTIME_CLASS(CLeftForm), CSize(kLeftWidth, 100), pContext) &&
               m_split.CreateView(0, 1, RUNTIME_CLASS(CRightForm), CSize(0, 0), pContext);
    }
    void OnAll() { g_log.push_back("frame all"); }
    void OnDoc() { g_log.push_back("frame doc"); }
    void OnFrame() { g_log.push_back("frame frame"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_DOC, OnDoc)
    ON_COMMAND(ID_FRAME, OnFrame)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("frames") {}
    void OnAll() { g_log.push_back("app all"); }
    void OnApp() { g_log.push_back("app app"); }
    void OnFrame() { g_log.push_back("app frame"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_ALL, OnAll)
    ON_COMMAND(ID_FRAME, OnFrame)
    ON_COMMAND(ID_APP, OnApp)
END_MESSAGE_MAP()

void Pump()
{
    MSG msg;
    // Runs until the queue is empty and never waits, so messages posted by a handler during the
    // loop are processed too.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Taking WM_QUIT removes it from the queue, so it is posted again for the next loop that
        // looks for it.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // This step comes before dispatching because dialog keys are recognised here; a message it
        // takes must not be dispatched as well.
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// GetWindowRect gives screen coordinates, so the result is shifted to the parent's client area,
// where layouts can be compared without knowing where the window stands.
CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log and the statics outlive a test, so they are reset before start-up creates the
        // views that change them.
        g_log.clear();
        CLeftForm::initialUpdates = 0;
        CLeftForm::mainWndKnownAtInitialUpdate = false;
        // The application takes over the template, so nothing here deletes it.
        m_app.AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc),
                                                    RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CLeftForm)));
        m_app.m_nCmdShow = SW_SHOWNORMAL;
        // A default object already asks for a new file, so ProcessShellCommand goes through the
        // template and creates document, frame and views.
        CCommandLineInfo info;
        ASSERT_EQ(CCommandLineInfo::FileNew, info.m_nShellCommand);
        ASSERT_TRUE(m_app.ProcessShellCommand(info));
        // Gives null both for a missing main window and for one of another class, so the assertion
        // below catches either.
        m_frame = dynamic_cast<CTestFrame*>(m_app.m_pMainWnd);
        ASSERT_NE(nullptr, m_frame);
        // This is the outer size with caption and borders, so the tests read the client size
        // instead of assuming 700 by 500.
        m_frame->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOMOVE);
        Pump();
    }
    void TearDown() override
    {
        // A test may already have closed the frame, which clears this pointer.
        if (m_app.m_pMainWnd != nullptr)
            m_app.m_pMainWnd->DestroyWindow();
        MSG msg;
        // The queue belongs to the thread, not to the fixture. What is left, including a WM_QUIT,
        // is dropped without dispatching so that it cannot reach the next test.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    CTestApp m_app;
    CTestFrame* m_frame = nullptr;
};

} // namespace

TEST_F(FrameTest, StartUpMakesDocumentFrameAndViewsInOrder)
{
    EXPECT_EQ(1, CLeftForm::initialUpdates);
    EXPECT_TRUE(CLeftForm::mainWndKnownAtInitialUpdate) << "m_pMainWnd is set before OnInitialUpdate";
    CView* pView = m_frame->GetActiveView();
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CLeftForm))) << "the splitter's first pane is active";
    ASSERT_NE(nullptr, pView->GetDocument());
    EXPECT_TRUE(pView->GetDocument()->IsKindOf(RUNTIME_CLASS(CTestDoc)));
    EXPECT_TRUE(m_frame->m_split.IsKindOf(RUNTIME_CLASS(CSplitterWnd)));
    EXPECT_TRUE(m_frame->IsWindowVisible());
    // Both panes joined the document.
    int views = 0;
    POSITION pos = pView->GetDocument()->GetFirstViewPosition();
    // GetNextView moves pos on and leaves it null after the last view, which ends the loop.
    while (pos != nullptr && pView->GetDocument()->GetNextView(pos) != nullptr)
        ++views;
    EXPECT_EQ(2, views);
}

TEST_F(FrameTest, SplitterLaysOutPanesAtTheirSizes)
{
    CCountingSplitter& split = m_frame->m_split;
    CRect client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(client, ChildRect(m_frame, &split)) << "the splitter fills the frame";
    CWnd* pLeft = split.GetPane(0, 0);
    CWnd* pRight = split.GetPane(0, 1);
    ASSERT_NE(nullptr, pLeft);
    ASSERT_NE(nullptr, pRight);
    EXPECT_EQ(split.IdFromRowCol(0, 1), pRight->GetDlgCtrlID());
    const int b = split.m_cxBorder;
    const int gap = split.m_cxSplitterGap;
    // Each pane is its column shrunk by the border on all sides. With a border of 2 the left one
    // would span x = 2 to 198 of its 200; the right column starts only after the gap.
    EXPECT_EQ(CRect(b, b, kLeftWidth - b, client.Height() - b), ChildRect(&split, pLeft));
    EXPECT_EQ(CRect(kLeftWidth + gap + b, b, client.Width() - b, client.Height() - b),
              ChildRect(&split, pRight));
    int cur = 0, minimum = 0;
    split.GetColumnInfo(1, cur, minimum);
    EXPECT_EQ(client.Width() - kLeftWidth - gap, cur);

    // A narrower frame: the first column keeps its size, the last shrinks.
    m_frame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOMOVE);
    m_frame->GetClientRect(&client);
    split.GetColumnInfo(0, cur, minimum);
    EXPECT_EQ(kLeftWidth, cur);
    split.GetColumnInfo(1, cur, minimum);
    EXPECT_EQ(client.Width() - kLeftWidth - gap, cur);

    // Painting draws the bar and one border per pane.
    split.bars = split.borders = 0;
    split.Invalidate();
    // Paints at once instead of waiting for the queue, so the counters cleared above hold this one
    // pass.
    split.UpdateWindow();
    EXPECT_EQ(1, split.bars);
    EXPECT_EQ(2, split.borders);
}

TEST_F(FrameTest, BarsAreHitAndDraggedFromTheSplittersClientArea)
{
    CCountingSplitter& split = m_frame->m_split;
    // The bar covers x = 200 up to, but not including, 200 + gap. The four probes stand on both
    // sides of each edge.
    struct {
        int x;
        int hit;
    } hits[] = {{kLeftWidth - 1, CSplitterWnd::noHit},
                {kLeftWidth, CSplitterWnd::vSplitterBar1},
                {kLeftWidth + split.m_cxSplitterGap - 1, CSplitterWnd::vSplitterBar1},
                {kLeftWidth + split.m_cxSplitterGap, CSplitterWnd::noHit}};
    for (const auto& h : hits)
        EXPECT_EQ(h.hit, split.HitTest(CPoint(h.x, 50))) << h.x;

    // Taken 3 px into the bar and moved 100 px right.
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kLeftWidth + 3, 50));
    EXPECT_TRUE(split.IsTracking());
    // The column grows by the distance the pointer moved, 303 - 203 = 100, so the 3 px grip inside
    // the bar is not added to the new width. The change in y has no effect on a vertical bar.
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(kLeftWidth + 103, 60));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(kLeftWidth + 103, 60));
    EXPECT_FALSE(split.IsTracking());
    int cur = 0, minimum = 0;
    split.GetColumnInfo(0, cur, minimum);
    EXPECT_EQ(kLeftWidth + 100, cur);
    EXPECT_EQ(kLeftWidth + 100 - split.m_cxBorder, ChildRect(&split, split.GetPane(0, 0)).right);

    // A cancelled drag puts the bar back.
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kLeftWidth + 100, 50));
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 50));
    // The bar was taken at its new place, x = 300, and pulled to 20. Cancelling instead of
    // releasing the button drops that move, so the width stays 300.
    split.SendMessage(WM_CANCELMODE);
    split.GetColumnInfo(0, cur, minimum);
    EXPECT_EQ(kLeftWidth + 100, cur);
}

TEST_F(FrameTest, CommandsRouteViewDocumentFrameApplication)
{
    struct {
        UINT id;
        const char* handler;
    } cases[] = {
        {ID_ALL, "view all"}, {ID_DOC, "doc doc"}, {ID_FRAME, "frame frame"}, {ID_APP, "app app"},
        {ID_NONE, nullptr},
    };
    for (const auto& c : cases) {
        g_log.clear();
        // With a notification code and an lParam of 0 this looks like a menu command. The frame
        // offers it to the active view first, which is the left form.
        const LRESULT handled = m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        if (c.handler == nullptr) {
            EXPECT_TRUE(g_log.empty());
            EXPECT_EQ(0, handled);
        } else {
            // Exactly one entry: the first handler ends the route, so for ID_ALL the document, the
            // frame and the application stay silent.
            ASSERT_EQ(1u, g_log.size()) << c.id;
            EXPECT_EQ(c.handler, g_log[0]);
        }
    }
    // A command the right pane sends goes through the splitter to the frame.
    g_log.clear();
    m_frame->m_split.GetPane(0, 1)->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAME, 0), 0);
    EXPECT_TRUE(g_log.empty()) << "the pane's own map and document do not take it";
    // The splitter has no handler for it and passes the command on to its parent, the frame.
    m_frame->m_split.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAME, 0), 0);
    ASSERT_EQ(1u, g_log.size());
    EXPECT_EQ("frame frame", g_log[0]);
}

TEST_F(FrameTest, FormViewTakesDialogKeysPaintsAndDoubleClicks)
{
    CWnd* pForm = m_frame->m_split.GetPane(0, 0);
    ASSERT_NE(nullptr, pForm);
    // Windows sends double-click messages only to windows whose class has this style.
    EXPECT_NE(0u, ::GetClassLongA(pForm->m_hWnd, GCL_STYLE) & CS_DBLCLKS);
    HWND hEdit = ::GetDlgItem(pForm->m_hWnd, IDC_FORM_EDIT);
    ASSERT_NE(nullptr, hEdit);
    struct {
        WPARAM key;
        const char* handler;
    } keys[] = {{VK_RETURN, "view IDOK"}, {VK_ESCAPE, "view IDCANCEL"}};
    for (const auto& k : keys) {
        g_log.clear();
        ::SetFocus(hEdit);
        ::PostMessageA(hEdit, WM_KEYDOWN, k.key, 1);
        // The key was posted, not sent, because only messages taken from the queue pass through
        // AfxPreTranslateMessage. A sent key would go straight to the edit control and raise no
        // command.
        Pump();
        ASSERT_EQ(1u, g_log.size()) << k.key;
        EXPECT_EQ(k.handler, g_log[0]);
    }
    // Earlier paints, from start-up and the key loop, are discarded so that exactly one is
    // expected below.
    CLeftForm::draws = 0;
    pForm->Invalidate();
    pForm->UpdateWindow();
    EXPECT_EQ(1, CLeftForm::draws);
}

TEST_F(FrameTest, TitleFollowsTheDocumentOnlyWithAddToTitle)
{
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_STREQ("Doc", title);
    // So far the caption was the document's title alone; with a title of its own, the frame joins
    // both as "Doc - Tesk".
    m_frame->SetTitle("Tesk");
    m_frame->OnUpdateFrameTitle(TRUE);
    m_frame->GetWindowText(title);
    EXPECT_STREQ("Doc - Tesk", title);
    // Without this style the update must leave the caption alone, so the text set by hand survives
    // the same call.
    m_frame->ModifyStyle(FWS_ADDTOTITLE, 0);
    m_frame->SetWindowText("fixed");
    m_frame->OnUpdateFrameTitle(TRUE);
    m_frame->GetWindowText(title);
    EXPECT_STREQ("fixed", title);
}

TEST_F(FrameTest, DefaultCloseDestroysTheFrameAndEndsTheLoop)
{
    // Saved beforehand because a frame deletes its own object when its window is destroyed, so
    // m_frame must not be used after WM_CLOSE.
    HWND hFrame = m_frame->m_hWnd;
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
    MSG msg;
    // The filter lets only WM_QUIT through, so other messages still waiting cannot satisfy this
    // check.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

namespace {
// Answers "nowhere" over its bar, as a splitter with a fixed bar does.
class CPinnedSplitter : public CSplitterWnd {
public:
    LRESULT OnNcHitTest(CPoint pt)
    {
        // The point arrives in screen coordinates while HitTest wants client ones. A copy is
        // converted, so the base class still gets the original.
        CPoint client = pt;
        ScreenToClient(&client);
        if (HitTest(client) != noHit)
            return HTNOWHERE;
        return CSplitterWnd::OnNcHitTest(pt);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPinnedSplitter, CSplitterWnd)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

void MouseAt(CWnd* pWnd, int x, int y, DWORD flags)
{
    CPoint pt(x, y);
    pWnd->ClientToScreen(&pt);
    SetCursorPos(pt.x, pt.y);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    // The offsets in the input are zero, so a button event happens exactly where SetCursorPos put
    // the pointer.
    SendInput(1, &in, sizeof in);
    // Each step is handled before the next one is sent, so a press has started its drag before the
    // pointer moves on.
    Pump();
}
} // namespace

TEST(SplitterInput, RealClicksDragABarUnlessTheSplitterAnswersNowhere)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                              nullptr, nullptr));
    // Real input goes to the window under the pointer, so the host has to lie in front of the
    // others.
    host.SetForegroundWindow();
    // The bar is pressed at x = 102 and released at 152, so a drag widens the column from 100 to
    // 150. The pinned splitter answers nowhere over its bar, gets no client-area press and stays
    // at 100.
    struct {
        bool pinned;
        int expectedWidth;
    } cases[] = {{false, 150}, {true, 100}};
    for (const auto& c : cases) {
        CSplitterWnd plain;
        CPinnedSplitter pinned;
        CSplitterWnd& split = c.pinned ? static_cast<CSplitterWnd&>(pinned) : plain;
        ASSERT_TRUE(split.CreateStatic(&host, 1, 2, WS_CHILD | WS_VISIBLE, 77));
        split.SetColumnInfo(0, 100, 0);
        split.MoveWindow(0, 0, 400, 300);
        // The width from SetColumnInfo takes effect only with a new layout, and the bar has to
        // stand at x = 100 before the clicks.
        split.RecalcLayout();
        Pump();
        MouseAt(&split, 102, 50, MOUSEEVENTF_MOVE);
        MouseAt(&split, 102, 50, MOUSEEVENTF_LEFTDOWN);
        MouseAt(&split, 152, 50, MOUSEEVENTF_MOVE);
        MouseAt(&split, 152, 50, MOUSEEVENTF_LEFTUP);
        int cur = 0, minimum = 0;
        split.GetColumnInfo(0, cur, minimum);
        EXPECT_EQ(c.expectedWidth, cur) << (c.pinned ? "pinned" : "plain");
        split.DestroyWindow();
    }
    host.DestroyWindow();
}
