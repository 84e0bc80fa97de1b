// The web views' host filter, without windows: the host an address names,
// its test against the host list, and the host-list file (64-byte records,
// each AES-128-ECB under the host-list key, a host name ended by a zero
// byte or the record's end). The views and the address signing share it.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"
#include "Collections.h"

#include <cstddef>

const UINT HOST_LIST_RECORD = 64;

// The host part of an address, lower-case ASCII, with its port: "http://"
// or "https://" dropped (either case), cut at the first '/', '?', '#' or
// '\', user information dropped up to the last '@'. FALSE for an address
// that names no host the filter can test: empty, another scheme, a ':'
// that is no port, blanks, controls, '%' or '@' in a host without scheme.
BOOL HostFilterHostPart(LPCTSTR pszUrl, CString& strHost);

// The list holds the host, the host without its first label, or its last
// two labels.
BOOL HostFilterMatch(const CString& strHost, const CStringList& list);

// The filter: "javascript:" addresses pass whatever the list holds; any
// other passes when its host part matches the list (an empty list refuses).
BOOL HostFilterIsAllowed(LPCTSTR pszUrl, const CStringList& list);

// Appends the entries of a list file's bytes (each deciphered, lower-cased,
// at most 64 bytes); a final piece shorter than a record is ignored.
// Answers how many entries it appended.
int HostListDecode(const BYTE* pData, size_t nLength, const BYTE* pKey, CStringList& list);

// Reads the file into the list: 0 when it cannot be opened (the list is
// unchanged), else the number of entries in the list.
int HostListRead(LPCTSTR pszPath, const BYTE* pKey, CStringList& list);

// An http or https address whose host the file's list admits: the only
// addresses that may carry the user's signature.
BOOL HostListAdmitsHttp(LPCTSTR pszUrl, LPCTSTR pszListPath, const BYTE* pKey);
