// CHeaderCtrl.
#include "HeaderCtrl.h"

// Queries the header by message, and takes owner-draw requests reflected from its parent in
// OnChildNotify, which passes them to the virtual DrawItem.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }

BOOL CHeaderCtrl::GetItem(int nPos, HDITEMA* pHeaderItem) const
{
    return static_cast<BOOL>(SendMessage(HDM_GETITEMA, static_cast<WPARAM>(nPos),
                                         reinterpret_cast<LPARAM>(pHeaderItem)));
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        // TRUE marks the message as handled, so the base class does not see it, even when DrawItem
        // draws nothing.
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
