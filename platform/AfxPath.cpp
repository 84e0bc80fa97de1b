#include "AfxPath.h"

#include <cstring>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

enum PartKind { kRefused, kStay, kDown, kUp };

// One part of the name as Windows reads it, blanks at its end dropped.
PartKind JudgePart(const char* pBegin, size_t nLength)
{
    while (nLength > 0 && pBegin[nLength - 1] == ' ')
        --nLength;
    if (nLength == 0)
        return kStay; // a doubled separator
    size_t nDots = 0;
    while (nDots < nLength && pBegin[nDots] == '.')
        ++nDots;
    if (nDots < nLength)
        return kDown;
    return nDots == 1 ? kStay : nDots == 2 ? kUp : kRefused;
}

} // namespace

BOOL AfxIsContainedName(LPCTSTR pszName)
{
    if (pszName == nullptr || pszName[0] == '\0' || IsSeparator(pszName[0]))
        return FALSE;
    const size_t nLength = std::strlen(pszName);
    int nDepth = 0;
    size_t nPart = 0;
    for (size_t i = 0; i <= nLength; ++i) {
        const char c = pszName[i];
        if (i < nLength && AfxIsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < nLength) {
            ++i; // a trail byte is never a separator or a colon
            continue;
        }
        if (c == ':')
            return FALSE;
        if (i < nLength && !IsSeparator(c))
            continue;
        switch (JudgePart(pszName + nPart, i - nPart)) {
        case kRefused:
            return FALSE;
        case kUp:
            if (--nDepth < 0)
                return FALSE;
            break;
        case kDown:
            ++nDepth;
            break;
        case kStay:
            break;
        }
        nPart = i + 1;
    }
    return TRUE;
}

BOOL AfxJoinContainedPath(LPCTSTR pszFolder, LPCTSTR pszName, CString& strPath)
{
    strPath.Empty();
    if (!AfxIsContainedName(pszName))
        return FALSE;
    strPath = pszFolder ? pszFolder : "";
    strPath += pszName;
    return TRUE;
}
