// The machine id that many requests carry, and the hall's installation as
// named by its system-wide settings file gmrl.ini ([SYSTEM] ExePath,
// UniqueID). The adapter list and the ini path are injectable so tests run
// on fixtures, not on whatever adapters the test machine has.
#pragma once

#include "AfxTypes.h"
#include "AfxString.h"

#include <vector>

const int kMacBufferSize = 128;
const UINT kAdapterTypeEthernet = 6;

// One network adapter as the system reports it.
struct AdapterAddress {
    UINT nType;
    UINT nLength; // bytes of the hardware address, at most 8
    BYTE address[8];
};

// Copies the hardware addresses of the Ethernet adapters one after another
// into the buffer, stopping before an address that would not fit; answers
// the number copied.
int CopyEthernetAddresses(const std::vector<AdapterAddress>& adapters, BYTE* pBuffer,
                          int nBufferSize);

// The system's adapters; FALSE when the list cannot be read or is empty.
BOOL ReadSystemAdapters(std::vector<AdapterAddress>& adapters);

// GetAdaptersInfo's addresses into a 128-byte buffer: the count, or -1 when
// the list cannot be read (also when there is no adapter).
int GetMacAddresses(BYTE* pBuffer);

// The id from a given adapter list (null: the list could not be read) and a
// given gmrl.ini: 31 lowercase hex digits of the addresses, else the stored
// UniqueID, else a new random id that is stored for later runs.
void MakeMachineId(const std::vector<AdapterAddress>* pAdapters, LPCTSTR pszIniPath,
                   char szId[32]);
void GetMachineId(char szId[32]);

// gmrl.ini in the system folder; tests point it elsewhere (null restores it).
CString GetHallIniPath();
void SetHallIniPathForTest(LPCTSTR pszPath);

// The per-system part: gmrl.ini beside the system's folder (program folder
// on the host build).
CString GetSystemIniPath();

CString GetHallExePath();
// Drive and folder of the hall's program, ending in a backslash.
CString GetHallDir();
CString GetDomainDatPath();
