// Adapter list and system folder on Windows.
#include "MachineId.h"

#include <iphlpapi.h>

#include <vector>

BOOL ReadSystemAdapters(std::vector<AdapterAddress>& adapters)
{
    adapters.clear();
    ULONG nSize = 0;
    // Called without a buffer, GetAdaptersInfo reports the needed size through
    // ERROR_BUFFER_OVERFLOW; other results mean there is nothing to read.
    if (GetAdaptersInfo(nullptr, &nSize) != ERROR_BUFFER_OVERFLOW || nSize == 0)
        return FALSE;
    std::vector<BYTE> storage(nSize);
    IP_ADAPTER_INFO* pInfo = reinterpret_cast<IP_ADAPTER_INFO*>(storage.data());
    if (GetAdaptersInfo(pInfo, &nSize) != ERROR_SUCCESS)
        return FALSE;
    // The list's links point into storage, so each entry is copied out before that buffer goes
    // away.
    for (IP_ADAPTER_INFO* p = pInfo; p != nullptr; p = p->Next) {
        AdapterAddress a = {};
        a.nType = p->Type;
        a.nLength = std::min<UINT>(p->AddressLength, sizeof(a.address));
        memcpy(a.address, p->Address, a.nLength);
        adapters.push_back(a);
    }
    return !adapters.empty();
}

CString GetSystemIniPath()
{
    char szDir[MAX_PATH] = {};
    UINT n = GetSystemDirectoryA(szDir, MAX_PATH);
    // 0 is a failure, and MAX_PATH or more means the buffer was too small; the path then becomes
    // "\gmrl.ini".
    if (n == 0 || n >= MAX_PATH)
        szDir[0] = '\0';
    CString strPath(szDir);
    strPath += "\\gmrl.ini";
    return strPath;
}
