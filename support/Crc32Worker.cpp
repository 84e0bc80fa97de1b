/*
 * Hands a CRC-32 job to a thread through a heap block that the starter fills and the worker frees.
 * The worker carries one register through Crc32Update from block to block and complements it once,
 * after the last.
 */
#include "Crc32Worker.h"

#include <commctrl.h>
#include <process.h>

#include <cstring>

namespace {

const UINT kBlock = 102400;

// Owned by the worker thread, which frees it. The table is copied in, so
// the caller's table need not outlive the thread.
struct CrcWorkerParams {
    DWORD table[256];
    BYTE* pData;
    UINT nLength;
    HWND hProgress;
    HANDLE hThread;
};

unsigned __stdcall Crc32Worker(void* pParam)
{
    CrcWorkerParams* p = static_cast<CrcWorkerParams*>(pParam);
    DWORD dwValue = 0xFFFFFFFFu;
    if (IsWindow(p->hProgress)) {
        PostMessageA(p->hProgress, PBM_SETPOS, 0, 0);
        PostMessageA(p->hProgress, PBM_SETRANGE32, 0, 100);
    }
    for (UINT nOffset = 0; nOffset < p->nLength; nOffset += kBlock) {
        // The last block may be short: 250000 bytes go as 102400, 102400 and 45200.
        UINT n = p->nLength - nOffset < kBlock ? p->nLength - nOffset : kBlock;
        dwValue = Crc32Update(p->table, p->pData + nOffset, n, dwValue);
        // The position is the block's start, here 0, 40 and 81. The 64-bit product keeps nOffset *
        // 100 from wrapping.
        if (IsWindow(p->hProgress))
            PostMessageA(p->hProgress, PBM_SETPOS,
                         static_cast<WPARAM>(static_cast<ULONGLONG>(nOffset) * 100 / p->nLength), 0);
    }
    dwValue = ~dwValue;
    if (IsWindow(p->hProgress))
        PostMessageA(GetParent(p->hProgress), WM_ZFL_CRC_DONE, reinterpret_cast<WPARAM>(p->hThread),
                     static_cast<LPARAM>(dwValue));
    delete[] p->pData;
    delete p;
    return dwValue;
}

} // namespace

ULONG_PTR Crc32Compute(const DWORD* pTable, const void* pData, UINT nLength, HWND hProgress)
{
    if (pData == nullptr || nLength == 0)
        return 0;
    if (!IsWindow(hProgress))
        return Crc32Compute(pTable, pData, nLength);
    CrcWorkerParams* p = new CrcWorkerParams;
    std::memcpy(p->table, pTable, sizeof(p->table));
    p->pData = new BYTE[nLength];
    std::memcpy(p->pData, pData, nLength);
    p->nLength = nLength;
    p->hProgress = hProgress;
    unsigned id;
    // Suspended, so that hThread is stored in the block before the worker reads it.
    HANDLE hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Crc32Worker, p, CREATE_SUSPENDED, &id));
    if (hThread == nullptr) {
        delete[] p->pData;
        delete p;
        return 0;
    }
    // Once resumed, the worker may free p at any moment, so the return uses the local handle.
    p->hThread = hThread;
    ResumeThread(hThread);
    return reinterpret_cast<ULONG_PTR>(hThread);
}
