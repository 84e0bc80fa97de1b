#include "NoticeDownload.h"

#include <cstring>
#include <string>

namespace {

const char kNotifyTag[] = "<notify>";
const size_t kNotifyTagLength = sizeof kNotifyTag - 1;

void CopyField(char* pDest, size_t nSize, LPCTSTR pszSource)
{
    std::memset(pDest, 0, nSize);
    if (pszSource)
        std::strncpy(pDest, pszSource, nSize - 1);
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsNoCase(LPCTSTR pszText, LPCTSTR pszPrefix)
{
    for (; *pszPrefix; ++pszText, ++pszPrefix) {
        if (Lower(*pszText) != Lower(*pszPrefix))
            return false;
    }
    return true;
}

} // namespace

CString MakeNoticePath(int nGameId)
{
    CString path;
    path.Format("/notify/game/%d.txt", nGameId);
    return path;
}

CString MakeNoticeUrl(LPCTSTR pszHost, LPCTSTR pszPath)
{
    std::string host = pszHost ? pszHost : "";
    std::string path = pszPath ? pszPath : "";
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    size_t nSkip = path.find_first_not_of('/');
    path = nSkip == std::string::npos ? std::string() : path.substr(nSkip);
    std::string url = host + "/" + path;
    if (!StartsNoCase(url.c_str(), "http://") && !StartsNoCase(url.c_str(), "https://"))
        url = "http://" + url;
    return CString(url.c_str());
}

CString MakeNoticeFileName(LPCTSTR pszTempDir, int nRoomNumber, int nGameId, int nSerial)
{
    CString name;
    name.Format("%s%d_%d_%d.txt", pszTempDir ? pszTempDir : "", nRoomNumber, nGameId, nSerial);
    return name;
}

std::shared_ptr<NotifyDownloadJob> MakeNotifyJob(uint32_t hFrame, LPCTSTR pszHost, LPCTSTR pszPath,
                                                 LPCTSTR pszLocalFile)
{
    auto job = std::make_shared<NotifyDownloadJob>();
    std::memset(job.get(), 0, sizeof(NotifyDownloadJob));
    job->hFrame = hFrame;
    CopyField(job->szHost, sizeof job->szHost, pszHost);
    CopyField(job->szPath, sizeof job->szPath, pszPath);
    CopyField(job->szLocalFile, sizeof job->szLocalFile, pszLocalFile);
    return job;
}

NoticeHead CheckNoticeHead(const char* pData, size_t nLength)
{
    const size_t n = nLength < kNotifyTagLength ? nLength : kNotifyTagLength;
    for (size_t i = 0; i < n; ++i) {
        if (Lower(pData[i]) != kNotifyTag[i])
            return NoticeHead::Refused;
    }
    return n < kNotifyTagLength ? NoticeHead::More : NoticeHead::Accepted;
}

BOOL CopyNoticeText(const NoticeReadFn& read, const NoticeWriteFn& write, int* pnWritten)
{
    int nWritten = 0;
    std::string head;
    bool bAccepted = false;
    char chunk[kNoticeChunkSize];
    BOOL bOk = FALSE;
    for (;;) {
        int n = read(chunk, kNoticeChunkSize);
        if (n <= 0) {
            bOk = bAccepted;
            break;
        }
        if (n > kNoticeChunkSize)
            break;
        if (!bAccepted) {
            head.append(chunk, static_cast<size_t>(n));
            NoticeHead verdict = CheckNoticeHead(head.data(), head.size());
            if (verdict == NoticeHead::Refused)
                break;
            if (verdict == NoticeHead::More)
                continue;
            bAccepted = true;
            if (!write(head.data(), static_cast<int>(head.size())))
                break;
            nWritten += static_cast<int>(head.size());
            continue;
        }
        if (nWritten > kMaxNoticeBytes - n || !write(chunk, n))
            break;
        nWritten += n;
    }
    if (pnWritten)
        *pnWritten = nWritten;
    return bOk;
}
