// The one window procedure, the creation hook, message-map dispatch with
// typed arguments, reflection of child notifications, and the CWnd wrappers.
#include "Wnd.h"

#include "AfxState.h"
#include "AfxString.h"
#include "Dc.h"
#include "Exception.h"
#include "GdiObject.h"
#include "Menu.h"
#include "WinApp.h"

#include <cstdio>
#include <exception>
#include <map>
#include <string>

// Connects C++ window objects to Win32 windows. A creation goes through HookWindowCreate,
// CreateWindowExA and the CBT hook, which binds the object to its handle and puts StaticWindowProc
// in front of the window's own procedure. A message then runs from StaticWindowProc to WindowProc
// and OnWndMsg, which calls the matching message-map entry with typed arguments; an unhandled one
// falls to DefWindowProc. Commands and notifications are offered to the child control's object
// before OnCmdMsg. The handle maps, the pending object and the current message live in per-thread
// state, so a lookup finds only objects bound on the same thread.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These constants carry a special z-order value in place of a real handle, for use as
// pWndInsertAfter in SetWindowPos. ~CWnd tests for the same values so that it does not treat them
// as windows.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// The base map: owner-draw and colour messages reach the bases' reflecting
// handlers even when a class lists none of them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

struct AfxWndInternals {
    // Overwrites whatever object the map held for this handle. Attach therefore refuses a handle
    // that is already bound, and the creation hook binds only a window that is just being made.
    static void Bind(CWnd* pWnd, HWND hWnd)
    {
        AfxGetThreadState().permanentWnds[hWnd] = pWnd;
        pWnd->m_hWnd = hWnd;
    }
    // Erases the entry only if it still points at this object, so a stale object cannot remove
    // another one's binding. The handle is cleared in either case, so work that needs m_hWnd must
    // be done before.
    static void Unbind(CWnd* pWnd)
    {
        AfxThreadState& st = AfxGetThreadState();
        auto it = st.permanentWnds.find(pWnd->m_hWnd);
        if (it != st.permanentWnds.end() && it->second == pWnd)
            st.permanentWnds.erase(it);
        pWnd->m_hWnd = nullptr;
    }
    // Puts the static procedure in front of the window's own.
    static void Subclass(CWnd* pWnd, HWND hWnd)
    {
        WNDPROC old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWindowProc)));
        // If the procedure was already installed, m_pfnSuper stays as it is: storing
        // StaticWindowProc there would make DefWindowProc call back into it without end.
        if (old != &CWnd::StaticWindowProc)
            pWnd->m_pfnSuper = old;
    }
    // Restores the old procedure only while StaticWindowProc is still the front one. If other code
    // has subclassed the window since, writing the old procedure would cut that code out of the
    // chain. It reads m_hWnd, so it must run before Unbind.
    static void Unsubclass(CWnd* pWnd)
    {
        if (pWnd->m_pfnSuper != nullptr &&
            reinterpret_cast<WNDPROC>(GetWindowLongPtrA(pWnd->m_hWnd, GWLP_WNDPROC)) ==
                &CWnd::StaticWindowProc)
            SetWindowLongPtrA(pWnd->m_hWnd, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(pWnd->m_pfnSuper));
        pWnd->m_pfnSuper = nullptr;
    }
    // After WM_NCDESTROY: the object lets go of the handle, the thread
    // quits when it was its main window, then PostNcDestroy may delete it.
    static void AfterNcDestroy(CWnd* pWnd)
    {
        Unsubclass(pWnd);
        Unbind(pWnd);
        if (CWinThread* pThread = AfxGetThread()) {
            if (pThread->m_pMainWnd == pWnd) {
                pThread->m_pMainWnd = nullptr;
                PostQuitMessage(0);
            }
        }
        // Comes last because an override may delete the object; neither this method nor
        // StaticWindowProc touches pWnd afterwards.
        pWnd->PostNcDestroy();
    }
};

