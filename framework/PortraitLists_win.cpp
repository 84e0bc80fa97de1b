/*
 * Loads each portrait number at most once into the large image list, derives the small image from
 * it and remembers the large list's index in the map. Lookups afterwards touch no files.
 */
#include "PortraitLists.h"

#include "GdiObject.h"

CPortraitLists::CPortraitLists()
{
    m_large.Create(LARGE_SIZE, LARGE_SIZE, ILC_COLORDDB | ILC_MASK, 4, 1);
    m_small.Create(SMALL_SIZE, SMALL_SIZE, ILC_COLORDDB | ILC_MASK, 4, 1);
    // The table size has to be set before the first entry is added.
    m_map.InitHashTable(17);
}

HICON CPortraitLists::LoadDefaultIcon()
{
    // Loaded without LR_SHARED, so the icon belongs to the caller and has to be destroyed.
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(DEFAULT_ICON_ID),
                                         IMAGE_ICON, LARGE_SIZE, LARGE_SIZE, 0));
}

int CPortraitLists::GetPortraitImage(int nPortrait) const
{
    int nIndex = -1;
    return m_map.Lookup(nPortrait, nIndex) ? nIndex : -1;
}

int CPortraitLists::LoadPortrait(LPCTSTR pszFolder, int nPortrait)
{
    int nIndex = -1;
    if (m_map.Lookup(nPortrait, nIndex))
        return nIndex;
    CString path;
    path.Format("%s%d_0.bmp", pszFolder ? pszFolder : "", nPortrait);
    // Scaled to the list's size, so one file is always one image.
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
        CBitmap bmp;
        // Pixels of MASK_COLOR become transparent. A failed load or add leaves nIndex negative,
        // which leads to the default icon below.
        if (bmp.Attach(LoadImageA(nullptr, path, IMAGE_BITMAP, LARGE_SIZE, LARGE_SIZE, LR_LOADFROMFILE)))
            nIndex = m_large.Add(&bmp, (COLORREF)MASK_COLOR);
    }
    if (nIndex < 0) {
        HICON hIcon = LoadDefaultIcon();
        if (hIcon) {
            nIndex = m_large.Add(hIcon);
            DestroyIcon(hIcon);
        }
    }
    if (nIndex < 0)
        return -1; // nothing mapped: a later call may succeed
    HICON hSmall = m_large.ExtractIcon(nIndex);
    if (hSmall) {
        m_small.Add(hSmall);
        DestroyIcon(hSmall);
    }
    // A default icon is mapped too, so a portrait file that appears later is not picked up for
    // this number.
    m_map.SetAt(nPortrait, nIndex);
    return nIndex;
}
