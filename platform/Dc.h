// Device context wrappers with the MFC names. CDC owns its HDC when it made
// it (CreateCompatibleDC) and borrows it when attached; the window DCs
// release theirs on destruction. Narrow text is GBK: it is drawn and
// measured through the wide API after conversion with code page 936, so the
// glyphs do not depend on the process code page.
#pragma once

#include "AfxGeometry.h"
#include "AfxTypes.h"
#include "GdiObject.h"

class CDC
{
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    // A borrowed wrapper of hDC that lives until AfxDeleteTempGdiObjects.
    static CDC* PASCAL FromHandle(HDC hDC);

    // Borrows hDC: it is not deleted by this object.
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    virtual BOOL IsPrinting() const { return FALSE; }

    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Selection: each answers the object it displaced (borrowed wrapper).
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    // Filling and frames.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawState(POINT pt, SIZE size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(POINT pt, SIZE size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(POINT pt, SIZE size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush = nullptr);

    // Shapes and lines.
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);

    // Blits.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const;

    // Text (GBK).
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(LPCTSTR lpszString, LPRECT lpRect, UINT nFormat) { return DrawText(lpszString, -1, lpRect, nFormat); }
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, LPCTSTR lpszString) { return TextOut(x, y, lpszString, -1); }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(LPCTSTR lpszString) const { return GetTextExtent(lpszString, -1); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;

    // Clipping.
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int SelectClipRgn(CRgn* pRgn);
    int GetClipBox(LPRECT lpRect) const;

protected:
    bool m_bOwned = false;
};

// BeginPaint/EndPaint around the object's life. W is any window wrapper with
// GetSafeHwnd (CWnd).
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(HWND hWnd);
    template <class W> explicit CPaintDC(W* pWnd) : CPaintDC(pWnd->GetSafeHwnd()) {}
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

// GetDC/ReleaseDC of a window's client area.
class CClientDC : public CDC
{
public:
    explicit CClientDC(HWND hWnd);
    template <class W> explicit CClientDC(W* pWnd) : CClientDC(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// GetWindowDC/ReleaseDC of a whole window, frame included.
class CWindowDC : public CDC
{
public:
    explicit CWindowDC(HWND hWnd);
    template <class W> explicit CWindowDC(W* pWnd) : CWindowDC(pWnd ? pWnd->GetSafeHwnd() : nullptr) {}
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// An off-screen DC over a rectangle of a target DC: draw into it, and the
// destructor (or Flush) copies the bitmap back to the target rectangle. The
// memory DC shares the target's coordinates (its origin is moved to the
// rectangle's top-left). A printing target is drawn into directly.
class CMemoryDC : public CDC
{
public:
    CMemoryDC(CDC* pTarget, LPCRECT lpRect);
    ~CMemoryDC() override;

    void Flush();
    CBitmap& GetBitmap() { return m_bitmap; }

private:
    CDC* m_pTarget;
    RECT m_rect;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    bool m_bDirect;
};