namespace {

// The system may make an input-method window of its own in the middle of a
// creation; it is never the window being created.
bool IsImeWindow(HWND hWnd)
{
    if (::GetClassLongA(hWnd, GCL_STYLE) & CS_IME)
        return true;
    char name[16] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return ::lstrcmpiA(name, "IME") == 0;
}

// Reports the exception being handled; a CException is deleted.
void ReportCurrentException(HWND hWnd, UINT message)
{
    char what[256] = {};
    try {
        // Raises the current exception again so that the handlers below can sort it by type. This
        // works only while a catch block is active further up; without one the bare throw would
        // end the program.
        throw;
    } catch (CException* e) {
        if (!e->GetErrorMessage(what, sizeof what))
            lstrcpynA(what, "CException", sizeof what);
        e->Delete();
    } catch (const std::exception& e) {
        lstrcpynA(what, e.what(), sizeof what);
    } catch (...) {
        lstrcpynA(what, "unknown", sizeof what);
    }
    char text[320];
    std::snprintf(text, sizeof text, "window %p message 0x%04X: uncaught exception: %s\n",
                  static_cast<void*>(hWnd), message, what);
    OutputDebugStringA(text);
}

LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& st = AfxGetThreadState();
    if (code == HCBT_CREATEWND && st.pWndInit != nullptr && !IsImeWindow(reinterpret_cast<HWND>(wParam))) {
        // The first window created after HookWindowCreate is ours: bind it
        // before it sees WM_NCCREATE. Later ones (a dialog's controls) are not.
        CWnd* pWnd = st.pWndInit;
        // Cleared before PreSubclassWindow runs, so that a window created from inside that call is
        // not taken for this object.
        st.pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        AfxWndInternals::Bind(pWnd, hWnd);
        // This hook is called from user32 as well: nothing may unwind out.
        try {
            pWnd->PreSubclassWindow();
        } catch (...) {
            ReportCurrentException(hWnd, 0);
            AfxWndInternals::Unbind(pWnd);
            st.pWndInit = pWnd; // so UnhookWindowCreate sees nothing made
            return 1;           // refuses the creation
        }
        // Same order as in SubclassWindow: PreSubclassWindow sees a valid m_hWnd while the
        // window's original procedure is still in front.
        AfxWndInternals::Subclass(pWnd, hWnd);
    }
    return CallNextHookEx(st.hHookCbt, code, wParam, lParam);
}

// A borrowed CDC for the duration of one handler call.
class CTempDC : public CDC {
public:
    explicit CTempDC(HDC hDC) { Attach(hDC); }
    // Gives up the handle before the CDC base destructor runs, because the HDC belongs to the
    // sender of the message.
    ~CTempDC() override { Detach(); }
};

} // namespace

// Arms the hook for the next window made on this thread. Creations may nest: a child created
// during its parent's WM_CREATE reuses the hook, and the child's UnhookWindowCreate removes it.
// The parent was bound before that, so its own later UnhookWindowCreate finds no hook and no
// pending object and still returns TRUE.
void CWnd::HookWindowCreate(CWnd* pWnd)
{
    AfxThreadState& st = AfxGetThreadState();
    if (st.hHookCbt == nullptr)
        st.hHookCbt = SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, GetCurrentThreadId());
    st.pWndInit = pWnd;
}

BOOL CWnd::UnhookWindowCreate()
{
    AfxThreadState& st = AfxGetThreadState();
    if (st.hHookCbt != nullptr) {
        UnhookWindowsHookEx(st.hHookCbt);
        st.hHookCbt = nullptr;
    }
    if (st.pWndInit != nullptr) {
        st.pWndInit = nullptr;
        return FALSE; // the window was never created
    }
    return TRUE;
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AfxThreadState& st = AfxGetThreadState();
    CWnd* pWnd = nullptr;
    auto it = st.permanentWnds.find(hWnd);
    if (it != st.permanentWnds.end())
        pWnd = it->second;
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    // Messages nest, because a handler that sends another message re-enters this procedure. Each
    // level keeps the outer message in a local and puts it back, so Default still passes on the
    // right one after a nested send.
    const MSG saved = st.lastSentMsg;
    st.lastSentMsg.hwnd = hWnd;
    st.lastSentMsg.message = message;
    st.lastSentMsg.wParam = wParam;
    st.lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    // Nothing may unwind into user32: this toolchain's unwinder cannot pass
    // system frames. A failed creation answers as a refusal.
    try {
        lResult = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        ReportCurrentException(hWnd, message);
        lResult = message == WM_CREATE ? -1 : 0;
    }
    AfxGetThreadState().lastSentMsg = saved;

    if (message == WM_NCDESTROY) {
        AfxThreadState& st2 = AfxGetThreadState();
        // The handler may have deleted or detached the object, so pWnd is only compared with a
        // fresh lookup before it is used. A deleted object has left no entry, since ~CWnd unbinds
        // it.
        auto it2 = st2.permanentWnds.find(hWnd);
        if (it2 != st2.permanentWnds.end() && it2->second == pWnd)
            AfxWndInternals::AfterNcDestroy(pWnd);
    }
    return lResult;
}

