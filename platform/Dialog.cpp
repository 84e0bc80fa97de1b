// Dialogs from templates: creation through the window layer's hook, the
// modal loop, dialog keys and data exchange.
#include "Dialog.h"

#include "AfxString.h"
#include "DialogTemplateItems.h"
#include "Exception.h"
#include "WinApp.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>

// Runs dialogs from templates, modal and modeless, and moves data between their controls and
// members. Both kinds go through CreateDlgIndirect, which ties the object to its new window by a
// creation hook, so that DialogProc can find it and call OnInitDialog. DoModal then pumps messages
// in its own loop until EndDialog clears m_bContinueModal. OnInitDialog and OnOK call UpdateData,
// which hands one CDataExchange to DoDataExchange; a failing field throws, UpdateData turns that
// into FALSE, and OnOK then leaves the dialog open.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnIdOk)
    ON_COMMAND(IDCANCEL, OnIdCancel)
END_MESSAGE_MAP()

namespace {
// Carries no data: Fail has already moved the focus by the time it is thrown, and UpdateData only
// needs to know that the exchange stopped.
struct DataExchangeFailure {};

// snprintf cuts a long message to fit the buffer and still ends it with a zero.
void ReportDialogException(const char* what)
{
    char text[300];
    std::snprintf(text, sizeof text, "dialog initialisation: uncaught exception: %s\n", what);
    OutputDebugStringA(text);
}
} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)),
      m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

// FALSE leaves a message to the dialog manager's default handling. For WM_INITDIALOG the result
// has another meaning: TRUE asks the manager to set the default focus, FALSE says that
// OnInitDialog has placed it.
INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (pDlg == nullptr)
        return TRUE;
    // Called from inside the dialog manager: nothing may unwind past here.
    try {
        return pDlg->OnInitDialog();
    } catch (CException* e) {
        // After a report the dialog stays up and TRUE is returned, so a failed initialisation does
        // not by itself cancel creation.
        ReportDialogException("CException");
        e->Delete();
    } catch (const std::exception& e) {
        ReportDialogException(e.what());
    } catch (...) {
        ReportDialogException("unknown");
    }
    return TRUE;
}

// The result points into the loaded module's resource data: it is read-only and is not freed by
// the caller. Null means that the resource was not found or not loaded.
LPCDLGTEMPLATE CDialog::LoadTemplate(LPCTSTR lpszTemplateName) const
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hRes = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    if (hRes == nullptr)
        return nullptr;
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    return hData ? static_cast<LPCDLGTEMPLATE>(::LockResource(hData)) : nullptr;
}

std::vector<BYTE> AfxLoadRestyledTemplate(LPCTSTR lpszTemplateName, DWORD dwRemove, DWORD dwAdd)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hRes = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const BYTE* pData = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    if (pData == nullptr)
        return {};
    std::vector<BYTE> copy(pData, pData + ::SizeofResource(hInst, hRes));
    // DLGTEMPLATEEX (signature 0xFFFF) keeps its style after help id and extended style.
    const bool ex = reinterpret_cast<const WORD*>(copy.data())[1] == 0xFFFF;
    DWORD* pStyle = reinterpret_cast<DWORD*>(copy.data() + (ex ? 12 : 0));
    *pStyle = (*pStyle & ~dwRemove) | dwAdd;
    return copy;
}

// The ids may stand in any order and the template may hold others. With nCount 0 the answer is
// TRUE for any template that can be read.
BOOL AfxDialogTemplateHasControls(LPCTSTR lpszTemplateName, const int* pIds, int nCount)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hRes = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    const BYTE* pData = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    std::vector<int> ids;
    if (pData == nullptr || !ReadDialogTemplateIds(pData, ::SizeofResource(hInst, hRes), ids))
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        if (std::find(ids.begin(), ids.end(), pIds[i]) == ids.end())
            return FALSE;
    return TRUE;
}

// One object holds one window at a time, so a second creation is refused while m_hWnd is set. A
// null parent leaves m_pParentWnd as it was.
BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (lpDialogTemplate == nullptr || m_hWnd != nullptr)
        return FALSE;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    // The hook must be in place before the call below, because WM_INITDIALOG arrives during that
    // call and DialogProc looks the object up by its handle.
    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(), lpDialogTemplate,
                                            pParentWnd->GetSafeHwnd(), &CDialog::DialogProc, 0);
    if (!UnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == nullptr)
        return FALSE;
    return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // The help id follows a numeric template only while it is still 0, so a value set earlier is
    // kept. A template named by a string leaves it alone.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    return CreateDlgIndirect(LoadTemplate(lpszTemplateName), pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd);
}

