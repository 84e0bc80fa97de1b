// The notice download thread.
#include "NoticeDownload.h"

#include "Exception.h"
#include "File.h"
#include "GameMessages.h"
#include "ZflHandover.h"
#include "InternetSession.h"
#include "WinApp.h"

namespace {

const DWORD kHttpOk = 200;

// Fetches the file; TRUE when the local file holds a whole notice.
BOOL FetchNotice(NotifyDownloadJob& job)
{
    const CString url = MakeNoticeUrl(job.szHost, job.szPath);
    BOOL bDone = FALSE;
    try {
        CInternetSession session;
        CStdioFile* pResponse = session.OpenURL(url, 1, INTERNET_FLAG_TRANSFER_BINARY);
        CHttpFile* pHttp = dynamic_cast<CHttpFile*>(pResponse);
        DWORD dwStatus = 0;
        // An error page is no notice, whatever it begins with.
        if (pHttp && pHttp->QueryInfoStatusCode(dwStatus) && dwStatus == kHttpOk) {
            CFile local;
            if (local.Open(job.szLocalFile, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary)) {
                int nWritten = 0;
                bDone = CopyNoticeText(
                    [&](char* p, int n) { return static_cast<int>(pResponse->Read(p, static_cast<UINT>(n))); },
                    [&](const char* p, int n) { return local.Write(p, static_cast<UINT>(n)) != FALSE; },
                    &nWritten);
                if (bDone)
                    bDone = local.SetLength(static_cast<ULONGLONG>(nWritten));
                local.Close();
            }
        }
        pResponse->Close();
        delete pResponse;
        session.Close();
    } catch (CException* e) {
        e->Delete();
        bDone = FALSE;
    }
    return bDone;
}

UINT NotifyDownloadThread(LPVOID pParam)
{
    // The thread's own hold on the job, released when it ends.
    std::unique_ptr<std::shared_ptr<NotifyDownloadJob>> hold(static_cast<std::shared_ptr<NotifyDownloadJob>*>(pParam));
    NotifyDownloadJob& job = **hold;
    // The flags are shared with the frame, which cancels from its thread.
    __atomic_store_n(&job.bDone, FetchNotice(job), __ATOMIC_SEQ_CST);
    HWND hFrame = reinterpret_cast<HWND>(static_cast<uintptr_t>(job.hFrame));
    bool bPosted = false;
    if (!__atomic_load_n(&job.bCancelled, __ATOMIC_SEQ_CST) && ::IsWindow(hFrame)) {
        ZflHandoverGive(HandoverKind::NoticeJob, &job);
        bPosted = ::PostMessageA(hFrame, WM_GAME_NOTIFY_READY, reinterpret_cast<WPARAM>(&job), 0) != FALSE;
        if (!bPosted)
            ZflHandoverTake(HandoverKind::NoticeJob, &job);
    }
    // The frame reads and deletes a whole notice; anything else goes here.
    if (!bPosted || !job.bDone)
        ::DeleteFileA(job.szLocalFile);
    return 0;
}

} // namespace

BOOL StartNoticeDownload(const std::shared_ptr<NotifyDownloadJob>& job)
{
    if (!job)
        return FALSE;
    auto* pHold = new std::shared_ptr<NotifyDownloadJob>(job);
    if (AfxBeginThread(&NotifyDownloadThread, pHold) == nullptr) {
        delete pHold;
        return FALSE;
    }
    return TRUE;
}
