#include "PlayerInfoDlg.h"

#include "Dc.h"
#include "GameApp.h"
#include "HallLink.h"
#include "PlayerDetails.h"
#include "SoundHelpers.h"
#include "kvSkin.h"
#include "resource.h"
#include "dialogs/PlayerInfoDlg_rc.h"

BEGIN_MESSAGE_MAP(CPlayerInfoDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_STN_CLICKED(IDC_INFO_REFRESH, OnRefreshLink)
    ON_STN_CLICKED(IDC_INFO_CLOSE, OnCloseLink)
END_MESSAGE_MAP()

CPlayerInfoDlg::CPlayerInfoDlg(CWnd* pParent) : CDialog(IDD_PLAYER_INFO, pParent) {}

BOOL CPlayerInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    skinppSetDialogEraseBkgnd(m_hWnd, TRUE);
    m_portrait.Create(PORTRAIT_SIZE, PORTRAIT_SIZE, ILC_COLOR24 | ILC_MASK, 1, 1);
    m_refresh.SubclassDlgItem(IDC_INFO_REFRESH, this);
    m_close.SubclassDlgItem(IDC_INFO_CLOSE, this);
    return TRUE;
}

void CPlayerInfoDlg::LoadPortrait(int nPortrait)
{
    m_portrait.Remove(-1);
    CGameApp* pApp = GetGameApp();
    if (pApp != nullptr) {
        CString path;
        path.Format("%s%d_0.bmp", (LPCTSTR)pApp->GetPortraitDir(), nPortrait);
        CBitmap bitmap;
        if (::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES &&
            bitmap.Attach(::LoadImageA(nullptr, path, IMAGE_BITMAP, PORTRAIT_SIZE, PORTRAIT_SIZE, LR_LOADFROMFILE)) &&
            m_portrait.Add(&bitmap, (COLORREF)MASK_COLOR) >= 0)
            return;
    }
    HICON hIcon = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_DEFAULT_PORTRAIT),
                                                  IMAGE_ICON, PORTRAIT_SIZE, PORTRAIT_SIZE, 0));
    if (hIcon != nullptr) {
        m_portrait.Add(hIcon);
        ::DestroyIcon(hIcon);
    }
}

void CPlayerInfoDlg::Fill(const PlayerRecord& record)
{
    m_record = record;
    LoadPortrait(record.nPortrait);
    const PlayerDetailsTexts t = MakePlayerDetailsTexts(record);
    const struct {
        int nId;
        const CString& text;
    } fields[] = {
        {IDC_INFO_NAME, t.strName},         {IDC_INFO_NICKNAME, t.strNickName},
        {IDC_INFO_WEALTH, t.strWealth},     {IDC_INFO_SILVER, t.strSilver},
        {IDC_INFO_LEVEL, t.strLevel},       {IDC_INFO_SCORE, t.strScore},
        {IDC_INFO_EXPERIENCE, t.strExperience}, {IDC_INFO_DISCONNECTS, t.strDisconnects},
        {IDC_INFO_SPEED, t.strSpeed},       {IDC_INFO_WINS, t.strWins},
        {IDC_INFO_LOSSES, t.strLosses},     {IDC_INFO_DRAWS, t.strDraws},
        {IDC_INFO_WIN_RATE, t.strWinRate},  {IDC_INFO_FRIEND, t.strFriend},
        {IDC_INFO_UNWELCOME, t.strUnwelcome}, {IDC_INFO_WATCHED, t.strWatched},
    };
    for (const auto& f : fields)
        SetDlgItemText(f.nId, f.text);
}

void CPlayerInfoDlg::OnPaint()
{
    CPaintDC dc(m_hWnd);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    if (m_portrait.GetImageCount() > 0)
        m_portrait.Draw(&dc, 0, CPoint(PORTRAIT_X, PORTRAIT_Y), ILD_TRANSPARENT);
}

HBRUSH CPlayerInfoDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CPlayerInfoDlg::OnRefreshLink()
{
    ::ReleaseCapture();
    PlayResSound(IDW_ANSWER_SOUND);
    CGameApp* pApp = GetGameApp();
    HWND hHall = pApp ? pApp->GetHallWindowHandle() : nullptr;
    CWnd* pMain = AfxGetMainWnd();
    if (hHall != nullptr)
        ::PostMessageA(hHall, WM_GAME_HALL_USER_INFO, reinterpret_cast<WPARAM>(pMain ? pMain->GetSafeHwnd() : nullptr),
                       m_record.nUserId);
}

void CPlayerInfoDlg::OnCloseLink()
{
    ::ReleaseCapture();
    PlayResSound(IDW_ANSWER_SOUND);
    ShowWindow(SW_HIDE);
}