// Keeps the pointer, not a copy: the template memory must stay valid until DoModal has created the
// window.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal()
{
    // A second DoModal while the first is still up (a message from inside
    // the loop) would destroy the window under the running loop.
    if (m_bInModalLoop || m_hWnd != nullptr)
        return -1;
    // An in-memory template wins over a named one.
    LPCDLGTEMPLATE lpTemplate =
        m_lpDialogTemplate != nullptr ? m_lpDialogTemplate : LoadTemplate(m_lpszTemplateName);
    if (lpTemplate == nullptr)
        return -1;

    // Without a parent the main window serves. GA_ROOT climbs from a child window to its top-level
    // window, since that is the one to disable.
    CWnd* pParent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    HWND hWndParent = pParent != nullptr ? ::GetAncestor(pParent->GetSafeHwnd(), GA_ROOT) : nullptr;
    bool bEnableParent = false;
    // Disabled only if it was enabled, and only then enabled again at the end. In a nested dialog
    // the window that an outer one disabled therefore stays disabled.
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = true;
    }

    // Set before creation, because OnInitDialog runs inside CreateDlgIndirect and may call
    // EndDialog. The loop below is then never entered and the result given there is returned.
    m_nModalResult = -1;
    m_bInModalLoop = true;
    m_bContinueModal = true;
    CWnd* pSavedParent = m_pParentWnd;
    const BOOL bCreated = CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent));
    m_pParentWnd = pSavedParent; // not the top-level window, which may be a temporary object
    if (bCreated) {
        // A template without WS_VISIBLE is shown when the queue first runs empty, so messages
        // posted during initialisation are handled before the user sees the window.
        bool bShown = (GetStyle() & WS_VISIBLE) != 0;
        MSG msg;
        // IsWindow ends the loop if a handler destroys the window without calling EndDialog.
        while (m_bContinueModal && ::IsWindow(m_hWnd)) {
            if (!bShown && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShown = true;
            }
            if (!::GetMessageA(&msg, nullptr, 0, 0)) {
                // WM_QUIT belongs to the outer loop: hand it back.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    m_bInModalLoop = false;
    m_bContinueModal = false;
    // Must come before the dialog is hidden: Windows does not activate a disabled window, so
    // activation could pass to another program.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd != nullptr) {
        // Hide first so the parent is active before the window goes.
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        DestroyWindow();
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // The result is stored before the loop is released. Without the posted message GetMessage
    // could go on waiting although the flag is already cleared.
    if (m_bInModalLoop) {
        m_nModalResult = nResult;
        m_bContinueModal = false;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wake the loop
    }
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

// Fills the controls from the members, and binds those that DoDataExchange passes to DDX_Control.
// An override that uses bound controls has to call this first.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Takes keyboard messages for the dialog or a window inside it. TRUE means that IsDialogMessage
// has already processed the message, so it must not be dispatched again.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // WM_NEXTDLGCTL with TRUE takes a window handle. Unlike a bare SetFocus it also lets the
    // dialog manager update the default button.
    if (pWndCtrl != nullptr)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}


// --- Data exchange ---------------------------------------------------------------

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Only the exchange's own failure becomes FALSE; other exceptions pass through. Fields handled
    // before the failing one keep their new values, as nothing is rolled back.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = nullptr;
    m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
    if (hWndCtrl == nullptr)
        Fail(); // a template without the control is a programming fault
    // Recorded only after the control was found, so a missing control makes Fail return the focus
    // to the one before it.
    m_hWndLastControl = hWndCtrl;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Only a save moves the focus. The range 0 to -1 selects the whole text of an edit control,
    // ready to be typed over.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw DataExchangeFailure();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs at each UpdateData, but a control can be bound only once; later passes
    // stop here.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        const int nLen = ::GetWindowTextLengthA(hWndCtrl);
        const int nGot = ::GetWindowTextA(hWndCtrl, value.GetBuffer(nLen), nLen + 1);
        // GetWindowTextLength may answer more than the real length, so the count actually copied
        // sets the string's length.
        value.ReleaseBuffer(nGot < 0 ? 0 : nGot);
    } else {
        ::SetWindowTextA(hWndCtrl, value);
    }
}

namespace {
// Accepts a decimal number with blanks or tabs around it: " 12 " gives 12, while "12a" and an
// empty text fail. On failure out is untouched.
bool ParseNumber(const char* text, bool bSigned, long long& out)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    char* end = nullptr;
    // strtoll reports overflow only through errno and never clears it, so an old value would look
    // like a failure.
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || errno != 0)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    if (bSigned ? (v < INT_MIN || v > INT_MAX) : (v < 0 || v > static_cast<long long>(UINT_MAX)))
        return false;
    out = v;
    return true;
}

void DDX_Number(CDataExchange* pDX, int nIDC, long long& value, bool bSigned)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        char text[64] = {};
        ::GetWindowTextA(hWndCtrl, text, sizeof text);
        if (!ParseNumber(text, bSigned, value)) {
            // The message comes before Fail because Fail does not return; the focus then moves to
            // the field after the box is closed.
            AfxMessageBox("请输入一个整数。", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    } else {
        char text[32];
        std::snprintf(text, sizeof text, "%lld", value);
        ::SetWindowTextA(hWndCtrl, text);
    }
}
} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    long long v = value;
    DDX_Number(pDX, nIDC, v, true);
    // Reached only when the exchange succeeded. ParseNumber has checked the int range, so the cast
    // loses nothing.
    value = static_cast<int>(v);
}
