// CStatic.
#include "Static.h"

// Swaps a static control's image by message: STM_SETICON carries the icon in wParam, STM_SETIMAGE
// the bitmap in lParam.
IMPLEMENT_DYNAMIC(CStatic, CWnd)

HICON CStatic::SetIcon(HICON hIcon)
{
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
