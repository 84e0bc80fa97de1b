#include "PlayerAnswerDlg.h"

#include "GameApp.h"
#include "SoundHelpers.h"
#include "resource.h"
#include "dialogs/SeeCardsAskDlg_rc.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

} // namespace

CPlayerAnswerDlg::CPlayerAnswerDlg(CWnd* pOwner, UINT nAnswerMessage, const Controls& controls)
    : m_hOwner(pOwner ? pOwner->GetSafeHwnd() : nullptr), m_nAnswerMessage(nAnswerMessage), m_controls(controls)
{
    m_bmDefault.LoadBitmap(IDB_DEFAULT_PORTRAIT);
}

HBITMAP CPlayerAnswerDlg::GetPortraitBitmap() const
{
    return m_bmPortrait.GetSafeHandle() ? (HBITMAP)m_bmPortrait : (HBITMAP)m_bmDefault;
}

BOOL CPlayerAnswerDlg::OnInitDialog()
{
    CPopupNoticeDlg::OnInitDialog();
    CGameApp* pApp = GetGameApp();
    if (pApp != nullptr) {
        CString path;
        path.Format("%s%d_0.bmp", (LPCTSTR)pApp->GetPortraitDir(), pApp->GetPortraitId(m_nAsker));
        if (::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
            m_bmPortrait.Attach(::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    }
    ::SendDlgItemMessageA(m_hWnd, static_cast<int>(m_controls.nPortrait), STM_SETIMAGE, IMAGE_BITMAP,
                          reinterpret_cast<LPARAM>(GetPortraitBitmap()));

    m_name.SubclassDlgItem(m_controls.nName, this);
    m_agree.SubclassDlgItem(m_controls.nAgree, this);
    m_refuse.SubclassDlgItem(m_controls.nRefuse, this);
    m_agree.SetLinkColours(kBlack, kBlack, kWhite);
    m_refuse.SetLinkColours(kBlack, kBlack, kWhite);
    m_name.SetLinkColours(kWhite, kWhite, kWhite);
    m_name.SetLinkCursor(nullptr);
    if (pApp != nullptr)
        m_name.SetWindowText(pApp->GetUserName(m_nAsker));
    return TRUE;
}

// Under Wine's X11 driver without a window manager the main window, raised
// while the pop-up rose, could stand over it on the screen though the pop-up
// is topmost: once risen it puts itself on top again.
void CPlayerAnswerDlg::OnFullyRisen()
{
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CPlayerAnswerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == STN_CLICKED) {
        const UINT nId = LOWORD(wParam);
        if (nId == m_controls.nAgree || nId == m_controls.nRefuse) {
            Answer(nId == m_controls.nAgree);
            return TRUE;
        }
    }
    return CPopupNoticeDlg::OnCommand(wParam, lParam);
}

void CPlayerAnswerDlg::Answer(BOOL bAgree)
{
    ::ReleaseCapture();
    PlayResSound(IDW_ANSWER_SOUND);
    SlideAway();
    if (m_hOwner != nullptr)
        ::PostMessageA(m_hOwner, m_nAnswerMessage, static_cast<WPARAM>(m_nAsker), bAgree ? 1 : 0);
}
