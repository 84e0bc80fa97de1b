// Machine id and hall paths.
#include "MachineId.h"

#include "ZflSystem.h"
#include "Util.h"

#include <cstring>
#include <string>

namespace {

std::string g_strIniOverride;
// A separate flag, so that an empty override path still differs from no override.
bool g_bIniOverride = false;

void TrimBlanks(char* psz)
{
    // The tail goes first: a text of blanks alone is empty by then, and nothing is left to move.
    // The move below includes the terminator.
    size_t n = strlen(psz);
    while (n > 0 && psz[n - 1] == ' ')
        psz[--n] = '\0';
    size_t lead = strspn(psz, " ");
    if (lead > 0)
        memmove(psz, psz + lead, n - lead + 1);
}

} // namespace

int CopyEthernetAddresses(const std::vector<AdapterAddress>& adapters, BYTE* pBuffer,
                          int nBufferSize)
{
    int nCount = 0;
    int nUsed = 0;
    for (const AdapterAddress& a : adapters) {
        if (a.nType != kAdapterTypeEthernet)
            continue;
        int n = static_cast<int>(std::min<UINT>(a.nLength, sizeof(a.address)));
        // Stops at the first address that does not fit, even if a shorter one follows. With 6-byte
        // addresses 21 fit into 128 bytes (126); the next would need 132.
        if (nUsed + n > nBufferSize)
            break;
        memcpy(pBuffer + nUsed, a.address, n);
        nUsed += n;
        ++nCount;
    }
    return nCount;
}

// pBuffer must hold kMacBufferSize bytes. 0 means that adapters were read but none is Ethernet,
// unlike -1.
int GetMacAddresses(BYTE* pBuffer)
{
    std::vector<AdapterAddress> adapters;
    if (!ReadSystemAdapters(adapters))
        return -1;
    return CopyEthernetAddresses(adapters, pBuffer, kMacBufferSize);
}

void MakeMachineId(const std::vector<AdapterAddress>* pAdapters, LPCTSTR pszIniPath,
                   char szId[32])
{
    memset(szId, 0, 32);
    BYTE macs[kMacBufferSize] = {};
    int nCount = pAdapters ? CopyEthernetAddresses(*pAdapters, macs, kMacBufferSize) : -1;
    if (nCount > 0) {
        CString strHex;
        // The whole zero-filled buffer is converted, so a single 6-byte address gives 12 digits
        // followed by 19 zeros. The 31 digits kept cover 15 and a half bytes, so later addresses
        // do not affect the id.
        BytesToHex(macs, kMacBufferSize, strHex);
        strncpy(szId, static_cast<LPCTSTR>(strHex), 31);
    } else {
        ZflGetProfileString("SYSTEM", "UniqueID", "", szId, 32, pszIniPath);
    }
    szId[31] = '\0';
    TrimBlanks(szId);
    // Reached with an empty id when neither source gave one; storing the new id under the same key
    // lets the next run read it back.
    if (szId[0] == '\0') {
        MakeRandomHexId(szId);
        ZflWriteProfileString("SYSTEM", "UniqueID", szId, pszIniPath);
    }
}

void GetMachineId(char szId[32])
{
    std::vector<AdapterAddress> adapters;
    BOOL bRead = ReadSystemAdapters(adapters);
    MakeMachineId(bRead ? &adapters : nullptr, GetHallIniPath(), szId);
}

void SetHallIniPathForTest(LPCTSTR pszPath)
{
    g_bIniOverride = pszPath != nullptr;
    g_strIniOverride = pszPath ? pszPath : "";
}

CString GetHallIniPath()
{
    if (g_bIniOverride)
        return CString(g_strIniOverride.c_str());
    return GetSystemIniPath();
}

CString GetHallExePath()
{
    char szPath[260] = {};
    ZflGetProfileString("SYSTEM", "ExePath", "", szPath, sizeof(szPath), GetHallIniPath());
    return CString(szPath);
}

CString GetHallDir()
{
    CString strDir;
    SplitPathParts(GetHallExePath(), 3, strDir);
    return strDir;
}

CString GetDomainDatPath()
{
    // No separator is added, because GetHallDir's result ends in one.
    return GetHallDir() + "Share\\advert\\domain.dat";
}
