/*
 * Screens messages before the base class, whose default handling would copy the text.
 */
#include "ProtectedEdit.h"

LRESULT CProtectedEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bReadable && (message == WM_GETTEXT || message == EM_GETLINE))
        return 0;
    return CEdit::DefWindowProc(message, wParam, lParam);
}
