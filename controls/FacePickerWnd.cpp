/*
 * Shows numbered bitmaps as a grid of buttons and sends the number of the clicked one to an owner
 * window. CreatePicker leads to OnCreate, which loads the faces and then sizes the window to them,
 * so the owner and the folder have to be set before it. A picture's number is its button's control
 * id, which comes back to OnCommand with the click. After a choice, or when focus or activation is
 * lost with the pointer outside, the window is only hidden, and ShowAbove brings it back.
 */
#include "FacePickerWnd.h"

#include "Dc.h"
#include "FileFind.h"
#include "GdiObject.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CFacePickerWnd, CWnd)

BEGIN_MESSAGE_MAP(CFacePickerWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// The leading decimal of a file name ("07.bmp" is 7), 0 when there is none
// or it does not fit a control id (a command carries 16 bits of it).
int FaceNumberOf(LPCTSTR pszName)
{
    // strtol reports overflow only through errno and does not reset it on success, so an older
    // ERANGE has to be cleared first.
    errno = 0;
    char* pEnd = nullptr;
    const long n = std::strtol(pszName, &pEnd, 10);
    if (pEnd == pszName || errno == ERANGE || n <= 0 || n > 0xFFFF)
        return 0;
    return static_cast<int>(n);
}

struct FaceFile {
    int nNumber;
    CString strPath;
};

} // namespace

CFacePickerWnd::CFacePickerWnd() = default;

CFacePickerWnd::~CFacePickerWnd()
{
    // The buttons go before the window that holds them.
    m_buttons.clear();
}

void CFacePickerWnd::SetOwnerPane(CWnd* pOwner, UINT nFaceMessage)
{
    m_pOwner = pOwner;
    m_nFaceMessage = nFaceMessage;
}

CSkinButton* CFacePickerWnd::GetFaceButton(int k) const
{
    // k is the place in the grid, not the face's number: with only 3.bmp and 8.bmp loaded, k 1 is
    // the button of face 8.
    return k >= 0 && k < GetFaceCount() ? m_buttons[static_cast<size_t>(k)].get() : nullptr;
}

BOOL CFacePickerWnd::CreatePicker()
{
    if (m_hWnd != nullptr)
        return TRUE;
    LPCTSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                           static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, pszClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr,
                    nullptr);
}

int CFacePickerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_images.Create(kFaceSize, kFaceSize, ILC_COLOR24 | ILC_MASK, 50, 1);
    LoadFaces();
    // The client area holds the grid exactly; the border lies outside it.
    const int nRows = (GetFaceCount() + kColumns - 1) / kColumns;
    // The row count is rounded up: 23 faces give (23 + 9) / 10 = 3 rows and a client area of 240
    // by 72.
    CRect rc(0, 0, kColumns * kButtonSize, nRows * kButtonSize);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, 0);
    SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CFacePickerWnd::LoadFaces()
{
    std::vector<FaceFile> files;
    CFileFind find;
    BOOL bMore = find.FindFile(m_strFolder + "*.bmp");
    while (bMore) {
        // FindNextFile makes the next file current and answers whether another follows, so the
        // last file is still handled after bMore has turned FALSE.
        bMore = find.FindNextFile();
        if (find.IsDirectory() || find.IsReadOnly())
            continue;
        const int n = FaceNumberOf(find.GetFileName());
        if (n > 0)
            files.push_back({n, find.GetFilePath()});
    }
    // By number: the folder's listing order is the file system's.
    std::sort(files.begin(), files.end(), [](const FaceFile& a, const FaceFile& b) {
        // 7.bmp and 07.bmp share a number; the path then decides, which keeps the order the same
        // on every run.
        return a.nNumber != b.nNumber ? a.nNumber < b.nNumber : a.strPath.Compare(b.strPath) < 0;
    });

    const CString strIni = m_strFolder + "face.ini";
    for (const FaceFile& f : files) {
        // The limit counts the buttons made, so a file that fails to load does not use up a place.
        if (GetFaceCount() == kMaxFaces)
            break;
        HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageA(nullptr, f.strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        if (hBitmap == nullptr)
            continue;
        CBitmap bitmap;
        // Once attached, the bitmap is deleted at the end of each round, also on a continue; the
        // image list keeps its own copy of the pixels, with white as the transparent colour.
        bitmap.Attach(hBitmap);
        const int nImage = m_images.Add(&bitmap, kWhite);
        if (nImage < 0)
            continue;
        // k counts buttons and can fall behind nImage, since a picture whose button could not be
        // created stays in the image list. The cell comes from k: k 23 is column 3, row 2, with
        // its corner at (72, 48).
        const int k = GetFaceCount();
        const CRect rc((k % kColumns) * kButtonSize, (k / kColumns) * kButtonSize,
                       (k % kColumns + 1) * kButtonSize, (k / kColumns + 1) * kButtonSize);
        auto button = std::make_unique<CSkinButton>();
        if (!button->Create("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, this,
                            static_cast<UINT>(f.nNumber)))
            continue;
        button->SetStateIcons(m_images.ExtractIcon(nImage), nullptr);
        char szKey[16];
        std::snprintf(szKey, sizeof szKey, "%d", f.nNumber);
        char szTip[256] = {};
        ::GetPrivateProfileStringA("Remark", szKey, "", szTip, sizeof szTip, strIni);
        button->SetHoverTip(szTip, TRUE);
        button->SetStateColour(SKINBTN_HOT_BACK, kWhite);
        button->SetStateColour(SKINBTN_NORMAL_BACK, kWhite);
        m_buttons.push_back(std::move(button));
    }
}

void CFacePickerWnd::ShowAbove(const CRect& rcButtonScreen)
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetWindowRect(&rc);
    // A button with right 500 and top 400 and a picker of 242 by 74 put the picker's corner at
    // (258, 326).
    SetWindowPos(nullptr, rcButtonScreen.right - rc.Width(), rcButtonScreen.top - rc.Height(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
}

BOOL CFacePickerWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nId >= 1 && nId <= kMaxFaces) {
        // Hidden first, because SendMessage returns only when the owner has handled the choice,
        // and the picker would stay on screen until then.
        ShowWindow(SW_HIDE);
        if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
            m_pOwner->SendMessage(m_nFaceMessage, nId);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFacePickerWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, kWhite);
    return TRUE;
}

// Pressing a face button takes the focus from this window while the pointer is inside; hiding it
// then would remove the button before its click is complete.
void CFacePickerWnd::HideUnlessPointerInside()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rc;
    GetWindowRect(&rc);
    if (!rc.PtInRect(pt))
        ShowWindow(SW_HIDE);
}

void CFacePickerWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    HideUnlessPointerInside();
}

void CFacePickerWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        HideUnlessPointerInside();
}
