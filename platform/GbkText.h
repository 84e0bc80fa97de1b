// Conversions between the client's GBK text and UTF-16 at the wide Win32
// boundary (win32 build only). Code page 936 is named explicitly so the
// result does not depend on the process code page.
#pragma once

#include "AfxString.h"
#include <string>

enum { GBK_CODE_PAGE = 936 };

// nLength < 0: the text runs to its terminating zero.
std::wstring AfxGbkToWide(LPCSTR psz, int nLength = -1);
CString AfxWideToGbk(LPCWSTR psz, int nLength = -1);
