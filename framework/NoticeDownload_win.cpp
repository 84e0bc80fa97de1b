// The notice download thread.
#include "NoticeDownload.h"

#include "Exception.h"
#include "File.h"
#include "GameMessages.h"
#include "ZflHandover.h"
#include "InternetSession.h"
#include "WinApp.h"

#include <mutex>
#include <vector>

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

// The download threads not seen ending yet: their own handles.
std::mutex g_runningLock;
std::vector<HANDLE> g_running;

void ForgetEndedDownloads()
{
    std::lock_guard<std::mutex> lock(g_runningLock);
    for (size_t i = 0; i < g_running.size();) {
        if (::WaitForSingleObject(g_running[i], 0) == WAIT_OBJECT_0) {
            ::CloseHandle(g_running[i]);
            g_running.erase(g_running.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace

BOOL StartNoticeDownload(const std::shared_ptr<NotifyDownloadJob>& job)
{
    if (!job)
        return FALSE;
    ForgetEndedDownloads();
    auto* pHold = new std::shared_ptr<NotifyDownloadJob>(job);
    // Suspended until its handle is kept: the thread object deletes itself
    // when the thread ends.
    CWinThread* pThread = AfxBeginThread(&NotifyDownloadThread, pHold, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (pThread == nullptr) {
        delete pHold;
        return FALSE;
    }
    HANDLE hThread = nullptr;
    if (::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hThread, 0, FALSE,
                          DUPLICATE_SAME_ACCESS)) {
        std::lock_guard<std::mutex> lock(g_runningLock);
        g_running.push_back(hThread);
    }
    pThread->ResumeThread();
    return TRUE;
}

int WaitNoticeDownloads(DWORD dwMilliseconds)
{
    std::vector<HANDLE> running;
    {
        std::lock_guard<std::mutex> lock(g_runningLock);
        running.swap(g_running);
    }
    const DWORD dwStart = ::GetTickCount();
    std::vector<HANDLE> left;
    for (HANDLE h : running) {
        const DWORD dwElapsed = ::GetTickCount() - dwStart;
        const DWORD dwWait = dwElapsed < dwMilliseconds ? dwMilliseconds - dwElapsed : 0;
        if (::WaitForSingleObject(h, dwWait) == WAIT_OBJECT_0)
            ::CloseHandle(h);
        else
            left.push_back(h);
    }
    std::lock_guard<std::mutex> lock(g_runningLock);
    g_running.insert(g_running.end(), left.begin(), left.end());
    return static_cast<int>(left.size());
}
