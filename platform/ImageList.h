// Image list wrapper with the MFC names over comctl32's image lists. Owns
// its HIMAGELIST and destroys it; Detach hands it back.
#pragma once

#include "AfxTypes.h"
#include <commctrl.h>

class CBitmap;
class CDC;

class CImageList
{
public:
    CImageList() = default;
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    // Adds a bitmap strip with crMask as the transparent colour; answers the
    // index of its first image, -1 on failure.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // Adds a bitmap strip with an explicit monochrome mask (may be null).
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(HICON hIcon);
    BOOL Remove(int nImage);
    // A new icon the caller destroys; null for a bad index.
    HICON ExtractIcon(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    int GetImageCount() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    COLORREF SetBkColor(COLORREF cr);
};