CWnd::~CWnd()
{
    if (m_hWnd != nullptr && m_hWnd != HWND_TOP && m_hWnd != HWND_BOTTOM &&
        m_hWnd != HWND_TOPMOST && m_hWnd != HWND_NOTOPMOST) {
        HWND hWnd = m_hWnd;
        // Only a bound object destroys its window. A temporary one from FromHandle just drops the
        // handle.
        const bool bound = FromHandlePermanent(hWnd) == this;
        if (bound) {
            // Both steps come before DestroyWindow, so the destroy messages no longer reach an
            // object whose derived parts are already gone. It also keeps PostNcDestroy from being
            // called, which would delete a self-deleting object a second time.
            AfxWndInternals::Unsubclass(this);
            AfxWndInternals::Unbind(this);
            ::DestroyWindow(hWnd);
        }
        m_hWnd = nullptr;
    }
}

HWND CWnd::GetSafeHwnd() const
{
    return this == nullptr ? nullptr : m_hWnd;
}

// --- Handle maps -----------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    AfxThreadState& st = AfxGetThreadState();
    auto it = st.permanentWnds.find(hWnd);
    return it == st.permanentWnds.end() ? nullptr : it->second;
}

// Returns the bound object if there is one, else a temporary wrapper from the thread's cache. The
// wrapper is a plain CWnd that receives no messages, and DeleteTempMap frees it at idle time, so
// the pointer must not be stored.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    AfxThreadState& st = AfxGetThreadState();
    CWnd*& slot = st.temporaryWnds[hWnd];
    if (slot == nullptr)
        slot = new CWnd;
    slot->m_hWnd = hWnd;
    return slot;
}

void CWnd::DeleteTempMap()
{
    AfxThreadState& st = AfxGetThreadState();
    for (auto& entry : st.temporaryWnds) {
        // With the handle cleared, the destructor skips its window handling and the real window is
        // left alone.
        entry.second->m_hWnd = nullptr;
        delete entry.second;
    }
    st.temporaryWnds.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // One object per handle: a second would take the first one's messages.
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    // Binding alone does not change the window procedure. A window that does not already run
    // StaticWindowProc sends this object no messages; SubclassWindow is the call for that.
    AfxWndInternals::Bind(this, hWndNew);
    return TRUE;
}

// The window lives on, and ~CWnd will no longer destroy it. The object has no handle afterwards
// and can be attached again.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        AfxWndInternals::Unbind(this);
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The handle maps are per thread: a window of another thread would
    // reach a procedure that cannot find its object.
    if (!::IsWindow(hWnd) || ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId() ||
        !Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    AfxWndInternals::Subclass(this, hWnd);
    return TRUE;
}

// A null parent, or an id that the parent does not have, gives FALSE.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// --- Creation ----------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field, so the creation below reads everything from cs and
    // nothing from the parameters. When it refuses, PostNcDestroy is called so that a
    // self-deleting object is freed as if its window had ended.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A failed creation leads to PostNcDestroy once, whichever way it fails. If the window was
    // bound and WM_CREATE refused, WM_NCDESTROY has already led there, and UnhookWindowCreate
    // returns TRUE. The object may then be deleted, so only the local hWnd is read after this.
    if (!UnhookWindowCreate())
        PostNcDestroy(); // the hook never saw the window: nothing was made
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns the rectangle into position and size: (10, 20, 110, 70) becomes x 10, y 20, width 100
    // and height 50. For a child window the menu argument carries the control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is added whatever the caller passes. pContext travels as lpCreateParams, so an
    // OnCreate handler finds it in the CREATESTRUCT.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // WM_NCDESTROY is handled before this returns, so an object whose PostNcDestroy deletes it is
    // gone when the caller gets control back.
    return ::DestroyWindow(m_hWnd);
}

