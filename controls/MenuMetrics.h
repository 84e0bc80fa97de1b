// The owner-drawn menu's arithmetic, free of windows: shell version, colour
// lightening, the choice of look, item sizes, accelerator padding and the
// reading of RT_MENU templates. COwnerDrawMenu (OwnerDrawMenu.h) draws with it.
#pragma once

#include "AfxTypes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// 0 Win32s, 1 Windows 9x, 2 Windows NT 3.x, 3 Windows NT 4 or later.
// dwVersion is GetVersion's answer; nNtMajor the NT major version, or -1
// when the version record could not be had.
int MenuShellVersion(DWORD dwVersion, int nNtMajor);
inline bool MenuIsNewShell(int nShellVersion) { return nShellVersion == 1 || nShellVersion == 3; }

// Each channel c becomes trunc(c + f * (255 - c)); f outside (0, 1] leaves
// the colour as it is.
COLORREF MenuLightenColor(COLORREF cr, double f);

// A palette device always gets the classic look; otherwise the flat look
// when the face colour differs from the menu colour.
bool MenuUsesFlatLook(bool bPaletteDevice, COLORREF crFace, COLORREF crMenu);

struct MenuItemSize {
    int cx;
    int cy;
};

// The size of one item. A strip of nStripImages images of nStripImageWidth
// adds the lead distance, the images and the spacings between them.
MenuItemSize MenuMeasureItem(bool bSeparator, int nTextWidth, int nIconWidth, int nIconHeight,
                             int nMenuHeight, int nStripImages = 0, int nStripImageWidth = 0);
enum { MENU_STRIP_LEAD = 4, MENU_STRIP_SPACING = 4 };

// Vertical offset of an icon in an item of that height, never negative.
inline int MenuIconOffset(int nItemHeight, int nIconHeight)
{
    const int o = (nItemHeight - nIconHeight - 4) / 2;
    return o < 0 ? 0 : o;
}

// Pads the part before the first tab of every text that has a tab with
// blanks until it is as wide as the widest "part before the tab + blank" of
// all texts, measured with fnWidth.
void MenuAlignAccelerators(std::vector<std::u16string>& texts,
                           const std::function<int(const std::u16string&)>& fnWidth);

// One item of a standard menu template, in template order.
struct MenuTemplateItem {
    UINT nFlags;       // the item's flags without MF_END
    UINT nID;          // 0 for a pop-up
    std::u16string strText;
    int nDepth;        // 0 for the items of the menu itself
};

// Reads a MENU (not MENUEX) template: header (version 0, offset), then per
// item a flags word, a command word unless a pop-up, and a zero-terminated
// UTF-16 text; MF_END closes a level. False for a template that is cut
// short, has another version or holds no item.
bool MenuParseTemplate(const void* pData, size_t nSize, std::vector<MenuTemplateItem>& items);
