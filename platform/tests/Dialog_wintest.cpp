// Dialogs from in-memory templates: modal runs with data exchange, dialog
// keys through the modal loop, failed validation, re-entry, and modeless
// dialogs with IsDialogMessage and self-deletion.
#include "DlgTemplate.h"

#include "AfxString.h"
#include "Button.h"
#include "Dialog.h"
#include "Edit.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ids link the controls MakeForm places with the exchange and the scripts in CFormDialog. They
// must differ from each other and from IDOK (1) and IDCANCEL (2), because controls are looked up
// by id and those two ids arrive as commands.
const WORD IDC_NAME = 1001;
const WORD IDC_COUNT = 1002;
const WORD IDC_FLAG = 1003;

DlgTemplate MakeForm(DWORD style)
{
    // The callers keep the returned object in a local declared before the dialog, so it outlives
    // the dialog made from its Get().
    DlgTemplate t(style, 200, 100, "form");
    t.Item(DlgTemplate::Edit, IDC_NAME, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 100, 12)
        .Item(DlgTemplate::Edit, IDC_COUNT, WS_BORDER | WS_TABSTOP, 5, 20, 100, 12)
        .Item(DlgTemplate::Button, IDC_FLAG, BS_AUTOCHECKBOX | WS_TABSTOP, 5, 35, 100, 12, "flag")
        .Item(DlgTemplate::Button, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 60, 40, 14, "OK")
        .Item(DlgTemplate::Button, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 50, 60, 40, 14, "Cancel");
    return t;
}

class CNameEdit : public CEdit {
public:
    bool presubclassed = false;
    // The flag becomes true when the hook runs with the handle already set, so it tells a real
    // binding from a hook called too early.
    void PreSubclassWindow() override { presubclassed = m_hWnd != nullptr; }
};

// What the dialog does once it is up, standing in for the user.
enum class Script { typeAndOk, badNumberThenCancel, enterKey, escapeKey, reenter };

// A script acts at the end of OnInitDialog, before the modal loop takes its first message. What it
// posts waits in the queue and is handled once the loop runs.
class CFormDialog : public CDialog {
public:
    CString m_name = "alice";
    int m_count = 3;
    CNameEdit m_edit;
    Script script = Script::typeAndOk;
    CString seenAtInit;
    int okCalls = 0;
    INT_PTR nestedResult = 0;
    bool parentDisabledDuringRun = false;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // The control is bound before the text is exchanged, so m_edit already stands for the
        // window that receives "alice". The name goes before the number: when "4x" fails, the
        // name's step is already past, and m_name may have changed while m_count has not.
        DDX_Control(pDX, IDC_NAME, m_edit);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Text(pDX, IDC_COUNT, m_count);
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first because it binds m_edit and writes the members to the
        // controls. Made after the switch, it would overwrite "bob" and "42" with the starting
        // values.
        CDialog::OnInitDialog();
        GetDlgItemText(IDC_NAME, seenAtInit);
        // Sampled here because the parent is disabled just for the length of the run; after
        // DoModal returns the state can no longer be seen.
        parentDisabledDuringRun = m_pParentWnd != nullptr && !m_pParentWnd->IsWindowEnabled();
        switch (script) {
        case Script::typeAndOk:
            SetDlgItemText(IDC_NAME, "bob");
            SetDlgItemText(IDC_COUNT, "42");
            // Posted, not sent: the command must reach the dialog after initialisation has
            // finished and the loop is running.
            PostMessage(WM_COMMAND, IDOK);
            break;
        case Script::badNumberThenCancel:
            SetDlgItemText(IDC_NAME, "carol");
            SetDlgItemText(IDC_COUNT, "4x");
            PostMessage(WM_COMMAND, IDOK);
            // This waits behind the IDOK above. The refused OK leaves the dialog open, and the
            // cancel then ends the run; without it DoModal would not return.
            PostMessage(WM_COMMAND, IDCANCEL);
            break;
        case Script::enterKey:
        case Script::escapeKey: {
            // Keys go to the focused edit; only the loop's IsDialogMessage
            // turns them into commands.
            const WPARAM key = script == Script::enterKey ? VK_RETURN : VK_ESCAPE;
            ::SetFocus(m_edit.m_hWnd);
            ::PostMessageA(m_edit.m_hWnd, WM_KEYDOWN, key, 1);
            ::PostMessageA(m_edit.m_hWnd, WM_KEYUP, key, 0xC0000001);
            return FALSE; // focus set here
        }
        case Script::reenter:
            // A second run of the same object from inside the first. It has to come back at once
            // with -1; the cancel posted next then ends the outer run.
            nestedResult = DoModal();
            PostMessage(WM_COMMAND, IDCANCEL);
            break;
        }
        return TRUE;
    }
    void OnOK() override
    {
        // Counted before the base call, so an OK that validation refuses is counted too.
        ++okCalls;
        CDialog::OnOK();
    }
};

