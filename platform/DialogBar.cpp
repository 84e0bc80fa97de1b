// CControlBar and CDialogBar.
#include "DialogBar.h"

#include "Dialog.h"
#include "FrameWnd.h"
#include "WinApp.h"

#include <vector>

// Creates a bar window from a restyled dialog template and ties it to its frame. Both Create
// overloads end in the one taking a template name, which hooks the new window to this object,
// records its size, then registers it with the frame and asks for a layout. OnDestroy undoes the
// registration.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CControlBar::OnDestroy()
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RemoveControlBar(this);
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    if (pParentWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    // A frameless, visible child whatever the template says.
    const std::vector<BYTE> copy = AfxLoadRestyledTemplate(
        lpszTemplateName, WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME,
        WS_CHILD | WS_VISIBLE | DS_CONTROL);
    if (copy.empty())
        return FALSE;

    m_dwStyle = nStyle;
    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetResourceHandle(),
                                            reinterpret_cast<LPCDLGTEMPLATE>(copy.data()),
                                            pParentWnd->m_hWnd, &CDialog::DialogProc, 0);
    // UnhookWindowCreate stands first so that it runs even when creation failed.
    if (!UnhookWindowCreate() || hWnd == nullptr)
        return FALSE;
    SetDlgCtrlID(static_cast<int>(nID));
    CRect rc;
    GetWindowRect(&rc);
    // Measured before RecalcLayout, which places the bar by its template height.
    m_sizeDefault = rc.Size();
    if (CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd)) {
        pFrame->AddControlBar(this);
        pFrame->RecalcLayout();
    }
    return TRUE;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCEA(nIDTemplate), nStyle, nID);
}
