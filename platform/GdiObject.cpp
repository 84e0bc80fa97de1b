// GDI object wrappers: owned handles, borrowed per-thread temporaries.
#include "GdiObject.h"
#include "GbkText.h"
#include "Dc.h"
#include "GdiTemp.h"
#include "WinApp.h"

#include <cstddef>
#include <cstring>
#include <string>

// Gives GDI handles an owner. The Create and Load methods pass a new handle to Attach, which
// accepts it only while the wrapper is empty, so call DeleteObject or Detach before filling an
// object again. Stock objects and FromHandle wrappers set m_bBorrowed, which makes this destructor
// leave their handles alone. FromHandle wrappers belong to a per-thread cache and must not be kept
// beyond AfxDeleteTempGdiObjects. Font names cross between GBK and UTF-16 on the way in and out.
CGdiObject::~CGdiObject()
{
    if (!m_bBorrowed)
        DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    // Refusing null lets a failed GDI call come out of the Create methods as FALSE.
    if (m_hObject || !h)
        return FALSE;
    m_hObject = h;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    // Cleared so that a handle attached later is owned and freed as usual.
    m_bBorrowed = false;
    return h;
}

// Detach empties the wrapper before GDI is asked, so m_hObject is null afterwards even if the
// deletion fails.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // As in MFC an explicit delete frees a borrowed handle too; only the
    // destructor spares it.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID pObject) const
{
    return m_hObject ? ::GetObjectA(m_hObject, nCount, pObject) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject ? ::GetObjectType(m_hObject) : 0;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never freed by the destructor.
    HGDIOBJ h = ::GetStockObject(nIndex);
    // Tested before the store, so a handle already held is not overwritten.
    if (!h || m_hObject)
        return FALSE;
    m_hObject = h;
    m_bBorrowed = true;
    return TRUE;
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ h) { return AfxTempGdiObject<CGdiObject>(h); }

// CBitmap

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP h) { return AfxTempGdiObject<CBitmap>(h); }

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

// The colour format follows pDC. A new memory DC holds a monochrome bitmap, so pass a window or
// screen DC to get a colour one.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC ? Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight)) : FALSE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

// CBrush, CPen

CBrush* PASCAL CBrush::FromHandle(HBRUSH h) { return AfxTempGdiObject<CBrush>(h); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap ? Attach(::CreatePatternBrush(*pBitmap)) : FALSE;
}

CPen* PASCAL CPen::FromHandle(HPEN h) { return AfxTempGdiObject<CPen>(h); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// CFont: face names are GBK; they go to the wide API so that "宋体" finds its
// replacement whatever the process code page.

CFont* PASCAL CFont::FromHandle(HFONT h) { return AfxTempGdiObject<CFont>(h); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    LOGFONTA lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    // Copies at most LF_FACESIZE - 1 bytes and adds the zero; without a name the zeroed field
    // leaves the choice to the font mapper.
    if (lpszFacename)
        lstrcpynA(lf.lfFaceName, lpszFacename, LF_FACESIZE);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONTW lf;
    static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(LOGFONTW, lfFaceName), "LOGFONT head");
    // The two structures agree up to lfFaceName, as the assertion checks, so the numeric fields go
    // over as one block and just the name needs converting.
    memcpy(&lf, lpLogFont, offsetof(LOGFONTA, lfFaceName));
    // One byte longer than the field, so a name that fills it without a terminator still ends in a
    // zero.
    char face[LF_FACESIZE + 1] = {};
    memcpy(face, lpLogFont->lfFaceName, LF_FACESIZE);
    std::wstring w = AfxGbkToWide(face);
    lstrcpynW(lf.lfFaceName, w.c_str(), LF_FACESIZE);
    return Attach(::CreateFontIndirectW(&lf));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName)
{
    HDC hdc = ::GetDC(nullptr);
    // nPointSize is in tenths of a point, hence 720 for 72 points to the inch. At 96 dpi, 120 (12
    // points) gives 120 * 96 / 720 = 16, stored as -16; the minus sign asks for character height
    // instead of cell height.
    int height = -MulDiv(nPointSize, ::GetDeviceCaps(hdc, LOGPIXELSY), 720);
    ::ReleaseDC(nullptr, hdc);
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, lpszFaceName);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!m_hObject || !pLogFont)
        return 0;
    LOGFONTW lf;
    if (!::GetObjectW(m_hObject, sizeof lf, &lf))
        return 0;
    memcpy(pLogFont, &lf, offsetof(LOGFONTA, lfFaceName));
    // Clearing the field and keeping its last byte out of the conversion leaves the name
    // terminated even when it does not fit.
    memset(pLogFont->lfFaceName, 0, LF_FACESIZE);
    WideCharToMultiByte(936, 0, lf.lfFaceName, -1, pLogFont->lfFaceName, LF_FACESIZE - 1, nullptr,
                        nullptr);
    return sizeof(LOGFONTA);
}

// CRgn

CRgn* PASCAL CRgn::FromHandle(HRGN h) { return AfxTempGdiObject<CRgn>(h); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return lpRect ? Attach(::CreateRectRgnIndirect(lpRect)) : FALSE; }

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    if (!lpPoints || nCount < 2)
        return FALSE;
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // ERROR is 0, the value GDI itself returns on failure. An empty result is NULLREGION, which
    // counts as success.
    if (!m_hObject || !pRgn1 || !pRgn1->m_hObject)
        return ERROR;
    HRGN second = pRgn2 ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr;
    // RGN_COPY takes the first region alone; the other modes need both.
    if (!second && nCombineMode != RGN_COPY)
        return ERROR;
    return ::CombineRgn(*this, *pRgn1, second, nCombineMode);
}

BOOL CRgn::PtInRegion(int x, int y) const { return m_hObject ? ::PtInRegion(*this, x, y) : FALSE; }

int CRgn::GetRgnBox(LPRECT lpRect) const { return m_hObject ? ::GetRgnBox(*this, lpRect) : ERROR; }

// CPalette

CPalette* PASCAL CPalette::FromHandle(HPALETTE h) { return AfxTempGdiObject<CPalette>(h); }

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette)
{
    return lpLogPalette ? Attach(::CreatePalette(lpLogPalette)) : FALSE;
}

int CPalette::GetEntryCount() const
{
    WORD n = 0;
    // For a palette, GetObject writes just a WORD with the number of entries, not a LOGPALETTE.
    return m_hObject && ::GetObjectA(m_hObject, sizeof n, &n) ? n : 0;
}
