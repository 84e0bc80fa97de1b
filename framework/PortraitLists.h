// The players' portraits: two image lists (32 and 16 pixels, colour DDBs
// with masks) and the map portrait number -> image index. Each number is
// loaded once, from "<folder><n>_0.bmp" or, when that file is missing or
// unusable, as the program's default portrait icon.
#pragma once

#include "Collections.h"
#include "ImageList.h"

class CPortraitLists {
public:
    enum { LARGE_SIZE = 32, SMALL_SIZE = 16, MASK_COLOR = 0x808000, DEFAULT_ICON_ID = 151 };

    CPortraitLists();
    virtual ~CPortraitLists() = default;
    CPortraitLists(const CPortraitLists&) = delete;
    CPortraitLists& operator=(const CPortraitLists&) = delete;

    // Loads portrait n below the folder (ending in a separator) unless it is
    // mapped already; answers its index or -1.
    int LoadPortrait(LPCTSTR pszFolder, int nPortrait);
    // The index of a loaded portrait, or -1.
    int GetPortraitImage(int nPortrait) const;

    CImageList& GetLargeList() { return m_large; }
    CImageList& GetSmallList() { return m_small; }

protected:
    // The icon used when a portrait file cannot be used (icon 151 of the
    // program); the caller destroys it.
    virtual HICON LoadDefaultIcon();

private:
    CImageList m_large;
    CImageList m_small;
    CMap<int, int, int, int> m_map;
};
