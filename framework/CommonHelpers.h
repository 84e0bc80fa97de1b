// Small text helpers shared by the framework and the game: wealth titles,
// blank trimming, ini colours, the http prefix.
#pragma once

#include "AfxTypes.h"
#include "AfxString.h"

void GetWealthTitle(int nSilver, CString& strTitle);
// Removes leading and trailing blanks (spaces only) in place.
void TrimSpaces(CString& strText);
// "r g b" in decimal (each number's low byte); "" gives the default.
COLORREF ParseRgb(LPCTSTR pszText, COLORREF crDefault);
CString IntToStr(int n);
// The text of a fixed field that need not hold its zero: up to the zero or
// the field's end.
CString FixedFieldText(const char* pField, size_t nSize);
// Puts "http://" in front unless the text already starts with "http://" or
// "https://" (without case).
void EnsureHttpPrefix(CString& strUrl);
