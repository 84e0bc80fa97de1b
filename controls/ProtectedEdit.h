// CProtectedEdit: an edit control whose text other programs cannot read
// through window messages. WM_GETTEXT and EM_GETLINE answer 0 and copy
// nothing until the owner allows reading, just before it fetches the text;
// WM_GETTEXTLENGTH still reports the length.
#pragma once

#include "Edit.h"

class CProtectedEdit : public CEdit {
public:
    void SetReadable(BOOL bReadable) { m_bReadable = bReadable; }
    BOOL IsReadable() const { return m_bReadable; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bReadable = FALSE;
};
