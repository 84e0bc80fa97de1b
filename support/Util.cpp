#include "Util.h"

#include "ZflSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

int PowerOfTwo(int n)
{
    uint32_t v = 1;
    for (int i = 0; i < n && v; ++i)
        v *= 2;
    return (int)v;
}

void BoundedCopy(char* pDest, const char* pSource, int nLength)
{
    if (!pDest || !pSource)
        return;
    if (nLength == -1)
        std::strcpy(pDest, pSource);
    else if (nLength > 0)
        std::strncpy(pDest, pSource, (size_t)nLength);
}

size_t GbkFitLength(const char* pszText, size_t nLength, size_t nMax)
{
    const size_t nEnd = nLength < nMax ? nLength : nMax;
    size_t n = 0;
    while (n < nEnd) {
        size_t nChar = AfxIsGbkLeadByte((unsigned char)pszText[n]) ? 2 : 1;
        // A character the cut would split, or a lead byte that ends the text.
        if (n + nChar > nEnd)
            break;
        n += nChar;
    }
    return n;
}

// Separators are found only at character boundaries: 0x5C can be the trail
// byte of a GBK character.
void SplitPathParts(LPCTSTR pszPath, int nParts, CString& output)
{
    output.Empty();
    if (!pszPath)
        return;
    CString path(pszPath);
    int nDirStart = 0;
    if (path.GetLength() >= 2 && path[1] == ':' && !AfxIsGbkLeadByte((unsigned char)path[0]))
        nDirStart = 2;
    int nNameStart = nDirStart;
    int nDot = -1;
    for (int i = nDirStart; i < path.GetLength(); ++i) {
        char c = path[i];
        if (AfxIsGbkLeadByte((unsigned char)c) && i + 1 < path.GetLength()) {
            ++i;
        } else if (c == '\\' || c == '/') {
            nNameStart = i + 1;
            nDot = -1;
        } else if (c == '.') {
            nDot = i;
        }
    }
    int nExtStart = nDot >= 0 ? nDot : path.GetLength();
    if (nParts & PATH_PART_DRIVE)
        output += path.Left(nDirStart);
    if (nParts & PATH_PART_DIR)
        output += path.Mid(nDirStart, nNameStart - nDirStart);
    if (nParts & PATH_PART_FNAME)
        output += path.Mid(nNameStart, nExtStart - nNameStart);
    if (nParts & PATH_PART_EXT)
        output += path.Mid(nExtStart);
}

BOOL FileExists(LPCTSTR pszPath, int bWantDirectory)
{
    ZflPathKind kind = ZflGetPathKind(pszPath);
    if (kind == ZFL_PATH_MISSING)
        return FALSE;
    return (kind == ZFL_PATH_DIRECTORY) == (bWantDirectory != 0);
}

int GetModuleDir(CString& output)
{
    output = ZflGetProgramFolder();
    return 1;
}

void BytesToHex(const BYTE* pBytes, int nCount, CString& text)
{
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; pBytes && i < nCount; ++i) {
        text += kDigits[pBytes[i] >> 4];
        text += kDigits[pBytes[i] & 15];
    }
}

bool RandomBytesFrom(ZflUuidSource source, void* pDest, int nCount)
{
    unsigned char* p = static_cast<unsigned char*>(pDest);
    while (nCount > 0) {
        unsigned char uuid[16];
        if (source(uuid) == ZFL_RPC_S_UUID_LOCAL_ONLY)
            return false;
        int n = nCount < 16 ? nCount : 16;
        std::memcpy(p, uuid, (size_t)n);
        p += n;
        nCount -= n;
    }
    return true;
}

bool RandomBytes(void* pDest, int nCount)
{
    return RandomBytesFrom(ZflCreateUuid, pDest, nCount);
}

// When UUIDs are only locally unique the system generator still gives
// random bytes, so the identifier never holds fixed or stale digits.
bool MakeRandomHexId(char* pszText)
{
    if (!pszText || pszText[0] != 0)
        return false;
    BYTE bytes[32];
    if (!RandomBytes(bytes, sizeof bytes))
        ZflSystemRandom(bytes, sizeof bytes);
    CString hex;
    BytesToHex(bytes, sizeof bytes, hex);
    std::memcpy(pszText, (LPCTSTR)hex, 30);
    pszText[30] = 0;
    return true;
}

// The next '|' that is not the trail byte of a GBK character.
static char* FindBar(char* p)
{
    for (; *p; ++p) {
        if (AfxIsGbkLeadByte((unsigned char)*p) && p[1])
            ++p;
        else if (*p == '|')
            return p;
    }
    return nullptr;
}

int SplitTokens(char* pszText, char** apTokens, int nMax, char** ppRest)
{
    if (!pszText || nMax <= 0 || !apTokens)
        return 0;
    int nCount = 0;
    char* p = pszText;
    for (;;) {
        apTokens[nCount++] = p;
        char* bar = FindBar(p);
        if (bar)
            *bar = 0;
        if (!bar || nCount >= nMax) {
            if (ppRest)
                *ppRest = bar ? bar + 1 : nullptr;
            return nCount;
        }
        p = bar + 1;
    }
}
