/*
 * Passes an address between windows as a heap copy, whose ownership is recorded with the handover
 * calls on both sides.
 */
#include "TableEnteredUrl.h"

#include "GameMessages.h"
#include "ZflHandover.h"
#include "ZflLog.h"

#include <cstring>

BOOL PostTableEnteredUrl(HWND hTarget, LPCTSTR pszUrl)
{
    const size_t n = pszUrl ? std::strlen(pszUrl) : 0;
    char* pCopy = new char[n + 1];
    std::memcpy(pCopy, pszUrl ? pszUrl : "", n + 1);
    // Recorded before the post, since a receiver on another thread may take the message before
    // PostMessageA returns.
    ZflHandoverGive(HandoverKind::TableEntered, pCopy);
    if (::PostMessageA(hTarget, WM_GAME_TABLE_ENTERED, reinterpret_cast<WPARAM>(pCopy), 0))
        return TRUE;
    // No message will arrive, so the copy is taken back and freed here.
    if (ZflHandoverTake(HandoverKind::TableEntered, pCopy))
        delete[] pCopy;
    return FALSE;
}

CString TakeTableEnteredUrl(WPARAM wParam)
{
    char* pCopy = reinterpret_cast<char*>(wParam);
    if (!ZflHandoverTake(HandoverKind::TableEntered, pCopy)) {
        if (pCopy != nullptr)
            ZflLogWrite("table entered: dropped an address this process did not hand over");
        return CString();
    }
    CString url(pCopy);
    delete[] pCopy;
    return url;
}
