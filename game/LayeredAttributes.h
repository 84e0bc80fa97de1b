// SetLayeredAttributes: SetLayeredWindowAttributes looked up in user32.dll
// at run time, as the semi-transparent pop-ups call it (win32).
#pragma once

#include "AfxTypes.h"

// The entry's answer; 0, doing nothing, when the module or the entry is
// missing (systems before Windows 2000).
BOOL SetLayeredAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
// The same looked up in another module (tests name one without the entry).
BOOL SetLayeredAttributesFrom(LPCSTR pszModule, HWND hWnd, COLORREF crKey, BYTE bAlpha,
                              DWORD dwFlags);
