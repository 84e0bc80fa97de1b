// Small helpers of the support library: paths, bounded copies, hex text,
// random bytes and identifiers, and the '|' token splitter.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

#include <cstddef>

// 2 to the power n, doubled in 32 unsigned bits (from n = 31 the result
// wraps rather than overflowing an int); 1 for n <= 0.
int PowerOfTwo(int n);

// strncpy semantics for a length >= 0 (padded, not always terminated);
// length -1 copies the whole string with its zero. Null pointers: nothing.
void BoundedCopy(char* pDest, const char* pSource, int nLength);

// The bytes of a text of nLength bytes that fit in nMax, cut back so that
// no double-byte GBK character is split and the result never ends in a
// lead byte without its trail (which would take the next separator as its
// second byte).
size_t GbkFitLength(const char* pszText, size_t nLength, size_t nMax);

enum {
    PATH_PART_DRIVE = 1,
    PATH_PART_DIR = 2,   // with its trailing backslash
    PATH_PART_FNAME = 4,
    PATH_PART_EXT = 8,   // with its dot
};
// Writes the selected parts of the path, in order, into the output.
void SplitPathParts(LPCTSTR pszPath, int nParts, CString& output);

// bWantDirectory 0: true for an existing file; 1: for an existing folder.
BOOL FileExists(LPCTSTR pszPath, int bWantDirectory);

// The program's folder, ending in a separator; answers 1.
int GetModuleDir(CString& output);

// Appends "%02x" per byte.
void BytesToHex(const BYTE* pBytes, int nCount, CString& text);

// Fills the destination from successive UUIDs, 16 bytes from each; false
// when the system could make only a locally unique one (the bytes written
// so far stay).
typedef long (*ZflUuidSource)(unsigned char aUuid[16]);
bool RandomBytes(void* pDest, int nCount);
bool RandomBytesFrom(ZflUuidSource source, void* pDest, int nCount);

// Only for an empty text: writes 30 random lowercase hex digits and a zero
// (the buffer holds at least 31 bytes) and answers true.
bool MakeRandomHexId(char* pszText);

// Splits the text in place on '|' into at most nMax tokens (empty tokens
// count; a '|' that is the trail byte of a GBK character does not split). *ppRest gets the text after the last token's '|', or null when the
// text ended. A null text gives 0 and leaves *ppRest alone.
int SplitTokens(char* pszText, char** apTokens, int nMax, char** ppRest);
