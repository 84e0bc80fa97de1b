/*
 * Decides whether an address may be opened by comparing its host with an enciphered list of names.
 * HostFilterHostPart cuts out the host, HostListRead and HostListDecode turn the file into
 * entries, and HostFilterMatch compares the two; the comparison is exact and relies on both sides
 * having been put into lower case. Apart from script addresses, an address without a usable host
 * or an empty list ends in a refusal. HostListAdmitsHttp runs the whole path in one call.
 */
#include "HostFilter.h"

#include "ZflCodec.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The prefix has to be given in lower case, as only psz is converted. A text shorter than the
// prefix fails at its terminating zero, so nothing beyond it is read.
bool StartsNoCase(const char* psz, const char* pszPrefix)
{
    for (; *pszPrefix; ++psz, ++pszPrefix) {
        char c = *psz;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != *pszPrefix)
            return false;
    }
    return true;
}

// The length of "http://" or "https://" at the start, else 0.
int HttpPrefix(const char* pszUrl)
{
    if (StartsNoCase(pszUrl, "http://"))
        return 7;
    if (StartsNoCase(pszUrl, "https://"))
        return 8;
    return 0;
}

bool Listed(const CStringList& list, const CString& s)
{
    return list.Find(s) != nullptr;
}

} // namespace

BOOL HostFilterHostPart(LPCTSTR pszUrl, CString& strHost)
{
    strHost.Empty();
    if (pszUrl == nullptr)
        return FALSE;
    const int nPrefix = HttpPrefix(pszUrl);
    // '/', '?', '#' and '\' end the host; none of them is a GBK trail byte
    // but '\', which cannot stand in a host name anyway.
    CString host(pszUrl + nPrefix);
    const int nEnd = host.FindOneOf("/?#\\");
    if (nEnd >= 0)
        host = host.Left(nEnd);
    // What stands before the last '@' is user information, not the host: after the prefix,
    // "user@abc" leaves "abc". Without the prefix an '@' refuses the address.
    const int nAt = host.ReverseFind('@');
    if (nAt >= 0) {
        if (nPrefix == 0)
            return FALSE;
        host = host.Mid(nAt + 1);
    }
    if (host.IsEmpty())
        return FALSE;
    for (int i = 0; i < host.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(host[i]);
        if (c <= 0x20 || c == 0x7F || c == '%')
            return FALSE;
    }
    const int nColon = host.Find(':');
    if (nColon >= 0) {
        // Only a port: digits after the one colon.
        if (nColon == 0 || nColon == host.GetLength() - 1 || host.ReverseFind(':') != nColon)
            return FALSE;
        for (int i = nColon + 1; i < host.GetLength(); ++i)
            if (host[i] < '0' || host[i] > '9')
                return FALSE;
    }
    for (int i = 0; i < host.GetLength(); ++i) {
        const char c = host[i];
        if (c >= 'A' && c <= 'Z')
            host.SetAt(i, static_cast<char>(c + 32));
    }
    // Set only on success; after a FALSE the caller's string is empty.
    strHost = host;
    return TRUE;
}

BOOL HostFilterMatch(const CString& strHost, const CStringList& list)
{
    if (strHost.IsEmpty())
        return FALSE;
    if (Listed(list, strHost))
        return TRUE;
    // For "a.b.c.d" the names tried are the host itself, "b.c.d" and "c.d". A longer host has
    // names in between that are not tried: "a.b.c.d.e" skips "c.d.e".
    const int nFirstDot = strHost.Find('.');
    if (nFirstDot < 0)
        return FALSE;
    if (Listed(list, strHost.Mid(nFirstDot + 1)))
        return TRUE;
    // The last two labels: after the last dot but one (the whole host when
    // it has a single dot).
    const int nLastDot = strHost.ReverseFind('.');
    // In "a.b.c.d" the last dot is at 5 and the one before it at 3, so Mid(4) gives "c.d". With a
    // single dot nBefore is -1 and Mid(0) is the whole host.
    const int nBefore = strHost.Left(nLastDot).ReverseFind('.');
    return Listed(list, strHost.Mid(nBefore + 1));
}

BOOL HostFilterIsAllowed(LPCTSTR pszUrl, const CStringList& list)
{
    if (pszUrl == nullptr)
        return FALSE;
    // Tested before the host, because a script address has none and would be refused below; it
    // passes with an empty list too.
    if (StartsNoCase(pszUrl, "javascript:"))
        return TRUE;
    CString host;
    if (!HostFilterHostPart(pszUrl, host) || list.IsEmpty())
        return FALSE;
    return HostFilterMatch(host, list);
}

int HostListDecode(const BYTE* pData, size_t nLength, const BYTE* pKey, CStringList& list)
{
    int nAdded = 0;
    // Only whole records are read: 200 bytes hold 3 records of 64, and the last 8 bytes are
    // ignored. pData is tested because the vector of an empty file may hand over null.
    for (size_t off = 0; pData != nullptr && off + HOST_LIST_RECORD <= nLength; off += HOST_LIST_RECORD) {
        // The cipher reports a block more than it writes when deciphering.
        BYTE plain[HOST_LIST_RECORD + 16 + 1] = {};
        UINT nOut = sizeof plain - 1;
        // Each record is deciphered by itself, so one that fails is left out and the following
        // ones are still read.
        if (!CZflCipher::CipherTransform(pKey, 128, pData + off, HOST_LIST_RECORD, plain, &nOut,
                                         ZFL_METHOD_AES | ZFL_CODEC_DECODE))
            continue;
        plain[HOST_LIST_RECORD] = 0; // a record may fill all 64 bytes
        // The entry ends at the first zero byte of the record, so shorter names are padded with
        // zeros.
        CString entry(reinterpret_cast<const char*>(plain));
        for (int i = 0; i < entry.GetLength(); ++i) {
            const char c = entry[i];
            if (c >= 'A' && c <= 'Z')
                entry.SetAt(i, static_cast<char>(c + 32));
        }
        list.AddTail(entry);
        ++nAdded;
    }
    return nAdded;
}

int HostListRead(LPCTSTR pszPath, const BYTE* pKey, CStringList& list)
{
    std::FILE* f = pszPath != nullptr && *pszPath ? std::fopen(pszPath, "rb") : nullptr;
    if (f == nullptr)
        return 0;
    std::vector<BYTE> data;
    BYTE chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    std::fclose(f);
    HostListDecode(data.data(), data.size(), pKey, list);
    // Counts the whole list, including entries the caller already had in it.
    return static_cast<int>(list.GetCount());
}

BOOL HostListAdmitsHttp(LPCTSTR pszUrl, LPCTSTR pszListPath, const BYTE* pKey)
{
    // Narrower than HostFilterIsAllowed: without an http or https prefix the address is refused
    // before the file is read, script addresses included.
    if (pszUrl == nullptr || HttpPrefix(pszUrl) == 0)
        return FALSE;
    CStringList list;
    HostListRead(pszListPath, pKey, list);
    return HostFilterIsAllowed(pszUrl, list);
}
