// Windows from the test program's own resources (WindowTests.rc): a frame
// loaded by id (title, menu) with a dialog bar and a form view made from a
// pop-up template, and a modal dialog from a template.
#include "AfxString.h"
#include "CommandLineInfo.h"
#include "CreateContext.h"
#include "Dialog.h"
#include "DialogBar.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"

#include <gtest/gtest.h>

namespace {

// Creates windows from the program's resources and checks their styles, placement and text. In the
// first test an empty command line makes the document template create document, frame and view,
// and the frame's OnCreate adds a dialog bar; bar and view are then compared in the frame's client
// coordinates. The second test runs a modal dialog that changes its own text and closes itself
// through a posted command.
const UINT IDR_TESTFRAME = 9128;
const UINT IDD_TESTBAR = 9141;
const UINT IDD_TESTFORM = 9142;
const UINT IDD_TESTDIALOG = 9143;

class CResDoc : public CDocument {
    DECLARE_DYNCREATE(CResDoc)
};
IMPLEMENT_DYNCREATE(CResDoc, CDocument)

class CResForm : public CFormView {
    DECLARE_DYNCREATE(CResForm)
public:
    CResForm() : CFormView(IDD_TESTFORM) {}
};
IMPLEMENT_DYNCREATE(CResForm, CFormView)

class CBarFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CBarFrame)
public:
    // The frame is created from its runtime class, which takes no arguments, so a test passes the
    // bar style here before ProcessShellCommand.
    static UINT barStyle;
    CDialogBar m_bar;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base goes first, and -1 from either step makes creation of the frame fail.
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        return m_bar.Create(this, IDD_TESTBAR, barStyle, IDD_TESTBAR) ? 0 : -1;
    }
    DECLARE_MESSAGE_MAP()
};
UINT CBarFrame::barStyle = CBRS_ALIGN_BOTTOM;
IMPLEMENT_DYNCREATE(CBarFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CRect RectIn(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

} // namespace

TEST(ResourceWindows, FrameByIdWithDialogBarAndFormFromAPopupTemplate)
{
    struct {
        UINT style;
        bool atBottom;
    } cases[] = {{CBRS_ALIGN_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY, true},
                 {0x2830, false}}; // CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | ...
    for (const auto& c : cases) {
        CWinApp app("resources");
        CBarFrame::barStyle = c.style;
        app.AddDocTemplate(new CSingleDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CResDoc),
                                                  RUNTIME_CLASS(CBarFrame), RUNTIME_CLASS(CResForm)));
        CCommandLineInfo info;
        ASSERT_TRUE(app.ProcessShellCommand(info));
        CBarFrame* pFrame = dynamic_cast<CBarFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, pFrame);
        EXPECT_STREQ("Test Frame", pFrame->GetTitle()) << "the title ends at the first newline";
        ASSERT_NE(nullptr, ::GetMenu(pFrame->m_hWnd)) << "the menu of the same id";

        CView* pView = pFrame->GetActiveView();
        ASSERT_NE(nullptr, pView);
        const DWORD style = pView->GetStyle();
        EXPECT_NE(0u, style & WS_CHILD);
        // The template is a pop-up, so these bits must have been removed when the form became a
        // child of the frame.
        EXPECT_EQ(0u, style & (WS_POPUP | WS_CAPTION));
        EXPECT_NE(nullptr, ::GetDlgItem(pView->m_hWnd, 3001));

        CRect client;
        pFrame->GetClientRect(&client);
        const CRect bar = RectIn(pFrame, &pFrame->m_bar);
        const CRect pane = RectIn(pFrame, pView);
        EXPECT_EQ(client.Width(), bar.Width());
        EXPECT_EQ(pFrame->m_bar.m_sizeDefault.cy, bar.Height());
        EXPECT_GT(bar.Height(), 0);
        if (c.atBottom) {
            EXPECT_EQ(client.bottom, bar.bottom);
            // The view gets what the bar leaves: with a client height of 200 and a bar 30 high,
            // bar.top is 170 and the view spans 0 to 170.
            EXPECT_EQ(CRect(0, 0, client.right, bar.top), pane);
        } else {
            EXPECT_EQ(0, bar.top);
            EXPECT_EQ(CRect(0, bar.bottom, client.right, client.bottom), pane);
        }
        EXPECT_NE(nullptr, pFrame->m_bar.GetDlgItem(1019));
        pFrame->DestroyWindow();
        // Empties the queue without dispatching, so that leftovers, a WM_QUIT for example, cannot
        // end a later message loop.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
}

namespace {
class CResDialog : public CDialog {
public:
    CResDialog() : CDialog(IDD_TESTDIALOG) {}
    CString m_text = "from member";
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 3001, m_text); }
    BOOL OnInitDialog() override
    {
        // The base call moves m_text into the control; reading the text before it would miss "from
        // member".
        CDialog::OnInitDialog();
        CString shown;
        GetDlgItemText(3001, shown);
        SetDlgItemText(3001, shown + " and back");
        // Posted, so the dialog ends after this function has returned; IDOK then copies the
        // changed text back into m_text.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
};
} // namespace

TEST(ResourceWindows, ModalDialogFromATemplateResource)
{
    CResDialog dlg;
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("from member and back", dlg.m_text);
}