std::vector<std::string> g_boxes;
int RecordBox(HWND, LPCTSTR text, LPCTSTR, UINT type)
{
    // Stands in for the message box, so a report cannot block the run waiting for a click. The
    // text is copied into a std::string since the pointer need not stay good after the call; it
    // must not be null.
    g_boxes.push_back(text);
    return AfxDefaultMessageBoxAnswer(type);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        // The recorder goes in before the window is made, and the former handler is kept for
        // TearDown, so one test's recorder does not leak into the next. g_boxes is global and
        // therefore emptied first.
        m_old = AfxSetMessageBoxHandler(&RecordBox);
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, 0, 0,
                                     400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The window goes while m_owner still exists and the recorder is still in place.
        m_owner.DestroyWindow();
        AfxSetMessageBoxHandler(m_old);
    }
    CWnd m_owner;
    AFX_MESSAGEBOX_HANDLER m_old = nullptr;
};

} // namespace

TEST_F(DialogTest, ModalRunExchangesDataBothWays)
{
    DlgTemplate t = MakeForm(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    CFormDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(t.Get(), &m_owner));
    // The script types "bob" and "42" and posts IDOK; the exchange that follows carries both back
    // into the members before the run ends.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("alice", dlg.seenAtInit) << "members reach the controls before OnInitDialog's end";
    EXPECT_STREQ("bob", dlg.m_name);
    EXPECT_EQ(42, dlg.m_count);
    EXPECT_TRUE(dlg.m_edit.presubclassed) << "DDX_Control binds through SubclassWindow";
    EXPECT_TRUE(dlg.parentDisabledDuringRun);
    EXPECT_TRUE(m_owner.IsWindowEnabled()) << "the owner is enabled again afterwards";
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(DialogTest, FailedValidationKeepsTheDialogAndTheMembers)
{
    DlgTemplate t = MakeForm(WS_POPUP | WS_CAPTION);
    CFormDialog dlg;
    dlg.script = Script::badNumberThenCancel;
    ASSERT_TRUE(dlg.InitModalIndirect(t.Get(), &m_owner));
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // One OK was tried and refused, and the IDCANCEL result shows that the dialog was still there
    // to take the second command.
    EXPECT_EQ(1, dlg.okCalls);
    ASSERT_EQ(1u, g_boxes.size()) << "the bad number is reported once";
    EXPECT_EQ(3, dlg.m_count) << "a failed exchange leaves the number as it was";
}

TEST_F(DialogTest, DialogKeysWorkInsideTheModalLoop)
{
    struct {
        Script script;
        INT_PTR result;
    } cases[] = {{Script::enterKey, IDOK}, {Script::escapeKey, IDCANCEL}};
    for (const auto& c : cases) {
        DlgTemplate t = MakeForm(WS_POPUP | WS_CAPTION);
        // A fresh dialog for each key. Enter presses the default button, and the untouched "alice"
        // and 3 pass the exchange, so the run ends with IDOK.
        CFormDialog dlg;
        dlg.script = c.script;
        ASSERT_TRUE(dlg.InitModalIndirect(t.Get(), &m_owner));
        EXPECT_EQ(c.result, dlg.DoModal());
    }
}

TEST_F(DialogTest, DoModalRefusesToReenter)
{
    DlgTemplate t = MakeForm(WS_POPUP | WS_CAPTION);
    CFormDialog dlg;
    dlg.script = Script::reenter;
    ASSERT_TRUE(dlg.InitModalIndirect(t.Get(), &m_owner));
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // nestedResult starts at 0, so -1 can only have come from the inner call.
    EXPECT_EQ(-1, dlg.nestedResult);
}

TEST_F(DialogTest, MissingTemplateFailsCleanly)
{
    // No template has the id 32000. Both the modal and the modeless way must report that, and the
    // owner must not be left disabled.
    CDialog dlg(32000, &m_owner);
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_FALSE(dlg.Create(32000, &m_owner));
}

TEST(DialogTemplate, HasControlsOnlyWhenEveryIdIsThere)
{
    // One absent id is enough for false: template 9143 has 3001 and IDOK but not 3002. With an
    // empty list the answer depends on the template's existence alone, true for 9143 and false for
    // 32000.
    const int both[] = {3001, IDOK};
    const int more[] = {3001, IDOK, 3002};
    EXPECT_TRUE(AfxDialogTemplateHasControls(MAKEINTRESOURCE(9143), both, 2));
    EXPECT_FALSE(AfxDialogTemplateHasControls(MAKEINTRESOURCE(9143), more, 3));
    EXPECT_TRUE(AfxDialogTemplateHasControls(MAKEINTRESOURCE(9143), nullptr, 0));
    EXPECT_FALSE(AfxDialogTemplateHasControls(MAKEINTRESOURCE(9141), both, 2)) << "the bar has only 1019";
    EXPECT_FALSE(AfxDialogTemplateHasControls(MAKEINTRESOURCE(32000), nullptr, 0)) << "no such template";
}

namespace {
class CRefusingDialog : public CDialog {
public:
    // Returning -1 to WM_CREATE makes Windows give up the window, so DoModal fails after creation
    // has begun, not for want of a template. The function is not virtual; the message map below
    // routes the message to it.
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRefusingDialog, CDialog)
    ON_WM_CREATE()
END_MESSAGE_MAP()
} // namespace

TEST_F(DialogTest, FailedModalCreationKeepsTheParentItWasGiven)
{
    // The window is owned by the parent's top-level window; the member
    // still names the parent the caller gave, whatever happens.
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 50, 50), &m_owner, 5));
    DlgTemplate t = MakeForm(WS_POPUP | WS_CAPTION);
    CRefusingDialog dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(t.Get(), &child));
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(&child, dlg.m_pParentWnd);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

