// Text helpers.
#include "CommonHelpers.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

void GetWealthTitle(int nSilver, CString& strTitle)
{
    static const char* const kTitles[] = {
        "世界首富", "超级大富豪", "超级富豪", "大富豪", "富豪", "董事长", "副董事长",
        "董事", "总裁", "副总裁", "总经理", "副总经理", "经理", "副经理",
        "主管", "副主管", "正式工", "合同工", "临时工",
    };
    // Bounds are 100 x 2^18 down to 100 x 2^0.
    for (int i = 0; i < 19; ++i) {
        // The bounds halve from 26214400, which fits an int, so the first hit is the highest
        // title. With 250 silver the bound 400 fails and 200 holds, at index 17.
        if (nSilver >= 100 * (1 << (18 - i))) {
            strTitle = kTitles[i];
            return;
        }
    }
    strTitle = nSilver >= 0 ? "待业" : "负债";
}

void TrimSpaces(CString& strText)
{
    strText.TrimRight(' ');
    strText.TrimLeft(' ');
}

COLORREF ParseRgb(LPCTSTR pszText, COLORREF crDefault)
{
    if (pszText == nullptr || pszText[0] == '\0')
        return crDefault;
    int rgb[3];
    const char* p = pszText;
    for (int i = 0; i < 3; ++i) {
        rgb[i] = atoi(p);
        const char* pBlank = strchr(p, ' ');
        // Without a further blank p stays where it is and the last number is read again: "10 20"
        // gives 10, 20, 20.
        if (pBlank != nullptr) {
            p = pBlank;
            while (*p == ' ')
                ++p;
        }
    }
    return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

CString IntToStr(int n)
{
    CString str;
    str.Format("%d", n);
    return str;
}

CString FixedFieldText(const char* pField, size_t nSize)
{
    // strnlen stops at nSize, so a completely filled field is not read past its end.
    return CString(pField, (int)strnlen(pField, nSize));
}

void EnsureHttpPrefix(CString& strUrl)
{
    LPCTSTR psz = strUrl;
    if (strncasecmp(psz, "http://", 7) == 0 || strncasecmp(psz, "https://", 8) == 0)
        return;
    strUrl = CString("http://") + strUrl;
}
