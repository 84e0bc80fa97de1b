// The notice file: a text the frame fetches over HTTP from the room's notice
// host every notice period and shows in the chat pane. It must begin with
// "<notify>" (in any case). Here the job record, the address, the local
// file's name and the copy with its check, all portable; the download
// thread itself is in NoticeDownload_win.cpp.
#pragma once

#include "AfxString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// One download. The frame keeps it in its list, the thread holds it until it
// ends: neither outlives the other's use of it.
struct NotifyDownloadJob {
    uint32_t hFrame;         // 0: the frame's window, reported to when done
    int32_t bCancelled;      // 4: the frame is gone; the thread reports nothing
    int32_t bDone;           // 8: the whole text is in the local file
    char szHost[64];         // 12
    char szPath[260];        // 76
    char szLocalFile[260];   // 336
};
static_assert(sizeof(NotifyDownloadJob) == 596, "NotifyDownloadJob");
static_assert(offsetof(NotifyDownloadJob, szHost) == 12 && offsetof(NotifyDownloadJob, szPath) == 76 &&
                  offsetof(NotifyDownloadJob, szLocalFile) == 336,
              "NotifyDownloadJob");

const int kNoticeChunkSize = 1023;
// Longer texts are refused: a notice is a few chat lines.
const int kMaxNoticeBytes = 1 << 20;

// "/notify/game/<game id>.txt".
CString MakeNoticePath(int nGameId);
// The host and the path joined by exactly one '/', with "http://" in front
// unless the host already names http or https (in any case).
CString MakeNoticeUrl(LPCTSTR pszHost, LPCTSTR pszPath);
// "<temp folder><room number>_<game id>_<serial>.txt": one file per job.
CString MakeNoticeFileName(LPCTSTR pszTempDir, int nRoomNumber, int nGameId, int nSerial);
// A job for the frame's window; texts cut to their fields.
std::shared_ptr<NotifyDownloadJob> MakeNotifyJob(uint32_t hFrame, LPCTSTR pszHost, LPCTSTR pszPath,
                                                 LPCTSTR pszLocalFile);

// The test of the first bytes: more needed, taken, or not a notice.
enum class NoticeHead { More, Accepted, Refused };
NoticeHead CheckNoticeHead(const char* pData, size_t nLength);

// Copies a notice: read fills up to nMax bytes and answers how many (0 at
// the end or on failure), write stores bytes. The first eight bytes are
// collected before they are tested, however the reads split them. TRUE when
// the whole text began with "<notify>" and was written; *pnWritten gets the
// bytes written either way.
typedef std::function<int(char* pBuffer, int nMax)> NoticeReadFn;
typedef std::function<bool(const char* pData, int nLength)> NoticeWriteFn;
BOOL CopyNoticeText(const NoticeReadFn& read, const NoticeWriteFn& write, int* pnWritten);

// Win32 (NoticeDownload_win.cpp): starts the thread that fetches the job's
// file into its local file and, unless the job was cancelled or the frame
// is gone, posts WM_GAME_NOTIFY_READY with the job to the frame. A file
// that is not a whole notice is deleted by the thread. FALSE when no
// thread could start.
BOOL StartNoticeDownload(const std::shared_ptr<NotifyDownloadJob>& job);
// Waits up to dwMilliseconds for the download threads still running; how
// many are left. The exit waits: a thread the process's end cuts off in
// the middle of its work may hold a lock (the heap's, under Wine) that the
// end itself then waits for forever.
int WaitNoticeDownloads(DWORD dwMilliseconds);
