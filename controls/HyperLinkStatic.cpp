/*
 * Turns a static control into a link by answering its reflected colour message, its mouse moves
 * and its cursor message. PreSubclassWindow prepares the font, cursor and tooltip when the window
 * is attached. From then on OnMouseMove flips the hovering flag and forces a repaint, during which
 * CtlColor asks GetCurrentTextColour for the matching colour. The cursor may be the link's own
 * copy or the caller's, and m_bOwnCursor records which one has to be destroyed.
 */
#include "HyperLinkStatic.h"

#include "Dc.h"

BEGIN_MESSAGE_MAP(CHyperLinkStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
// The hand of the Windows help program, else the system's own hand (Wine's
// winhlp32.exe carries no cursors). The answer is a copy the link owns.
HCURSOR LoadHandCursor()
{
    char szPath[MAX_PATH] = {};
    ::GetWindowsDirectoryA(szPath, MAX_PATH);
    lstrcatA(szPath, "\\winhlp32.exe");
    HCURSOR hCopy = nullptr;
    if (HMODULE hModule = ::LoadLibraryExA(szPath, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        // A cursor loaded from the module is tied to it, so it is copied before FreeLibrary.
        if (HCURSOR hHand = ::LoadCursorA(hModule, MAKEINTRESOURCEA(106)))
            hCopy = reinterpret_cast<HCURSOR>(::CopyIcon(reinterpret_cast<HICON>(hHand)));
        ::FreeLibrary(hModule);
    }
    if (hCopy == nullptr)
        hCopy = reinterpret_cast<HCURSOR>(::CopyIcon(reinterpret_cast<HICON>(::LoadCursorA(nullptr, IDC_HAND))));
    return hCopy;
}
} // namespace

CHyperLinkStatic::CHyperLinkStatic() : m_crHover(::GetSysColor(COLOR_HIGHLIGHT)) {}

CHyperLinkStatic::~CHyperLinkStatic()
{
    if (m_bOwnCursor && m_hCursor)
        ::DestroyCursor(m_hCursor);
}

void CHyperLinkStatic::SetLinkColours(COLORREF crLink, COLORREF crVisited, COLORREF crHover)
{
    m_crLink = crLink;
    m_crVisited = crVisited;
    // The system colour is read here once, so a later change of scheme needs another call.
    m_crHover = crHover == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_HIGHLIGHT) : crHover;
    if (m_hWnd)
        Invalidate();
}

void CHyperLinkStatic::SetLinkCursor(HCURSOR hCursor)
{
    // Passing the handle already in use must not destroy it, as it is stored again below.
    // Afterwards the caller owns the cursor.
    if (m_bOwnCursor && m_hCursor && m_hCursor != hCursor)
        ::DestroyCursor(m_hCursor);
    m_bOwnCursor = false;
    m_hCursor = hCursor;
}

void CHyperLinkStatic::SetUnderline(BOOL bUnderline, BOOL bRepaint)
{
    m_bUnderline = bUnderline;
    if (m_hWnd == nullptr)
        return;
    MakeLinkFont();
    if (bRepaint)
        Invalidate();
}

COLORREF CHyperLinkStatic::GetCurrentTextColour() const
{
    if (m_bHovering)
        return m_crHover;
    return m_bVisited ? m_crVisited : m_crLink;
}

void CHyperLinkStatic::MakeLinkFont()
{
    HFONT hCurrent = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // A control that was never given a font answers WM_GETFONT with null.
    if (hCurrent == nullptr)
        hCurrent = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA lf;
    if (::GetObjectA(hCurrent, sizeof lf, &lf) != sizeof lf)
        return;
    lf.lfUnderline = m_bUnderline ? TRUE : FALSE;
    // The new font is set before the old one goes: the control may be drawing with it.
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    m_linkFont.DeleteObject();
    // Detach hands the handle to the member; otherwise the local CFont would delete the font in
    // use when it goes out of scope.
    m_linkFont.Attach(font.Detach());
}

void CHyperLinkStatic::PreSubclassWindow()
{
    ModifyStyle(0, SS_NOTIFY);
    // A link text that is already set wins over the window text. It has to be known before the
    // tooltip is made below.
    if (m_strLink.IsEmpty())
        GetWindowText(m_strLink);
    MakeLinkFont();
    if (m_hCursor == nullptr) {
        m_hCursor = LoadHandCursor();
        m_bOwnCursor = m_hCursor != nullptr;
    }
    if (m_toolTip.Create(GetParent())) {
        CRect rc;
        GetClientRect(&rc);
        m_toolTip.AddTool(this, m_strLink, &rc, 1);
    }
    CStatic::PreSubclassWindow();
}

BOOL CHyperLinkStatic::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees mouse messages only when they are relayed to it.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

HBRUSH CHyperLinkStatic::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(GetCurrentTextColour());
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
}

void CHyperLinkStatic::Redraw()
{
    RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    // The hollow brush leaves the parent's background: have it repaint there.
    if (CWnd* pParent = GetParent()) {
        CRect rc;
        GetWindowRect(&rc);
        pParent->ScreenToClient(&rc);
        pParent->InvalidateRect(&rc, TRUE);
        pParent->UpdateWindow();
    }
}

void CHyperLinkStatic::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatic::OnMouseMove(nFlags, point);
    // The first move inside takes the capture, so moves outside the control still arrive here and
    // reveal that the mouse has left. The flag is set before Redraw because the repaint picks its
    // colour from it.
    if (!m_bHovering) {
        m_bHovering = TRUE;
        Redraw();
        SetCapture();
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point)) {
        m_bHovering = FALSE;
        ::ReleaseCapture();
        Redraw();
    }
}

BOOL CHyperLinkStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hCursor == nullptr)
        return FALSE;
    ::SetCursor(m_hCursor);
    return TRUE;
}
