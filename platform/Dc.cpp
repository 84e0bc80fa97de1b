// Device context wrappers.
#include "Dc.h"
#include "GbkText.h"
#include "GdiTemp.h"

#include <algorithm>
#include <string>

namespace AfxTemp
{
// Wraps GDI device contexts so that drawing code works with objects instead of raw handles. Most
// CDC methods forward to the GDI function of the same name, with null checks where a pointer would
// be dereferenced. Handles that GDI reports back are wrapped in temporary objects held in
// per-thread maps until AfxDeleteTempGdiObjects clears them. The m_bOwned flag decides whether
// destruction deletes the handle; window DCs borrow theirs and give it back in their own
// destructors. CMemoryDC builds on this to draw off screen and copy the result to its target.
std::map<Key, std::unique_ptr<CGdiObject>>& GdiMap()
{
    thread_local std::map<Key, std::unique_ptr<CGdiObject>> map;
    return map;
}

// Borrowed CDC wrappers keyed by handle. The map is thread-local, so wrappers are not shared
// between threads and need no lock.
static std::map<HDC, std::unique_ptr<CDC>>& DcMap()
{
    thread_local std::map<HDC, std::unique_ptr<CDC>> map;
    return map;
}
} // namespace AfxTemp

// Ends the life of the calling thread's temporary wrappers. Pointers obtained from CDC::FromHandle
// dangle afterwards, so they must not be kept across this call. The DCs behind them stay open,
// because FromHandle marks its wrappers as not owned.
void AfxDeleteTempGdiObjects()
{
    AfxTemp::GdiMap().clear();
    AfxTemp::DcMap().clear();
}

namespace
{
// Turns the handle GDI displaced into a temporary wrapper of type T. A null handle, which is how a
// failed selection reports itself, gives nullptr.
template <class T> T* Displaced(HGDIOBJ h) { return h ? AfxTempGdiObject<T>(h) : nullptr; }
} // namespace

// Derived destructors run first and detach or delete their handle, so by then there is nothing
// left here to delete a second time.
CDC::~CDC()
{
    if (m_bOwned)
        DeleteDC();
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    // One wrapper per handle: a repeated call with the same hDC finds the existing slot and
    // returns the same pointer.
    auto& slot = AfxTemp::DcMap()[hDC];
    if (!slot)
        slot = std::make_unique<CDC>();
    // Set again on each call, since the cached wrapper may have been detached or the handle value
    // reused since the last one.
    slot->m_hDC = hDC;
    slot->m_bOwned = false;
    return slot.get();
}

// Refuses to replace a handle already held, which would otherwise be lost. Call Detach or DeleteDC
// first. A null hDC, such as a failed GetDC, also leaves the object empty.
BOOL CDC::Attach(HDC hDC)
{
    if (m_hDC || !hDC)
        return FALSE;
    m_hDC = hDC;
    m_bOwned = false;
    return TRUE;
}

// Clears ownership along with the handle, so the caller becomes responsible for whatever release
// the handle needs.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return h;
}

// A null pDC asks GDI for a memory DC compatible with the screen. Ownership is set only on
// success, so a failed call leaves the object empty and reusable.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    m_bOwned = m_hDC != nullptr;
    return m_hDC != nullptr;
}

// Deletes the handle whether or not it is owned, so do not call it on a DC borrowed from a window.
// Detach empties the object before the delete, which keeps the destructor from deleting the handle
// again.
BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

