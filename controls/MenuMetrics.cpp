/*
 * Holds the menu calculations that need no window: version class, colours, item size, accelerator
 * padding and template reading. The functions share no state and work only on their arguments,
 * with text widths supplied through a callback.
 */
#include "MenuMetrics.h"

#include <cstring>

namespace {
const UINT kMfPopup = 0x0010;
const UINT kMfEnd = 0x0080;
} // namespace

int MenuShellVersion(DWORD dwVersion, int nNtMajor)
{
    // A set high bit means a system that is not NT; the low byte is then the major version, so 3
    // gives 0 and 4 gives 1.
    if (dwVersion & 0x80000000u)
        return (dwVersion & 0xFF) < 4 ? 0 : 1;
    if (nNtMajor < 0)
        return 2;
    return nNtMajor < 4 ? 2 : 3;
}

COLORREF MenuLightenColor(COLORREF cr, double f)
{
    // Written as a negation so that a NaN factor is refused too.
    if (!(f > 0.0 && f <= 1.0))
        return cr;
    // With f 0.7 a channel of 100 becomes 100 + 108.5, cut to 208.
    auto lift = [f](int c) { return static_cast<int>(c + f * (255 - c)); };
    return RGB(lift(GetRValue(cr)), lift(GetGValue(cr)), lift(GetBValue(cr)));
}

bool MenuUsesFlatLook(bool bPaletteDevice, COLORREF crFace, COLORREF crMenu)
{
    return !bPaletteDevice && crFace != crMenu;
}

MenuItemSize MenuMeasureItem(bool bSeparator, int nTextWidth, int nIconWidth, int nIconHeight,
                             int nMenuHeight, int nStripImages, int nStripImageWidth)
{
    if (bSeparator)
        return {0, nMenuHeight / 2};
    MenuItemSize size;
    size.cx = nTextWidth + 2 * nIconWidth + 1;
    // The 4 extra pixels leave room for the box around the icon: a 16-pixel icon needs at least
    // 20.
    size.cy = nMenuHeight > nIconHeight + 4 ? nMenuHeight : nIconHeight + 4;
    if (nStripImages > 0)
        size.cx += MENU_STRIP_LEAD + nStripImages * nStripImageWidth +
                   (nStripImages - 1) * MENU_STRIP_SPACING;
    return size;
}

void MenuAlignAccelerators(std::vector<std::u16string>& texts,
                           const std::function<int(const std::u16string&)>& fnWidth)
{
    int nWidest = 0;
    for (const std::u16string& text : texts) {
        // Without a tab find returns npos and substr takes the whole text, so such items count
        // towards the widest too.
        const int w = fnWidth(text.substr(0, text.find(u'\t')) + u' ');
        if (w > nWidest)
            nWidest = w;
    }
    for (std::u16string& text : texts) {
        const size_t tab = text.find(u'\t');
        if (tab == std::u16string::npos)
            continue;
        std::u16string head = text.substr(0, tab);
        // A blank of zero width would never get there.
        for (int guard = 0; fnWidth(head) < nWidest && guard < 1024; ++guard)
            head += u' ';
        text = head + text.substr(tab);
    }
}

bool MenuParseTemplate(const void* pData, size_t nSize, std::vector<MenuTemplateItem>& items)
{
    items.clear();
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    auto word = [p](size_t at) { return static_cast<UINT>(p[at] | (p[at + 1] << 8)); };
    if (p == nullptr || nSize < 4 || word(0) != 0)
        return false;
    // The second header word counts extra bytes after the 4-byte header.
    size_t pos = 4 + word(2);
    std::vector<bool> levelEnds(1, false); // per open level: close after this item
    while (!levelEnds.empty()) {
        // Each word is checked against the size before it is read. A false result can leave items
        // partly filled, so callers must test it.
        if (pos + 2 > nSize)
            return false;
        MenuTemplateItem item;
        const UINT nFlags = word(pos);
        pos += 2;
        item.nFlags = nFlags & ~kMfEnd;
        item.nID = 0;
        if (!(nFlags & kMfPopup)) {
            if (pos + 2 > nSize)
                return false;
            item.nID = word(pos);
            pos += 2;
        }
        for (;;) {
            if (pos + 2 > nSize)
                return false;
            const char16_t ch = static_cast<char16_t>(word(pos));
            pos += 2;
            if (ch == 0)
                break;
            item.strText += ch;
        }
        item.nDepth = static_cast<int>(levelEnds.size()) - 1;
        items.push_back(item);
        if (nFlags & kMfPopup) {
            // The end flag on a pop-up closes its parent level, but only after the pop-up's own
            // items have been read.
            if (nFlags & kMfEnd)
                levelEnds.back() = true;
            levelEnds.push_back(false);
        } else {
            if (nFlags & kMfEnd)
                levelEnds.back() = true;
            // One last item can close several levels: a final pop-up at the top leaves {true,
            // false}, and its last child makes that {true, true}, which empties the stack and ends
            // the loop.
            while (!levelEnds.empty() && levelEnds.back())
                levelEnds.pop_back();
        }
    }
    return !items.empty();
}
