// Command routing through a target's map chain, and the wait cursor.
#include "CmdTarget.h"

#include "WinApp.h"

// Finds the handler for a command or notification by walking message maps from the derived class
// towards its bases, and calls it with the arguments its signature code asks for. OnCmdMsg splits
// nCode into message and code, takes the first matching entry and passes it to DispatchCmdMsg,
// which runs the handler or, when given a handler info, only reports it. FindMessageEntry is a
// search that calls nothing.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    // The null base function ends every walk up the maps: this class is the root of the chain.
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                     UINT nCode, UINT nID)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
            // Ids match as an inclusive range: an entry for 100..110 takes 105 and 110 but not
            // 111.
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

namespace {
// The one place where command and notification handlers get their arguments.
BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                    UINT nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    switch (nSig) {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        // The handler's own answer is returned, so FALSE counts as not handled and the caller can
        // route further.
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigNotify_v:
    case AfxSigNotify_b: {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        // Without an AFX_NOTIFY there are no arguments to pass, so the handler is not called.
        if (pNotify == nullptr)
            return FALSE;
        if (nSig == AfxSigNotify_b)
            return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(
                pNotify->pNMHDR, pNotify->pResult);
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                 pNotify->pResult);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
} // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // A notification comes as MAKELONG(code, WM_NOTIFY) (+ WM_REFLECT_BASE
    // when reflected); a command code is a WORD.
    const UINT hi = HIWORD(code);
    if (hi == WM_NOTIFY || hi == WM_NOTIFY + WM_REFLECT_BASE || hi == WM_COMMAND + WM_REFLECT_BASE) {
        nMsg = hi;
        code = LOWORD(code);
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
            // Map codes are cut to a word as well: NM_CLICK is 0xFFFFFFFE in the entry but arrives
            // as 0xFFFE, and would not match uncut.
            if (e->nMessage != nMsg || LOWORD(e->nCode) != code)
                continue;
            // Reflected entries carry no id; the others match id or range.
            const bool reflected = nMsg >= WM_REFLECT_BASE;
            if (!reflected && (nID < e->nID || nID > e->nLastID))
                continue;
            // The first match ends the search even if its handler returns FALSE; a base class
            // entry for the same command is not tried.
            return DispatchCmdMsg(this, nID, nCode, e->pfn, pExtra, e->nSig, pHandlerInfo);
        }
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}
