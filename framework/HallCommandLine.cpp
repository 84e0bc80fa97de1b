#include "HallCommandLine.h"

#include "Util.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Decimal value of the leading digits, as atoi reads them, clamped to int.
int LeadingInt(const char* s)
{
    // strtoll saturates on huge input and gives 0 without digits, so "12ab" reads 12 and
    // "3000000000" ends as INT_MAX.
    long long v = std::strtoll(s, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

// At most nSize - 1 bytes of a text of at most nSourceSize bytes.
void CopyText(char* pDest, size_t nSize, const char* pSource, size_t nSourceSize = SIZE_MAX)
{
    size_t n = GbkFitLength(pSource, strnlen(pSource, nSourceSize), nSize - 1);
    std::memcpy(pDest, pSource, n);
    pDest[n] = 0;
}

} // namespace

int ParseHallLine(LPCTSTR pszLine, int nDefaultPort, HallCommandLine* pOut)
{
    std::string line = pszLine ? pszLine : "";
    if (!line.empty() && line[0] == '"')
        line = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
    // SplitTokens takes a writable buffer, hence the zero-terminated copy.
    std::vector<char> text(line.begin(), line.end());
    text.push_back(0);
    char* tokens[kHallLineMaxTokens] = {};
    char* rest = nullptr;
    int n = SplitTokens(text.data(), tokens, kHallLineMaxTokens, &rest);
    if (n < kHallLineMinFields)
        return n;

    // Fields absent from a short line keep these zeros, and *pOut is untouched until everything is
    // read.
    HallCommandLine f = {};
    f.nGameId = LeadingInt(tokens[0]);
    CopyText(f.szServerHost, sizeof f.szServerHost, tokens[1]);
    f.nRoomId = LeadingInt(tokens[2]);
    f.nHallWnd = LeadingInt(tokens[3]);
    f.nHallValue = LeadingInt(tokens[4]);
    f.nUserId = LeadingInt(tokens[5]);
    f.nTableNo = LeadingInt(tokens[6]);
    f.nChairNo = LeadingInt(tokens[7]);
    f.nWatcher = LeadingInt(tokens[8]);
    f.nRelaunched = n > 9 ? LeadingInt(tokens[9]) : 0;
    if (n > 10)
        CopyText(f.szWindowTitle, sizeof f.szWindowTitle, tokens[10]);
    if (n > 11)
        f.nServerPort = LeadingInt(tokens[11]);
    if (n > 12)
        f.nRoomOptions = LeadingInt(tokens[12]);
    if (n > 13)
        f.nRoomFlags = LeadingInt(tokens[13]);
    if (n > 14)
        f.nRoomExtra = LeadingInt(tokens[14]);
    if (f.nServerPort == 0)
        f.nServerPort = nDefaultPort;
    *pOut = f;
    return n;
}

CString BuildRelaunchLine(const HallCommandLine& f)
{
    // Each text as its field holds it, in whole characters: a lone lead
    // byte at a field's end would swallow the '|' after it.
    char szHost[sizeof f.szServerHost];
    char szTitle[sizeof f.szWindowTitle];
    CopyText(szHost, sizeof szHost, f.szServerHost, sizeof f.szServerHost);
    CopyText(szTitle, sizeof szTitle, f.szWindowTitle, sizeof f.szWindowTitle);
    CString line;
    line.Format("\"%d|%s|%d|%d|%d|%d|%d|%d|%d|%d|%s|%d|%d|%d|%d\"", f.nGameId, szHost, f.nRoomId, f.nHallWnd,
                f.nHallValue, f.nUserId, f.nTableNo, f.nChairNo, 0, 1, szTitle, f.nServerPort, f.nRoomOptions,
                f.nRoomFlags, f.nRoomExtra);
    return line;
}