CPen* CDC::SelectObject(CPen* pPen)
{
    return pPen ? Displaced<CPen>(::SelectObject(m_hDC, pPen->m_hObject)) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush ? Displaced<CBrush>(::SelectObject(m_hDC, pBrush->m_hObject)) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont ? Displaced<CFont>(::SelectObject(m_hDC, pFont->m_hObject)) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return pBitmap ? Displaced<CBitmap>(::SelectObject(m_hDC, pBitmap->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return pObject ? Displaced<CGdiObject>(::SelectObject(m_hDC, pObject->m_hObject)) : nullptr;
}

// A region is copied into the DC as its clip region, so there is no displaced object to return;
// the result is the region's complexity code. Null removes the clip region.
int CDC::SelectObject(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ h = ::GetStockObject(nIndex);
    return h ? Displaced<CGdiObject>(::SelectObject(m_hDC, h)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (!pPalette)
        return nullptr;
    return Displaced<CPalette>(::SelectPalette(m_hDC, *pPalette, bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (lpRect && pBrush)
        ::FillRect(m_hDC, lpRect, *pBrush);
}

// Fills through the text background colour. Callers that draw opaque text afterwards must set
// their own background colour again.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect)
        return;
    // ExtTextOut with an opaque rectangle fills without creating a brush,
    // but leaves the background colour changed, as MFC's does.
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT r = {x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                   lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

// Draws a one-pixel frame inside the given size. With x=10, y=20, cx=5, cy=4, the top covers
// columns 10 to 13 of row 20, the left rows 20 to 22 of column 10, the right rows 20 to 23 of
// column 14, and the bottom columns 10 to 14 of row 23.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (cx <= 0 || cy <= 0)
        return;
    // Top and left edges stop one short, so the bottom-right colour owns
    // the two far corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return lpRect ? ::DrawEdge(m_hDC, lpRect, nEdge, nFlags) : FALSE;
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (lpRect && pBrush)
        ::FrameRect(m_hDC, lpRect, *pBrush);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    if (lpRect)
        ::DrawFocusRect(m_hDC, lpRect);
}

// The DST_ICON type is added here, so nFlags should carry only the DSS_ state bits. The brush
// matters just for the states that use one, such as DSS_MONO.
BOOL CDC::DrawState(POINT pt, SIZE size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y,
                        size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(POINT pt, SIZE size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y,
                        size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(POINT pt, SIZE size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return pBitmap ? DrawState(pt, size, static_cast<HBITMAP>(*pBitmap), nFlags,
                               pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr)
                   : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Ellipse(LPCRECT r) { return r ? Ellipse(r->left, r->top, r->right, r->bottom) : FALSE; }

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Rectangle(LPCRECT r) { return r ? Rectangle(r->left, r->top, r->right, r->bottom) : FALSE; }

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return lpPoints && nCount > 0 ? ::Polygon(m_hDC, lpPoints, nCount) : FALSE;
}

// Returns the previous position; if the call fails, old keeps its initial (0, 0).
CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }

// The length passed on is that of the converted string, not nCount: two double-byte GBK characters
// are four bytes but two wide units. With DT_CALCRECT, lpRect is still written back to the caller.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    if (!lpszString || !lpRect)
        return 0;
    std::wstring w = AfxGbkToWide(lpszString, nCount);
    // The converted copy cannot hand a shortened text back.
    nFormat &= ~static_cast<UINT>(DT_MODIFYSTRING);
    return ::DrawTextW(m_hDC, w.c_str(), static_cast<int>(w.size()), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    if (!lpszString)
        return FALSE;
    std::wstring w = AfxGbkToWide(lpszString, nCount);
    return ::TextOutW(m_hDC, x, y, w.c_str(), static_cast<int>(w.size()));
}

// Measures the same converted text that TextOut draws, so layout and drawing agree. Null text
// gives (0, 0), while empty text gives zero width with a line's height.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    CSize size(0, 0);
    if (!lpszString)
        return size;
    std::wstring w = AfxGbkToWide(lpszString, nCount);
    if (w.empty())
    {
        // Height of an empty text is still the line height, as GDI answers.
        TEXTMETRICW tm;
        if (::GetTextMetricsW(m_hDC, &tm))
            size.cy = tm.tmHeight;
        return size;
    }
    ::GetTextExtentPoint32W(m_hDC, w.c_str(), static_cast<int>(w.size()), &size);
    return size;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return lpMetrics ? ::GetTextMetricsA(m_hDC, lpMetrics) : FALSE;
}

COLORREF CDC::SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }

// A null rectangle returns ERROR and leaves the clip region unchanged.
int CDC::IntersectClipRect(LPCRECT r)
{
    return r ? IntersectClipRect(r->left, r->top, r->right, r->bottom) : ERROR;
}

int CDC::SelectClipRgn(CRgn* pRgn) { return SelectObject(pRgn); }
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

// Window DCs

CPaintDC::CPaintDC(HWND hWnd) : m_hWnd(hWnd)
{
    // If BeginPaint fails, Attach refuses the null handle and m_hDC stays null, which is what the
    // destructor tests before calling EndPaint.
    Attach(::BeginPaint(hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC)
        ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

CClientDC::CClientDC(HWND hWnd) : m_hWnd(hWnd)
{
    Attach(::GetDC(hWnd));
}

// ReleaseDC needs the window that GetDC was given, hence the stored m_hWnd. Detaching in the same
// call leaves the base destructor an empty object.
CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(HWND hWnd) : m_hWnd(hWnd)
{
    Attach(::GetWindowDC(hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

// Memory DC

CMemoryDC::CMemoryDC(CDC* pTarget, LPCRECT lpRect) : m_pTarget(pTarget), m_rect{}
{
    // Without a rectangle, the target's clip box is used, so just the part that can become visible
    // is buffered.
    if (lpRect)
        m_rect = *lpRect;
    else if (pTarget)
        pTarget->GetClipBox(&m_rect);
    // Direct mode borrows the target's handle and has no bitmap; with no target at all the object
    // stays empty.
    m_bDirect = !pTarget || pTarget->IsPrinting();
    if (m_bDirect)
    {
        if (pTarget)
            Attach(pTarget->m_hDC);
        return;
    }
    int w = m_rect.right - m_rect.left, h = m_rect.bottom - m_rect.top;
    // The bitmap is made from pTarget, not from this DC: a new memory DC holds a monochrome
    // bitmap, and one compatible with it would lose colour. The minimum of 1 gives an empty
    // rectangle a valid bitmap.
    if (!CreateCompatibleDC(pTarget) || !m_bitmap.CreateCompatibleBitmap(pTarget, std::max(w, 1), std::max(h, 1)))
    {
        // Without an off-screen bitmap, draw straight to the target.
        DeleteDC();
        m_bDirect = true;
        // Works because DeleteDC has just emptied m_hDC; Attach would refuse otherwise.
        Attach(pTarget->m_hDC);
        return;
    }
    // Kept so the destructor can put it back. With a rectangle from (100, 50) to (300, 150), the
    // bitmap is 200 by 100 and the origin set next makes drawing at (100, 50) land on its first
    // pixel.
    m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap);
    ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, nullptr);
}

// Source and destination use the same coordinates because of the shifted origin. May be called
// repeatedly, and the destructor calls it once more, so pTarget must outlive this object.
void CMemoryDC::Flush()
{
    if (m_bDirect || !m_hDC)
        return;
    ::BitBlt(m_pTarget->m_hDC, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
             m_rect.bottom - m_rect.top, m_hDC, m_rect.left, m_rect.top, SRCCOPY);
}

CMemoryDC::~CMemoryDC()
{
    if (m_bDirect)
    {
        Detach();
        return;
    }
    // Order matters: copy while the bitmap is still selected, then select the old one back, then
    // delete the DC. GDI cannot delete a bitmap that is selected into a DC, and m_bitmap is
    // destroyed after this body.
    Flush();
    ::SelectObject(m_hDC, m_hOldBitmap);
    DeleteDC();
}