// --- Overridables --------------------------------------------------------------

void CWnd::PreSubclassWindow() {}
// Empty here, so a plain CWnd stays with whoever made it. A class that deletes itself in this
// method must be allocated with new.
void CWnd::PostNcDestroy() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The saved procedure is the one found at subclassing, for example that of a system control.
    // It goes through CallWindowProcA because GWLP_WNDPROC may return a special handle and not a
    // plain function address.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Passes on the recorded message with its original parameters. A handler that changes its typed
// arguments and then calls the base handler does not change what the window procedure gets; for
// that it must call DefWindowProc itself.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // A null lParam means a menu or an accelerator, and both become CN_COMMAND so that one map
    // entry serves both. With a control, its own object is asked first, and if it handles the
    // command the parent's map is not searched.
    if (hWndCtrl == nullptr) {
        nCode = CN_COMMAND; // menu (0) or accelerator (1)
    } else {
        LRESULT lResult = 0;
        if (ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, &lResult))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    if (ReflectToChild(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    // The notification code goes into the low word and WM_NOTIFY into the high word, which keeps
    // it apart from a WM_COMMAND code. NM_CLICK is -2, so its low word 0xFFFE with 0x004E gives
    // 0x004EFFFE. A handler returns its result through notify.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult)
{
    // Only a permanent object can take a reflected message. For a control without one the result
    // is FALSE and the parent carries on.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        // Reflected entries use id 0 and WM_REFLECT_BASE plus the message in the high word, so a
        // control's map can tell its own notifications from those of its children.
        return OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)),
                        nullptr, nullptr);
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify = {pResult, pNMHDR};
        return OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)),
                        &notify, nullptr);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // A colour message needs a brush back, so the entry is looked up and called here and does
        // not go through OnCmdMsg. The control type is the distance from WM_CTLCOLORMSGBOX: for
        // WM_CTLCOLORSTATIC, 0x0138 - 0x0132 = 6, which is CTLCOLOR_STATIC.
        const AFX_MSGMAP_ENTRY* e =
            FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
        if (e == nullptr || e->nSig != AfxSig_hDw)
            return FALSE;
        CTempDC dc(reinterpret_cast<HDC>(wParam));
        auto pfn = AfxFromPmsg<HBRUSH (CWnd::*)(CDC*, UINT)>(e->pfn);
        HBRUSH hbr = (this->*pfn)(&dc, message - WM_CTLCOLORMSGBOX);
        if (hbr == nullptr)
            return FALSE; // the parent decides
        *pResult = reinterpret_cast<LRESULT>(hbr);
        return TRUE;
    }
    default:
        // A reflected WM_DRAWITEM or WM_MEASUREITEM that gets this far is unhandled, and the
        // parent's handler then goes on to Default.
        return FALSE;
    }
}

// The one place where window messages are unpacked into typed arguments.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    // Commands and notifications are routed by id and code, so they do not use the lookup by
    // message number below. An unhandled one returns FALSE and reaches DefWindowProc.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr)
            return FALSE;
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }

    UINT nLookup = message;
    UINT nCtlType = 0;
    // The whole range of colour messages shares the map entry for WM_CTLCOLOR, and the exact kind
    // survives as nCtlType.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        nLookup = WM_CTLCOLOR;
        nCtlType = message - WM_CTLCOLORMSGBOX;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nLookup, 0, 0);
    if (e == nullptr)
        return FALSE;