namespace {
// The constructor adds one and the destructor takes one away, so 0 proves the deletion without
// touching the deleted object.
int g_liveNotices = 0;

// A modeless notice that goes away by itself, as pop-ups do.
class CNoticeDialog : public CDialog {
public:
    CNoticeDialog() { ++g_liveNotices; }
    ~CNoticeDialog() override { --g_liveNotices; }
    int inits = 0;
    int cancels = 0;
    BOOL OnInitDialog() override
    {
        ++inits;
        return CDialog::OnInitDialog();
    }
    void OnCancel() override
    {
        ++cancels;
        // A modeless dialog has no modal loop to end, so cancelling destroys the window itself.
        DestroyWindow();
    }
    // Runs after the window's last message, so the object must come from new and must not be used
    // once its window is destroyed.
    void PostNcDestroy() override { delete this; }
};

// A modeless dialog has no loop of its own, so the test supplies one that ends when the queue is
// empty. A message that AfxPreTranslateMessage takes must not be dispatched again.
void PumpThroughPreTranslate()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}
} // namespace

TEST_F(DialogTest, ModelessDialogGetsDialogKeysAndDeletesItself)
{
    CWinApp app("dialogs");
    DlgTemplate t = MakeForm(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    CNoticeDialog* pDlg = new CNoticeDialog;
    ASSERT_EQ(1, g_liveNotices);
    ASSERT_TRUE(pDlg->CreateIndirect(t.Get(), &m_owner));
    EXPECT_EQ(1, pDlg->inits);
    EXPECT_EQ(m_owner.m_hWnd, ::GetWindow(pDlg->m_hWnd, GW_OWNER));
    HWND hEdit = ::GetDlgItem(pDlg->m_hWnd, IDC_NAME);
    ::SetFocus(hEdit);
    ::PostMessageA(hEdit, WM_KEYDOWN, VK_ESCAPE, 1);
    PumpThroughPreTranslate();
    // pDlg dangles from here on, so the counter is read instead.
    EXPECT_EQ(0, g_liveNotices) << "Escape reached OnCancel, which destroyed and deleted it";
}

TEST_F(DialogTest, ModelessPopupWithAChildParentIsOwnedByItsTopLevel)
{
    CWnd child;
    ASSERT_TRUE(child.Create("STATIC", "c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_owner, 5));
    DlgTemplate t = MakeForm(WS_POPUP | WS_CAPTION);
    CNoticeDialog* pDlg = new CNoticeDialog;
    ASSERT_TRUE(pDlg->CreateIndirect(t.Get(), &child));
    // A child window cannot own a popup; Windows passes the ownership to the child's top-level
    // window, here m_owner.
    EXPECT_EQ(m_owner.m_hWnd, ::GetWindow(pDlg->m_hWnd, GW_OWNER));
    pDlg->DestroyWindow();
    EXPECT_EQ(0, g_liveNotices);
}
