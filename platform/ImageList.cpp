// Image list wrapper.
#include "ImageList.h"
#include "Dc.h"
#include "GdiObject.h"

// Keeps one comctl32 image list handle. Create or Attach fills an empty object, the other methods
// pass the handle to comctl32, and DeleteImageList, which this destructor calls, destroys it.
// Without a handle the methods answer a failure value such as FALSE, -1, null or CLR_NONE.
CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // A held list is never replaced: overwriting the handle would leak it.
    if (m_hImageList)
        return FALSE;
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (m_hImageList || !hImageList)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // Detach clears the member before the list is destroyed, so a second call, or the destructor
    // later, finds null and does nothing.
    return ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (!m_hImageList || !pbmImage || !pbmImage->m_hObject)
        return -1;
    return ImageList_AddMasked(m_hImageList, *pbmImage, crMask);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!m_hImageList || !pbmImage || !pbmImage->m_hObject)
        return -1;
    // The mask pointer is tested first because the conversion to HBITMAP dereferences it.
    return ImageList_Add(m_hImageList, *pbmImage, pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(HICON hIcon)
{
    if (!m_hImageList || !hIcon)
        return -1;
    return ImageList_AddIcon(m_hImageList, hIcon);
}

BOOL CImageList::Remove(int nImage)
{
    return m_hImageList ? ImageList_Remove(m_hImageList, nImage) : FALSE;
}

HICON CImageList::ExtractIcon(int nImage)
{
    // With three images, indexes 0 to 2 pass, while -1 and 3 answer null.
    if (!m_hImageList || nImage < 0 || nImage >= GetImageCount())
        return nullptr;
    return ImageList_GetIcon(m_hImageList, nImage, ILD_TRANSPARENT);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    if (!m_hImageList || !pDC)
        return FALSE;
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

int CImageList::GetImageCount() const
{
    return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return m_hImageList && pImageInfo ? ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo) : FALSE;
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return m_hImageList ? ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE;
}
