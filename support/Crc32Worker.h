// The CRC-32 worker (win32): the CRC of a large block computed on a thread
// of its own, which reports progress to a progress bar and the result to the
// bar's parent. The program itself uses only the immediate form.
#pragma once

#include "AfxTypes.h"
#include "Crc32.h"

#define WM_ZFL_CRC_DONE 0xADB1 // to the bar's parent: wParam thread handle, lParam CRC-32

// When hProgress is not a window: the CRC-32 at once. Otherwise a worker
// thread over a private copy of the data (and of the table) posts
// PBM_SETPOS 0, PBM_SETRANGE32 0..100, a position per 102400-byte block,
// then WM_ZFL_CRC_DONE; the answer is the thread's handle, which the caller
// closes (0 when the thread could not start). The thread's exit code is
// the CRC-32 too.
ULONG_PTR Crc32Compute(const DWORD* pTable, const void* pData, UINT nLength, HWND hProgress);