#define AFX_CALL(type) (this->*AfxFromPmsg<type>(e->pfn))
    // Coordinates are signed 16-bit values. On a monitor left of the primary one a low word of
    // 0xFFF6 means -10, which LOWORD alone would turn into 65526.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // Hit-test codes are signed (HTERROR, HTTRANSPARENT).
    const UINT nHitTest = static_cast<UINT>(static_cast<short>(LOWORD(lParam)));
    // The signature code records the handler's real type, and each case must cast back to exactly
    // that type, or the handler would be called with the wrong arguments. Void handlers leave
    // lResult at 0 unless their case sets it.
    switch (e->nSig) {
    case AfxSig_lwl:
        lResult = AFX_CALL(LRESULT (CWnd::*)(WPARAM, LPARAM))(wParam, lParam);
        break;
    case AfxSig_is:
        lResult = AFX_CALL(int (CWnd::*)(LPCREATESTRUCT))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_vv:
        AFX_CALL(void (CWnd::*)())();
        break;
    case AfxSig_vwii:
        AFX_CALL(void (CWnd::*)(UINT, int, int))(static_cast<UINT>(wParam), pt.x, pt.y);
        break;
    case AfxSig_vii:
        AFX_CALL(void (CWnd::*)(int, int))(pt.x, pt.y);
        break;
    case AfxSig_vw:
        AFX_CALL(void (CWnd::*)(UINT_PTR))(static_cast<UINT_PTR>(wParam));
        break;
    case AfxSig_bD: {
        CTempDC dc(reinterpret_cast<HDC>(wParam));
        lResult = AFX_CALL(BOOL (CWnd::*)(CDC*))(&dc);
        break;
    }
    case AfxSig_hDWw: {
        CTempDC dc(reinterpret_cast<HDC>(wParam));
        lResult = reinterpret_cast<LRESULT>(AFX_CALL(HBRUSH (CWnd::*)(CDC*, CWnd*, UINT))(
            &dc, FromHandle(reinterpret_cast<HWND>(lParam)), nCtlType));
        break;
    }
    case AfxSig_vwp:
        AFX_CALL(void (CWnd::*)(UINT, CPoint))(static_cast<UINT>(wParam), pt);
        break;
    case AfxSig_bWww:
        lResult = AFX_CALL(BOOL (CWnd::*)(CWnd*, UINT, UINT))(
            FromHandle(reinterpret_cast<HWND>(wParam)), nHitTest, HIWORD(lParam));
        break;
    case AfxSig_lp:
        lResult = AFX_CALL(LRESULT (CWnd::*)(CPoint))(pt);
        break;
    case AfxSig_iWww:
        lResult = AFX_CALL(int (CWnd::*)(CWnd*, UINT, UINT))(
            FromHandle(reinterpret_cast<HWND>(wParam)), nHitTest, HIWORD(lParam));
        break;
    case AfxSig_vW:
        AFX_CALL(void (CWnd::*)(CWnd*))(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case AfxSig_vwWb:
        // This is the layout of WM_ACTIVATE: the low word is the activation state, the high word
        // the minimized flag, and lParam the other window, which may be null.
        AFX_CALL(void (CWnd::*)(UINT, CWnd*, BOOL))(
            LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case AfxSig_vb:
        AFX_CALL(void (CWnd::*)(BOOL))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_wv:
        lResult = AFX_CALL(UINT (CWnd::*)())();
        break;
    case AfxSig_vbw:
        AFX_CALL(void (CWnd::*)(BOOL, UINT))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case AfxSig_bWCDS:
        lResult = AFX_CALL(BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*))(
            FromHandle(reinterpret_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
        break;
    case AfxSig_vPOS:
        AFX_CALL(void (CWnd::*)(WINDOWPOS*))(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case AfxSig_vWp:
        AFX_CALL(void (CWnd::*)(CWnd*, CPoint))(FromHandle(reinterpret_cast<HWND>(wParam)), pt);
        break;
    case AfxSig_vMEASUREITEM:
        AFX_CALL(void (CWnd::*)(int, LPMEASUREITEMSTRUCT))(
            static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        // The handler itself returns nothing, but the sender expects TRUE for a processed
        // WM_MEASUREITEM; the WM_DRAWITEM case below does the same.
        lResult = TRUE;
        break;
    case AfxSig_vDRAWITEM:
        AFX_CALL(void (CWnd::*)(int, LPDRAWITEMSTRUCT))(
            static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        lResult = TRUE;
        break;
    default:
        // An unknown signature counts as unhandled, so default processing still takes place.
        return FALSE;
    }
#undef AFX_CALL
    *pResult = lResult;
    return TRUE;
}

// --- Base handlers -------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These base handlers ignore their arguments and call Default, so a derived handler that ends with
// the base call keeps the built-in behaviour of the control or the system. Leaving the call out
// suppresses that behaviour; a WM_PAINT handler must then validate the window itself, or the
// message keeps coming.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnCancelMode() { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    const MSG msg = AfxGetThreadState().lastSentMsg;
    LRESULT lResult = 0;
    // The child's own reflected handler comes first, and if it gives no brush the default
    // procedure picks one. A parent class that overrides this method without calling it keeps its
    // controls from being asked.
    if (pWnd != nullptr && ReflectToChild(pWnd->m_hWnd, msg.message, msg.wParam, msg.lParam, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        if (CMenu::RouteMeasureItem(m_hWnd, lpMeasureItemStruct))
            return;
    } else {
        const MSG msg = AfxGetThreadState().lastSentMsg;
        LRESULT lResult = 0;
        // MEASUREITEMSTRUCT has no window handle, so the control is found by its id. OnDrawItem
        // can use hwndItem directly.
        if (ReflectToChild(::GetDlgItem(m_hWnd, nIDCtl), msg.message, msg.wParam, msg.lParam,
                           &lResult))
            return;
    }
    Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        if (CMenu::RouteDrawItem(lpDrawItemStruct))
            return;
    } else {
        const MSG msg = AfxGetThreadState().lastSentMsg;
        LRESULT lResult = 0;
        if (ReflectToChild(lpDrawItemStruct->hwndItem, msg.message, msg.wParam, msg.lParam,
                           &lResult))
            return;
    }
    Default();
}

// --- Messages ------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // bOnlyPerm limits who receives the message, not how deep the walk goes: a bound
        // grandchild below a plain window is still reached through the temporary object that
        // FromHandle supplies. A window gets the message before its children do.
        if (bOnlyPerm) {
            if (CWnd* pChild = FromHandlePermanent(hChild))
                pChild->SendMessage(message, wParam, lParam);
        } else {
            ::SendMessageA(hChild, message, wParam, lParam);
        }
        if (bDeep && ::GetTopWindow(hChild) != nullptr)
            FromHandle(hChild)->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// --- Style and text --------------------------------------------------------------

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }

namespace {
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, nIndex));
    // Bits in both masks end up set, since adding comes after removing. WS_CHILD | WS_VISIBLE is
    // 0x50000000, and removing WS_VISIBLE leaves 0x40000000. If nothing changes, the window is not
    // touched and the result is FALSE.
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew)
        return FALSE;
    ::SetWindowLongA(hWnd, nIndex, static_cast<LONG>(dwNew));
    // The window manager caches frame data, so a change of border or caption shows only when the
    // caller passes SWP_FRAMECHANGED here.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}


namespace {

// A window's text whole. The length may count characters, not bytes: Wine's
// RichEdit 2.0 answers so, and then fills nothing into a buffer of that
// size. A character of code page 936 takes at most two bytes.
void ReadWindowText(HWND hWnd, CString& rString)
{
    const int nLen = ::GetWindowTextLengthA(hWnd);
    if (nLen <= 0) {
        rString.Empty();
        return;
    }
    const int nRoom = nLen * 2;
    const int nGot = ::GetWindowTextA(hWnd, rString.GetBuffer(nRoom), nRoom + 1);
    rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
}

} // namespace

void CWnd::GetWindowText(CString& rString) const
{
    ReadWindowText(m_hWnd, rString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem == nullptr)
        return 0;
    ReadWindowText(hItem, rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxCallMessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : "", nType);
}

// WM_SETFONT does not hand over the font, so the CFont must live as long as the window uses it. A
// null pFont selects the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr),
                bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int nID)
{
    // SetWindowLongPtrA returns the old value, so the caller gets the previous id.
    return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID));
}

// --- Placement ---------------------------------------------------------------------

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// A RECT lies in memory as two POINTs, left/top and then right/bottom, so each corner is converted
// in place.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

// A null pWndInsertAfter passes a null handle, which equals HWND_TOP. A caller that only wants to
// move or size the window must add SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx,
                          cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // Over the owner (or parent) when it is visible, else over the work area.
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    const bool child = (GetStyle() & WS_CHILD) != 0;
    // A child is centred in its parent's client area, because SetWindowPos places a child in those
    // coordinates. Other windows are placed in screen coordinates over their owner.
    if (hWndCenter == nullptr)
        hWndCenter = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rcArea;
    CRect rcCenter;
    if (child) {
        ::GetClientRect(hWndCenter, &rcArea);
        rcCenter = rcArea;
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
        if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    CRect rc;
    GetWindowRect(&rc);
    if (child)
        ::MapWindowPoints(nullptr, hWndCenter, reinterpret_cast<LPPOINT>(&rc), 2);
    // With an owner from x 100 to 500 the centre is 300, and a window 800 wide gets x = 300 - 400
    // = -100. In a work area that starts at 0 the limits below move it to 0.
    int x = (rcCenter.left + rcCenter.right) / 2 - rc.Width() / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - rc.Height() / 2;
    if (!child) {
        // The right and bottom limits come before the left and top ones, so a window larger than
        // the work area keeps its top left corner, and with it the caption, in view.
        if (x + rc.Width() > rcArea.right)
            x = rcArea.right - rc.Width();
        if (x < rcArea.left)
            x = rcArea.left;
        if (y + rc.Height() > rcArea.bottom)
            y = rcArea.bottom - rc.Height();
        if (y < rcArea.top)
            y = rcArea.top;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// After a successful call the system owns the region, so the caller must not use or delete hRgn
// any more.
int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

// --- State and relations --------------------------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }

// A null pMenu removes the menu bar. The replaced menu is not destroyed, so its owner still has to
// do that.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // Children first, depth second; a child with its parent's id wins (a
    // splitter's first pane over the splitter).
    HWND hChild = ::GetDlgItem(m_hWnd, nID);
    if (hChild != nullptr) {
        // The search goes below the direct match before accepting it, and this is what lets a
        // nested window with the same id win.
        if (::GetTopWindow(hChild) != nullptr) {
            if (CWnd* pDeeper = FromHandle(hChild)->GetDescendantWindow(nID, bOnlyPerm))
                return pDeeper;
        }
        CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hChild) : FromHandle(hChild);
        if (pWnd != nullptr)
            return pWnd;
    }
    // No direct child gave a result, so each child that has children of its own is searched in
    // z-order. With bOnlyPerm, windows without a bound object are passed through but never
    // returned.
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetTopWindow(h) != nullptr) {
            if (CWnd* pWnd = FromHandle(h)->GetDescendantWindow(nID, bOnlyPerm))
                return pWnd;
        }
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

// FromHandle turns a null handle into null, so these return null when, for example, no window has
// the capture. For a window without a bound object the result is temporary.
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

// --- Painting ------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          prgnUpdate ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr,
                          flags);
}

// Each DC from here must go back through ReleaseDC on the same window, since common DCs come from
// a shared pool.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

// --- Timers ----------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // With a null lpfnTimer the window receives WM_TIMER; otherwise the system calls the function
    // instead. Using an id that is already running replaces that timer.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// --- Window classes ----------------------------------------------------------------------

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The lock is built inside the initialiser of a static, so it is ready before the first use.
    // Like the map below it is never torn down, so calls made while the program shuts down still
    // find both.
    static CRITICAL_SECTION* s_lock = [] {
        static CRITICAL_SECTION cs;
        InitializeCriticalSection(&cs);
        return &cs;
    }();
    // One name per combination, kept for the process (class names must
    // outlive every window of the class).
    static std::map<std::string, std::string>* s_names = new std::map<std::string, std::string>;
    char name[96];
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The name spells out every argument, so equal requests share one class and different ones
    // cannot collide. CS_DBLCLKS is 8, so the class that PreCreateWindow asks for has 8 as its
    // second field.
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                  static_cast<void*>(hIcon));
    EnterCriticalSection(s_lock);
    auto it = s_names->find(name);
    if (it == s_names->end()) {
        WNDCLASSA wc = {};
        wc.style = nClassStyle;
        // The class itself knows nothing of CWnd. Subclass puts StaticWindowProc in front for each
        // window, and m_pfnSuper then leads back to DefWindowProcA.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInst;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = name;
        WNDCLASSA existing = {};
        // A class that already exists under this name is accepted, since the name encodes the same
        // settings. If registering fails nothing is stored, the result is null, and the next call
        // tries again.
        if (::GetClassInfoA(hInst, name, &existing) || ::RegisterClassA(&wc))
            it = s_names->emplace(name, name).first;
    }
    // Entries of a std::map do not move and none is erased here, so the pointer stays valid after
    // the lock is released and later names are added.
    LPCTSTR result = it == s_names->end() ? nullptr : it->second.c_str();
    LeaveCriticalSection(s_lock);
    return result;
}
